#include "core/gwCustomizeListBox.h"

#include "core/gwControls.h"
#include "platform/classes/WeakLinks.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TgwCustomizeListBox) {}

TgwCustomizeListBox::TgwCustomizeListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TgwCustomizeListBox::CreateParams(TCreateParams& Params) {
  TListBox::CreateParams(Params);
  Params.WindowClass.style |= CS_HREDRAW;
}

void TgwCustomizeListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_MOUSEMOVE:
    // The list's own tracking would move the selection off the pressed item.
    if (FPressedItem >= 0) {
      MouseMove(KeysToShiftState(Word(Message.WParam)), GET_X_LPARAM(Message.LParam),
                GET_Y_LPARAM(Message.LParam));
      return;
    }
    break;
  case WM_CANCELMODE:
    FPressedItem = -1;
    break;
  }
  TListBox::WndProc(Message);
}

void TgwCustomizeListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const Integer Index = ItemIndex();
  if (Button == mbLeft && Index >= 0 && Items()->Objects(Index)) {
    FPressedItem = Index;
    FDownPoint = {X, Y};
  }
  TListBox::MouseDown(Button, Shift, X, Y);
}

void TgwCustomizeListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FPressedItem >= 0 &&
      !(gwWithinDragThreshold(FDownPoint, X, Y) && ItemAtPos({X, Y}, true) == FPressedItem)) {
    TWeakRef<TgwCustomizeListBox> Self(this);
    SetItemIndex(FPressedItem);
    BeginItemDrag();
    if (!Self) return;
    FPressedItem = -1;
  }
  TListBox::MouseMove(Shift, X, Y);
}

void TgwCustomizeListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FPressedItem = -1;
  TListBox::MouseUp(Button, Shift, X, Y);
}

void TgwCustomizeListBox::BeginItemDrag() {
  if (!MultiSelect()) return;
  Items()->BeginUpdate();
  ClearSelection();
  SetSelected(FPressedItem, true);
  Items()->EndUpdate();
}
