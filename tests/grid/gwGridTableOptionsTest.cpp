// Options, styles and background bitmaps of table-like views: clamping,
// the change each setter reports, what is stored, and the default
// parameters of the content styles.

#include <gtest/gtest.h>

#include <functional>

#include "core/gwStyles.h"
#include "platform/classes/FormText.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/windows/WinMessages.h"
#include "tests/grid/gwGridTableTestSupport.h"

namespace {

class gwGridTableOptionsTest : public gwGridTableTest {
protected:
  void SetUp() override {
    gwGridTableTest::SetUp();
    View = NewTableView("V1");
    TakePerformed();
  }
  TTestTableView* View = nullptr;
};

TEST_F(gwGridTableOptionsTest, NegativeSizesClampToZeroWithoutRaising) {
  struct Case {
    const char* Name;
    std::function<void(Integer)> Set;
    std::function<Integer()> Get;
  };
  const std::vector<Case> Cases = {
      {"NavigatorOffset", [&](Integer V) { View->OptionsView()->SetNavigatorOffset(V); },
       [&] { return View->OptionsView()->NavigatorOffset(); }},
      {"CellTextMaxLineCount", [&](Integer V) { View->OptionsView()->SetCellTextMaxLineCount(V); },
       [&] { return View->OptionsView()->CellTextMaxLineCount(); }},
      {"BestFitMaxRecordCount",
       [&](Integer V) { View->OptionsBehavior()->SetBestFitMaxRecordCount(V); },
       [&] { return View->OptionsBehavior()->BestFitMaxRecordCount(); }},
      {"QuickCustomizationMaxDropDownCount",
       [&](Integer V) { View->OptionsCustomize()->SetItemsQuickCustomizationMaxDropDownCount(V); },
       [&] { return View->OptionsCustomize()->ItemsQuickCustomizationMaxDropDownCount(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Set(7);
    EXPECT_EQ(C.Get(), 7);
    EXPECT_NO_THROW(C.Set(C.Name == std::string("NavigatorOffset") ? -5 : -1));
    EXPECT_EQ(C.Get(), 0);
  }
}

TEST_F(gwGridTableOptionsTest, EachSetterReportsItsChangeOnceAndNothingWhenEqual) {
  struct Case {
    const char* Name;
    std::function<void(bool)> Set;
    bool Default;
    // The first change performed: a size change goes on to the grid's layout.
    std::string Performed;
  };
  auto* OV = View->OptionsView();
  auto* OS = View->OptionsSelection();
  auto* OD = View->OptionsData();
  auto* OC = View->OptionsCustomize();
  const std::string Layout = "Layout V1";
  const std::string Size = "Size V1";
  const std::string None;
  const std::vector<Case> Cases = {
      {"CellAutoHeight", [&](bool V) { OV->SetCellAutoHeight(V); }, false, Size},
      {"CellEndEllipsis", [&](bool V) { OV->SetCellEndEllipsis(V); }, false, Layout},
      {"FocusRect", [&](bool V) { OV->SetFocusRect(V); }, true, Layout},
      {"Navigator", [&](bool V) { OV->SetNavigator(V); }, false, Size},
      {"ItemCaptionAutoHeight", [&](bool V) { OV->SetItemCaptionAutoHeight(V); }, false, Size},
      {"HideFocusRectOnExit", [&](bool V) { OS->SetHideFocusRectOnExit(V); }, true, Layout},
      {"HideSelection", [&](bool V) { OS->SetHideSelection(V); }, false, Layout},
      {"InvertSelect", [&](bool V) { OS->SetInvertSelect(V); }, true, Layout},
      {"UnselectFocusedRecordOnExit", [&](bool V) { OS->SetUnselectFocusedRecordOnExit(V); }, true,
       None},
      {"Editing", [&](bool V) { OD->SetEditing(V); }, true, Layout},
      {"Appending", [&](bool V) { OD->SetAppending(V); }, false, None},
      {"ItemFiltering", [&](bool V) { OC->SetItemFiltering(V); }, true, Size},
      {"ItemsQuickCustomization", [&](bool V) { OC->SetItemsQuickCustomization(V); }, false, Size},
      {"ItemSorting", [&](bool V) { OC->SetItemSorting(V); }, true, None},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Set(C.Default);
    EXPECT_TRUE(TakePerformed().empty());
    C.Set(!C.Default);
    const std::vector<std::string> Performed = TakePerformed();
    EXPECT_EQ(Performed.empty() ? std::string() : Performed.front(), C.Performed);
    C.Set(C.Default);
    TakePerformed();
  }
}

TEST_F(gwGridTableOptionsTest, OnlyChangedValuesAreWritten) {
  auto Text = [&] { return WriteComponentToText(Form); };
  String Before = Text();
  EXPECT_EQ(Before.find("NoDataToDisplayInfoText"), String::npos);
  EXPECT_EQ(Before.find("InvertSelect"), String::npos);
  EXPECT_EQ(Before.find("MultiSelect"), String::npos);
  EXPECT_EQ(Before.find("HideFocusRect "), String::npos);

  // Set to the library's own text: still the default, still not written.
  View->OptionsView()->SetNoDataToDisplayInfoText("Nothing here");
  View->OptionsView()->SetNoDataToDisplayInfoText("<No data to display>");
  EXPECT_EQ(Text().find("NoDataToDisplayInfoText"), String::npos);

  View->OptionsView()->SetNoDataToDisplayInfoText("Nothing here");
  View->OptionsSelection()->SetInvertSelect(false);
  View->OptionsSelection()->SetMultiSelect(true);
  const String After = Text();
  EXPECT_NE(After.find("NoDataToDisplayInfoText = 'Nothing here'"), String::npos);
  EXPECT_NE(After.find("InvertSelect = False"), String::npos);
  EXPECT_NE(After.find("MultiSelect = True"), String::npos);
  EXPECT_TRUE(View->DataController()->IsMultiSelect());
}

TEST_F(gwGridTableOptionsTest, FocusCellOnTabMakesTheSiteAskForTab) {
  Form->Show();
  TgwControl* Site = View->Site();
  ASSERT_TRUE(Site->HandleAllocated());
  auto WantsTab = [&] {
    return (SendMessage(Site->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB) != 0;
  };
  EXPECT_FALSE(WantsTab());
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  EXPECT_TRUE(WantsTab());
  View->OptionsBehavior()->SetFocusCellOnTab(false);
  EXPECT_FALSE(WantsTab());
}

TEST_F(gwGridTableOptionsTest, TurningIncSearchOffCancelsARunningSearch) {
  Fill(View, 3);
  View->OptionsBehavior()->SetIncSearch(true);
  View->SetIncSearchItem(View->Items(1));
  View->OptionsBehavior()->SetIncSearch(true);
  EXPECT_EQ(View->IncSearchItem(), View->Items(1));
  View->OptionsBehavior()->SetIncSearch(false);
  EXPECT_EQ(View->IncSearchItem(), nullptr);
}

TEST_F(gwGridTableOptionsTest, CellSelectFocusesTheFirstItemOrNone) {
  Fill(View, 1);
  View->OptionsSelection()->SetCellSelect(false);
  EXPECT_EQ(View->FocusedItem(), nullptr);
  View->OptionsSelection()->SetCellSelect(true);
  EXPECT_EQ(View->FocusedItem(), View->Items(0));
}

TEST_F(gwGridTableOptionsTest, QuickCustomizationReorderingFollowsMovingByDefault) {
  auto* OC = View->OptionsCustomize();
  EXPECT_TRUE(OC->AllowsQuickCustomizationReordering());
  OC->SetItemMoving(false);
  EXPECT_FALSE(OC->AllowsQuickCustomizationReordering());
  OC->SetItemsQuickCustomizationReordering(qcrEnabled);
  EXPECT_TRUE(OC->AllowsQuickCustomizationReordering());
  OC->SetItemMoving(true);
  OC->SetItemsQuickCustomizationReordering(qcrDisabled);
  EXPECT_FALSE(OC->AllowsQuickCustomizationReordering());
}

TEST_F(gwGridTableOptionsTest, OnlyContentOddAssignedLeavesEvenRecordsTheDefault) {
  Fill(View, 4);
  auto Painter = View->LookAndFeelPainter();
  std::unique_ptr<TgwStyle> Odd(new TgwStyle(nullptr));
  Odd->SetColor(clRed);
  Odd->SetTextColor(clYellow);
  View->Styles()->SetContentOdd(Odd.get());
  for (Integer Row = 0; Row < 4; ++Row) {
    SCOPED_TRACE(Row);
    TgwViewParams Params;
    View->Styles()->GetContentParams(View->ViewData()->RecordOfRow(Row), View->Items(0), Params);
    EXPECT_EQ(Params.Color, Row % 2 ? clRed : Painter->ContentEvenColor());
    EXPECT_EQ(Params.TextColor, Row % 2 ? clYellow : Painter->ContentTextColor());
  }
  View->Styles()->SetContentOdd(nullptr);
}

TEST_F(gwGridTableOptionsTest, SelectionAndInactiveKeepTheContentFont) {
  Fill(View, 2);
  auto Painter = View->LookAndFeelPainter();
  std::unique_ptr<TgwStyle> Content(new TgwStyle(nullptr));
  std::unique_ptr<TFont> Font(new TFont());
  Font->SetSize(17);
  Content->SetFont(Font.get());
  Content->SetColor(clLime);
  View->Styles()->SetContent(Content.get());
  for (Integer Index : {gwGridTableStyleSelection, gwGridTableStyleInactive}) {
    SCOPED_TRACE(Index);
    TgwViewParams Params;
    TgwGridCellPos Pos(View->ViewData()->RecordOfRow(1), View->Items(0));
    View->Styles()->DefaultViewParamsFor(Index, &Pos, Params);
    const bool Selection = Index == gwGridTableStyleSelection;
    EXPECT_EQ(Params.Color, Selection ? Painter->SelectionColor() : Painter->InactiveColor());
    EXPECT_EQ(Params.TextColor,
              Selection ? Painter->SelectionTextColor() : Painter->InactiveTextColor());
    ASSERT_NE(Params.Font, nullptr);
    EXPECT_EQ(Params.Font->Size(), 17);
  }
  View->Styles()->SetContent(nullptr);
}

TEST_F(gwGridTableOptionsTest, AssignCopiesEveryOption) {
  auto* Other = NewTableView("V2");
  Other->OptionsView()->SetNavigatorOffset(9);
  Other->OptionsView()->SetNoDataToDisplayInfoText("none");
  Other->OptionsSelection()->SetInvertSelect(false);
  Other->OptionsBehavior()->SetImmediateEditor(false);
  Other->OptionsData()->SetDeleting(false);
  Other->OptionsCustomize()->SetItemHiding(true);
  View->Assign(Other);
  EXPECT_EQ(View->OptionsView()->NavigatorOffset(), 9);
  EXPECT_EQ(View->OptionsView()->NoDataToDisplayInfoText(), "none");
  EXPECT_FALSE(View->OptionsSelection()->InvertSelect());
  EXPECT_FALSE(View->OptionsBehavior()->ImmediateEditor());
  EXPECT_FALSE(View->OptionsData()->Deleting());
  EXPECT_TRUE(View->OptionsCustomize()->ItemHiding());
}

} // namespace
