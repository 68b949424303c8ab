#include "verticalgrid/gwInplaceViewInfo.h"

#include <algorithm>

#include "core/gwBrushCache.h"
#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwRegion.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceEditItems.h"

// --- The control's view info ------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomControlViewInfo) {}

TgwCustomControlViewInfo::TgwCustomControlViewInfo(TgwEditingControl* AControl)
    : FControl(AControl), FBackgroundBrush(std::make_unique<TBrush>()),
      FSelectionBrush(std::make_unique<TBrush>()) {
  FCells.reserve(1024);
  FPainter.reset(AControl->GetPainterClass().Create(AControl));
}

TgwCustomControlViewInfo::~TgwCustomControlViewInfo() {
  if (TgwCustomControlController* Controller = FControl->Controller()) Controller->ClearHitState();
}

void TgwCustomControlViewInfo::Calculate() {
  TgwBrushCache* Brushes = FControl->BrushCache();
  Brushes->LockUpdates();
  // A style handler may free the control, and the brushes with it.
  TWeakRef<TgwEditingControl> Control(FControl);
  const bool WasCalculating = FCalculating;
  TryFinally(
      [&] {
        if (FViewParamsPending) {
          FViewParamsPending = false;
          UpdateDefaults();
          FControl->Styles()->GetBackgroundParams(FViewParams);
          FBackgroundBrush->SetColor(FViewParams.Color);
          UpdateSelectionParams();
          FControl->Invalidate();
        }
        FControl->Styles()->GetBackgroundParams(FCellParams);
        FControl->InnerClientBounds(FClientRect);
        FCalculating = true;
        CalculateCells();
        FNeedsCalculation = false;
      },
      [&] {
        if (!Control) return;
        FCalculating = WasCalculating;
        Brushes->UnlockUpdates();
      });
}

void TgwCustomControlViewInfo::UpdateDefaults() {
  FDefaultEditHeight = CalculateDefaultEditHeight();
}

void TgwCustomControlViewInfo::OrderVisibleCellsByContainer() {
  const Integer Containers = FControl->ContainerCount();
  auto ColumnOf = [&](const TgwEditCellViewInfo* Cell) {
    const TgwCustomInplaceEditContainer* Container = Cell->EditContainer();
    const Integer Index = Container ? Container->ItemIndex() : -1;
    return Index >= 0 && Index < Containers && FControl->Containers(Index) == Container
               ? Index
               : Containers;
  };
  // Counted, then placed: no allocation once the buffers have grown.
  FColumnStarts.assign(std::size_t(Containers) + 2, 0);
  for (const TgwEditCellViewInfo* Cell : FCells)
    if (Cell->Visible()) ++FColumnStarts[std::size_t(ColumnOf(Cell)) + 2];
  for (std::size_t I = 2; I < FColumnStarts.size(); ++I)
    FColumnStarts[I] += FColumnStarts[I - 1];
  FColumnCells.resize(std::size_t(FColumnStarts.back()));
  for (TgwEditCellViewInfo* Cell : FCells)
    if (Cell->Visible())
      FColumnCells[std::size_t(FColumnStarts[std::size_t(ColumnOf(Cell)) + 1]++)] = Cell;
}

void TgwCustomControlViewInfo::CalculateCells() {
  OrderVisibleCellsByContainer();
  // FColumnStarts[I] is now where column I ends (the last "column" is the
  // cells of no container).
  const Integer Containers = FControl->ContainerCount();
  Integer Begin = 0;
  for (Integer Column = 0; Column <= Containers; ++Column) {
    const Integer End = FColumnStarts[std::size_t(Column) + 1];
    TgwEditCellViewInfo* const* Cells = FColumnCells.data() + Begin;
    if (Column < Containers && End > Begin)
      FControl->Containers(Column)->CalculateColumn(Cells, std::size_t(End - Begin));
    else
      for (Integer I = Begin; I < End; ++I)
        FColumnCells[std::size_t(I)]->DoCalculate();
    Begin = End;
  }
}

void TgwCustomControlViewInfo::UpdateSelectionParams() {
  FControl->Styles()->GetSelectionParams(FSelectionParams);
  FSelectionBrush->SetColor(FSelectionParams.Color);
}

void TgwCustomControlViewInfo::Invalidate(bool ARecalculate) {
  if (ARecalculate)
    FControl->LayoutChanged();
  else
    FControl->RepaintRect(FClientRect, false);
}

TgwEditCellViewInfo* TgwCustomControlViewInfo::AddCell(TClassOf<TgwEditCellViewInfo> ACellClass,
                                                       TgwCustomInplaceEditContainer* AOwner) {
  std::unique_ptr<TgwEditCellViewInfo> Cell(ACellClass.Create(AOwner));
  FCells.push_back(Cell.get());
  FNeedsCalculation = true;
  return Cell.release();
}

void TgwCustomControlViewInfo::RemoveCell(TgwEditCellViewInfo* ACell) {
  const auto Found = std::find(FCells.begin(), FCells.end(), ACell);
  if (Found == FCells.end()) return;
  FCells.erase(Found);
  delete ACell;
  FNeedsCalculation = true;
}

void TgwCustomControlViewInfo::ForgetContainer(TgwCustomInplaceEditContainer* AContainer) {
  for (TgwEditCellViewInfo* Cell : std::vector(FCells))
    if (Cell->EditContainer() == AContainer) RemoveCell(Cell);
}

// --- View info items -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomViewInfoItem) {}

void TgwCustomViewInfoItem::SetBounds(const TRect& ARect, const TRect& AClip) {
  FDisplayRect = ARect;
  FVisible = gwIntersectRects(FClipRect, ARect, AClip);
}

void TgwCustomViewInfoItem::PlaceInClient(const TRect& ARect) {
  SetBounds(ARect, GetControl()->ViewInfo()->ClientRect());
}

bool TgwCustomViewInfoItem::IsTransparent() const {
  return FViewParams.Bitmap && !FViewParams.Bitmap->Empty();
}

void TgwCustomViewInfoItem::Assign(TgwCustomViewInfoItem* Source) {
  FDisplayRect = Source->FDisplayRect;
  FClipRect = Source->FClipRect;
  FVisible = Source->FVisible;
  FViewParams = Source->FViewParams;
}

// --- Edit cells ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditCellViewInfo) {}

TgwEditCellViewInfo::TgwEditCellViewInfo(TgwCustomInplaceEditContainer* AOwner)
    : TgwCustomViewInfoItem(AOwner) {}

TgwEditCellViewInfo::~TgwEditCellViewInfo() {
  TgwCustomInplaceEditContainer* Container = EditContainer();
  if (Container && !Container->IsDestroying())
    if (TgwCustomControlController* Controller = Container->GetController())
      Controller->HitTestController()->ForgetHitItem(this);
}

TgwCustomInplaceEditContainer* TgwEditCellViewInfo::EditContainer() const {
  return static_cast<TgwCustomInplaceEditContainer*>(Owner());
}

TgwEditingControl* TgwEditCellViewInfo::GetControl() const {
  return EditContainer()->EditingControl();
}

void TgwEditCellViewInfo::SetEditViewInfo(std::unique_ptr<TgwCustomEditViewInfo> Value) {
  FEditViewInfo = std::move(Value);
}

void TgwEditCellViewInfo::UseViewData(TgwCustomEditViewData* AShared) {
  FPrivateViewData.reset();
  FViewData = AShared;
}

void TgwEditCellViewInfo::UsePrivateViewData(std::unique_ptr<TgwCustomEditViewData> AOwn) {
  FPrivateViewData = std::move(AOwn);
  FViewData = FPrivateViewData.get();
}

void TgwEditCellViewInfo::ForgetProperties() {
  FEditViewInfo.reset();
  FPrivateViewData.reset();
  FViewData = nullptr;
  FProperties = nullptr;
}

void TgwEditCellViewInfo::SetBounds(const TRect& ARect, const TRect& AClip) {
  TgwCustomViewInfoItem::SetBounds(ARect, AClip);
  const TRect& R = DisplayRect();
  FContentRect =
      gwGrowRectSides(R, FBorders.Contains(bLeft) ? -1 : 0, FBorders.Contains(bTop) ? -1 : 0,
                      FBorders.Contains(bRight) ? -1 : 0, FBorders.Contains(bBottom) ? -1 : 0);
  TRect Offsets;
  GetContentOffsets(Offsets);
  TRect Area = ClipRect();
  if (!FBorders.Empty() && !gwIntersectRects(Area, FContentRect, ClipRect())) {
    FEditRect = {0, 0, 0, 0};
    return;
  }
  FEditRect = gwGrowRectSides(Area, -Offsets.Left, -Offsets.Top, -Offsets.Right, -Offsets.Bottom);
}

void TgwEditCellViewInfo::DoCalculate() {
  TgwCustomInplaceEditContainer* Container = EditContainer();
  if (CellAutoHeight() && FProperties && FEditViewInfo) {
    // Prepared while measuring.
  } else {
    // Laid out at the default height: a later refresh compares with it, so
    // the first one does not take the cell for a taller one.
    if (!CellAutoHeight()) FCellHeight = GetControl()->ViewInfo()->DefaultEditHeight();
    Container->InitEditViewInfo(this);
  }
  Container->CalculateEditViewInfo(FValue, this, {-1, -1});
}

void TgwEditCellViewInfo::Assign(TgwCustomViewInfoItem* Source) {
  TgwCustomViewInfoItem::Assign(Source);
  if (auto* Other = dynamic_cast<TgwEditCellViewInfo*>(Source)) {
    FEditRect = Other->FEditRect;
    FContentRect = Other->FContentRect;
    FBorders = Other->FBorders;
  }
}

bool TgwEditCellViewInfo::NeedsHint(TgwCanvas* ACanvas, const TPoint& APoint, String& AText) {
  AText.clear();
  if (!Visible() || !FEditViewInfo) return false;
  bool MultiLine = false;
  TRect TextRect;
  TRect Area;
  GetControl()->InnerClientBounds(Area);
  return FEditViewInfo->GetHintArea(ACanvas, APoint, Area, MultiLine, AText, TextRect);
}

bool TgwEditCellViewInfo::GetHint(TgwCanvas* ACanvas, const TPoint& APoint, bool& ABelowCursor,
                                  TRect& ARect, String& AText) {
  ABelowCursor = true;
  ARect = ClipRect();
  return NeedsHint(ACanvas, APoint, AText);
}

void TgwEditCellViewInfo::UpdateHotTrackState(const TPoint& APoint) {
  if (!HasHotTrackParts()) return;
  EditContainer()->CalculateEditViewInfo(Value(), this, APoint);
  InvalidateCell(false);
}

bool TgwEditCellViewInfo::ChangeCellHeight(Integer AOld, Integer ANew) {
  FCellHeight = ANew;
  return ANew != AOld;
}

TgwEditButtonTransparency TgwEditCellViewInfo::GetButtonTransparency() const {
  switch (EditContainer()->Options()->ShowEditButtons()) {
  case eisbAlways:
    return ebtNone;
  case eisbNever:
    return ebtHideInactive;
  case eisbDefault:
    break;
  }
  switch (GetControl()->OptionsViewOf()->ShowEditButtons()) {
  case ecsbAlways:
    return ebtNone;
  case ecsbFocused:
    return IsFocusedCell() ? ebtNone : ebtHideInactive;
  case ecsbNever:
    break;
  }
  return ebtHideInactive;
}

void TgwEditCellViewInfo::GetCellValue(Variant& AValue) const {
  TgwCustomInplaceEditContainer* Container = EditContainer();
  const Integer Record = GetRecordIndex();
  if (Record >= 0 && Record < Container->RecordTotal())
    Container->GetDisplayValue(FProperties, Record, AValue);
  else
    AValue = Null();
}

void TgwEditCellViewInfo::GetViewParams(TgwViewParams& AParams) const {
  TgwEditingControl* Control = GetControl();
  if (Control->ViewInfo()->IsCalculating())
    AParams = Control->ViewInfo()->CellParams();
  else
    Control->Styles()->GetBackgroundParams(AParams);
}

bool TgwEditCellViewInfo::IsFocusedCell() const {
  TgwCustomInplaceEditContainer* Container = EditContainer();
  return Container->IsFocused() &&
         GetRecordIndex() == GetControl()->DataController()->GetFocusedRecordIndex();
}

Integer TgwEditCellViewInfo::CellTextMaxLineCount() const {
  return GetControl()->OptionsViewOf()->CellTextMaxLineCount();
}

namespace {
TColor InvertedRGB(TColor AColor) {
  return TColor(~ColorToRGB(AColor) & 0xFFFFFF);
}
} // namespace

TColor TgwEditCellViewInfo::GetSelectionTextColor() const {
  return InvertedRGB(ViewParams().TextColor);
}

TColor TgwEditCellViewInfo::GetSelectionColor() const {
  return InvertedRGB(ViewParams().Color);
}

bool TgwEditCellViewInfo::CellAutoHeight() const {
  return GetControl()->OptionsViewOf()->CellAutoHeight();
}

bool TgwEditCellViewInfo::CellEndEllipsis() const {
  return GetControl()->OptionsViewOf()->CellEndEllipsis();
}

bool TgwEditCellViewInfo::HasHotTrackParts() const {
  TgwEditingControl* Control = GetControl();
  return !Control->InDesignMode() && FProperties &&
         (FProperties->ButtonCapabilityFlags() & 32) != 0 &&
         Control->CurrentPainter()->HasHotButtons();
}

bool TgwEditCellViewInfo::Refresh(bool ARecalculate) {
  TgwCustomInplaceEditContainer* Container = EditContainer();
  if (!Container || !Container->EditingControl()) return false;
  bool Result = false;
  if (ARecalculate) {
    Integer Height;
    if (CellAutoHeight()) {
      Container->InitEditViewInfo(this);
      Height = Container->GetCellHeight(this);
    } else
      Height = GetControl()->ViewInfo()->DefaultEditHeight();
    Result = ChangeCellHeight(FCellHeight, Height);
    if (!Result) DoCalculate();
  } else if (FEditViewInfo) {
    GetViewParams(ViewParams());
    FEditViewInfo->TextColor = ViewParams().TextColor;
    FEditViewInfo->BackgroundColor = ViewParams().Color;
    FEditViewInfo->Transparent = IsTransparent();
  }
  if (!Result) InvalidateCell(false);
  return Result;
}

void TgwEditCellViewInfo::InvalidateCell(bool ARecalculate) {
  if (ARecalculate) DoCalculate();
  if (Visible()) GetControl()->RepaintRect(ClipRect(), false);
}

// --- The painter -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomControlPainter) {}

TgwCustomControlPainter::TgwCustomControlPainter(TgwEditingControl* AControl)
    : FControl(AControl) {}

TgwCustomControlPainter::~TgwCustomControlPainter() = default;

void TgwCustomControlPainter::Paint() {
  TgwCanvas* PaintCanvas = FControl->GwCanvas();
  TgwCustomControlViewInfo* ViewInfo = FControl->ViewInfo();
  if (!PaintCanvas->IsAreaVisible(ViewInfo->ClientRect())) return;
  PaintCanvas->PushState();
  FCanvas = PaintCanvas;
  if (FBitmap) {
    FBitmap->SetSize(FControl->Width(), FControl->Height());
    if (FControl->IsLayoutChangedPending()) {
      FBitmapCanvas->ApplyClipRegion(TgwRegion::CreateFromRect(ViewInfo->ClientRect()));
      FControl->ClearLayoutChangedPending();
    } else if (TgwRegion* Update = FControl->PaintUpdateRegion())
      FBitmapCanvas->ApplyClipRegion(Update, roSet, false, false);
    else
      FBitmapCanvas->ApplyClipRegion(PaintCanvas->CopyClipRegion());
    FCanvas = FBitmapCanvas.get();
  }
  // A handler may free the control (and this painter with it) or only this
  // painter (a new view info).
  TWeakRef<TgwEditingControl> Control(FControl);
  TWeakRef<TgwCustomControlPainter> Self(this);
  TryFinally([&] { DoPaint(); },
             [&] {
               if (!Control) return;
               PaintCanvas->PopState();
               if (!Self) return;
               FCanvas = PaintCanvas;
               if (FBitmap) PaintCanvas->DrawGraphicAt(0, 0, FBitmap.get());
             });
}

void TgwCustomControlPainter::SetBuffered(bool Value) {
  if (Buffered() == Value) return;
  if (Value) {
    FBitmap = std::make_unique<TBitmap>();
    FBitmapCanvas = std::make_unique<TgwCanvas>(FBitmap->Canvas());
  } else {
    FBitmapCanvas.reset();
    FBitmap.reset();
  }
  FControl->ViewInfo()->Invalidate(false);
}

void TgwCustomControlPainter::DoPaint() {
  TgwCustomControlViewInfo* ViewInfo = FControl->ViewInfo();
  FCanvas->AssignBrush(ViewInfo->BackgroundBrush());
  FCanvas->FillOrTileArea(ViewInfo->ClientRect(), ViewInfo->ViewParams().Bitmap);
}

void TgwCustomControlPainter::DrawEditCell(TgwEditCellViewInfo* ACell, bool AExcludeFromClip) {
  if (!DoCustomDraw(ACell) && ACell->EditViewInfo()) ACell->EditViewInfo()->PaintOn(FCanvas);
  if (AExcludeFromClip) FCanvas->ExcludeFromClip(ACell->ClipRect());
}

bool TgwCustomControlPainter::DoCustomDraw(TgwEditCellViewInfo* AItem) {
  if (!AItem->Visible() || !FCanvas->IsAreaVisible(AItem->ClipRect())) return true;
  bool Done = false;
  const TgwecDrawEditCellEvent& Event = FControl->OnCustomDrawEditCell();
  if (!Event.Assigned()) return Done;
  BeforeCustomDraw(AItem);
  const TgwPassGuard Guard(FControl);
  TryFinally([&] { Event(FControl, FCanvas, Done, AItem); },
             [&] {
               if (Guard.Holds()) AfterCustomDraw(AItem);
             });
  Guard.Check();
  return Done;
}

void TgwCustomControlPainter::BeforeCustomDraw(TgwEditCellViewInfo* AItem) {
  FSavedParams = AItem->ViewParams();
  FCanvas->ApplyViewParams(AItem->ViewParams());
  AItem->ViewParams().Font = FCanvas->CurrentFont();
  if (TgwCustomEditViewInfo* Info = AItem->EditViewInfo()) Info->Font = FCanvas->CurrentFont();
}

void TgwCustomControlPainter::AfterCustomDraw(TgwEditCellViewInfo* AItem) {
  AItem->ViewParams() = FSavedParams;
  if (TgwCustomEditViewInfo* Info = AItem->EditViewInfo()) {
    Info->Font = FSavedParams.Font;
    Info->TextColor = FSavedParams.TextColor;
    Info->BackgroundColor = FSavedParams.Color;
  }
}

// --- Styles ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomControlStyles) {
  using T = TgwCustomControlStyles;
  Class.Property("Background", &T::Background, &T::SetBackground);
  Class.Property("Content", &T::Content, &T::SetContent);
  Class.Property("Inactive", &T::Inactive, &T::SetInactive);
  Class.Property("Selection", &T::Selection, &T::SetSelection);
  Class.Property("OnGetContentStyle", &T::OnGetContentStyle, &T::SetOnGetContentStyle);
}

TgwCustomControlStyles::TgwCustomControlStyles(TPersistent* AOwner)
    : TgwStyles(AOwner), FDefaultStyle(std::make_unique<TgwStyle>(nullptr)) {}

TgwCustomControlStyles::~TgwCustomControlStyles() = default;

TgwEditingControl* TgwCustomControlStyles::Control() const {
  // Asked for every style a cell resolves: the class chain, not a cross cast.
  TPersistent* AOwner = Owner();
  return Is<TgwEditingControl>(AOwner) ? static_cast<TgwEditingControl*>(AOwner) : nullptr;
}

TgwStyle* TgwCustomControlStyles::StyleOf(Integer AIndex) const {
  return dynamic_cast<TgwStyle*>(StyleAt(AIndex));
}

void TgwCustomControlStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomControlStyles*>(Source))
    for (Integer I = ContentIndex; I <= SelectionIndex; ++I)
      SetStyle(I, Other->StyleAt(I));
  TgwStyles::Assign(Source);
  StyleIndexChanged(ContentIndex);
}

void TgwCustomControlStyles::StyleRemoved(TgwCustomStyle* AStyle) {
  if (TgwEditingControl* Owner = Control()) Owner->PassObjectsGone();
  TgwStyles::StyleRemoved(AStyle);
}

void TgwCustomControlStyles::StyleIndexChanged(Integer) {
  TgwEditingControl* Owner = Control();
  if (Owner && Owner->ViewInfo()) Owner->StylesChanged();
}

void TgwCustomControlStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                                  TgwViewParams& AParams) {
  TgwStyles::DefaultViewParamsFor(Index, AData, AParams);
  TgwEditingControl* Owner = Control();
  if (!Owner) return;
  AParams.Bitmap = nullptr;
  AParams.Font = Owner->Font();
  TgwLookAndFeelPainterClass Painter = Owner->CurrentPainter();
  switch (Index) {
  case BackgroundIndex:
  case ContentIndex:
    AParams.Color = Painter->ContentColor();
    AParams.TextColor = Painter->ContentTextColor();
    break;
  case InactiveIndex:
    AParams.Color = Painter->InactiveColor();
    AParams.TextColor = Painter->InactiveTextColor();
    break;
  case SelectionIndex:
    AParams.Color = Painter->SelectionColor();
    AParams.TextColor = Painter->SelectionTextColor();
    break;
  default:
    TgwStyles::DefaultViewParamsFor(Index, AData, AParams);
  }
}

void TgwCustomControlStyles::GetBackgroundParams(TgwViewParams& AParams) {
  ResolveViewParams(BackgroundIndex, nullptr, nullptr, AParams);
}

void TgwCustomControlStyles::GetSelectionParams(TgwViewParams& AParams) {
  TgwEditingControl* Owner = Control();
  const bool Focused = Owner && Owner->IsFocusedNow();
  const Integer Index = Focused ? SelectionIndex : InactiveIndex;
  ResolveViewParams(Index, nullptr, nullptr, AParams);
}

void gwResolveStylesViewParams(TgwStyles* AStyles, Integer AIndex, TObject* AData,
                               TgwViewParams& AParams, Integer ALastIndex,
                               TgwCustomStyle* const* AStyleArray) {
  AParams = {nullptr, TColor(0), nullptr, TColor(0)};
  TgwStyleValues Taken;
  for (Integer I = 0; I <= ALastIndex && Taken != gwAllStyleValues; ++I)
    Taken = gwMergeStyleIntoViewParams(AStyleArray[I], Taken, AParams);
  if (Taken == gwAllStyleValues) return;
  TgwViewParams Defaults;
  AStyles->DefaultViewParamsFor(AIndex, AData, Defaults);
  if (!Taken.Contains(svBitmap)) AParams.Bitmap = Defaults.Bitmap;
  if (!Taken.Contains(svColor)) AParams.Color = Defaults.Color;
  if (!Taken.Contains(svFont)) AParams.Font = Defaults.Font;
  if (!Taken.Contains(svTextColor)) AParams.TextColor = Defaults.TextColor;
}
