// The table view's own options and its columns': clamps and change kinds,
// cell multi-selection, sorting by grouping, the preview column leaving the
// header, the stored layout keys, old form descriptions' new-item row
// settings, the footer alignment that follows the editor, and the orders
// grid's column settings read from a form description.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwStyles.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridTableStyles.h"
#include "platform/classes/FormText.h"
#include "platform/classes/StringLists.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Variants.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableViewOptionsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    Race = AddColumn(View, "Race", "String");
    Money = AddColumn(View, "Money", "Integer");
    Note = AddColumn(View, "Note", "String");
    FillRows(View, {{"Elves", 1200, "rich"}, {"Dwarves", 30, "poor"}, {"Elves", 4, "poor"}});
    Form->SetBounds(0, 0, 500, 300);
    Form->Show();
    Process();
    TakePerformed();
  }
  std::vector<TgwCustomGridTableItem*> ShownColumns() const {
    std::vector<TgwCustomGridTableItem*> Shown;
    for (Integer I = 0; I < View->VisibleItemCount(); ++I)
      Shown.push_back(View->VisibleItems(I));
    return Shown;
  }
  std::string FirstPerformed() {
    const std::vector<std::string> Performed = TakePerformed();
    return Performed.empty() ? std::string() : Performed.front();
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Race = nullptr;
  TgwGridColumn* Money = nullptr;
  TgwGridColumn* Note = nullptr;
};

TEST_F(gwGridTableViewOptionsTest, SizesClampAndRowHeightsRiseToTheSmallestRow) {
  struct TClampCase {
    const char* Name;
    std::function<void(Integer)> Set;
    std::function<Integer()> Get;
    Integer Given;
    Integer Stored;
  };
  auto* OV = View->OptionsView();
  auto* P = View->Preview();
  const Integer Smallest = View->DefaultDataRowHeight();
  ASSERT_GT(Smallest, 10);
  const std::vector<TClampCase> Cases = {
      {"DataRowHeight 1", [&](Integer V) { OV->SetDataRowHeight(V); },
       [&] { return OV->DataRowHeight(); }, 1, Smallest},
      {"DataRowHeight -5", [&](Integer V) { OV->SetDataRowHeight(V); },
       [&] { return OV->DataRowHeight(); }, -5, 0},
      {"DataRowHeight 40", [&](Integer V) { OV->SetDataRowHeight(V); },
       [&] { return OV->DataRowHeight(); }, 40, 40},
      {"GroupRowHeight -3", [&](Integer V) { OV->SetGroupRowHeight(V); },
       [&] { return OV->GroupRowHeight(); }, -3, 0},
      {"LeftIndent -1", [&](Integer V) { P->SetLeftIndent(V); }, [&] { return P->LeftIndent(); },
       -1, 0},
      {"RightIndent -2", [&](Integer V) { P->SetRightIndent(V); }, [&] { return P->RightIndent(); },
       -2, 0},
      {"MaxLineCount -1", [&](Integer V) { P->SetMaxLineCount(V); },
       [&] { return P->MaxLineCount(); }, -1, 0},
  };
  for (const TClampCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Set(Case.Given);
    EXPECT_EQ(Case.Get(), Case.Stored);
  }
  // The group row's smallest height is its single-line computed height.
  OV->SetGroupRowHeight(1);
  EXPECT_EQ(OV->GroupRowHeight(),
            View->TableViewInfo()->RowsViewInfo()->ComputedGroupRowHeight(true));
}

TEST_F(gwGridTableViewOptionsTest, EachNewOptionReportsItsChangeKindOnce) {
  struct TKindCase {
    const char* Name;
    std::function<void(bool)> Set;
    bool Default;
    std::string Performed;
  };
  auto* OV = View->OptionsView();
  auto* OC = View->OptionsCustomize();
  auto* OB = View->OptionsBehavior();
  const std::string Layout = "Layout TV";
  const std::string Size = "Size TV";
  const std::string None;
  const std::vector<TKindCase> Cases = {
      {"FooterMultiSummaries", [&](bool V) { OV->SetFooterMultiSummaries(V); }, false, Size},
      {"FooterAutoHeight", [&](bool V) { OV->SetFooterAutoHeight(V); }, false, Size},
      {"GroupFooterMultiSummaries", [&](bool V) { OV->SetGroupFooterMultiSummaries(V); }, false,
       Size},
      {"ColumnHorzSizing", [&](bool V) { OC->SetColumnHorzSizing(V); }, true, Layout},
      {"ColumnHidingOnGrouping", [&](bool V) { OC->SetColumnHidingOnGrouping(V); }, true, None},
      {"GroupRowSizing", [&](bool V) { OC->SetGroupRowSizing(V); }, false, None},
      {"ColumnHeaderHints", [&](bool V) { OB->SetColumnHeaderHints(V); }, true, None},
      {"CellMerging", [&](bool V) { Money->Options()->SetCellMerging(V); }, false, Layout},
      {"GroupFooters", [&](bool V) { Money->Options()->SetGroupFooters(V); }, true, Size},
      {"HorzSizing", [&](bool V) { Money->Options()->SetHorzSizing(V); }, true, Layout},
      {"Preview.AutoHeight (hidden)", [&](bool V) { View->Preview()->SetAutoHeight(V); }, true,
       None},
      {"Preview.Visible", [&](bool V) { View->Preview()->SetVisible(V); }, false, Size},
  };
  for (const TKindCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Set(Case.Default);
    EXPECT_TRUE(TakePerformed().empty());
    Case.Set(!Case.Default);
    EXPECT_EQ(FirstPerformed(), Case.Performed);
    Case.Set(Case.Default);
    TakePerformed();
  }
}

TEST_F(gwGridTableViewOptionsTest, CellMultiSelectLocksMultiSelectOnAndInvertSelectOff) {
  auto* OS = View->OptionsSelection();
  OS->SetCellSelect(false);
  OS->SetCellMultiSelect(true);
  EXPECT_TRUE(OS->CellSelect());
  EXPECT_TRUE(OS->MultiSelect());
  EXPECT_FALSE(OS->InvertSelect());
  OS->SetMultiSelect(false);
  OS->SetCellSelect(false);
  OS->SetInvertSelect(true);
  EXPECT_TRUE(OS->MultiSelect());
  EXPECT_TRUE(OS->CellSelect());
  EXPECT_FALSE(OS->InvertSelect());
  EXPECT_TRUE(View->DataController()->IsMultiSelect());

  // Locked values are not written; only the lock is.
  const String Locked = WriteComponentToText(Form);
  EXPECT_NE(Locked.find("OptionsSelection.CellMultiSelect = True"), String::npos);
  EXPECT_EQ(Locked.find("OptionsSelection.MultiSelect"), String::npos);
  EXPECT_EQ(Locked.find("OptionsSelection.InvertSelect"), String::npos);

  OS->SetCellMultiSelect(false);
  EXPECT_FALSE(OS->MultiSelect());
  EXPECT_TRUE(OS->InvertSelect());
  OS->SetMultiSelect(true);
  EXPECT_TRUE(OS->MultiSelect());
}

TEST_F(gwGridTableViewOptionsTest, GroupBySortingUngroupsAndClearsTheSorting) {
  Race->SetGroupIndex(0);
  Money->SetSortOrder(soDescending);
  View->OptionsCustomize()->SetGroupBySorting(true);
  EXPECT_TRUE(View->OptionsCustomize()->GroupBySorting());
  EXPECT_EQ(Race->GroupIndex(), -1);
  EXPECT_TRUE(Race->IsShown());
  EXPECT_EQ(Money->SortOrder(), soNone);
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 3);
}

TEST_F(gwGridTableViewOptionsTest, ThePreviewColumnLeavesTheHeaderAndComesBack) {
  ASSERT_EQ(ShownColumns(), (std::vector<TgwCustomGridTableItem*>{Race, Money, Note}));
  View->Preview()->SetVisible(true);
  View->Preview()->SetColumn(Note);
  EXPECT_TRUE(View->IsPreviewShown());
  EXPECT_EQ(ShownColumns(), (std::vector<TgwCustomGridTableItem*>{Race, Money}));
  EXPECT_FALSE(Note->Visible());
  EXPECT_FALSE(View->AllowsCellMerging());
  // Still visible for the form: not written as hidden.
  const String Text = WriteComponentToText(Form);
  EXPECT_NE(Text.find("Preview.Column = Note"), String::npos) << Text;
  EXPECT_EQ(Text.find("Visible = False"), String::npos) << Text;

  View->Preview()->SetColumn(Money);
  EXPECT_EQ(ShownColumns(), (std::vector<TgwCustomGridTableItem*>{Race, Note}));
  View->Preview()->SetColumn(nullptr);
  EXPECT_EQ(ShownColumns(), (std::vector<TgwCustomGridTableItem*>{Race, Money, Note}));
  EXPECT_TRUE(Note->Visible());
  EXPECT_TRUE(View->AllowsCellMerging());
}

TEST_F(gwGridTableViewOptionsTest, APreviewColumnOfAnotherViewOrAGoneColumnLeavesItNil) {
  TgwGridTableView* Other = NewGridTableView("Other");
  TgwGridColumn* Foreign = AddColumn(Other, "Foreign", "String");
  View->Preview()->SetColumn(Foreign);
  EXPECT_EQ(View->Preview()->Column(), nullptr);
  View->Preview()->SetColumn(Note);
  delete Note;
  Note = nullptr;
  EXPECT_EQ(View->Preview()->Column(), nullptr);
  EXPECT_EQ(ShownColumns(), (std::vector<TgwCustomGridTableItem*>{Race, Money}));
}

TEST_F(gwGridTableViewOptionsTest, TheTableStoresFooterGroupByBoxGroupFootersAndNewItemRow) {
  TStringList Keys;
  View->ListStoredProperties(&Keys);
  ASSERT_GE(Keys.Count(), 4);
  const Integer First = Keys.Count() - 4;
  EXPECT_EQ(Keys.Strings(First), "Footer");
  EXPECT_EQ(Keys.Strings(First + 1), "GroupByBox");
  EXPECT_EQ(Keys.Strings(First + 2), "GroupFooters");
  EXPECT_EQ(Keys.Strings(First + 3), "NewItemRow");

  View->OptionsView()->SetGroupFooters(gfAlwaysVisible);
  Variant Value;
  View->ReadStoredProperty("GroupFooters", Value);
  EXPECT_EQ(Value.AsInteger(), Integer(gfAlwaysVisible));
  View->ReadStoredProperty("GroupByBox", Value);
  EXPECT_TRUE(Value.AsBoolean());

  struct TApplyCase {
    const char* Key;
    Variant Value;
    std::function<bool()> Holds;
  };
  auto* OV = View->OptionsView();
  const std::vector<TApplyCase> Cases = {
      {"GroupFooters", Variant(String("True")),
       [&] { return OV->GroupFooters() == gfVisibleWhenExpanded; }},
      {"GroupFooters", Variant(String("False")), [&] { return OV->GroupFooters() == gfInvisible; }},
      {"GroupFooters", Variant(Integer(2)), [&] { return OV->GroupFooters() == gfAlwaysVisible; }},
      {"Footer", Variant(true), [&] { return OV->Footer(); }},
      {"GroupByBox", Variant(false), [&] { return !OV->GroupByBox(); }},
      {"NewItemRow", Variant(true), [&] { return View->NewItemRow()->Visible(); }},
  };
  for (const TApplyCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Key) + " " + VarToStr(Case.Value));
    View->ApplyStoredProperty(Case.Key, Case.Value);
    EXPECT_TRUE(Case.Holds());
  }
}

TEST_F(gwGridTableViewOptionsTest, GroupFootersRemembersTheModeBeforeTheLastChange) {
  auto* OV = View->OptionsView();
  EXPECT_EQ(OV->PrevGroupFooters(), gfVisibleWhenExpanded);
  OV->SetGroupFooters(gfAlwaysVisible);
  EXPECT_EQ(OV->PrevGroupFooters(), gfInvisible);
  OV->SetGroupFooters(gfAlwaysVisible);
  EXPECT_EQ(OV->PrevGroupFooters(), gfInvisible);
}

const char* const LegacyNewItemRowText = "object Owner: TRecordingGrid\n"
                                         "  object TV: TgwGridTableView\n"
                                         "    OptionsView.NewItemRow = True\n"
                                         "    OptionsView.NewItemRowInfoText = 'Add here'\n"
                                         "    OptionsView.NewItemRowSeparatorColor = 255\n"
                                         "    OptionsView.NewItemRowSeparatorWidth = 9\n"
                                         "  end\n"
                                         "end\n";

TEST_F(gwGridTableViewOptionsTest, OldNewItemRowSettingsAreReadAndWrittenTheNewWay) {
  std::unique_ptr<TComponent> Read(ReadComponentFromText(LegacyNewItemRowText, nullptr));
  auto* Copy = dynamic_cast<TgwGridTableView*>(Read->FindComponent("TV"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->NewItemRow()->Visible());
  EXPECT_EQ(Copy->NewItemRow()->InfoText(), "Add here");
  EXPECT_EQ(Copy->NewItemRow()->SeparatorColor(), clRed);
  EXPECT_EQ(Copy->NewItemRow()->SeparatorWidth(), 9);
  View->NewItemRow()->SetVisible(true);
  const String Text = WriteComponentToText(Form);
  EXPECT_NE(Text.find("NewItemRow.Visible = True"), String::npos) << Text;
  EXPECT_EQ(Text.find("OptionsView.NewItemRow"), String::npos) << Text;
}

TEST_F(gwGridTableViewOptionsTest, AnUnassignedFooterAlignmentFollowsTheEditorAndIsNotStored) {
  Money->SetPropertiesClassName("TgwTextEditProperties");
  Money->Properties()->Alignment()->SetHorz(taRightJustify);
  EXPECT_EQ(Money->FooterAlignmentHorz(), taRightJustify);
  EXPECT_EQ(Money->GroupSummaryAlignment(), taRightJustify);
  EXPECT_FALSE(Money->IsFooterAlignmentHorzStored());
  // The editor's own value assigns nothing.
  Money->SetFooterAlignmentHorz(taRightJustify);
  EXPECT_FALSE(Money->IsFooterAlignmentHorzStored());
  Money->Properties()->Alignment()->SetHorz(taCenter);
  EXPECT_EQ(Money->FooterAlignmentHorz(), taCenter);

  Money->SetFooterAlignmentHorz(taLeftJustify);
  EXPECT_TRUE(Money->IsFooterAlignmentHorzStored());
  Money->Properties()->Alignment()->SetHorz(taRightJustify);
  EXPECT_EQ(Money->FooterAlignmentHorz(), taLeftJustify);
  const String Text = WriteComponentToText(Form);
  EXPECT_NE(Text.find("FooterAlignmentHorz = taLeftJustify"), String::npos) << Text;
  EXPECT_EQ(Text.find("GroupSummaryAlignment"), String::npos) << Text;
}

// The orders grid's columns and view options as its form stores them.
const char* const OrdersColumnsText = "object Owner: TRecordingGrid\n"
                                      "  object TV: TgwGridTableView\n"
                                      "    OptionsBehavior.ImmediateEditor = False\n"
                                      "    OptionsCustomize.ColumnFiltering = False\n"
                                      "    OptionsCustomize.ColumnGrouping = False\n"
                                      "    OptionsCustomize.ColumnHidingOnGrouping = False\n"
                                      "    OptionsCustomize.ColumnHorzSizing = False\n"
                                      "    OptionsData.Deleting = False\n"
                                      "    OptionsData.DeletingConfirmation = False\n"
                                      "    OptionsView.Footer = True\n"
                                      "    OptionsView.GroupByBox = False\n"
                                      "    object Race: TgwGridColumn\n"
                                      "      Caption = 'Race'\n"
                                      "      HeaderAlignmentHorz = taCenter\n"
                                      "      Options.Editing = False\n"
                                      "      Options.Filtering = False\n"
                                      "      Width = 70\n"
                                      "    end\n"
                                      "    object Money: TgwGridColumn\n"
                                      "      Caption = 'Invest'\n"
                                      "      PropertiesClassName = 'TgwSpinEditProperties'\n"
                                      "      Properties.DisplayFormat = '0,'\n"
                                      "      HeaderAlignmentHorz = taCenter\n"
                                      "      Options.Filtering = False\n"
                                      "      Width = 90\n"
                                      "    end\n"
                                      "  end\n"
                                      "end\n";

TEST_F(gwGridTableViewOptionsTest, TheOrdersColumnsAreReadFromAFormDescription) {
  std::unique_ptr<TComponent> Read(ReadComponentFromText(OrdersColumnsText, nullptr));
  auto* Copy = dynamic_cast<TgwGridTableView*>(Read->FindComponent("TV"));
  ASSERT_NE(Copy, nullptr);
  ASSERT_EQ(Copy->ColumnCount(), 2);
  TgwGridColumn* ReadRace = Copy->Columns(0);
  TgwGridColumn* ReadMoney = Copy->Columns(1);
  EXPECT_EQ(ReadRace->Caption(), "Race");
  EXPECT_EQ(ReadRace->Width(), 70);
  EXPECT_EQ(ReadRace->HeaderAlignmentHorz(), taCenter);
  EXPECT_FALSE(ReadRace->Options()->Editing());
  EXPECT_FALSE(ReadRace->Options()->Filtering());
  EXPECT_EQ(ReadMoney->Width(), 90);
  ASSERT_NE(ReadMoney->Properties(), nullptr);
  EXPECT_EQ(ReadMoney->Properties()->ClassName(), "TgwSpinEditProperties");
  EXPECT_EQ(static_cast<TgwCustomTextEditProperties*>(ReadMoney->Properties())->DisplayFormat(),
            "0,");
  EXPECT_TRUE(ReadMoney->Options()->Editing());
  EXPECT_FALSE(Copy->OptionsBehavior()->ImmediateEditor());
  EXPECT_FALSE(Copy->OptionsCustomize()->ColumnFiltering());
  EXPECT_FALSE(Copy->OptionsCustomize()->ColumnGrouping());
  EXPECT_FALSE(Copy->OptionsCustomize()->ColumnHidingOnGrouping());
  EXPECT_FALSE(Copy->OptionsCustomize()->ColumnHorzSizing());
  EXPECT_FALSE(ReadRace->CanHorzSize());
  EXPECT_FALSE(Copy->OptionsData()->Deleting());
  EXPECT_FALSE(Copy->OptionsData()->DeletingConfirmation());
  EXPECT_TRUE(Copy->OptionsView()->Footer());
  EXPECT_FALSE(Copy->OptionsView()->GroupByBox());
}

TEST_F(gwGridTableViewOptionsTest, EachPartsBitmapFallsBackOnItsStylesBitmap) {
  auto* Backed = new TgwStyle(Form);
  std::unique_ptr<TBitmap> Picture(new TBitmap());
  Picture->SetSize(4, 4);
  Backed->SetBitmap(Picture.get());
  auto* Bitmaps = View->BackgroundBitmaps();
  struct TBitmapCase {
    Integer Index;
    std::function<void(TgwCustomStyle*)> SetStyle;
  };
  auto* S = View->Styles();
  const std::vector<TBitmapCase> Cases = {
      {3, [&](TgwCustomStyle* V) { S->SetFooter(V); }},
      {4, [&](TgwCustomStyle* V) { S->SetHeader(V); }},
      {5, [&](TgwCustomStyle* V) { S->SetGroup(V); }},
      {6, [&](TgwCustomStyle* V) { S->SetGroupByBox(V); }},
      {7, [&](TgwCustomStyle* V) { S->SetIndicator(V); }},
      {8, [&](TgwCustomStyle* V) { S->SetPreview(V); }},
  };
  for (const TBitmapCase& Case : Cases) {
    SCOPED_TRACE(Case.Index);
    EXPECT_EQ(Bitmaps->StyleBitmap(Case.Index), nullptr);
    Case.SetStyle(Backed);
    EXPECT_EQ(Bitmaps->StyleBitmap(Case.Index), Backed->Bitmap());
    Case.SetStyle(nullptr);
  }
}

struct TViewEventRecorderForOptions {
  void SizeChanged(TgwGridTableView*, TgwGridColumn*) {}
};

TEST_F(gwGridTableViewOptionsTest, SettingsCopiedFromAnotherViewBringTheSpecialRowsAndPreview) {
  TgwGridTableView* Other = NewGridTableView("Other");
  AddColumn(Other, "OtherRace", "String");
  Other->FilterRow()->SetVisible(true);
  Other->NewItemRow()->SetSeparatorWidth(9);
  Other->Preview()->SetMaxLineCount(7);
  TViewEventRecorderForOptions Recorder;
  Other->SetOnColumnSizeChanged(
      TgwGridColumnEvent(&Recorder, &TViewEventRecorderForOptions::SizeChanged));
  View->Assign(Other);
  EXPECT_TRUE(View->FilterRow()->Visible());
  EXPECT_EQ(View->NewItemRow()->SeparatorWidth(), 9);
  EXPECT_EQ(View->Preview()->MaxLineCount(), 7);
  EXPECT_EQ(View->OnColumnSizeChanged(), Other->OnColumnSizeChanged());
}

TEST_F(gwGridTableViewOptionsTest, APreviewCopiedFromAnotherViewTakesTheColumnWithTheSameID) {
  TgwGridTableView* Other = NewGridTableView("Other");
  AddColumn(Other, "First", "String");
  TgwGridColumn* Second = AddColumn(Other, "Second", "Integer");
  Other->Preview()->SetColumn(Second);
  ASSERT_EQ(Second->ID(), Money->ID());
  View->Preview()->Assign(Other->Preview());
  EXPECT_EQ(View->Preview()->Column(), Money);
}

} // namespace
