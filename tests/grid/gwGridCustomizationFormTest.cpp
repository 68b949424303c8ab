// The table view's customization form on a shown grid: where it opens and
// what its "Columns" page lists, closing it, following the application
// across minimising (without taking the focus) and the view when it hides,
// and a drag started from an entry of its list by the real mouse.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridTableCustomization.h"
#include "grid/gwGridTableParts.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WindowTree.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// What a drag started from the form did, in order.
std::vector<std::string> CustomizationDragLog;

class TCustomizationProbeDrag : public TgwDragAndDropObject {
public:
  using TgwDragAndDropObject::TgwDragAndDropObject;
  void BeginDragging() override { CustomizationDragLog.push_back("begin"); }
  void MoveDragging(const TPoint& Point, bool& Accepted) override {
    Accepted = true;
    CustomizationDragLog.push_back("move " + std::to_string(Point.X) + "," +
                                   std::to_string(Point.Y));
  }
  void EndDragging(bool Accepted) override {
    CustomizationDragLog.push_back(Accepted ? "drop" : "cancel");
  }
};

class TCustomizationProbeHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TCustomizationProbeHitTest, TgwCustomGridViewHitTest)

public:
  TCustomizationProbeHitTest() = default;
  TgwDragAndDropObjectClass DragObjectClassForHit() const override {
    return &gwDragAndDropObjectOf<TCustomizationProbeDrag>;
  }
};

// Entries 18 pixels high whose drag is the probe's.
class TCustomizationProbeListBox : public TgwCustomGridItemsListBox {
  GW_CLASS(TCustomizationProbeListBox, TgwCustomGridItemsListBox)

public:
  using TgwCustomGridItemsListBox::TgwCustomGridItemsListBox;
  Integer ItemHeightNeeded() override { return 18; }
  TgwCustomGridHitTest* DragHitTest() override {
    auto* Hit = static_cast<TgwCustomGridViewHitTest*>(
        gwGridHitTestAt(TCustomizationProbeHitTest::StaticClass(), {-1, -1}));
    Hit->SetViewInfo(nullptr);
    Hit->SetGridView(GridView());
    return Hit;
  }
  void DrawListItem(TgwCanvas*, const TRect&, bool, Integer) override {}
};

} // namespace

GW_DEFINE_CLASS(TCustomizationProbeHitTest) {}
GW_DEFINE_CLASS(TCustomizationProbeListBox) {}

namespace {

class gwGridCustomizationFormTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "Amount", "City", "Note", "Code", "Zone"}) {
      TgwGridColumn* Column = AddColumn(View, Name, "String");
      Column->SetCaption(Name);
      Column->SetWidth(80);
    }
    Column("Note")->SetVisible(false);
    Column("Zone")->SetVisible(false);
    Column("Zone")->SetAlternateCaption("Region");
    Column("Code")->SetVisible(false);
    Column("Code")->SetVisibleForCustomization(false);
    FillRows(View, {{"Chile", "1", "Lille", "a", "x", "n"}});
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(10, 10, 560, 360);
    Form->Show();
    Process();
    CustomizationDragLog.clear();
  }
  TgwGridColumn* Column(const char* Name) const {
    for (Integer I = 0; I < View->ColumnCount(); ++I)
      if (View->Columns(I)->Caption() == Name) return View->Columns(I);
    return nullptr;
  }
  TgwCustomGridController* Controller() const { return View->Controller(); }
  TgwGridTableCustomizationForm* CustomForm() const {
    return dynamic_cast<TgwGridTableCustomizationForm*>(Controller()->CustomizationForm());
  }
  std::vector<String> Entries() const {
    std::vector<String> Result;
    TStrings* Items = CustomForm()->ItemsListBox()->Items();
    for (Integer I = 0; I < Items->Count(); ++I)
      Result.push_back(Items->Strings(I));
    return Result;
  }
  TgwControl* Site() const { return View->Site(); }
  // A probe list over the form's own, on its page.
  TCustomizationProbeListBox* ProbeList() {
    auto* List = new TCustomizationProbeListBox(CustomForm());
    List->SetAlign(alClient);
    CustomForm()->ItemsListBox()->SetVisible(false);
    List->SetParent(CustomForm()->ItemsPage());
    for (const char* Entry : {"a", "b", "c"})
      List->Items()->Add(Entry);
    List->RefreshItemHeight();
    Process();
    return List;
  }
  void PressOn(TControl* C, Integer X, Integer Y) {
    const TPoint P = At(C, X, Y);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Process();
  }
  void MoveOn(TControl* C, Integer X, Integer Y) {
    const TPoint P = At(C, X, Y);
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridCustomizationFormTest, OpensInTheSitesCornerAndListsTheHiddenColumns) {
  Integer Notices = 0;
  struct TNoticeCounter {
    Integer* Count;
    void Noticed(TObject*) { ++*Count; }
  } Counter{&Notices};
  View->SetOnCustomization(TNotifyEvent(&Counter, &TNoticeCounter::Noticed));
  Controller()->SetCustomization(true);
  Process();
  ASSERT_NE(CustomForm(), nullptr);
  EXPECT_EQ(Notices, 1);
  EXPECT_EQ(CustomForm()->Caption(), "Customization");
  EXPECT_EQ(CustomForm()->BorderStyle(), bsSizeToolWin);
  EXPECT_TRUE(IsWindowVisible(CustomForm()->Handle()));
  const TPoint Corner = Site()->ClientToScreen(Site()->ClientRect().BottomRight());
  EXPECT_EQ(CustomForm()->BoundsRect(),
            (TRect{Corner.X - 180, Corner.Y - 300, Corner.X, Corner.Y}));
  EXPECT_EQ(CustomForm()->ItemsPage()->Caption(), "Columns");
  EXPECT_TRUE(CustomForm()->ItemsPage()->TabVisible());
  // Hidden, movable and listed for customization; the alternate caption.
  EXPECT_EQ(Entries(), (std::vector<String>{"Note", "Region"}));
  // A column hidden or shown meanwhile joins or leaves the list.
  Column("City")->SetVisible(false);
  Column("Note")->SetVisible(true);
  Process();
  EXPECT_EQ(Entries(), (std::vector<String>{"City", "Region"}));

  // Closing the form switches the customization off; it opens again where it was left.
  CustomForm()->SetBounds(30, 40, 200, 250);
  CustomForm()->Close();
  Process();
  EXPECT_EQ(Controller()->CustomizationForm(), nullptr);
  EXPECT_FALSE(Controller()->Customization());
  EXPECT_EQ(Notices, 2);
  Controller()->SetCustomization(true);
  Process();
  EXPECT_EQ(CustomForm()->BoundsRect(), (TRect{30, 40, 230, 290}));
  Controller()->SetCustomization(false);
  EXPECT_EQ(Controller()->CustomizationForm(), nullptr);
}

TEST_F(gwGridCustomizationFormTest, WithoutItemMovingTheColumnsTabIsHidden) {
  View->OptionsCustomize()->SetItemMoving(false);
  Controller()->SetCustomization(true);
  Process();
  EXPECT_FALSE(CustomForm()->ItemsPage()->TabVisible());
  // Activating a page without its tab does nothing.
  TgwTabSheet* Other = CustomForm()->AddPage("Other", true);
  CustomForm()->ActivatePage(Other);
  CustomForm()->ActivatePage(CustomForm()->ItemsPage());
  EXPECT_EQ(CustomForm()->PageControl()->ActivePage(), Other);
}

TEST_F(gwGridCustomizationFormTest, FollowsTheApplicationWithoutTakingTheFocus) {
  Controller()->SetCustomization(true);
  Process();
  ASSERT_NE(CustomForm()->FollowTimer(), nullptr);
  Site()->SetFocus();
  Process();
  ASSERT_TRUE(Site()->Focused());
  TCustomForm* Active = Screen->ActiveForm();
  HWND FormWindow = CustomForm()->Handle();
  Application->Minimize();
  Headless::Advance(150);
  EXPECT_FALSE(IsWindowVisible(FormWindow));
  Application->Restore();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), Active);
  // Hidden while the application was away, it comes back at the next tick
  // and the focus stays in the grid.
  ShowWindow(FormWindow, SW_HIDE);
  Headless::Advance(150);
  EXPECT_TRUE(IsWindowVisible(FormWindow));
  EXPECT_EQ(Screen->ActiveForm(), Active);
  EXPECT_TRUE(Site()->Focused());
  // The view's site hidden: the customization goes off at the next tick.
  Grid->SetVisible(false);
  Headless::Advance(150);
  EXPECT_FALSE(Controller()->Customization());
  EXPECT_EQ(Controller()->CustomizationForm(), nullptr);
}

TEST_F(gwGridCustomizationFormTest, ColumnsDraggedOutOfTheFormShowAndIntoItHide) {
  std::vector<String> Moved;
  struct TMovedLog {
    std::vector<String>* Log;
    void Changed(TgwGridTableView*, TgwGridColumn* Column) { Log->push_back(Column->Caption()); }
  } Log{&Moved};
  View->SetOnColumnPosChanged(TgwGridColumnEvent(&Log, &TMovedLog::Changed));
  Controller()->SetCustomization(true);
  Process();
  // The form away from the header, so that both can be reached.
  CustomForm()->SetBounds(700, 100, 180, 300);
  Process();
  TgwGridHeaderViewInfo* Header = View->TableViewInfo()->HeaderViewInfo();
  TgwInnerListBox* Inner = CustomForm()->ItemsListBox()->InnerListBox();
  ASSERT_EQ(Entries(), (std::vector<String>{"Note", "Region"}));

  // "Note" from the list onto the left part of Amount's header: shown before it.
  const TRect Note = Inner->ItemRect(0);
  PressOn(Inner, 20, Note.Top + 3);
  MoveOn(Inner, 20, Note.Top + 12);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndActive);
  const TRect Amount = Header->Items(1)->Bounds();
  MoveOn(Site(), Amount.Left + 5, (Amount.Top + Amount.Bottom) / 2);
  Headless::ReleaseMouse();
  Process();
  EXPECT_TRUE(Column("Note")->Visible());
  EXPECT_EQ(Column("Note")->VisibleIndex(), 1);
  EXPECT_EQ(Moved, (std::vector<String>{"Note"}));
  EXPECT_EQ(Entries(), (std::vector<String>{"Region"}));

  // City's header onto the form's list: hidden and listed.
  const TRect City = Header->Items(Column("City")->VisibleIndex())->Bounds();
  PressOn(Site(), (City.Left + City.Right) / 2, (City.Top + City.Bottom) / 2);
  MoveOn(Site(), (City.Left + City.Right) / 2 + 10, (City.Top + City.Bottom) / 2 + 10);
  MoveOn(Inner, 40, 40);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Column("City")->Visible());
  EXPECT_EQ(Moved, (std::vector<String>{"Note", "City"}));
  EXPECT_EQ(Entries(), (std::vector<String>{"City", "Region"}));

  // An entry dragged off the list and dropped back on it changes nothing.
  const TRect Region = Inner->ItemRect(1);
  PressOn(Inner, 20, Region.Top + 3);
  MoveOn(Inner, 20, Region.Top + 30);
  MoveOn(Inner, 30, Region.Top + 3);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Column("Zone")->Visible());
  EXPECT_EQ(Moved, (std::vector<String>{"Note", "City"}));
  EXPECT_EQ(Entries(), (std::vector<String>{"City", "Region"}));
}

TEST_F(gwGridCustomizationFormTest, TheGridFreedWhileTheFormShowsTakesTheFormAlong) {
  Controller()->SetCustomization(true);
  Process();
  ASSERT_NE(CustomForm(), nullptr);
  const Integer Forms = Screen->FormCount();
  delete Grid;
  Grid = nullptr;
  View = nullptr;
  Process();
  Headless::Advance(150);
  EXPECT_EQ(Screen->FormCount(), Forms - 1);
}

TEST_F(gwGridCustomizationFormTest, AnEntryIsDraggedOnlyPastTheThresholdOrOntoAnotherEntry) {
  Controller()->SetCustomization(true);
  Process();
  TCustomizationProbeListBox* List = ProbeList();
  TgwInnerListBox* Inner = List->InnerListBox();
  ASSERT_EQ(List->ItemHeight(), 18);

  // A small move over the same entry: no drag, the press still pending.
  PressOn(Inner, 20, 14);
  MoveOn(Inner, 22, 16);
  EXPECT_EQ(List->ItemsInnerListBox()->PendingDragItemIndex(), 0);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
  // Within the threshold but onto the next entry: the pressed entry is dragged.
  MoveOn(Inner, 22, 19);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndActive);
  EXPECT_EQ(Inner->ItemIndex(), 0);
  EXPECT_EQ(List->ItemsInnerListBox()->PendingDragItemIndex(), -1);
  // The site follows the mouse in its own coordinates and takes the drop.
  MoveOn(Site(), 100, 50);
  Headless::ReleaseMouse();
  Process();
  ASSERT_GE(CustomizationDragLog.size(), 3u);
  EXPECT_EQ(CustomizationDragLog.front(), "begin");
  EXPECT_EQ(CustomizationDragLog[CustomizationDragLog.size() - 2], "move 100,50");
  EXPECT_EQ(CustomizationDragLog.back(), "drop");
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);

  // Past the threshold over the same entry; Esc in the list cancels the drag.
  CustomizationDragLog.clear();
  PressOn(Inner, 20, 40);
  MoveOn(Inner, 30, 42);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndActive);
  EXPECT_EQ(Inner->ItemIndex(), 2);
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
  EXPECT_EQ(CustomizationDragLog.back(), "cancel");
  Headless::ReleaseMouse();
  Process();

  // A release before any move leaves nothing pending.
  PressOn(Inner, 20, 4);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(List->ItemsInnerListBox()->PendingDragItemIndex(), -1);
  MoveOn(Inner, 20, 40);
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
}

} // namespace
