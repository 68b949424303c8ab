// The vertical grid's customization form: shown only with rows, where it
// first opens and where again, what its lists hold, new and deleted
// categories through the dialog, and its hook timer across minimising.

#include "verticalgrid/gwVGridCustomize.h"

#include <functional>

#include "editors/framework/gwTextEdit.h"
#include "editors/gwButtons.h"
#include "gwVGridTestFixture.h"
#include "platform/controls/Application.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/windows/WindowTree.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridNewCategory.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

class gwVGridCustomizeTest : public gwVGridTest {
protected:
  TUnitList PlatformUnits;

  void SetUp() override {
    PlatformUnits.Add(ExtCtrlsUnit());
    PlatformUnits.Add(LabelsUnit());
    PlatformUnits.Add(ComCtrlsUnit());
    gwVGridTest::SetUp();
    PlatformUnits.Initialize();
  }
  void TearDown() override {
    gwVGridTest::TearDown();
    PlatformUnits.Finalize();
  }
  TgwVerticalGridCustomizing* Customizing() const { return Grid->Customizing(); }
  static std::vector<String> ItemsOf(TgwVerticalGridItemsCustomizeListBox* AList) {
    std::vector<String> Result;
    for (Integer I = 0; I < AList->Count(); ++I)
      Result.push_back(AList->Items()->Strings(I));
    return Result;
  }
  static void Press(TControl* AButton) { Click(AButton, 10, 10); }
  static TfmCreateCategory* Dialog() {
    return dynamic_cast<TfmCreateCategory*>(Screen->ActiveForm());
  }
};

TEST_F(gwVGridCustomizeTest, NoFormWithoutRowsAndAtLeastTwoFormRows) {
  Customizing()->SetVisible(true);
  EXPECT_FALSE(Customizing()->Visible());
  EXPECT_EQ(Customizing()->Form(), nullptr);
  const struct { Integer Given, Stored; } Cases[] = {{1, 2}, {0, 2}, {-5, 2}, {2, 2}, {15, 15}};
  for (const auto& Case : Cases) {
    Customizing()->SetFormRowCount(Case.Given);
    EXPECT_EQ(Customizing()->FormRowCount(), Case.Stored) << Case.Given;
  }
}

TEST_F(gwVGridCustomizeTest, ShownAtTheGridsTopRightThenWhereTheUserLeftIt) {
  AddEditor("a");
  Customizing()->SetFormRowCount(5);
  Customizing()->SetVisible(true);
  Process();
  TForm* CustomForm = Customizing()->Form();
  ASSERT_NE(CustomForm, nullptr);
  EXPECT_TRUE(IsWindowVisible(CustomForm->Handle()));
  EXPECT_EQ(CustomForm->BorderStyle(), bsSizeToolWin);
  const TPoint Corner = Grid->ClientToScreen({Grid->Width(), 0});
  EXPECT_EQ(CustomForm->Left(), Corner.X);
  EXPECT_EQ(CustomForm->Top(), Corner.Y);
  EXPECT_EQ(CustomForm->ClientHeight(), 6 * Customizing()->LineHeight());
  EXPECT_EQ(Grid->DragMode(), dmAutomatic);
  CustomForm->SetBounds(40, 50, CustomForm->Width(), CustomForm->Height());
  Customizing()->SetVisible(false);
  Process();
  EXPECT_EQ(Customizing()->Form(), nullptr);
  EXPECT_EQ(Grid->DragMode(), dmManual);
  Customizing()->SetVisible(true);
  EXPECT_EQ(Customizing()->Form()->Left(), 40);
  EXPECT_EQ(Customizing()->Form()->Top(), 50);
}

TEST_F(gwVGridCustomizeTest, AFormPastTheDesktopsEdgeIsPulledInside) {
  AddEditor("a");
  const TRect Desktop = Screen->DesktopRect();
  Form->SetBounds(Desktop.Right - 300, Desktop.Bottom - 100, 300, 100);
  Process();
  Customizing()->SetVisible(true);
  TForm* CustomForm = Customizing()->Form();
  EXPECT_EQ(CustomForm->Left() + CustomForm->Width(), Desktop.Right);
  EXPECT_EQ(CustomForm->Top() + CustomForm->Height(), Desktop.Bottom);
}

TEST_F(gwVGridCustomizeTest, ListsHoldTheHiddenRowsOfTheirKind) {
  TgwCategoryRow* Shown = AddCategory("shown category");
  TgwCategoryRow* Hidden = AddCategory("hidden category");
  AddEditor("shown row", Shown);
  TgwEditorRow* HiddenRow = AddEditor("hidden row", Shown);
  TgwEditorRow* Unlisted = AddEditor("unlisted row");
  Hidden->SetVisible(false);
  HiddenRow->SetVisible(false);
  Unlisted->SetVisible(false);
  Unlisted->Options()->SetShowInCustomizationForm(false);
  Customizing()->SetVisible(true);
  EXPECT_EQ(ItemsOf(Customizing()->RowsList()), (std::vector<String>{"hidden row"}));
  EXPECT_EQ(ItemsOf(Customizing()->CategoriesList()), (std::vector<String>{"hidden category"}));
  // A row shown again leaves its list at the next layout.
  HiddenRow->SetVisible(true);
  Process();
  EXPECT_TRUE(ItemsOf(Customizing()->RowsList()).empty());
}

// A list item is the row's header as the grid paints it (its header style,
// in a frame of the band border colour), inverted while selected.
TEST_F(gwVGridCustomizeTest, ListItemsShowTheRowsHeaderAsTheGridPaintsIt) {
  AddEditor("shown");
  TgwEditorRow* Styled = AddEditor("styled");
  TgwEditorRow* Plain = AddEditor("plain");
  auto* Yellow = new TgwStyle(Form);
  Yellow->SetColor(clYellow);
  static_cast<TgwEditorRowStyles*>(Styled->Styles())->SetHeader(Yellow);
  Styled->SetVisible(false);
  Plain->SetVisible(false);
  Customizing()->SetVisible(true);
  Process();
  TgwVerticalGridItemsCustomizeListBox* List = Customizing()->RowsList();
  ASSERT_EQ(ItemsOf(List), (std::vector<String>{"styled", "plain"}));
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  const auto Inside = [&](Integer AIndex) {
    const TRect R = List->ItemRect(AIndex);
    return TPoint{R.Right - 4, (R.Top + R.Bottom) / 2};
  };
  const auto PixelAt = [&](TPoint P) { return Pixel(List, P.X, P.Y); };
  EXPECT_EQ(PixelAt(Inside(0)), ColorToRGB(clYellow));
  const TgwViewParams& PlainParams =
      ViewInfo->RowViewInfoFor(Plain)->PreparedHeaderInfo()->Captions(0)->ViewParams();
  EXPECT_EQ(PixelAt(Inside(1)), ColorToRGB(PlainParams.Color));
  const TRect First = List->ItemRect(0);
  EXPECT_EQ(PixelAt({First.Left, (First.Top + First.Bottom) / 2}),
            ColorToRGB(ViewInfo->BandBorderColor()));
  List->SetItemIndex(0);
  Process();
  EXPECT_EQ(PixelAt(Inside(0)), ColorToRGB(clYellow) ^ 0xFFFFFFu);
}

TEST_F(gwVGridCustomizeTest, NewAndDeleteThroughTheDialog) {
  AddEditor("a");
  Customizing()->SetVisible(true);
  Customizing()->PageControl()->SetActivePageIndex(1);
  Process();
  EXPECT_FALSE(Customizing()->DeleteButton()->Enabled());
  Headless::WhenIdle([] {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Caption(), "New Category");
    EXPECT_FALSE(Dialog()->btOK->Enabled());
    Headless::TypeText("Extra");
    EXPECT_TRUE(Dialog()->btOK->Enabled());
    Headless::PressKey(VK_BACK);
    Headless::PressKey(VK_BACK);
    EXPECT_TRUE(Dialog()->btOK->Enabled());
    Press(Dialog()->btOK);
  });
  Press(Customizing()->NewButton());
  Process();
  ASSERT_EQ(Grid->Rows()->Count(), 2);
  auto* Made = dynamic_cast<TgwCategoryRow*>(Grid->Rows()->Items(1));
  ASSERT_NE(Made, nullptr);
  EXPECT_FALSE(Made->Visible());
  EXPECT_EQ(Made->Properties()->Caption(), "Ext");
  EXPECT_EQ(Made->Name(), "vgRuntimeCreatedRow");
  EXPECT_EQ(ItemsOf(Customizing()->CategoriesList()), (std::vector<String>{"Ext"}));
  EXPECT_TRUE(ItemsOf(Customizing()->RowsList()).empty());

  // Cancel makes nothing.
  Headless::WhenIdle([] { Press(Dialog()->btCancel); });
  Press(Customizing()->NewButton());
  EXPECT_EQ(Grid->Rows()->Count(), 2);

  TgwVerticalGridItemsCustomizeListBox* List = Customizing()->CategoriesList();
  Click(List, 10, List->ItemRect(0).Top + 3);
  EXPECT_TRUE(Customizing()->DeleteButton()->Enabled());
  Press(Customizing()->DeleteButton());
  EXPECT_EQ(Grid->Rows()->Count(), 1);
  EXPECT_TRUE(ItemsOf(List).empty());
}

// Pressed on a list item, dragged over the grid and released there.
class gwVGridCustomizeDragTest : public gwVGridCustomizeTest {
protected:
  TgwCategoryRow* Category = nullptr;
  TgwEditorRow* Hidden = nullptr;

  void SetUp() override {
    gwVGridCustomizeTest::SetUp();
    Grid->SetBounds(10, 10, 240, 200);
    Category = AddCategory("category");
    AddEditor("inner", Category);
    AddEditor("outer");
    Hidden = AddEditor("hidden");
    Hidden->SetVisible(false);
    Customizing()->SetVisible(true);
    Process();
  }
  TRect RowRect(TgwCustomRow* ARow) const {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
    TgwCustomRowViewInfo* Info = ViewInfo->FindRowViewInfo(ARow);
    return Info ? Info->RowRect() : TRect{};
  }
  TPoint CaptionOf(TgwCustomRow* ARow) const {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
    const TRect R = ViewInfo->FindRowViewInfo(ARow)->HeaderInfo()->Captions(0)->CaptionRect();
    return {R.Right - 3, (R.Top + R.Bottom) / 2};
  }
  // The screen cursor over the target, before the release.
  HCURSOR DragRowsItem(Integer AItem, TControl* ATarget, TPoint ATargetPoint) {
    // Apart from the last press: no double click.
    Headless::Advance(GetDoubleClickTime() + 1);
    TgwVerticalGridItemsCustomizeListBox* List = Customizing()->RowsList();
    const TRect Item = List->ItemRect(AItem);
    const TPoint Start = At(List, Item.Left + 20, (Item.Top + Item.Bottom) / 2);
    Headless::MoveMouse(Start.X, Start.Y);
    Headless::PressMouse();
    Process();
    Headless::MoveMouse(Start.X, Start.Y + 12);
    Process();
    const TPoint End = At(ATarget, ATargetPoint.X, ATargetPoint.Y);
    Headless::MoveMouse(End.X - 3, End.Y);
    Process();
    Headless::MoveMouse(End.X, End.Y);
    Process();
    const HCURSOR Cursor = GetCursor();
    Headless::ReleaseMouse();
    Process();
    return Cursor;
  }
};

TEST_F(gwVGridCustomizeDragTest, ARowDraggedFromTheListDropsIntoTheGrid) {
  ASSERT_EQ(ItemsOf(Customizing()->RowsList()), (std::vector<String>{"hidden"}));
  struct TDropCase {
    const char* Name;
    std::function<TPoint()> Point;
    TCursor Cursor;
    const char* Tree;
  };
  const TDropCase Cases[] = {
      {"below the last row",
       [&] {
         return TPoint{40, RowRect(Grid->LastVisibleRow()).Bottom + 15};
       },
       crgwvgAdd, "category:0(inner:0) outer:1 hidden:2"},
      // A child of the category, at the category's own index.
      {"onto the category's caption", [&] { return CaptionOf(Category); }, crgwvgAddChild,
       "category:0(hidden:0 inner:1) outer:1"},
  };
  for (const TDropCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Hidden->SetParent(nullptr);
    Hidden->SetVisible(false);
    Process();
    EXPECT_EQ(DragRowsItem(0, Grid, Case.Point()), Screen->Cursors(Case.Cursor));
    EXPECT_TRUE(Grid->IsRowVisible(Hidden));
    EXPECT_EQ(TreeOf(Grid->Root()), Case.Tree);
    // The row left the form's list, and the form stays.
    EXPECT_TRUE(ItemsOf(Customizing()->RowsList()).empty());
    EXPECT_TRUE(Customizing()->Visible());
    EXPECT_EQ(static_cast<TgwvgController*>(Grid->Controller())->DragRow(), nullptr);
  }
}

TEST_F(gwVGridCustomizeDragTest, ARowReleasedOverTheFormOrOutsideStaysHidden) {
  TgwVerticalGridItemsCustomizeListBox* List = Customizing()->RowsList();
  DragRowsItem(0, List, {30, List->ClientHeight() - 5});
  EXPECT_FALSE(Hidden->Visible());
  EXPECT_EQ(ItemsOf(List), (std::vector<String>{"hidden"}));
  DragRowsItem(0, Form, {Form->ClientWidth() - 5, Form->ClientHeight() - 5});
  EXPECT_FALSE(Hidden->Visible());
  EXPECT_EQ(TreeOf(Grid->Root()), "category:0(inner:0) outer:1 hidden:2");
}

TEST_F(gwVGridCustomizeTest, HookTimerHidesOnMinimiseAndShowsWithoutActivating) {
  AddEditor("a");
  Customizing()->SetVisible(true);
  Process();
  TForm* CustomForm = Customizing()->Form();
  ASSERT_NE(static_cast<TgwVerticalGridCustomizationForm*>(CustomForm)->HookTimer(), nullptr);
  Form->SetFocus();
  Process();
  TCustomForm* Active = Screen->ActiveForm();
  Application->Minimize();
  Headless::Advance(150);
  EXPECT_FALSE(IsWindowVisible(CustomForm->Handle()));
  Application->Restore();
  ShowWindow(CustomForm->Handle(), SW_HIDE);
  Headless::Advance(150);
  EXPECT_TRUE(IsWindowVisible(CustomForm->Handle()));
  EXPECT_EQ(Screen->ActiveForm(), Active);
  // The grid hidden: the form goes.
  Grid->SetVisible(false);
  Headless::Advance(150);
  EXPECT_FALSE(Customizing()->Visible());
  EXPECT_EQ(Customizing()->Form(), nullptr);
}

TEST_F(gwVGridCustomizeTest, TheGridFreedWhileTheFormShows) {
  AddEditor("a");
  Customizing()->SetVisible(true);
  Process();
  Integer Changes = 0;
  struct TCounter {
    Integer* Count;
    void Changed(TObject*) { ++*Count; }
  } Counter{&Changes};
  Grid->SetOnCustomizationFormVisibleChanged(TNotifyEvent(&Counter, &TCounter::Changed));
  delete Grid;
  Grid = nullptr;
  Headless::Advance(150);
  EXPECT_EQ(Changes, 1);
}

} // namespace
