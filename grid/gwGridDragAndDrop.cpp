#include "grid/gwGridDragAndDrop.h"

#include "core/gwCanvas.h"
#include "core/gwDragImage.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridCustomView.h"
#include "grid/gwGridCustomization.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/DeviceContext.h"

// --- Drag and drop object ----------------------------------------------------------------------

TgwCustomGridDragAndDropObject::TgwCustomGridDragAndDropObject(TgwControl* AControl)
    : TgwDragAndDropObject(AControl) {}

TgwGridSite* TgwCustomGridDragAndDropObject::Site() const {
  return static_cast<TgwGridSite*>(Control());
}

TgwCustomGridView* TgwCustomGridDragAndDropObject::GridView() const {
  return Site()->GridView();
}

TgwCustomGridController* TgwCustomGridDragAndDropObject::Controller() const {
  return Site()->Controller();
}

TgwCustomGridViewInfo* TgwCustomGridDragAndDropObject::ViewInfo() const {
  return Site()->ViewInfo();
}

TgwCustomGridCustomizationForm* TgwCustomGridDragAndDropObject::CustomizationForm() const {
  return Controller()->CustomizationForm();
}

void TgwCustomGridDragAndDropObject::Init(const TPoint& P, TgwCustomGridHitTest*) {
  FSourcePoint = P;
}

// --- Moving object -----------------------------------------------------------------------------

TgwCustomGridMovingObject::TgwCustomGridMovingObject(TgwControl* AControl)
    : TgwCustomGridDragAndDropObject(AControl) {}

TgwCustomGridMovingObject::~TgwCustomGridMovingObject() = default;

Integer TgwCustomGridMovingObject::ArrowSide(Integer Index) const {
  if (ArrowsVertical()) return Index == 0 ? 1 : 3;
  return Index == 0 ? 0 : 2;
}

TgwDragAndDropArrow* TgwCustomGridMovingObject::CreateArrow(bool Transparent) const {
  return TgwDragAndDropArrow::CreateWithTransparency(Transparent);
}

void TgwCustomGridMovingObject::ArrowsClipBounds(TRect& Rect) {
  Rect = ViewInfo()->ClientBounds();
}

TgwDragImage* TgwCustomGridMovingObject::CreateDragImage() const {
  return new TgwDragImage();
}

void TgwCustomGridMovingObject::DragImageBounds(TRect& Rect) {
  Rect = {};
  if (TgwCustomGridCellViewInfo* Cell = SourceCell()) {
    Rect = Cell->Bounds();
    return;
  }
  TgwCustomGridItemsListBox* ListBox = SourceIsInListBox() ? CustomizationListBox() : nullptr;
  if (!ListBox || !ListBox->HandleAllocated()) return;
  const TRect Entry = ListBox->ItemRect(ListBox->IndexOfItem(MovedItem()));
  const TPoint Origin = Site()->ScreenToClient(ListBox->ClientToScreen(Entry.TopLeft()));
  Rect = {Origin.X, Origin.Y, Origin.X + Entry.Width(), Origin.Y + Entry.Height()};
}

void TgwCustomGridMovingObject::InitDragImage() {
  TRect Bounds;
  DragImageBounds(Bounds);
  FDragImage->FitToImageRect(Bounds, SourcePoint());
  TgwCustomGridCellViewInfo* Cell = SourceCell();
  if (!Cell) {
    if (SourceIsInListBox())
      PaintSourceListItem(FDragImage->ImageCanvas(), {0, 0, Bounds.Width(), Bounds.Height()},
                          MovedItem());
    return;
  }
  // The cell paints at its own coordinates into a picture of its size.
  const HDC DC = FDragImage->Image()->Canvas()->Handle();
  POINT Saved;
  SetViewportOrgEx(DC, -Bounds.Left, -Bounds.Top, &Saved);
  Cell->Paint(FDragImage->ImageCanvas());
  SetViewportOrgEx(DC, Saved.X, Saved.Y, nullptr);
}

void TgwCustomGridMovingObject::PaintSourceListItem(TgwCanvas* ACanvas, const TRect& Rect,
                                                    TObject* Item) {
  if (TgwCustomGridItemsListBox* ListBox = CustomizationListBox())
    ListBox->PaintItem(ACanvas, Rect, Item);
}

void TgwCustomGridMovingObject::RedrawFeedback() {
  TgwCustomGridDragAndDropObject::RedrawFeedback();
  if (Dirty()) {
    HideDropFeedback();
    if (FDragImage) FDragImage->ToggleShown(false);
    return;
  }
  if (CanDropHere())
    ShowDropFeedback();
  else
    HideDropFeedback();
  if (FDragImage) FDragImage->ToggleShown(true);
}

TCursor TgwCustomGridMovingObject::FeedbackCursor(bool Accepted) const {
  if (Accepted) return crArrow;
  return RemovesSource() ? crgwGridRemove : crgwGridNoDrop;
}

void TgwCustomGridMovingObject::BeginDragging() {
  FDragImage.reset(CreateDragImage());
  InitDragImage();
  FDragImage->MoveToPoint(Control()->ClientToScreen(CurrentPoint()));
  const bool Transparent = FDragImage->UsesLayeredAlpha();
  for (auto& Arrow : FArrows)
    Arrow.reset(CreateArrow(Transparent));
  gwFlushPendingPaint(GridView()->Control());
  TgwCustomGridDragAndDropObject::BeginDragging();
}

void TgwCustomGridMovingObject::MoveDragging(const TPoint& Point, bool& Accepted) {
  TgwCustomGridDragAndDropObject::MoveDragging(Point, Accepted);
  if (FDragImage) FDragImage->MoveToPoint(Control()->ClientToScreen(CurrentPoint()));
}

void TgwCustomGridMovingObject::EndDragging(bool Accepted) {
  TgwCustomGridDragAndDropObject::EndDragging(Accepted);
  FreePictures();
}

void TgwCustomGridMovingObject::FreePictures() {
  for (auto& Arrow : FArrows)
    Arrow.reset();
  FDragImage.reset();
}

void TgwCustomGridMovingObject::ShowDropFeedback() {
  PlaceArrows();
  for (auto& Arrow : FArrows)
    if (Arrow) Arrow->ToggleShown(true);
}

void TgwCustomGridMovingObject::HideDropFeedback() {
  for (auto& Arrow : FArrows)
    if (Arrow) Arrow->ToggleShown(false);
}

void TgwCustomGridMovingObject::PlaceArrows() {
  TRect Clip;
  ArrowsClipBounds(Clip);
  for (Integer Index = 0; Index < 2; ++Index) {
    if (!FArrows[size_t(Index)]) continue;
    const Integer Side = ArrowSide(Index);
    TRect Rect;
    ArrowRect(Side, Rect);
    FArrows[size_t(Index)]->PositionArrow(Site(), Rect, Clip, Side);
  }
}
