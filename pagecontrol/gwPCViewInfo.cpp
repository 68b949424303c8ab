#include "pagecontrol/gwPCViewInfo.h"

#include "core/gwGeometry.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"

// ---- TgwPCTabViewInfo ----

bool TgwPCTabViewInfo::IsMain() const {
  return FView->MainTab() != -1 && FVisibleIndex == FView->MainTab();
}

bool TgwPCTabViewInfo::IsHot() const {
  return FView->HotTab() != -1 && FVisibleIndex == FView->HotTab();
}

bool TgwPCTabViewInfo::IsPressed() const {
  return FView->PressedTab() != -1 && FVisibleIndex == FView->PressedTab();
}

bool TgwPCTabViewInfo::IsFocused() const {
  return FView->FocusedTab() != -1 && FVisibleIndex == FView->FocusedTab();
}

bool TgwPCTabViewInfo::IsEnabled() const {
  return FEnabled && FView->Enabled();
}

TRect TgwPCTabViewInfo::FullRect() const {
  return gwPCTabFullRect(*FView, FPosition, FNormalWidth, FCorrection);
}

TRect TgwPCTabViewInfo::VisibleRect() const {
  return gwPCTabVisibleRect(*FView, FVisibleIndex, FVisibleRow, FullRect());
}

bool TgwPCTabViewInfo::HasVisibleRect() const {
  return !gwRectHasNoArea(VisibleRect());
}

TgwTabPosition TgwPCTabViewInfo::Side() const {
  const bool Near = FVisibleRow < FView->RowSplit();
  if (FView->IsHorizontalStrip()) return Near ? tpTop : tpBottom;
  return Near ? tpLeft : tpRight;
}

Integer TgwPCTabViewInfo::ContentOrientationCode() const {
  return gwPCContentOrientationCodes[Side()][FView->TextOrientation()];
}

void TgwPCTabViewInfo::SetVerticalCaptionBitmap(std::unique_ptr<TBitmap> Value) const {
  *FVerticalCaptionBitmap = std::move(Value);
}

void TgwPCTabViewInfo::DropVerticalCaptionBitmap() const {
  FVerticalCaptionBitmap->reset();
}

// ---- TgwPCViewInfo ----

Integer TgwPCViewInfo::TextOrientation() const {
  if (!IsTabTextVertical()) return 0;
  return FOptions.Contains(pcoTopToBottomText) ? 2 : 1;
}

bool TgwPCViewInfo::IsReversedRun() const {
  const bool TopToBottom = FOptions.Contains(pcoTopToBottomText);
  return IsHorizontalStrip() ? FRotate && TopToBottom : !FRotate && !TopToBottom;
}

bool TgwPCViewInfo::RowsOnBothSides() const {
  return FTabPosition == tpTop || FTabPosition == tpLeft ? FRowSplit != FRowCount : FRowSplit != 0;
}

TColor TgwPCViewInfo::PageColor(Integer VisibleIndex) const {
  TWinControl* P = Tab(VisibleIndex)->Page();
  return P ? P->Color() : FColor;
}
