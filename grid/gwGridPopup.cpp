#include "grid/gwGridPopup.h"

#include "grid/gwGridCustomView.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwCustomGridPopup) {}

TgwCustomGridPopup::TgwCustomGridPopup(TgwCustomGridView* AGridView) : FGridView(AGridView) {
  SetColor(clWindow);
}

TgwCustomGridPopup::~TgwCustomGridPopup() = default;

void TgwCustomGridPopup::SetOwner(IgwCustomGridPopupOwner* Value) {
  IgwCustomGridPopupOwner* Old = Owner();
  FOwner = Value;
  FOwnerObject.Reset(dynamic_cast<TObject*>(Value));
  if (!Value && Visible() && Old && Old->ClosePopupOnRelease()) ClosePopup();
}

void TgwCustomGridPopup::Popup() {
  TgwControl* Site = FGridView->Site();
  if (Site) Site->AssignCaptureTarget(nullptr);
  AnchorControl = Site;
  if (IgwCustomGridPopupOwner* Cell = Owner()) Cell->PopupOwnerBounds(AnchorBounds);
  ShowPopup();
}

void TgwCustomGridPopup::HandleVisibilityChange() {
  if (IgwCustomGridPopupOwner* Cell = Owner(); Cell && !Visible()) Cell->PopupClosed();
}
