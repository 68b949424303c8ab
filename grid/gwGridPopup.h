#pragma once
// The drop-down a cell of a view opens (a filter list, a customization
// menu): placed under its owner cell, it tells the cell when it closes.

#include "core/gwPopupWindow.h"
#include "platform/classes/WeakLinks.h"

class TgwCustomGridView;
class IgwCustomGridPopupOwner;

class TgwCustomGridPopup : public TgwPopupWindow {
  GW_CLASS(TgwCustomGridPopup, TgwPopupWindow)

public:
  explicit TgwCustomGridPopup(TgwCustomGridView* AGridView);
  ~TgwCustomGridPopup() override;

  TgwCustomGridView* GridView() const { return FGridView; }
  // Nil once the owner cell is freed.
  IgwCustomGridPopupOwner* Owner() const { return FOwnerObject ? FOwner : nullptr; }
  // A visible popup whose old owner closes on release closes when the owner
  // is taken away.
  void SetOwner(IgwCustomGridPopupOwner* Value);
  // Drops down under the owner's bounds.
  virtual void Popup();
  void HandleVisibilityChange() override;

private:
  TgwCustomGridView* FGridView;
  IgwCustomGridPopupOwner* FOwner = nullptr;
  TWeakRef<TObject> FOwnerObject;
};
