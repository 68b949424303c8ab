#pragma once
// The list box of the customization forms, whose items are dragged out.
// Kept apart from the base control: the platform's standard controls and
// the look-and-feel painters each declare an alignment type of their own.

#include "platform/controls/ListBoxes.h"

// The list of a customization form: an item that carries an object is
// dragged out once the pointer leaves the press threshold or its item.
class TgwCustomizeListBox : public TListBox {
  GW_CLASS(TgwCustomizeListBox, TListBox)

public:
  explicit TgwCustomizeListBox(TComponent* AOwner);

protected:
  // Descendants extend it to start the drag of ItemIndex.
  virtual void BeginItemDrag();
  // The item pressed and not yet dragged; -1 when none.
  Integer PressedItem() const { return FPressedItem; }
  void CreateParams(TCreateParams& Params) override;
  // While an item is pressed the list's own tracking would move the selection
  // off it: moves go to MouseMove alone.
  void WMMouseMove(TWMMouse& Message);
  void WMCancelMode(TMessage& Message);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  Integer FPressedItem = -1;
  TPoint FDownPoint;
};
