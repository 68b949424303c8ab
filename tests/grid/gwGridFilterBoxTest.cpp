// The filter box on a shown table view: when it shows, what it says, its
// buttons laid out 4 pixels apart with the drop-down kept right of the
// text, the close button and the check box under the mouse, the filters
// used lately it offers, its options read from old descriptions, and the
// filter builder behind "Customize...".

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataFilter.h"
#include "data/gwFilterOperators.h"
#include "editors/gwButtons.h"
#include "filtercontrol/gwFilterControl.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "grid/gwGridFilterBox.h"
#include "grid/gwGridFiltering.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

TPoint FilterBoxCentre(const TRect& R) {
  return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

class gwGridFilterBoxTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "TVCity", "String")->SetCaption("City");
    AddColumn(View, "TVAmount", "Integer")->SetCaption("Amount");
    FillRows(View, {{"Paris", 1}, {"Lima", 2}, {"Oslo", 3}, {"Lima", 4}});
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Process();
  }
  TgwGridFilterViewInfo* Box() const { return View->TableViewInfo()->FilterViewInfo(); }
  TgwGridFilterButtonsViewInfo* Buttons() const { return Box()->ButtonsViewInfo(); }
  TgwCustomGridFilterButtonViewInfo* Button(Integer Index) const { return Buttons()->Items(Index); }
  TgwDataFilterCriteria* Filter() const { return View->DataController()->Filter(); }
  // City = each of Cities (ORed when more than one), applied and remembered
  // as the filter builder would.
  void ApplyCities(std::initializer_list<const char*> Cities) {
    Filter()->HoldChanges();
    Filter()->DeleteAllItems();
    TgwFilterCriteriaItemList* List = Cities.size() > 1 ? Filter()->Root()->AddList(fjOr) : nullptr;
    for (const char* City : Cities)
      Filter()->AppendCondition(List, View->Columns(0), fokEqual, City, City);
    Filter()->ReleaseChanges();
    View->Filtering()->ApplyFilterBuilderResult(nullptr);
    Process();
  }
  void ClickAt(const TRect& Bounds) {
    const TPoint P =
        At(View->Site(), Bounds.Left + Bounds.Width() / 2, Bounds.Top + Bounds.Height() / 2);
    Headless::Click(P.X, P.Y);
    Process();
  }
  std::vector<String> MRUCaptions(bool VisibleOnly) const {
    TgwGridFilterMRUItems* Items = View->Filtering()->MRUItems();
    std::vector<String> Captions;
    const Integer Count = VisibleOnly ? Items->VisibleCount() : Items->EntryCount();
    for (Integer I = 0; I < Count; ++I)
      Captions.push_back(VisibleOnly ? Items->VisibleItems(I)->Caption()
                                     : Items->Entry(I)->Caption());
    return Captions;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridFilterBoxTest, ItShowsWithTheFirstConditionAndItsCloseButtonClearsTheFilter) {
  ASSERT_EQ(View->FilterBox()->Visible(), fvNonEmpty);
  EXPECT_EQ(Box()->Height(), 0);
  TRect Before;
  View->TableViewInfo()->GetClientBounds(Before);
  ApplyCities({"Lima"});
  ASSERT_GT(Box()->Height(), 0);
  EXPECT_EQ(Box()->Text(), Filter()->ComposeCaptionText());
  EXPECT_NE(Box()->Text().find("Lima"), String::npos);
  // At the bottom, under the rows, whose area gave up the box's height.
  TRect After;
  View->TableViewInfo()->GetClientBounds(After);
  EXPECT_EQ(After.Height(), Before.Height() - Box()->Height());
  EXPECT_EQ(Box()->Bounds().Bottom, Before.Bottom);
  EXPECT_EQ(Box()->Bounds().Top, After.Bottom);
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 2);

  TgwCustomGridFilterButtonViewInfo* Close = Button(0);
  ASSERT_TRUE(Close->Visible());
  EXPECT_EQ(View->TableViewInfo()->HitTestAtPoint(FilterBoxCentre(Close->Bounds()))->HitTestCode(),
            103);
  ClickAt(Close->Bounds());
  EXPECT_TRUE(Filter()->HasNoConditions());
  EXPECT_EQ(Box()->Height(), 0);
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 4);
}

TEST_F(gwGridFilterBoxTest, TheCheckBoxSwitchesTheFilterAndKeepsItsText) {
  ApplyCities({"Oslo"});
  const String Text = Box()->Text();
  TgwCustomGridFilterButtonViewInfo* Check = Button(1);
  EXPECT_EQ(View->TableViewInfo()->HitTestAtPoint(FilterBoxCentre(Check->Bounds()))->HitTestCode(),
            102);
  ClickAt(Check->Bounds());
  EXPECT_FALSE(Filter()->Active());
  EXPECT_FALSE(Filter()->HasNoConditions());
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 4);
  ASSERT_GT(Box()->Height(), 0);
  EXPECT_EQ(Box()->Text(), Text);
  ClickAt(Check->Bounds());
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 1);
}

TEST_F(gwGridFilterBoxTest, AFilterAppliedAgainMovesToTheFrontAndIsNotOffered) {
  ApplyCities({"Lima"});
  const String A = Filter()->ComposeCaptionText();
  EXPECT_FALSE(Buttons()->DropDownButton()->Visible());
  ApplyCities({"Oslo"});
  const String B = Filter()->ComposeCaptionText();
  EXPECT_TRUE(Buttons()->DropDownButton()->Visible());
  ApplyCities({"Lima"});
  EXPECT_EQ(MRUCaptions(false), (std::vector<String>{A, B}));
  EXPECT_EQ(MRUCaptions(true), (std::vector<String>{B}));
  EXPECT_TRUE(View->Filtering()->HasVisibleMRUItems());
  EXPECT_TRUE(Buttons()->DropDownButton()->Visible());
  // The same conditions in another order are another filter.
  ApplyCities({"Lima", "Oslo"});
  ApplyCities({"Oslo", "Lima"});
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 4);
}

TEST_F(gwGridFilterBoxTest, EmptyFiltersAreNeverRememberedAndACountOfZeroKeepsNone) {
  View->Filtering()->ApplyFilterBuilderResult(nullptr);
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 0);
  ApplyCities({"Lima"});
  ApplyCities({"Oslo"});
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 2);
  View->Filtering()->SetMRUItemsListCount(0);
  Process();
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 0);
  ApplyCities({"Paris"});
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 0);
  EXPECT_FALSE(Buttons()->DropDownButton()->Visible());
  // Ten are offered by default: eleven kept, one of them the filter now.
  View->Filtering()->SetMRUItemsListCount(10);
  for (Integer I = 0; I < 14; ++I)
    ApplyCities({I % 2 ? "Lima" : "Oslo", std::to_string(I).c_str()});
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 11);
  EXPECT_EQ(View->Filtering()->MRUItems()->VisibleCount(), 10);
}

TEST_F(gwGridFilterBoxTest, ButtonsSitFourPixelsApartAndTheDropDownStaysRightOfTheText) {
  ApplyCities({"Lima"});
  ApplyCities({"Oslo"});
  const TRect BoxBounds = Box()->Bounds();
  TgwCustomGridFilterButtonViewInfo* Close = Button(0);
  TgwCustomGridFilterButtonViewInfo* Check = Button(1);
  TgwCustomGridFilterButtonViewInfo* Customize = Button(2);
  TgwCustomGridFilterButtonViewInfo* DropDown = Buttons()->DropDownButton();
  TgwLookAndFeelPainterClass Painter = View->LookAndFeelPainter();
  EXPECT_EQ(Close->Bounds().Left, BoxBounds.Left + 4);
  EXPECT_EQ(Close->Bounds().Width(), Painter->FilterCloseButtonExtent().X);
  EXPECT_EQ(Check->Bounds().Left, Close->Bounds().Right + 4);
  EXPECT_EQ(Customize->Bounds().Right, BoxBounds.Right - 4);
  EXPECT_EQ(DropDown->Bounds().Right, Customize->Bounds().Left - 4);
  // Buttons are centred in the box, whose height is the larger of the
  // text's and the highest button's (plus 8).
  for (TgwCustomGridFilterButtonViewInfo* B : {Close, Check, Customize, DropDown})
    EXPECT_LE(std::abs((B->Bounds().Top - BoxBounds.Top) - (BoxBounds.Bottom - B->Bounds().Bottom)),
              1);
  EXPECT_GE(Box()->Height(), Customize->Height() + 8);
  // The text keeps 3 pixels off the room the buttons take on each side.
  EXPECT_EQ(Box()->TextAreaBounds().Left, Check->Bounds().Right + 4 + 3);
  EXPECT_EQ(Box()->TextAreaBounds().Right, DropDown->Bounds().Left - 4 - 3);

  // A long text pushes the drop-down button right of it.
  static const std::vector<std::string> Names = [] {
    std::vector<std::string> Result;
    for (Integer I = 0; I < 30; ++I)
      Result.push_back("Somewhere" + std::to_string(I));
    return Result;
  }();
  Filter()->HoldChanges();
  TgwFilterCriteriaItemList* List = Filter()->Root()->AddList(fjOr);
  for (const std::string& Name : Names)
    Filter()->AppendCondition(List, View->Columns(0), fokEqual, Name, Name);
  Filter()->ReleaseChanges();
  Process();
  ASSERT_TRUE(DropDown->Visible());
  EXPECT_GT(Box()->TextWidth(), Box()->TextAreaBounds().Width());
  EXPECT_EQ(DropDown->Bounds().Left, Box()->TextAreaBounds().Left + Box()->TextWidth() + 9);
}

TEST_F(gwGridFilterBoxTest, NeverAlwaysAndTheTopOfTheSite) {
  View->FilterBox()->SetVisible(fvAlways);
  Process();
  ASSERT_GT(Box()->Height(), 0);
  EXPECT_EQ(Box()->Text(), "<Filter is Empty>");
  // Without conditions only "Customize..." shows.
  EXPECT_FALSE(Button(0)->Visible());
  EXPECT_FALSE(Button(1)->Visible());
  EXPECT_TRUE(Button(2)->Visible());
  View->FilterBox()->SetPosition(fpTop);
  Process();
  EXPECT_EQ(Box()->Bounds().Top, 0);
  EXPECT_GE(View->TableViewInfo()->RecordsViewInfo()->Bounds().Top, Box()->Bounds().Bottom);
  View->FilterBox()->SetCustomizeDialog(false);
  Process();
  EXPECT_FALSE(Button(2)->Visible());
  ApplyCities({"Lima"});
  View->FilterBox()->SetVisible(fvNever);
  Process();
  EXPECT_EQ(Box()->Height(), 0);
}

TEST_F(gwGridFilterBoxTest, OldDescriptionsSetTheBoxThroughTheFilteringOptions) {
  const String Text = "object TV: TgwGridTableView\n"
                      "  Filtering.Visible = fvAlways\n"
                      "  Filtering.Position = fpTop\n"
                      "  Filtering.CustomizeDialog = False\n"
                      "  Filtering.MRUItemsListDropDownCount = 7\n"
                      "  Filtering.DropDownWidth = 120\n"
                      "  Filtering.MaxDropDownCount = 9\n"
                      "  Filtering.ColumnPopupDropDownWidth = 130\n"
                      "end\n";
  ReadComponentFromText(Text, View);
  EXPECT_EQ(View->FilterBox()->Visible(), fvAlways);
  EXPECT_EQ(View->FilterBox()->Position(), fpTop);
  EXPECT_FALSE(View->FilterBox()->CustomizeDialog());
  EXPECT_EQ(View->FilterBox()->MRUItemsListDropDownCount(), 7);
  EXPECT_EQ(View->Filtering()->ItemPopup()->DropDownWidth(), 130);
  EXPECT_EQ(View->Filtering()->ItemPopup()->MaxDropDownItemCount(), 9);
  // Written back under their new names only.
  const String Written = WriteComponentToText(View);
  EXPECT_NE(Written.find("FilterBox.Visible = fvAlways"), String::npos) << Written;
  EXPECT_EQ(Written.find("Filtering.Visible"), String::npos) << Written;
  EXPECT_EQ(Written.find("Filtering.DropDownWidth"), String::npos) << Written;
  EXPECT_NE(Written.find("Filtering.ColumnPopup.DropDownWidth = 130"), String::npos) << Written;
  EXPECT_THROW(ReadComponentFromText("object TV: TgwGridTableView\n"
                                     "  Filtering.Visible = fvSometimes\nend\n",
                                     View),
               Exception);
  EXPECT_EQ(View->FilterBox()->Visible(), fvAlways);
}

TEST_F(gwGridFilterBoxTest, CustomizeOpensTheFilterBuilderOverTheColumnsAndApplies) {
  TUnitList DialogUnits{ExtCtrlsUnit(), LabelsUnit(), DialogsUnit(), gwFilterControlDialogUnit()};
  DialogUnits.Initialize();
  View->FilterBox()->SetVisible(fvAlways);
  Process();
  std::vector<String> Listed;
  Headless::WhenIdle([&] {
    auto* Dialog = dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
    ASSERT_NE(Dialog, nullptr);
    TgwCustomFilterControl* Control = Dialog->FilterControl();
    IgwFilterControl* Link = nullptr;
    ASSERT_TRUE(Supports(View, Link));
    for (Integer I = 0; I < Link->GetCount(); ++I) {
      String Caption;
      Link->GetCaption(I, Caption);
      Listed.push_back(Caption);
    }
    Control->AddCondition(nullptr);
    auto* Row = As<gwFilterControl::TgwConditionViewInfo>(Control->FocusedRow());
    Row->SetItemIndex(0);
    Row->SetOperator(fcopEqual);
    Row->Values(0) = {"Lima", "Lima"};
    Click(Dialog->btOk, 10, 10);
  });
  ClickAt(Button(2)->Bounds());
  EXPECT_EQ(Listed, (std::vector<String>{"City", "Amount"}));
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), 2);
  EXPECT_EQ(View->Filtering()->MRUItems()->EntryCount(), 1);
  EXPECT_NE(Box()->Text().find("Lima"), String::npos);
  DialogUnits.Finalize();
}

} // namespace
