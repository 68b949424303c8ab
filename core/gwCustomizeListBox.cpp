#include "core/gwCustomizeListBox.h"

#include "core/gwControls.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TgwCustomizeListBox) {
  Class.Message(WM_MOUSEMOVE, &TgwCustomizeListBox::WMMouseMove);
  Class.Message(WM_CANCELMODE, &TgwCustomizeListBox::WMCancelMode);
}

TgwCustomizeListBox::TgwCustomizeListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TgwCustomizeListBox::CreateParams(TCreateParams& Params) {
  TListBox::CreateParams(Params);
  Params.WindowClass.style |= CS_HREDRAW;
}

void TgwCustomizeListBox::WMMouseMove(TWMMouse& Message) {
  if (FPressedItem >= 0)
    MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
  else
    DispatchInherited(StaticClass(), Message);
}

void TgwCustomizeListBox::WMCancelMode(TMessage& Message) {
  FPressedItem = -1;
  DispatchInherited(StaticClass(), Message);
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
