// The column filter popup, opened with the real mouse through a column
// header's filter button, and the filter box's drop-down of filters used
// lately. What the user picks or checks becomes the item's conditions, and
// the rows left equal SQLite's WHERE over the same seeded table; the
// special entries, date periods and month ranges, the "Apply Filter"
// button, the separator line, popups that must scroll to fit, and a popup
// whose view goes while it is open.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "data/gwDataFilter.h"
#include "data/gwFilterOperators.h"
#include "editors/gwButtons.h"
#include "filtercontrol/gwFilterDialog.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridDateRanges.h"
#include "grid/gwGridFilterBox.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridTableParts.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

constexpr Integer FilterPopupRowCount = 160;
const char* const FilterPopupCities[] = {"Bergen", "Cusco", "Lima", "Oslo", "Quito", "Tromso"};

class gwGridFilterPopupTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Db.Exec("CREATE TABLE t (id INTEGER, city TEXT, amount INTEGER, day REAL)");
    View = NewGridTableView("TV");
    AddColumn(View, "TVId", "Integer")->SetCaption("Id");
    AddColumn(View, "TVCity", "String")->SetCaption("City");
    AddColumn(View, "TVAmount", "Integer")->SetCaption("Amount");
    AddColumn(View, "TVDay", "DateTime")->SetCaption("Day");
    for (Integer C = 0; C < 4; ++C)
      View->Columns(C)->SetWidth(110);
    Seed();
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 640, 420);
    Grid->SetBounds(10, 10, 600, 380);
    Form->Show();
    Process();
  }

  std::vector<Integer> SqlIds(const std::string& Where) {
    return Db.FirstIntegers("SELECT id FROM t WHERE " + Where + " ORDER BY id");
  }
  // The ids of the rows the view's filter lets through.
  std::vector<Integer> ShownIds() const {
    TgwCustomDataController* Data = View->DataController();
    std::vector<Integer> Ids;
    for (Integer I = 0; I < Data->GetVisibleRecordCount(); ++I)
      Ids.push_back(Data->CellValue(Data->GetVisibleRecordIndex(I), 0).AsInteger());
    return Ids;
  }

  // One value in eight is empty; days fall in the first half of 2026.
  void Seed() {
    std::mt19937 Random(73127);
    auto Empty = [&] { return Random() % 8 == 0; };
    std::vector<TTableRowValues> Rows;
    Db.Exec("BEGIN");
    for (Integer R = 0; R < FilterPopupRowCount; ++R) {
      TTableRowValues Row{R, Null(), Null(), Null()};
      std::string City = "NULL", Amount = "NULL", Day = "NULL";
      if (!Empty()) {
        const char* Name = FilterPopupCities[Random() % 6];
        Row[1] = Name;
        City = std::string("'") + Name + "'";
      }
      if (!Empty()) {
        const Integer Value = Integer(Random() % 50);
        Row[2] = Value;
        Amount = std::to_string(Value);
      }
      if (!Empty()) {
        const TDateTime Date = EncodeDate(2026, Word(1 + Random() % 6), Word(1 + Random() % 28));
        Row[3] = VarFromDateTime(Date);
        Day = std::to_string(Integer(Date));
      }
      Rows.push_back(Row);
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", " + City + ", " + Amount + ", " +
              Day + ")");
    }
    Db.Exec("COMMIT");
    FillRows(View, Rows);
  }

  TgwDataFilterCriteria* Filter() const { return View->DataController()->Filter(); }
  TgwGridFilterPopup* Popup() const { return View->TableController()->FilterPopup(); }
  TgwGridFilterPopupListBox* List() const { return Popup()->ListBox(); }
  TgwGridColumnHeaderViewInfo* HeaderOf(Integer Index) const {
    return View->TableViewInfo()->HeaderViewInfo()->Items(Index);
  }
  // Over the header, then a press and release on its filter button.
  void OpenFilterPopup(Integer Column) {
    const TRect Header = HeaderOf(Column)->Bounds();
    const TPoint Over = At(View->Site(), Header.Left + 10, Header.Top + 4);
    Headless::MoveMouse(Over.X, Over.Y);
    Process();
    auto* Button =
        HeaderOf(Column)->AreaOfClass(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>());
    ASSERT_NE(Button, nullptr);
    const TRect B = Button->Bounds();
    const TPoint P = At(View->Site(), (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Headless::ReleaseMouse();
    Process();
    ASSERT_TRUE(Popup()->Visible());
    ASSERT_EQ(Popup()->Item(), View->Columns(Column));
  }
  std::vector<String> Lines() const {
    std::vector<String> Texts;
    for (Integer I = 0; I < List()->Items()->Count(); ++I)
      Texts.push_back(List()->Items()->Strings(I));
    return Texts;
  }
  Integer LineOf(const String& Text) const {
    const Integer Index = List()->Items()->IndexOf(Text);
    EXPECT_GE(Index, 0) << Text;
    return Index;
  }
  // A click on the line's text, or on its check box; the line is scrolled
  // into sight first.
  void ClickLine(const String& Text, bool OnCheck = false) {
    const Integer Index = LineOf(Text);
    List()->InnerListBox()->SetTopIndex(Index);
    Process();
    const TRect R = List()->ItemRect(Index);
    const Integer X = OnCheck ? List()->CheckColumnWidth() / 2 : List()->CheckColumnWidth() + 8;
    const TPoint P = At(List(), R.Left + X, (R.Top + R.Bottom) / 2);
    Headless::Click(P.X, P.Y);
    Process();
  }
  std::vector<Byte> ConditionKinds() const {
    std::vector<Byte> Kinds;
    CollectFilterKinds(Filter()->Root(), Kinds);
    return Kinds;
  }
  static void CollectFilterKinds(TgwFilterCriteriaItemList* List, std::vector<Byte>& Kinds) {
    for (Integer I = 0; I < List->ChildCount(); ++I) {
      if (auto* Sub = dynamic_cast<TgwFilterCriteriaItemList*>(List->ChildAt(I)))
        CollectFilterKinds(Sub, Kinds);
      else if (auto* Condition = dynamic_cast<TgwFilterCriteriaItem*>(List->ChildAt(I)))
        Kinds.push_back(Condition->ConditionKind());
    }
  }

  TGridSqlite Db;
  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridFilterPopupTest, APickedValueFiltersEqualAndBlanksFilterIsNull) {
  OpenFilterPopup(1);
  const std::vector<String> Shown = Lines();
  ASSERT_GE(Shown.size(), 10u);
  EXPECT_EQ(std::vector<String>(Shown.begin(), Shown.begin() + 10),
            (std::vector<String>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Bergen",
                                 "Cusco", "Lima", "Oslo", "Quito", "Tromso"}));
  ClickLine("Lima");
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(ConditionKinds(), std::vector<Byte>{fokEqual});
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(ShownIds(), SqlIds("city = 'Lima'"));
  // The filter used is remembered; a second pick replaces the first.
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 1);
  struct TCase {
    const char* Line;
    const char* Where;
  };
  for (const TCase& Case : {TCase{"Quito", "city = 'Quito'"}, TCase{"(Blanks)", "city IS NULL"},
                            TCase{"(NonBlanks)", "city IS NOT NULL"}}) {
    SCOPED_TRACE(Case.Line);
    OpenFilterPopup(1);
    ClickLine(Case.Line);
    EXPECT_EQ(ConditionKinds().size(), 1u);
    EXPECT_EQ(ShownIds(), SqlIds(Case.Where));
  }
}

TEST_F(gwGridFilterPopupTest, WithoutMultiSelectValuesUsedLatelyLeadAndTheFilteredOneIsSelected) {
  View->Columns(1)->Options()->SetFilteringPopupMultiSelect(false);
  OpenFilterPopup(1);
  EXPECT_FALSE(List()->ShowChecks());
  EXPECT_FALSE(Popup()->ApplyButton()->Visible());
  ClickLine("Lima");
  OpenFilterPopup(1);
  ClickLine("Quito");
  OpenFilterPopup(1);
  const std::vector<String> Shown = Lines();
  ASSERT_GE(Shown.size(), 4u);
  EXPECT_EQ(std::vector<String>(Shown.begin(), Shown.begin() + 4),
            (std::vector<String>{"Quito", "Lima", "", "(All)"}));
  EXPECT_EQ(List()->ItemIndexValue(), 0);
  // A value used lately filters as the value does.
  ClickLine("Lima");
  EXPECT_EQ(ShownIds(), SqlIds("city = 'Lima'"));
}

TEST_F(gwGridFilterPopupTest, TwoChecksGiveOrAndTheApplyButtonWaitsForAChange) {
  View->Filtering()->ItemPopup()->SetApplyMultiSelectChanges(fpacOnButtonClick);
  OpenFilterPopup(1);
  TgwButton* Apply = Popup()->ApplyButton();
  ASSERT_TRUE(Apply->Visible());
  EXPECT_FALSE(Apply->Enabled());
  EXPECT_EQ(Apply->Top(), List()->Top() + List()->Height());
  EXPECT_EQ(Apply->Width(), List()->Width());
  ClickLine("Cusco", true);
  ClickLine("Oslo", true);
  EXPECT_TRUE(Popup()->Visible());
  EXPECT_TRUE(Apply->Enabled());
  EXPECT_TRUE(Filter()->HasNoConditions());
  const TPoint P = At(Apply, 10, Apply->Height() / 2);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(View->Columns(1)->DataBinding()->FilterCriteriaItem()->Parent()->Junction(), fjOr);
  EXPECT_EQ(ConditionKinds(), (std::vector<Byte>{fokEqual, fokEqual}));
  EXPECT_EQ(ShownIds(), SqlIds("city IN ('Cusco', 'Oslo')"));
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 1);
  // Opened again, both lines are checked and none is selected.
  OpenFilterPopup(1);
  EXPECT_EQ(List()->CheckedIndexes().size(), 2u);
  EXPECT_TRUE(List()->Checked(LineOf("Cusco")));
  EXPECT_EQ(List()->ItemIndexValue(), -1);
  EXPECT_FALSE(Popup()->ApplyButton()->Enabled());
}

TEST_F(gwGridFilterPopupTest, ChecksApplyAtOnceAndJoinAnotherColumnsConditionUnderOr) {
  // Another column's condition makes the root AND: the checked values go
  // to an OR list of their own.
  Filter()->AppendCondition(nullptr, View->Columns(2), fokGreater, 20, "20");
  Filter()->SetActive(true);
  OpenFilterPopup(1);
  EXPECT_FALSE(Popup()->ApplyButton()->Visible());
  ClickLine("Bergen", true);
  EXPECT_EQ(ShownIds(), SqlIds("amount > 20 AND city = 'Bergen'"));
  ClickLine("Lima", true);
  EXPECT_TRUE(Popup()->Visible());
  EXPECT_EQ(ShownIds(), SqlIds("amount > 20 AND city IN ('Bergen', 'Lima')"));
  ClickLine("(Blanks)", true);
  EXPECT_EQ(ShownIds(), SqlIds("amount > 20 AND (city IN ('Bergen', 'Lima') OR city IS NULL)"));
  // Closing remembers the checked filter once.
  Popup()->ClosePopup();
  Popup()->ClosePopup();
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 1);
  // "(All)" drops this column's conditions only and leaves the filter off
  // when it was off.
  Filter()->SetActive(false);
  OpenFilterPopup(1);
  ClickLine("(All)");
  EXPECT_EQ(ConditionKinds(), std::vector<Byte>{fokGreater});
  EXPECT_FALSE(Filter()->Active());
}

TEST_F(gwGridFilterPopupTest, CustomOpensTheCustomFilterDialogWithoutRememberingAFilter) {
  TUnitList DialogUnits{ExtCtrlsUnit(), LabelsUnit(), DialogsUnit(), gwFilterDialogUnit()};
  DialogUnits.Initialize();
  bool DialogShown = false;
  Headless::WhenIdle([&] {
    auto* Dialog = dynamic_cast<TgwFilterDialog*>(Screen->ActiveForm());
    ASSERT_NE(Dialog, nullptr);
    DialogShown = true;
    Dialog->SetModalResult(mrCancel);
  });
  OpenFilterPopup(1);
  ClickLine("(Custom...)");
  EXPECT_TRUE(DialogShown);
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_TRUE(Filter()->HasNoConditions());
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 0);
  DialogUnits.Finalize();
}

TEST_F(gwGridFilterPopupTest, DayPeriodsComeLongestPastFirstThenTheNextOnesRising) {
  View->DateTimeHandling()->SetFilters(TgwGridDateTimeFilters{dtfRelativeDayPeriods});
  OpenFilterPopup(3);
  const std::vector<String> Shown = Lines();
  ASSERT_GE(Shown.size(), 11u);
  EXPECT_EQ(std::vector<String>(Shown.begin() + 4, Shown.begin() + 11),
            (std::vector<String>{"Last 30 days", "Last 14 days", "Last 7 days", "Next 7 days",
                                 "Next 14 days", "Next 30 days", ""}));
  // The separator cannot be checked nor picked, and shows two grey lines.
  const Integer Separator = 10;
  EXPECT_FALSE(List()->IsCheckable(Separator));
  const TRect R = List()->InnerListBox()->ItemRect(Separator);
  const HWND Inner = List()->InnerListBox()->Handle();
  const Integer Y = (R.Top + R.Bottom - 3) / 2;
  for (Integer LineY : {Y, Y + 2})
    EXPECT_EQ(Headless::ClientPixel(Inner, R.Left + 30, LineY), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Headless::ClientPixel(Inner, R.Left + 30, Y + 1), ColorToRGB(clWindow));
  ClickLine("");
  EXPECT_TRUE(Popup()->Visible());
  EXPECT_TRUE(Filter()->HasNoConditions());
  ClickLine("Last 7 days");
  ASSERT_EQ(ConditionKinds(), std::vector<Byte>{fokLast7Days});
  EXPECT_TRUE(VarIsNull(View->Columns(3)->DataBinding()->FilterCriteriaItem()->Value()));
  // Opened again, the period's line is checked.
  OpenFilterPopup(3);
  EXPECT_TRUE(List()->Checked(LineOf("Last 7 days")));
}

TEST_F(gwGridFilterPopupTest, AMonthRangeFiltersBetweenItsBoundsShownJoinedBySemicolon) {
  View->DateTimeHandling()->SetFilters(TgwGridDateTimeFilters{dtfMonths});
  View->DateTimeHandling()->SetMonthFormat("mmmm yyyy");
  OpenFilterPopup(3);
  const std::vector<String> Shown = Lines();
  ASSERT_GE(Shown.size(), 10u);
  EXPECT_EQ(std::vector<String>(Shown.begin() + 4, Shown.begin() + 10),
            (std::vector<String>{"January 2026", "February 2026", "March 2026", "April 2026",
                                 "May 2026", "June 2026"}));
  ClickLine("March 2026");
  TgwFilterCriteriaItem* Condition = View->Columns(3)->DataBinding()->FilterCriteriaItem();
  ASSERT_NE(Condition, nullptr);
  EXPECT_EQ(Condition->ConditionKind(), fokBetween);
  TgwCustomEditProperties* Properties = View->Columns(3)->EffectiveProperties();
  const String First =
      UTF8Encode(Properties->ValueToDisplayText(VarFromDateTime(EncodeDate(2026, 3, 1))));
  EXPECT_EQ(Condition->ValueCaption().substr(0, First.size() + 1), First + ";");
  const Integer From = Integer(EncodeDate(2026, 3, 1));
  const Integer To = Integer(EncodeDate(2026, 3, 31));
  EXPECT_EQ(ShownIds(),
            SqlIds("day BETWEEN " + std::to_string(From) + " AND " + std::to_string(To)));
  OpenFilterPopup(3);
  EXPECT_TRUE(List()->Checked(LineOf("March 2026")));
}

// A date column whose filter ignores the time lists each day once, as a
// date, and a day picked filters every row of that day; keeping the time
// lists every moment apart.
TEST_F(gwGridFilterPopupTest, IgnoringTheTimeListsDaysAndADayFiltersAllOfIt) {
  Db.Exec("CREATE TABLE m (id INTEGER, d TEXT)");
  std::vector<TTableRowValues> Rows;
  for (Integer R = 0; R < 30; ++R) {
    const Word Day = Word(1 + R % 10), Hour = Word(1 + (R * 7) % 23);
    Rows.push_back({R, Null(), Null(),
                    VarFromDateTime(EncodeDate(2026, 3, Day) + EncodeTime(Hour, 15, 0, 0))});
    Db.Exec("INSERT INTO m VALUES (" + std::to_string(R) + ", printf('2026-03-%02d %02d:15:00', " +
            std::to_string(Day) + ", " + std::to_string(Hour) + "))");
  }
  FillRows(View, Rows);
  TgwCustomEditProperties* Properties = View->Columns(3)->EffectiveProperties();
  auto ValueLines = [&] {
    std::vector<String> Shown = Lines();
    Shown.erase(std::remove_if(Shown.begin(), Shown.end(),
                               [](const String& S) { return S.empty() || S[0] == '('; }),
                Shown.end());
    return Shown;
  };
  // Kept time: one line per moment.
  OpenFilterPopup(3);
  EXPECT_EQ(Integer(ValueLines().size()), Db.FirstIntegers("SELECT COUNT(DISTINCT d) FROM m")[0]);
  Headless::PressKey(VK_ESCAPE);
  Process();
  // Time ignored: one line per day, shown as a date, in date order.
  View->DateTimeHandling()->SetIgnoreTimeForFiltering(true);
  OpenFilterPopup(3);
  std::vector<String> Days;
  for (const std::vector<std::string>& Day :
       Db.Texts("SELECT DISTINCT date(d) FROM m ORDER BY 1")) {
    const TDateTime Date =
        EncodeDate(Word(std::stoi(Day[0].substr(0, 4))), Word(std::stoi(Day[0].substr(5, 2))),
                   Word(std::stoi(Day[0].substr(8, 2))));
    Days.push_back(UTF8Encode(Properties->ValueToDisplayText(VarFromDateTime(Date))));
  }
  ASSERT_EQ(Days.size(), 10u);
  EXPECT_EQ(ValueLines(), Days);
  ClickLine(Days[3]);
  EXPECT_EQ(ConditionKinds(), std::vector<Byte>{fokEqual});
  EXPECT_EQ(ShownIds(),
            Db.FirstIntegers("SELECT id FROM m WHERE date(d) = '2026-03-04' ORDER BY id"));
  EXPECT_EQ(ShownIds().size(), 3u);
}

// The view's handler, then the column's, get the column's filtering ranges
// once they are filled: what they add shows as entries, what they take out
// does not.
TEST_F(gwGridFilterPopupTest, OnInitFilteringDateRangesHandlersShapeTheDateEntries) {
  struct THandlers {
    void AddMonths(TgwCustomGridTableItem* Item, TgwGridDateRanges* Ranges) {
      Calls.push_back("view " + Item->Caption());
      Given = Ranges;
      Ranges->AddRangeOfClass(ClassOf<TgwGridMonthRange>());
    }
    void Clear(TgwCustomGridTableItem* Item, TgwGridDateRanges* Ranges) {
      Calls.push_back("column " + Item->Caption());
      Ranges->ClearRanges();
    }
    std::vector<std::string> Calls;
    TgwGridDateRanges* Given = nullptr;
  } Handlers;
  View->DateTimeHandling()->SetMonthFormat("mmmm yyyy");
  const std::vector<String> Months{"January 2026", "February 2026", "March 2026",
                                   "April 2026",   "May 2026",      "June 2026"};
  auto ShowsMonths = [&] {
    const std::vector<String> Shown = Lines();
    return std::search(Shown.begin(), Shown.end(), Months.begin(), Months.end()) != Shown.end();
  };
  // No month filters of its own: the view's handler brings them.
  View->DateTimeHandling()->SetFilters(TgwGridDateTimeFilters{});
  OpenFilterPopup(3);
  EXPECT_FALSE(ShowsMonths());
  Headless::PressKey(VK_ESCAPE);
  Process();
  ASSERT_FALSE(Popup()->Visible());
  View->SetOnInitFilteringDateRanges(TgwGridInitDateRangesEvent(&Handlers, &THandlers::AddMonths));
  OpenFilterPopup(3);
  EXPECT_TRUE(ShowsMonths());
  EXPECT_EQ(Handlers.Given, View->Columns(3)->FilteringDateRanges());
  Headless::PressKey(VK_ESCAPE);
  Process();
  ASSERT_FALSE(Popup()->Visible());
  // The column's handler comes after the view's and has the last word.
  Handlers.Calls.clear();
  View->Columns(3)->SetOnInitFilteringDateRanges(
      TgwGridInitDateRangesEvent(&Handlers, &THandlers::Clear));
  OpenFilterPopup(3);
  EXPECT_FALSE(ShowsMonths());
  EXPECT_EQ(Handlers.Calls, (std::vector<std::string>{"view Day", "column Day"}));
}

TEST_F(gwGridFilterPopupTest, TheMRUDropDownNeverOffersTheFilterApplied) {
  OpenFilterPopup(1);
  ClickLine("Lima");
  OpenFilterPopup(1);
  ClickLine("Oslo");
  OpenFilterPopup(1);
  ClickLine("Lima");
  TgwGridFilterMRUItems* MRU = View->Filtering()->MRUItems();
  ASSERT_EQ(MRU->VisibleCount(), 1);
  Process();
  TgwGridFilterViewInfo* Box = View->TableViewInfo()->FilterViewInfo();
  TgwGridFilterDropDownButtonViewInfo* DropDown = Box->ButtonsViewInfo()->DropDownButton();
  ASSERT_TRUE(DropDown->IsButtonVisible());
  // A click on the filter text drops the list down as well; Esc closes it.
  TgwGridFilterMRUItemsPopup* MRUPopup = View->TableController()->FilterMRUItemsPopup();
  const TRect Text = Box->TextAreaBounds();
  const TPoint OnText = At(View->Site(), Text.Left + 5, (Text.Top + Text.Bottom) / 2);
  Headless::Click(OnText.X, OnText.Y);
  Process();
  ASSERT_TRUE(MRUPopup->Visible());
  EXPECT_EQ(DropDown->State(), gcsPressed);
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_FALSE(MRUPopup->Visible());
  EXPECT_EQ(DropDown->State(), gcsNormal);
  const TRect B = DropDown->Bounds();
  const TPoint P = At(View->Site(), (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
  Headless::Click(P.X, P.Y);
  Process();
  ASSERT_TRUE(MRUPopup->Visible());
  TgwGridPopupListBox* MRUList = MRUPopup->ListBox();
  ASSERT_EQ(MRUList->Items()->Count(), 1);
  EXPECT_EQ(MRUList->Items()->Strings(0), MRU->VisibleItems(0)->Caption());
  EXPECT_NE(MRUList->Items()->Strings(0).find("Oslo"), String::npos);
  // Its lines start under the filter text.
  const TPoint TextLeft = View->Site()->ClientToScreen({Box->TextAreaBounds().Left, 0});
  EXPECT_EQ(MRUList->ClientToScreen({MRUList->TextMarginLeft(), 0}).X, TextLeft.X);
  const TRect R = MRUList->ItemRect(0);
  const TPoint Line = At(MRUList, R.Left + 10, (R.Top + R.Bottom) / 2);
  Headless::Click(Line.X, Line.Y);
  Process();
  EXPECT_FALSE(MRUPopup->Visible());
  EXPECT_EQ(ShownIds(), SqlIds("city = 'Oslo'"));
  ASSERT_EQ(MRU->VisibleCount(), 1);
  EXPECT_NE(MRU->VisibleItems(0)->Caption().find("Lima"), String::npos);
}

TEST_F(gwGridFilterPopupTest, AListTallerThanTheWorkAreaScrollsInsideIt) {
  View->Filtering()->ItemPopup()->SetMaxDropDownItemCount(0);
  OpenFilterPopup(0);
  ASSERT_GT(List()->Items()->Count(), FilterPopupRowCount);
  const TRect Area = gwWorkAreaAtPoint({Popup()->Left(), Popup()->Top()});
  EXPECT_GE(Popup()->Top(), Area.Top);
  EXPECT_LE(Popup()->Top() + Popup()->Height(), Area.Bottom);
  EXPECT_LT(List()->Height() / List()->ItemHeight(), List()->Items()->Count());
  EXPECT_NE(GetWindowLong(List()->InnerListBox()->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
}

// A look and feel whose popups take the frame kind a test sets.
class TPopupFramePainter : public TgwStandardLookAndFeelPainter {
public:
  Integer PopupFrameKind() const override { return Kind; }
  static inline Integer Kind = 1;
};

// The popup takes its frame from the grid's look and feel: none, a line in
// the shadow colour, or a double raised bevel two pixels wide; the list
// stands inside it. The one popup of the view opens again larger, then
// smaller, and is painted whole each time.
TEST_F(gwGridFilterPopupTest, ThePopupsFrameIsTheOneItsLookAndFeelGives) {
  gwExtendedStylePainters()->RegisterPainter("PopupFrames", gwPainterClass<TPopupFramePainter>());
  Grid->LookAndFeel()->SetNativeStyle(false);
  Grid->LookAndFeel()->SetSkinName("PopupFrames");
  // The rings from the outside: top and left, then right and bottom.
  struct TCase {
    Integer Kind, Inset;
    TColor Outer, OuterDark, Inner, InnerDark;
  };
  const TCase Cases[] = {{1, 1, clBtnShadow, clBtnShadow, clNone, clNone},
                         {3, 2, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow},
                         {0, 0, clNone, clNone, clNone, clNone}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Kind);
    TPopupFramePainter::Kind = Case.Kind;
    OpenFilterPopup(1);
    EXPECT_EQ(Popup()->FrameStyle(), Case.Kind);
    EXPECT_EQ(List()->Left(), Case.Inset);
    EXPECT_EQ(List()->Top(), Case.Inset);
    EXPECT_EQ(Popup()->ClientWidth(), Case.Inset + List()->Width() + Case.Inset);
    HWND Window = Popup()->Handle();
    const Integer W = Popup()->ClientWidth(), H = Popup()->ClientHeight();
    for (Integer Ring = 0; Ring < Case.Inset; ++Ring) {
      const TColor Light = Ring == 0 ? Case.Outer : Case.Inner;
      const TColor Dark = Ring == 0 ? Case.OuterDark : Case.InnerDark;
      EXPECT_EQ(Headless::ClientPixel(Window, Ring, H / 2), ColorToRGB(Light));
      EXPECT_EQ(Headless::ClientPixel(Window, W / 2, Ring), ColorToRGB(Light));
      EXPECT_EQ(Headless::ClientPixel(Window, W - 1 - Ring, H / 2), ColorToRGB(Dark));
      EXPECT_EQ(Headless::ClientPixel(Window, W / 2, H - 1 - Ring), ColorToRGB(Dark));
    }
    Headless::PressKey(VK_ESCAPE);
    Process();
    ASSERT_FALSE(Popup()->Visible());
  }
  Grid->LookAndFeel()->SetSkinName("");
  gwExtendedStylePainters()->UnregisterPainter("PopupFrames");
  TPopupFramePainter::Kind = 1;
}

// The header laid out again while the popup is open frees the filter button
// that dropped it down: the button made for the same column takes the popup
// over (shown pressed, the popup's anchor), no other column's does, and a
// pick still filters.
TEST_F(gwGridFilterPopupTest, AnOpenPopupFollowsTheButtonALayoutMakesInItsOwnersPlace) {
  struct TCase {
    const char* Name;
    bool WiderColumn;
  };
  const TCase Cases[] = {{"a wider first column moves the header", true},
                         {"the data refreshed", false}};
  auto FilterButton = [&](Integer Column) {
    return HeaderOf(Column)->AreaOfClass(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>());
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    OpenFilterPopup(2);
    TWeakRef<TObject> Opener(FilterButton(2));
    if (Case.WiderColumn)
      View->Columns(0)->SetWidth(200);
    else
      View->DataController()->Refresh();
    Process();
    EXPECT_FALSE(Opener);
    ASSERT_TRUE(Popup()->Visible());
    auto* Button = static_cast<TgwGridColumnHeaderFilterButtonViewInfo*>(FilterButton(2));
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Popup()->Owner(), static_cast<IgwCustomGridPopupOwner*>(Button));
    EXPECT_EQ(Button->State(), gcsPressed);
    EXPECT_TRUE(Button->Shown());
    TRect Anchor;
    Popup()->PopupAnchorBounds(Anchor);
    EXPECT_EQ(Anchor, Button->Bounds());
    EXPECT_EQ(FilterButton(1)->State(), gcsNormal);
    Headless::PressKey(VK_ESCAPE);
    Process();
    EXPECT_FALSE(Popup()->Visible());
    EXPECT_EQ(FilterButton(2)->State(), gcsNormal);
  }
  OpenFilterPopup(1);
  View->Columns(0)->SetWidth(150);
  Process();
  ClickLine("Lima");
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(ShownIds(), SqlIds("city = 'Lima'"));
  EXPECT_EQ(FilterButton(1)->State(), gcsNormal);
}

TEST_F(gwGridFilterPopupTest, APopupWhoseViewGoesWhileOpenLeavesNothingBehind) {
  OpenFilterPopup(1);
  delete View;
  View = nullptr;
  Process();
  Headless::Click(5, 5);
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_TRUE(gwShownPopups().empty());
}

} // namespace
