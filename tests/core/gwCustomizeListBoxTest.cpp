// The customization list: an item carrying an object is dragged out once the
// pointer leaves the press threshold or the item; the drag starts once.

#include <gtest/gtest.h>

#include <vector>

#include "core/gwCustomizeListBox.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class TRecordingListBox : public TgwCustomizeListBox {
public:
  using TgwCustomizeListBox::TgwCustomizeListBox;
  std::vector<Integer> Drags;
  std::vector<Integer> SelectedAtDrag;

protected:
  void BeginItemDrag() override {
    TgwCustomizeListBox::BeginItemDrag();
    Drags.push_back(ItemIndex());
    SelectedAtDrag.clear();
    for (Integer I = 0; I < Count(); ++I)
      if (Selected(I)) SelectedAtDrag.push_back(I);
  }
};

class gwCustomizeListBoxTest : public FormsTest {
protected:
  TUnitList Units{ListBoxesUnit()};

  TForm* Form = nullptr;
  TRecordingListBox* List = nullptr;
  void SetUp() override {
    Units.Initialize();
    Form = NewForm();
    List = new TRecordingListBox(Form);
    List->SetBounds(10, 10, 150, 200);
    List->SetParent(Form);
    // Items with an object are draggable; "Separator" is not.
    List->Items()->AddObject("Open", Form);
    List->Items()->Add("Separator");
    List->Items()->AddObject("Save", Form);
    List->Items()->AddObject("Close", Form);
    Form->Show();
    Headless::ProcessMessages();
  }
  TPoint ItemPoint(Integer Index, Integer DX = 0) const {
    const TRect R = List->ItemRect(Index);
    return At(List, R.Left + 20 + DX, (R.Top + R.Bottom) / 2);
  }
  void PressOn(Integer Index) {
    const TPoint P = ItemPoint(Index);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
  }
  void MoveOver(Integer Index, Integer DX = 0) {
    const TPoint P = ItemPoint(Index, DX);
    Headless::MoveMouse(P.X, P.Y);
  }
};

TEST_F(gwCustomizeListBoxTest, DraggingAnItemOutBeginsItsDragOnce) {
  PressOn(2);
  MoveOver(2, 2);
  EXPECT_TRUE(List->Drags.empty()) << "still within the threshold over the pressed item";
  MoveOver(3);
  MoveOver(0);
  EXPECT_EQ(List->Drags, std::vector<Integer>{2})
      << "the pressed item, not the one under the pointer";
  EXPECT_EQ(List->ItemIndex(), 2);
  Headless::ReleaseMouse();
  EXPECT_EQ(List->Drags.size(), 1u);
}

TEST_F(gwCustomizeListBoxTest, ItemsWithoutObjectsAndReleasedPressesDoNotDrag) {
  PressOn(1);
  MoveOver(3);
  Headless::ReleaseMouse();
  PressOn(0);
  Headless::ReleaseMouse();
  MoveOver(3);
  PressOn(3);
  SendMessage(List->Handle(), WM_CANCELMODE, 0, 0);
  MoveOver(0);
  Headless::ReleaseMouse();
  EXPECT_TRUE(List->Drags.empty());
}

TEST_F(gwCustomizeListBoxTest, MultiSelectDragKeepsOnlyThePressedItemSelected) {
  List->SetMultiSelect(true);
  Headless::ProcessMessages();
  PressOn(0);
  Headless::ReleaseMouse();
  Headless::Advance(1000);
  Headless::WithKey(VK_CONTROL, [&] { PressOn(3); });
  ASSERT_TRUE(List->Selected(0) && List->Selected(3));
  MoveOver(0);
  EXPECT_EQ(List->Drags, std::vector<Integer>{3});
  EXPECT_EQ(List->SelectedAtDrag, std::vector<Integer>{3});
  Headless::ReleaseMouse();
}

} // namespace
