#include "grid/gwGridTableParts.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataController.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridStrs.h"
#include "grid/gwGridTableCustomization.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"

namespace {

// The part's background bitmap (Footer 3, Header 4, GroupByBox 6,
// Indicator 7), its own or its style's; nil when empty.
TBitmap* PartBitmap(TgwGridTableView* View, Integer Index) {
  TBitmap* Bitmap = View->BackgroundBitmaps()->EffectiveBitmap(Index);
  return Bitmap && !Bitmap->Empty() ? Bitmap : nullptr;
}

// A part's own style, or its event's, over the look and feel's colours.
void PartStyleParams(TgwGridTableView* View, Integer StyleIndex, Integer BitmapIndex,
                     TgwViewParams& Params) {
  View->Styles()->ResolveViewParams(StyleIndex, nullptr, nullptr, Params);
  Params.Bitmap = PartBitmap(View, BitmapIndex);
}

// Tiles the bitmap under a look and feel's text instead of its colour.
TgwPaintBackgroundFunc BitmapBackground(TBitmap* Bitmap) {
  if (!Bitmap) return {};
  return [Bitmap](TgwCanvas* Canvas, const TRect& Rect) {
    Canvas->FillOrTileArea(Rect, Bitmap);
    return true;
  };
}

} // namespace

// --- Header areas -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnHeaderAreaViewInfo) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderHorzSizingEdgeViewInfo) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderFilterButtonViewInfo) {
  Class.Implements<IgwFilterPopupSource>();
}
GW_DEFINE_CLASS(TgwGridColumnHeaderSortingMarkViewInfo) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderGlyphViewInfo) {}

TgwGridColumnHeaderAreaViewInfo::TgwGridColumnHeaderAreaViewInfo(
    TgwGridColumnHeaderViewInfo* AColumnHeader)
    : TgwCustomGridViewCellViewInfo(AColumnHeader->Container()->OwningViewInfo()),
      FColumnHeader(AColumnHeader) {}

void TgwGridColumnHeaderAreaViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  FColumnHeader->InitHitTest(HitTest);
  TgwCustomGridViewCellViewInfo::InitHitTest(HitTest);
}

void TgwGridColumnHeaderAreaViewInfo::PlaceArea(TRect& TextArea, const TRect& HeaderBounds) {
  const TRect Available = PlacedInWholeHeader() ? HeaderBounds : TextArea;
  const TPoint Size = AreaSize();
  TRect Area = Available;
  switch (AreaAlignmentHorz()) {
  case taLeftJustify:
    Area.Right = Area.Left + Size.X;
    if (TakesRoomFromText()) TextArea.Left = std::max(TextArea.Left, Area.Right);
    break;
  case taRightJustify:
    Area.Left = Area.Right - Size.X;
    if (TakesRoomFromText()) TextArea.Right = std::min(TextArea.Right, Area.Left);
    break;
  case taCenter: {
    const Integer TextWidth = FColumnHeader->TextWidth();
    const bool Together = TakesRoomFromText() && FColumnHeader->AlignmentHorz() == taCenter &&
                          Size.X + TextWidth <= Available.Width();
    Area.Left += (Available.Width() - Size.X - (Together ? TextWidth : 0)) / 2;
    Area.Right = Area.Left + Size.X;
    if (Together) {
      TextArea.Left = Area.Right;
      TextArea.Right = std::min(TextArea.Right, TextArea.Left + TextWidth);
    }
    break;
  }
  }
  if (Size.Y > 0) {
    if (AreaAlignmentVert() == vaTop)
      Area.Bottom = Area.Top + Size.Y;
    else if (AreaAlignmentVert() == vaBottom)
      Area.Top = Area.Bottom - Size.Y;
    else {
      Area.Top += (Available.Height() - Size.Y) / 2;
      Area.Bottom = Area.Top + Size.Y;
    }
  }
  CalculateFromRect(Area);
}

void TgwGridColumnHeaderHorzSizingEdgeViewInfo::PlaceArea(TRect& TextArea,
                                                          const TRect& HeaderBounds) {
  TgwGridColumnHeaderAreaViewInfo::PlaceArea(TextArea, HeaderBounds);
  // Half of it lies over the next header.
  Offset(AreaSize().X / 2, 0);
}

TgwCustomGridHitTestClass TgwGridColumnHeaderHorzSizingEdgeViewInfo::HitTestClass() const {
  return ClassOf<TgwGridColumnHeaderHorzSizingEdgeHitTest>();
}

bool TgwGridColumnHeaderHorzSizingEdgeViewInfo::MouseDown(TgwCustomGridHitTest* HitTest,
                                                          TMouseButton Button, TShiftState Shift) {
  if (Button != mbLeft || !Shift.Contains(ssDouble) || !IsHitTestOf(HitTest)) return false;
  // Best fit lays the view out again: this area goes with it.
  ColumnHeader()->Column()->ApplyBestFit(true);
  return true;
}

TBitmap* TgwGridColumnHeaderGlyphViewInfo::Glyph() const {
  return ColumnHeader()->Column()->HeaderGlyph();
}

TPoint TgwGridColumnHeaderGlyphViewInfo::AreaSize() const {
  return {Glyph()->Width(), Glyph()->Height()};
}

TAlignment TgwGridColumnHeaderGlyphViewInfo::AreaAlignmentHorz() const {
  return ColumnHeader()->Column()->HeaderGlyphAlignmentHorz();
}

TgwAlignmentVert TgwGridColumnHeaderGlyphViewInfo::AreaAlignmentVert() const {
  return ColumnHeader()->Column()->HeaderGlyphAlignmentVert();
}

TgwCustomGridCellPainterClass TgwGridColumnHeaderGlyphViewInfo::PainterClass() const {
  return ClassOf<TgwGridColumnHeaderGlyphPainter>();
}

TPoint TgwGridColumnHeaderFilterButtonViewInfo::AreaSize() const {
  return ColumnHeader()->GridTableView()->LookAndFeelPainter()->FilterDropButtonExtent();
}

bool TgwGridColumnHeaderFilterButtonViewInfo::TakesRoomFromText() const {
  return Shown() ||
         ColumnHeader()->GridTableView()->OptionsView()->ShowItemFilterButtons() == sfbAlways;
}

bool TgwGridColumnHeaderFilterButtonViewInfo::Shown() const {
  TgwGridColumnHeaderViewInfo* Header = ColumnHeader();
  if (Header->GridTableView()->OptionsView()->ShowItemFilterButtons() == sfbAlways) return true;
  return Header->State() != gcsNormal || State() == gcsPressed;
}

TgwCustomGridPopup* TgwGridColumnHeaderFilterButtonViewInfo::Popup() const {
  return ColumnHeader()->GridTableView()->TableController()->FilterPopup();
}

bool TgwGridColumnHeaderFilterButtonViewInfo::ClaimsPopup(TgwCustomGridPopup* APopup) const {
  auto* Filter = AsOrNil<TgwGridFilterPopup>(APopup);
  return Filter && Filter->GridView() == ColumnHeader()->GridTableView() &&
         Filter->Item() == ColumnHeader()->Column();
}

TgwCustomGridTableItem* TgwGridColumnHeaderFilterButtonViewInfo::FilterPopupItem() {
  return ColumnHeader()->Column();
}

bool TgwGridColumnHeaderFilterButtonViewInfo::Active() const {
  return ColumnHeader()->Column()->DataBinding()->IsFiltered();
}

TgwCustomGridHitTestClass TgwGridColumnHeaderFilterButtonViewInfo::HitTestClass() const {
  if (ColumnHeader()->GridTableView()->ComponentState().Contains(csDesigning)) return {};
  return ClassOf<TgwGridColumnHeaderFilterButtonHitTest>();
}

TgwCustomGridCellPainterClass TgwGridColumnHeaderFilterButtonViewInfo::PainterClass() const {
  return ClassOf<TgwGridColumnHeaderFilterButtonPainter>();
}

TPoint TgwGridColumnHeaderSortingMarkViewInfo::AreaSize() const {
  return ColumnHeader()->GridTableView()->LookAndFeelPainter()->SortGlyphArea();
}

bool TgwGridColumnHeaderSortingMarkViewInfo::Ascending() const {
  return ColumnHeader()->Column()->SortOrder() == soAscending;
}

TgwCustomGridCellPainterClass TgwGridColumnHeaderSortingMarkViewInfo::PainterClass() const {
  return ClassOf<TgwGridColumnHeaderSortingMarkPainter>();
}

// --- Column header ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnHeaderViewInfo) {}

TgwGridColumnHeaderViewInfo::TgwGridColumnHeaderViewInfo(TgwGridColumnContainerViewInfo* AContainer,
                                                         TgwGridColumn* AColumn)
    : TgwCustomGridViewCellViewInfo(AContainer->OwningViewInfo()), FContainer(AContainer),
      FColumn(AColumn) {}

TgwGridColumnHeaderViewInfo::~TgwGridColumnHeaderViewInfo() = default;

TgwGridTableView* TgwGridColumnHeaderViewInfo::GridTableView() const {
  return FContainer->GridTableView();
}

TgwGridColumnHeaderAreaViewInfo*
TgwGridColumnHeaderViewInfo::AreaOfClass(TgwGridColumnHeaderAreaViewInfoClass AreaClass) const {
  for (const auto& Area : FAreas)
    if (Area->ClassType() == AreaClass.Class()) return Area.get();
  return nullptr;
}

Integer TgwGridColumnHeaderViewInfo::HeaderWidth() {
  if (FWidth == -1) FWidth = FContainer->ItemWidth(FColumn);
  return FWidth;
}

Integer TgwGridColumnHeaderViewInfo::WidthWithoutIndent() {
  const bool First = FContainer->ContainerKind() == ccHeader && FColumn->VisibleIndex() == 0;
  return HeaderWidth() - (First ? FContainer->GridViewInfo()->TotalLevelIndent() : 0);
}

Integer TgwGridColumnHeaderViewInfo::MinWidth() {
  return FColumn->IsSizingDisabled() ? FContainer->ItemWidth(FColumn)
                                     : FContainer->ItemMinWidth(FColumn);
}

Integer TgwGridColumnHeaderViewInfo::MaxWidth() {
  TgwGridTableView* View = GridTableView();
  if (!View->OptionsView()->ColumnAutoWidth()) return std::numeric_limits<Integer>::max();
  TRect Client;
  FContainer->GridViewInfo()->GetClientBounds(Client);
  Integer Result = Client.Width();
  const Integer Index = FColumn->VisibleIndex();
  const bool Last = Index == FContainer->Count() - 1;
  for (Integer I = 0; I < FContainer->Count(); ++I) {
    if (I == Index) continue;
    TgwGridColumnHeaderViewInfo* Other = FContainer->Items(I);
    Result -= !Last && I < Index ? Other->HeaderWidth() : Other->MinWidth();
  }
  return std::max(Result, MinWidth());
}

void TgwGridColumnHeaderViewInfo::LimitWidth(Integer& Width) {
  Width = std::clamp(Width, MinWidth(), MaxWidth());
}

Integer TgwGridColumnHeaderViewInfo::NeededWidth() {
  Integer Width = Bounds().Width() - FAdditionalWidthAtLeft;
  if (HasAreasAt(taLeftJustify)) Width += 2;
  if (HasAreasAt(taRightJustify)) Width += 2;
  for (const auto& Area : FAreas)
    if (Area->TakesRoomFromText()) Width += Area->AreaSize().X;
  return Width;
}

Integer TgwGridColumnHeaderViewInfo::BestFitWidth() {
  // What the frame, the gaps and the areas take from the cells' width now,
  // around the whole text.
  TRect Text;
  TextBounds(Text);
  return WidthWithoutIndent() - std::max<Integer>(Text.Width(), 0) + TextWidth();
}

bool TgwGridColumnHeaderViewInfo::HasAreasAt(TAlignment Side) const {
  if (Text().empty()) return false;
  return std::any_of(FAreas.begin(), FAreas.end(), [Side](const auto& Area) {
    return Area->TakesRoomFromText() && Area->AreaAlignmentHorz() == Side;
  });
}

void TgwGridColumnHeaderViewInfo::CalculateHeader(Integer Left, Integer Top, Integer AWidth,
                                                  Integer AHeight) {
  if (AWidth == -1) AWidth = HeaderWidth();
  FWidth = AWidth;
  FNeighbors = FContainer->ItemNeighbors(FColumn);
  const TgwBorders Own =
      GridTableView()->LookAndFeelPainter()->HeaderBordersForNeighbors(FNeighbors);
  const Integer Frame = GridTableView()->LookAndFeelPainter()->HeaderFrameWidth();
  FAdditionalWidthAtLeft = Own.Contains(bLeft) ? 0 : Frame;
  FAdditionalHeightAtTop = Own.Contains(bTop) ? 0 : Frame;
  Calculate(Left - FAdditionalWidthAtLeft, Top - FAdditionalHeightAtTop,
            AWidth + FAdditionalWidthAtLeft, AHeight + FAdditionalHeightAtTop);
  CalculateAreas();
}

void TgwGridColumnHeaderViewInfo::AreaClasses(
    std::vector<TgwGridColumnHeaderAreaViewInfoClass>& Classes) const {
  if (HasSizingEdge()) Classes.push_back(ClassOf<TgwGridColumnHeaderHorzSizingEdgeViewInfo>());
  if (HasFilterButton()) Classes.push_back(ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>());
  if (HasSortingMark()) Classes.push_back(ClassOf<TgwGridColumnHeaderSortingMarkViewInfo>());
  if (HasGlyph()) Classes.push_back(ClassOf<TgwGridColumnHeaderGlyphViewInfo>());
}

void TgwGridColumnHeaderViewInfo::CalculateAreas() {
  std::vector<TgwGridColumnHeaderAreaViewInfoClass> Classes;
  AreaClasses(Classes);
  FAreas.clear();
  for (const auto& AreaClass : Classes) {
    FAreas.emplace_back(AreaClass.Create(this));
    // Before placing: a button that takes over its open drop-down shows.
    FAreas.back()->TakeOverFreePopup();
  }
  FTextArea = gwGrowRect(ContentBounds(), -2, -2);
  for (const auto& Area : FAreas)
    Area->PlaceArea(FTextArea, Bounds());
  if (HasAreasAt(taLeftJustify)) FTextArea.Left += 2;
  if (HasAreasAt(taRightJustify)) FTextArea.Right -= 2;
  FTextArea.Right = std::max(FTextArea.Right, FTextArea.Left);
}

bool TgwGridColumnHeaderViewInfo::HasSizingEdge() const {
  return FContainer->ContainerKind() == ccHeader && !FColumn->IsSizingDisabled();
}

bool TgwGridColumnHeaderViewInfo::HasFilterButton() const {
  TgwGridTableView* View = GridTableView();
  TgwCustomGridTableItemOptions* Options = FColumn->Options();
  return FContainer->ContainerKind() != ccFooter && View->OptionsCustomize()->ItemFiltering() &&
         Options->Filtering() && Options->FilteringPopup();
}

bool TgwGridColumnHeaderViewInfo::HasSortingMark() const {
  return FColumn->SortOrder() != soNone;
}

bool TgwGridColumnHeaderViewInfo::HasGlyph() const {
  return !FColumn->HeaderGlyph()->Empty();
}

bool TgwGridColumnHeaderViewInfo::HotTrack() const {
  if (GridTableView()->LookAndFeelPainter()->HasHotHeaders()) return true;
  return HasFilterButton() &&
         GridTableView()->OptionsView()->ShowItemFilterButtons() == sfbWhenSelected;
}

void TgwGridColumnHeaderViewInfo::StateChanged(TgwGridCellState PrevState) {
  // A filter button may come or go with the hot state.
  if (!gwRectHasNoArea(Bounds())) CalculateAreas();
  TgwCustomGridViewCellViewInfo::StateChanged(PrevState);
}

TgwCustomGridHitTestClass TgwGridColumnHeaderViewInfo::HitTestClass() const {
  return ClassOf<TgwGridColumnHeaderHitTest>();
}

void TgwGridColumnHeaderViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwCustomGridViewCellViewInfo::InitHitTest(HitTest);
  if (auto* ColumnHit = dynamic_cast<TgwCustomGridColumnHitTest*>(HitTest)) {
    ColumnHit->SetColumn(FColumn);
    ColumnHit->SetColumnContainerKind(FContainer->ContainerKind());
  }
}

TgwCustomGridHitTest* TgwGridColumnHeaderViewInfo::GetHitTest(const TPoint& P) {
  for (const auto& Area : FAreas)
    if (TgwCustomGridHitTest* Hit = Area->GetHitTest(P)) return Hit;
  return TgwCustomGridViewCellViewInfo::GetHitTest(P);
}

bool TgwGridColumnHeaderViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                            TShiftState Shift) {
  if (Button != mbLeft || Shift.Contains(ssDouble) || !Pressable() || !IsHitTestOf(HitTest))
    return TgwCustomGridViewCellViewInfo::MouseDown(HitTest, Button, Shift);
  SetState(gcsPressed);
  TgwGridTableView* View = GridTableView();
  if (View->ComponentState().Contains(csDesigning)) return true;
  // The release sorts by the column unless the press became a drag.
  TWeakRef<TgwGridColumn> Pressed(FColumn);
  static_cast<TgwGridTableController*>(View->Controller())->SetPressedColumn(FColumn);
  if (Pressed) Pressed->DoHeaderClick();
  return true;
}

bool TgwGridColumnHeaderViewInfo::ShowEndEllipsis() const {
  return GridTableView()->OptionsView()->ItemCaptionEndEllipsis();
}

TgwCustomGridCellPainterClass TgwGridColumnHeaderViewInfo::PainterClass() const {
  return ClassOf<TgwGridColumnHeaderPainter>();
}

void TgwGridColumnHeaderViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridViewCellViewInfo::Offset(DX, DY);
  FTextArea = gwShiftRect(FTextArea, DX, DY);
  for (const auto& Area : FAreas)
    Area->Offset(DX, DY);
}

bool TgwGridColumnHeaderViewInfo::HasCustomDrawBackground() const {
  return FColumn->OnCustomDrawHeader().Assigned() || GridTableView()->HasCustomDrawColumnHeader();
}

bool TgwGridColumnHeaderViewInfo::CustomDrawBackground(TgwCanvas* ACanvas) {
  return FColumn->DoCustomDrawHeader(ACanvas, this);
}

TAlignment TgwGridColumnHeaderViewInfo::CalculateAlignmentHorz() const {
  return FColumn->HeaderAlignmentHorz();
}

TgwAlignmentVert TgwGridColumnHeaderViewInfo::CalculateAlignmentVert() const {
  return FColumn->HeaderAlignmentVert();
}

Integer TgwGridColumnHeaderViewInfo::BorderWidth(TgwBorder) const {
  return GridTableView()->LookAndFeelPainter()->HeaderFrameWidth();
}

bool TgwGridColumnHeaderViewInfo::CalculateMultiLine() const {
  return FContainer->MultiLineTexts();
}

bool TgwGridColumnHeaderViewInfo::CalculateMultiLinePainting() const {
  // A fixed header height wraps the texts it was measured for on one line.
  return MultiLine() || (FContainer->ContainerKind() == ccHeader &&
                         GridTableView()->OptionsView()->HeaderHeight() != 0);
}

void TgwGridColumnHeaderViewInfo::GetText(String& S) {
  S = FColumn->Options()->ShowCaption() ? FColumn->PlainCaption() : String();
}

void TgwGridColumnHeaderViewInfo::GetViewParams(TgwViewParams& Params) {
  FContainer->GetItemParams(FColumn, Params);
}

// --- Column container -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnContainerViewInfo) {}

TgwGridColumnContainerViewInfo::TgwGridColumnContainerViewInfo(
    TgwCustomGridTableViewInfo* AViewInfo)
    : TgwCustomGridPartViewInfo(AViewInfo) {}

TgwGridColumnContainerViewInfo::~TgwGridColumnContainerViewInfo() = default;

TgwGridTableViewInfo* TgwGridColumnContainerViewInfo::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(TableViewInfo());
}

TgwGridTableView* TgwGridColumnContainerViewInfo::GridTableView() const {
  return GridViewInfo()->GridTableView();
}

TgwGridColumnHeaderViewInfo* TgwGridColumnContainerViewInfo::Items(Integer Index) {
  if (FItems.size() != size_t(Count())) {
    FItems.clear();
    FItems.resize(size_t(Count()));
  }
  auto& Item = FItems.at(size_t(Index));
  if (!Item) Item.reset(ItemClass().Create(this, Columns(Index)));
  return Item.get();
}

TgwGridColumnHeaderViewInfo*
TgwGridColumnContainerViewInfo::ItemOfColumn(const TgwGridColumn* Column) {
  for (Integer I = 0; I < Count(); ++I)
    if (Columns(I) == Column) return Items(I);
  return nullptr;
}

TgwGridColumnHeaderViewInfoClass TgwGridColumnContainerViewInfo::ItemClass() const {
  return ClassOf<TgwGridColumnHeaderViewInfo>();
}

Integer TgwGridColumnContainerViewInfo::ItemHeight() {
  if (FItemHeight == -1) FItemHeight = CalculateItemHeight();
  return FItemHeight;
}

Integer TgwGridColumnContainerViewInfo::DefaultItemHeight() {
  TgwViewParams Params;
  GetItemParams(nullptr, Params);
  return GridTableView()->LookAndFeelPainter()->HeaderHeightForText(gwFontTextHeight(Params.Font));
}

Integer TgwGridColumnContainerViewInfo::CalculateItemHeight() {
  if (Count() == 0) return DefaultItemHeight();
  TgwLookAndFeelPainterClass Painter = GridTableView()->LookAndFeelPainter();
  Integer Height = 0;
  for (Integer I = 0; I < Count(); ++I) {
    TgwGridColumnHeaderViewInfo* Item = Items(I);
    Item->EnsureParams();
    const Integer TextWidth = Item->HeaderWidth() - 2 * Painter->HeaderFrameWidth() - 4;
    Height = std::max(Height, Painter->HeaderHeightForText(Item->TextHeight(TextWidth)));
  }
  return Height;
}

Integer TgwGridColumnContainerViewInfo::ItemMinWidth(TgwGridColumn* Column) {
  return Column->MinWidth();
}

Integer TgwGridColumnContainerViewInfo::ItemWidth(TgwGridColumn* Column) {
  return Column->Width();
}

void TgwGridColumnContainerViewInfo::GetItemParams(TgwGridColumn* Column, TgwViewParams& Params) {
  if (Column)
    Column->Styles()->GetHeaderParams(Params);
  else
    GridTableView()->Styles()->GetHeaderParams(nullptr, Params);
  Params.Bitmap = nullptr;
}

void TgwGridColumnContainerViewInfo::GetDropZoneArea(TRect& Rect) {
  Rect = Bounds();
  TRect Client;
  GridViewInfo()->GetClientBounds(Client);
  Rect.Right = std::max(Rect.Right, Client.Right);
}

Integer TgwGridColumnContainerViewInfo::DropZoneAt(const TPoint& P) {
  if (!IsVisibleHook()) return -1;
  TRect Area;
  GetDropZoneArea(Area);
  if (!gwRectHoldsPoint(Area, P)) return -1;
  Integer Left = Area.Left;
  for (Integer I = 0; I < Count(); ++I) {
    const TRect& Item = Items(I)->Bounds();
    const Integer Right = (Item.Left + Item.Right) / 2;
    if (P.X >= Left && P.X < Right) return I;
    Left = Right;
  }
  return Count();
}

TgwCustomGridHitTest* TgwGridColumnContainerViewInfo::GetHitTest(const TPoint& P) {
  if (!gwRectHoldsPoint(Bounds(), P)) return nullptr;
  for (auto& Item : FItems)
    if (Item && Item->Visible())
      if (TgwCustomGridHitTest* Hit = Item->GetHitTest(P)) return Hit;
  return TgwCustomGridPartViewInfo::GetHitTest(P);
}

void TgwGridColumnContainerViewInfo::ForgetItems() {
  FItems.clear();
  FItemHeight = -1;
}

// --- Header -----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridHeaderViewInfo) {}

TgwGridColumn* TgwGridHeaderViewInfo::Columns(Integer Index) const {
  return static_cast<TgwGridColumn*>(GridTableView()->VisibleItems(Index));
}

Integer TgwGridHeaderViewInfo::ColumnCount() const {
  return GridTableView()->VisibleItemCount();
}

bool TgwGridHeaderViewInfo::MultiLineTexts() const {
  return GridTableView()->OptionsView()->ItemCaptionAutoHeight();
}

TgwBorders TgwGridHeaderViewInfo::ItemNeighbors(TgwGridColumn* Column) {
  TgwBorders Neighbors;
  if (Column->VisibleIndex() > 0) Neighbors.Include(bLeft);
  if (Column->VisibleIndex() < Count() - 1) Neighbors.Include(bRight);
  return Neighbors;
}

Integer TgwGridHeaderViewInfo::ItemMinWidth(TgwGridColumn* Column) {
  return TgwGridColumnContainerViewInfo::ItemMinWidth(Column) +
         (Column->VisibleIndex() == 0 ? GridViewInfo()->TotalLevelIndent() : 0);
}

Integer TgwGridHeaderViewInfo::ItemWidth(TgwGridColumn* Column) {
  return TgwGridColumnContainerViewInfo::ItemWidth(Column) +
         (Column->VisibleIndex() == 0 ? GridViewInfo()->TotalLevelIndent() : 0);
}

void TgwGridHeaderViewInfo::DistributeAutoWidths() {
  if (FWidthsValid) return;
  FWidthsValid = true;
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->AssignWidth(-1);
  if (!GridTableView()->OptionsView()->ColumnAutoWidth() || Count() == 0) return;
  TgwAutoWidthObject AutoWidth(Count());
  for (Integer I = 0; I < Count(); ++I) {
    TgwGridColumnHeaderViewInfo* Item = Items(I);
    TgwAutoWidthItem* Entry = AutoWidth.AppendEntry();
    Entry->Width = Item->HeaderWidth();
    Entry->MinWidth = Item->MinWidth();
    Entry->Fixed = Item->Column()->HasFixedWidth();
  }
  TRect Client;
  GridViewInfo()->GetClientBounds(Client);
  AutoWidth.SetAvailableWidth(Client.Width());
  AutoWidth.Distribute();
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->AssignWidth(AutoWidth.EntryAt(I)->AutoWidth);
}

Integer TgwGridHeaderViewInfo::ColumnsWidth() {
  DistributeAutoWidths();
  Integer Width = 0;
  for (Integer I = 0; I < Count(); ++I)
    Width += Items(I)->HeaderWidth();
  return Width;
}

Integer TgwGridHeaderViewInfo::PartWidth() const {
  return GridViewInfo()->DataAreaWidth();
}

void TgwGridHeaderViewInfo::GetDropZoneArea(TRect& Rect) {
  TgwGridColumnContainerViewInfo::GetDropZoneArea(Rect);
  Rect.Top -= 15;
  Rect.Bottom += 15;
}

bool TgwGridHeaderViewInfo::IsItemVisible(Integer Index) {
  TRect Client;
  GridViewInfo()->GetClientBounds(Client);
  const TRect& Item = Items(Index)->Bounds();
  return Item.Right > Client.Left && Item.Left < Client.Right;
}

void TgwGridHeaderViewInfo::CalculatePart() {
  ResetParams();
  ForgetItems();
  FWidthsValid = false;
  TgwGridColumnContainerViewInfo::CalculatePart();
  PlaceItems();
}

void TgwGridHeaderViewInfo::FitToClient() {
  if (!IsVisibleHook() || GridTableView()->OptionsView()->ColumnAutoWidth()) {
    TgwGridColumnContainerViewInfo::FitToClient();
    return;
  }
  TRect Rect;
  CalculateBounds(Rect);
  if (Rect != Bounds()) {
    CalculatePart();
    return;
  }
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->SetVisible(IsItemVisible(I));
}

void TgwGridHeaderViewInfo::ResetBounds() {
  ForgetItems();
  FWidthsValid = false;
  TgwGridColumnContainerViewInfo::ResetBounds();
}

void TgwGridHeaderViewInfo::Offset(Integer DX, Integer DY) {
  TgwGridColumnContainerViewInfo::Offset(DX, DY);
  for (Integer I = 0; I < Count(); ++I) {
    TgwGridColumnHeaderViewInfo* Item = Items(I);
    Item->Offset(DX, DY);
    Item->SetVisible(IsItemVisible(I));
  }
}

void TgwGridHeaderViewInfo::PlaceItems() {
  Integer Left = Bounds().Left;
  const Integer Height = PartHeight();
  for (Integer I = 0; I < Count(); ++I) {
    TgwGridColumnHeaderViewInfo* Item = Items(I);
    const Integer Width = Item->HeaderWidth();
    Item->CalculateHeader(Left, Bounds().Top, Width, Height);
    Item->SetVisible(IsItemVisible(I));
    Left += Width;
  }
}

bool TgwGridHeaderViewInfo::IsVisibleHook() const {
  return GridTableView()->OptionsView()->Header();
}

Integer TgwGridHeaderViewInfo::CalculateHeight() {
  const Integer Fixed = GridTableView()->OptionsView()->HeaderHeight();
  return Fixed != 0 ? Fixed : ItemHeight();
}

Integer TgwGridHeaderViewInfo::CalculateItemHeight() {
  DistributeAutoWidths();
  return TgwGridColumnContainerViewInfo::CalculateItemHeight();
}

void TgwGridHeaderViewInfo::GetItemParams(TgwGridColumn* Column, TgwViewParams& Params) {
  TgwGridColumnContainerViewInfo::GetItemParams(Column, Params);
  // The header's bitmap lies under its column headers too.
  Params.Bitmap = PartBitmap(GridTableView(), 4);
}

void TgwGridHeaderViewInfo::GetViewParams(TgwViewParams& Params) {
  GetItemParams(nullptr, Params);
}

TgwCustomGridHitTestClass TgwGridHeaderViewInfo::HitTestClass() const {
  return ClassOf<TgwGridHeaderHitTest>();
}

TgwCustomGridCellPainterClass TgwGridHeaderViewInfo::PainterClass() const {
  return ClassOf<TgwGridHeaderPainter>();
}

// --- Group-by box -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridGroupByBoxColumnHeaderViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupByBoxViewInfo) {}

void TgwGridGroupByBoxColumnHeaderViewInfo::GetText(String& S) {
  S = Column()->EffectiveAlternateCaption();
}

TgwGridColumn* TgwGridGroupByBoxViewInfo::Columns(Integer Index) const {
  return GridTableView()->GroupedColumns(Index);
}

Integer TgwGridGroupByBoxViewInfo::ColumnCount() const {
  return GridTableView()->GroupedItemCount();
}

TgwGridColumnHeaderViewInfoClass TgwGridGroupByBoxViewInfo::ItemClass() const {
  return ClassOf<TgwGridGroupByBoxColumnHeaderViewInfo>();
}

bool TgwGridGroupByBoxViewInfo::IsVisibleHook() const {
  return GridTableView()->OptionsView()->GroupByBox();
}

Integer TgwGridGroupByBoxViewInfo::CalculateHeight() {
  if (Count() == 0) return TextHeightWithOffset() + 2 + 16;
  const Integer Height = ItemHeight();
  return Height / 2 * (Count() + 1) + Height % 2 + 16;
}

void TgwGridGroupByBoxViewInfo::CalculatePart() {
  // The hint comes and goes with the grouping.
  ResetParams();
  ForgetItems();
  TgwGridColumnContainerViewInfo::CalculatePart();
  PlaceItems();
}

void TgwGridGroupByBoxViewInfo::ResetBounds() {
  ForgetItems();
  TgwGridColumnContainerViewInfo::ResetBounds();
}

void TgwGridGroupByBoxViewInfo::PlaceItems() {
  const Integer Height = ItemHeight();
  const Integer Frame = GridTableView()->LookAndFeelPainter()->HeaderFrameWidth();
  Integer Left = Bounds().Left + 6;
  Integer Top = Bounds().Top + 8;
  for (Integer I = 0; I < Count(); ++I) {
    TgwGridColumnHeaderViewInfo* Item = Items(I);
    // Laid out once round its text, then at the width its areas need too.
    Item->CalculateHeader(Left, Top, Item->TextWidthWithOffset() + 2 * Frame, Height);
    Item->CalculateHeader(Left, Top, Item->NeededWidth(), Height);
    Left = Item->Bounds().Right + 4;
    Top += Height / 2;
  }
}

void TgwGridGroupByBoxViewInfo::GetConnectorBounds(Integer Index, TRect& Vertical,
                                                   TRect& Horizontal) {
  const TRect& Item = Items(Index)->Bounds();
  Vertical = {Item.Right - 8, Item.Bottom, Item.Right - 7, Item.Bottom + 4};
  Horizontal = {Item.Right - 8, Item.Bottom + 3, Item.Right + 4, Item.Bottom + 4};
}

void TgwGridGroupByBoxViewInfo::CalculateTextAreaBounds(TRect& Rect) {
  Rect = ContentBounds();
  Rect.Left += 6 - 2;
}

void TgwGridGroupByBoxViewInfo::GetText(String& S) {
  S = Count() == 0 ? gwLoadLocalizedString(&sgwGridGroupByBoxHint) : String();
}

void TgwGridGroupByBoxViewInfo::GetViewParams(TgwViewParams& Params) {
  PartStyleParams(GridTableView(), gwGridTableStyleGroupByBox, 6, Params);
}

TgwCustomGridHitTestClass TgwGridGroupByBoxViewInfo::HitTestClass() const {
  return ClassOf<TgwGridGroupByBoxHitTest>();
}

TgwCustomGridCellPainterClass TgwGridGroupByBoxViewInfo::PainterClass() const {
  return ClassOf<TgwGridGroupByBoxPainter>();
}

// --- Indicator --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridIndicatorItemViewInfo) {}
GW_DEFINE_CLASS(TgwGridIndicatorHeaderItemViewInfo) {}
GW_DEFINE_CLASS(TgwGridIndicatorRowItemViewInfo) {}
GW_DEFINE_CLASS(TgwGridIndicatorViewInfo) {}

TgwCustomGridIndicatorItemViewInfo::TgwCustomGridIndicatorItemViewInfo(
    TgwGridIndicatorViewInfo* AIndicator)
    : TgwCustomGridViewCellViewInfo(AIndicator->OwningViewInfo()), FIndicator(AIndicator) {
  AIndicator->FItems.push_back(this);
}

TgwCustomGridIndicatorItemViewInfo::~TgwCustomGridIndicatorItemViewInfo() {
  if (FIndicator) std::erase(FIndicator->FItems, this);
}

TgwGridTableView* TgwCustomGridIndicatorItemViewInfo::GridTableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

void TgwCustomGridIndicatorItemViewInfo::GetViewParams(TgwViewParams& Params) {
  PartStyleParams(GridTableView(), gwGridTableStyleIndicator, 7, Params);
}

void TgwGridIndicatorHeaderItemViewInfo::GetViewParams(TgwViewParams& Params) {
  TgwCustomGridIndicatorItemViewInfo::GetViewParams(Params);
  // It stands in the header's row: the header's bitmap.
  Params.Bitmap = PartBitmap(GridTableView(), 4);
}

bool TgwGridIndicatorHeaderItemViewInfo::ShowsCustomizeMark() const {
  return Indicator()->QuickCustomizationEnabled();
}

TgwCustomGridPopup* TgwGridIndicatorHeaderItemViewInfo::Popup() const {
  if (!Indicator()->QuickCustomizationEnabled()) return nullptr;
  auto* Controller = dynamic_cast<TgwCustomGridTableController*>(GridView()->Controller());
  return Controller ? Controller->ItemsCustomizationPopup() : nullptr;
}

TgwCustomGridHitTestClass TgwGridIndicatorHeaderItemViewInfo::HitTestClass() const {
  return ClassOf<TgwGridIndicatorHeaderHitTest>();
}

TgwCustomGridCellPainterClass TgwGridIndicatorHeaderItemViewInfo::PainterClass() const {
  return ClassOf<TgwGridIndicatorHeaderItemPainter>();
}

TgwGridIndicatorRowItemViewInfo::TgwGridIndicatorRowItemViewInfo(
    TgwGridIndicatorViewInfo* AIndicator, TgwCustomGridRowViewInfo* ARow)
    : TgwCustomGridIndicatorItemViewInfo(AIndicator), FRow(ARow) {}

void TgwGridIndicatorRowItemViewInfo::GetSizingEdgeBounds(TRect& Rect) const {
  Rect = Bounds();
  Rect.Top = Rect.Bottom - 4;
  Rect.Bottom += 4;
}

void TgwGridIndicatorRowItemViewInfo::Place() {
  const TRect& Column = Indicator()->Bounds();
  const TRect& Row = FRow->Bounds();
  Calculate(Column.Left, Row.Top, Column.Width(), Row.Height());
}

TgwIndicatorGlyph TgwGridIndicatorRowItemViewInfo::IndicatorKind() const {
  TgwCustomGridRecord* Record = FRow->GridRecord();
  TgwGridTableView* View = GridTableView();
  if (Record == View->ViewData()->FilterRow()) return igFilter;
  if (Record->IsNewItemRecord()) return igInsert;
  if (Record->IsEditing())
    return View->DataController()->GetEditingState() & gwesInserting ? igInsert : igEdit;
  const bool MultiSelected = View->OptionsSelection()->MultiSelect() && Record->IsSelected();
  if (Record->IsFocused()) return MultiSelected ? igMultiArrow : igArrow;
  return MultiSelected ? igMultiDot : igNone;
}

bool TgwGridIndicatorRowItemViewInfo::OnSizingEdge(const TPoint& P) const {
  if (!FRow->IsSizable()) return false;
  TRect Edge;
  GetSizingEdgeBounds(Edge);
  return gwRectHoldsPoint(Edge, P);
}

TgwCustomGridHitTestClass TgwGridIndicatorRowItemViewInfo::HitTestClass() const {
  return ClassOf<TgwGridRowIndicatorHitTest>();
}

TgwCustomGridHitTest* TgwGridIndicatorRowItemViewInfo::GetHitTest(const TPoint& P) {
  if (!VisibleForHitTest() || Bounds().Width() <= 0) return nullptr;
  if (OnSizingEdge(P)) {
    TgwCustomGridHitTest* Hit = gwGridHitTestAt(ClassOf<TgwGridRowSizingEdgeHitTest>(), P);
    InitHitTest(Hit);
    return Hit;
  }
  return TgwCustomGridIndicatorItemViewInfo::GetHitTest(P);
}

void TgwGridIndicatorRowItemViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  if (auto* Row = dynamic_cast<TgwGridRowIndicatorHitTest*>(HitTest)) {
    // A press here is the row's: it focuses and selects it.
    FRow->InitHitTest(HitTest);
    Row->SetMultiSelect(GridTableView()->OptionsSelection()->MultiSelect());
    return;
  }
  TgwCustomGridIndicatorItemViewInfo::InitHitTest(HitTest);
  if (auto* Record = dynamic_cast<TgwGridRecordHitTest*>(HitTest))
    Record->SetRecord(FRow->GridRecord());
}

bool TgwGridIndicatorRowItemViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                                TShiftState Shift) {
  if (Button != mbLeft || !Shift.Contains(ssDouble) || !Is<TgwGridRowSizingEdgeHitTest>(HitTest))
    return TgwCustomGridIndicatorItemViewInfo::MouseDown(HitTest, Button, Shift);
  // Height 0 is the automatic height; the layout that follows frees this item.
  TgwGridTableOptionsView* Options = GridTableView()->OptionsView();
  if (FRow->GridRecord()->IsGroupRecord())
    Options->SetGroupRowHeight(0);
  else
    Options->SetDataRowHeight(0);
  return true;
}

TgwCustomGridCellPainterClass TgwGridIndicatorRowItemViewInfo::PainterClass() const {
  return ClassOf<TgwGridIndicatorRowItemPainter>();
}

TgwGridIndicatorViewInfo::TgwGridIndicatorViewInfo(TgwGridTableViewInfo* AViewInfo)
    : TgwCustomGridViewCellViewInfo(AViewInfo) {}

TgwGridIndicatorViewInfo::~TgwGridIndicatorViewInfo() {
  FFooterItem.reset();
  FHeaderItem.reset();
  // Rows free their items before the indicator goes; any left only forget it.
  for (auto It = FItems.rbegin(); It != FItems.rend(); ++It)
    (*It)->FIndicator = nullptr;
}

TgwGridTableViewInfo* TgwGridIndicatorViewInfo::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(OwningViewInfo());
}

TgwGridTableView* TgwGridIndicatorViewInfo::GridTableView() const {
  return GridViewInfo()->GridTableView();
}

bool TgwGridIndicatorViewInfo::QuickCustomizationEnabled() const {
  return GridTableView()->OptionsCustomize()->ItemsQuickCustomization();
}

bool TgwGridIndicatorViewInfo::IsShown() const {
  return GridTableView()->OptionsView()->Indicator() || QuickCustomizationEnabled();
}

Integer TgwGridIndicatorViewInfo::IndicatorWidth() const {
  return IsShown() ? GridTableView()->OptionsView()->IndicatorWidth() : 0;
}

std::unique_ptr<TgwGridIndicatorRowItemViewInfo>
TgwGridIndicatorViewInfo::MakeRowItem(TgwCustomGridRowViewInfo* Row) {
  return std::make_unique<TgwGridIndicatorRowItemViewInfo>(this, Row);
}

TRect TgwGridIndicatorViewInfo::RowItemBounds(const TgwCustomGridRecord* Record) const {
  for (TgwCustomGridIndicatorItemViewInfo* Item : FItems)
    if (auto* Row = dynamic_cast<TgwGridIndicatorRowItemViewInfo*>(Item);
        Row && Row->RowViewInfo()->GridRecord() == Record)
      return Row->Bounds();
  return {};
}

void TgwGridIndicatorViewInfo::CalculateIndicator(const TRect& Rect) {
  FFooterItem.reset();
  FHeaderItem.reset();
  CalculateFromRect(Rect);
  TgwGridHeaderViewInfo* Header = GridViewInfo()->HeaderViewInfo();
  if (Header && Header->IsVisibleHook()) {
    FHeaderItem = std::make_unique<TgwGridIndicatorHeaderItemViewInfo>(this);
    FHeaderItem->Calculate(Rect.Left, Rect.Top, Rect.Width(), Header->PartHeight());
  }
  TgwGridFooterViewInfo* Footer = GridViewInfo()->FooterViewInfo();
  if (Footer && Footer->IsVisibleHook()) {
    FFooterItem = std::make_unique<TgwGridIndicatorFooterItemViewInfo>(this);
    FFooterItem->Calculate(Rect.Left, Rect.Bottom - Footer->PartHeight(), Rect.Width(),
                           Footer->PartHeight());
  }
  // The parts' items go before the rows' whichever were made first: a cut
  // last row stays under the footer's item.
  const auto Made = std::ptrdiff_t(FHeaderItem != nullptr) + std::ptrdiff_t(FFooterItem != nullptr);
  std::rotate(FItems.begin(), FItems.end() - Made, FItems.end());
}

TgwCustomGridHitTestClass TgwGridIndicatorViewInfo::HitTestClass() const {
  return ClassOf<TgwGridIndicatorHitTest>();
}

TgwCustomGridHitTest* TgwGridIndicatorViewInfo::GetHitTest(const TPoint& P) {
  if (Bounds().Width() <= 0) return nullptr;
  for (TgwCustomGridIndicatorItemViewInfo* Item : FItems)
    if (TgwCustomGridHitTest* Hit = Item->GetHitTest(P)) return Hit;
  return TgwCustomGridViewCellViewInfo::GetHitTest(P);
}

bool TgwGridIndicatorRowItemViewInfo::HasCustomDrawBackground() const {
  return GridTableView()->HasCustomDrawIndicatorCell();
}

bool TgwGridIndicatorRowItemViewInfo::CustomDrawBackground(TgwCanvas* ACanvas) {
  bool Done = false;
  GridTableView()->DoCustomDrawIndicatorCell(ACanvas, this, Done);
  return Done;
}

TgwCustomGridCellPainterClass TgwGridIndicatorViewInfo::PainterClass() const {
  return ClassOf<TgwGridIndicatorPainter>();
}

void TgwGridIndicatorViewInfo::GetViewParams(TgwViewParams& Params) {
  Params.Color = GridViewInfo()->BackgroundColor();
}

// --- Footer -----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFooterCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridFooterViewInfo) {}

TgwGridFooterCellViewInfo::TgwGridFooterCellViewInfo(TgwGridFooterViewInfo* AFooter,
                                                     TgwDataSummaryItem* ASummaryItem,
                                                     Integer ARowIndex)
    : TgwCustomGridViewCellViewInfo(AFooter->OwningViewInfo()), FFooter(AFooter),
      FSummaryItem(ASummaryItem), FRowIndex(ARowIndex) {}

TgwGridColumn* TgwGridFooterCellViewInfo::Column() const {
  return static_cast<TgwGridColumn*>(FSummaryItem->GetLinkedItem());
}

void TgwGridFooterCellViewInfo::ReportTextError() {
  if (!FTextError) return;
  try {
    std::rethrow_exception(FTextError);
  } catch (...) {
    Application->HandleException(this);
  }
}

TgwCustomGridHitTestClass TgwGridFooterCellViewInfo::HitTestClass() const {
  return FFooter->CellHitTestClass();
}

void TgwGridFooterCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  TgwCustomGridViewCellViewInfo::InitHitTest(HitTest);
  if (auto* CellHit = dynamic_cast<TgwGridFooterCellHitTest*>(HitTest)) {
    CellHit->SetColumn(Column());
    CellHit->SetColumnContainerKind(ccFooter);
    CellHit->SetSummaryItem(FSummaryItem);
  }
}

TgwCustomGridCellPainterClass TgwGridFooterCellViewInfo::PainterClass() const {
  return ClassOf<TgwGridFooterCellPainter>();
}

bool TgwGridFooterCellViewInfo::HasCustomDrawBackground() const {
  return Column()->OnCustomDrawFooterCell().Assigned() ||
         FFooter->GridTableView()->HasCustomDrawFooterCell();
}

bool TgwGridFooterCellViewInfo::CustomDrawBackground(TgwCanvas* ACanvas) {
  return Column()->DoCustomDrawFooterCell(ACanvas, this);
}

TAlignment TgwGridFooterCellViewInfo::CalculateAlignmentHorz() const {
  return Column()->FooterAlignmentHorz();
}

bool TgwGridFooterCellViewInfo::CalculateMultiLine() const {
  return FFooter->MultiLineTexts();
}

void TgwGridFooterCellViewInfo::GetText(String& S) {
  FTextError = nullptr;
  try {
    FFooter->GetCellText(this, S);
  } catch (...) {
    // Kept for the painter: a layout must not fail on a summary's format.
    FTextError = std::current_exception();
    S.clear();
  }
}

void TgwGridFooterCellViewInfo::GetViewParams(TgwViewParams& Params) {
  FFooter->GetCellParams(this, Params);
}

TgwGridFooterViewInfo::TgwGridFooterViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : TgwGridHeaderViewInfo(AViewInfo) {}

TgwGridFooterViewInfo::~TgwGridFooterViewInfo() = default;

TgwGridFooterCellViewInfo* TgwGridFooterViewInfo::CellOf(const TgwGridColumn* Column,
                                                         Integer RowIndex) const {
  for (const auto& Cell : FCells)
    if (Cell->Column() == Column && Cell->RowIndex() == RowIndex) return Cell.get();
  return nullptr;
}

Integer TgwGridFooterViewInfo::CellRowCount() const {
  Integer Rows = 1;
  for (const auto& Cell : FCells)
    Rows = std::max(Rows, Cell->RowIndex() + 1);
  return Rows;
}

void TgwGridFooterViewInfo::SummaryItems(std::vector<TgwDataSummaryItem*>& Items) const {
  TgwDataSummaryItems* Footer = GridTableView()->DataController()->Summary()->FooterSummaryItems();
  for (Integer I = 0; I < Footer->Count(); ++I)
    Items.push_back(Footer->ItemAt(I));
}

bool TgwGridFooterViewInfo::MultiSummaries() const {
  return GridTableView()->OptionsView()->FooterMultiSummaries();
}

bool TgwGridFooterViewInfo::MultiLineTexts() const {
  return GridTableView()->OptionsView()->FooterAutoHeight() && CellRowCount() == 1;
}

bool TgwGridFooterViewInfo::IsVisibleHook() const {
  return GridTableView()->OptionsView()->Footer();
}

void TgwGridFooterViewInfo::GetCellText(TgwGridFooterCellViewInfo* Cell, String& Text) {
  Text =
      GridTableView()->DataController()->Summary()->FooterSummaryText(Cell->SummaryItem()->Index());
}

Integer TgwGridFooterViewInfo::SeparatorHeight() const {
  return HasSeparator() ? GridTableView()->LookAndFeelPainter()->FooterSeparatorWidth() : 0;
}

void TgwGridFooterViewInfo::MakeCells() {
  FCells.clear();
  FCellRowHeight = -1;
  std::vector<TgwDataSummaryItem*> Items;
  SummaryItems(Items);
  std::vector<const TgwGridColumn*> Columns;
  for (TgwDataSummaryItem* Item : Items) {
    auto* Column = dynamic_cast<TgwGridColumn*>(Item->GetLinkedItem());
    if (Item->Position() != spFooter || !Column || Column->GridView() != GridTableView() ||
        !Column->IsShown() || Column->VisibleIndex() < 0)
      continue;
    const auto Earlier = std::count(Columns.begin(), Columns.end(), Column);
    if (Earlier > 0 && !MultiSummaries()) continue;
    Columns.push_back(Column);
    FCells.emplace_back(CellClass().Create(this, Item, Integer(Earlier)));
  }
}

TgwGridFooterCellViewInfoClass TgwGridFooterViewInfo::CellClass() const {
  return ClassOf<TgwGridFooterCellViewInfo>();
}

Integer TgwGridFooterViewInfo::CellRowHeight() {
  if (FCellRowHeight != -1) return FCellRowHeight;
  TgwLookAndFeelPainterClass Painter = GridTableView()->LookAndFeelPainter();
  const Integer Frame = 2 * Painter->FooterCellFrameWidth() + 4;
  Integer Height = 0;
  for (const auto& Cell : FCells) {
    Cell->EnsureParams();
    TgwGridColumnHeaderViewInfo* Header =
        GridViewInfo()->HeaderViewInfo()->ItemOfColumn(Cell->Column());
    const Integer Width = Header ? Header->HeaderWidth() - Frame : 0;
    Height = std::max(Height, Cell->TextHeight(Width) + Frame);
  }
  if (FCells.empty()) {
    TgwViewParams Params;
    GetItemParams(nullptr, Params);
    Height = gwFontTextHeight(Params.Font) + Frame;
  }
  FCellRowHeight = Height + 2 * Painter->FooterCellSpacing();
  return FCellRowHeight;
}

Integer TgwGridFooterViewInfo::CalculateHeight() {
  MakeCells();
  TgwLookAndFeelPainterClass Painter = GridTableView()->LookAndFeelPainter();
  const TgwBorders Sides = Painter->FooterBorderSides();
  const Integer Frame = Painter->FooterFrameWidth();
  return (Sides.Contains(bTop) ? Frame : 0) + CellRowCount() * CellRowHeight() +
         (Sides.Contains(bBottom) ? Frame : 0) + SeparatorHeight();
}

void TgwGridFooterViewInfo::GetSeparatorBounds(TRect& Rect) const {
  Rect = Bounds();
  Rect.Bottom = Rect.Top + SeparatorHeight();
}

void TgwGridFooterViewInfo::GetInnerBounds(TRect& Rect) const {
  TgwLookAndFeelPainterClass Painter = GridTableView()->LookAndFeelPainter();
  const TgwBorders Sides = Painter->FooterBorderSides();
  const Integer Frame = Painter->FooterFrameWidth();
  Rect = Bounds();
  Rect.Top += SeparatorHeight();
  Rect =
      gwGrowRectSides(Rect, Sides.Contains(bLeft) ? -Frame : 0, Sides.Contains(bTop) ? -Frame : 0,
                      Sides.Contains(bRight) ? -Frame : 0, Sides.Contains(bBottom) ? -Frame : 0);
}

void TgwGridFooterViewInfo::GetColumnArea(Integer Index, TRect& Rect) const {
  TgwGridHeaderViewInfo* Header = GridViewInfo()->HeaderViewInfo();
  GetInnerBounds(Rect);
  const TRect Inner = Rect;
  // Columns stand where the header puts them, shown or not; a group
  // footer's first column is narrower by its indent.
  Integer Left = Bounds().Left - Indent();
  for (Integer I = 0; I < Index; ++I)
    Left += Header->Items(I)->HeaderWidth();
  TgwGridColumnHeaderViewInfo* Item = Header->Items(Index);
  Rect.Left = Index == 0 ? Inner.Left : Left - Item->AdditionalWidthAtLeft();
  Rect.Right = Left + Item->HeaderWidth();
  if (Index == Header->Count() - 1) Rect.Right = std::min(Rect.Right, Inner.Right);
}

Integer TgwGridFooterViewInfo::BestFitWidthOf(const TgwGridColumn* Column) {
  TgwLookAndFeelPainterClass Painter = GridTableView()->LookAndFeelPainter();
  const Integer Frame = 2 * (Painter->FooterCellFrameWidth() + Painter->FooterCellSpacing());
  Integer Width = 0;
  for (const auto& Cell : FCells)
    if (Cell->Column() == Column) Width = std::max(Width, Cell->TextWidthWithOffset() + Frame);
  return Width;
}

TgwCustomGridHitTestClass TgwGridFooterViewInfo::CellHitTestClass() const {
  return ClassOf<TgwGridFooterCellHitTest>();
}

void TgwGridFooterViewInfo::PlaceCells() {
  const Integer RowHeight = CellRowHeight();
  const Integer Spacing = GridTableView()->LookAndFeelPainter()->FooterCellSpacing();
  for (const auto& Cell : FCells) {
    TRect Rect;
    GetColumnArea(Cell->Column()->VisibleIndex(), Rect);
    Rect.Top += Cell->RowIndex() * RowHeight;
    Rect.Bottom = Rect.Top + RowHeight;
    Cell->SetVisible(IsCellAreaVisible(Rect));
    Cell->CalculateFromRect(gwGrowRect(Rect, -Spacing, -Spacing));
  }
}

bool TgwGridFooterViewInfo::IsCellAreaVisible(const TRect& Rect) const {
  TRect Client;
  GridViewInfo()->GetClientBounds(Client);
  return Rect.Right > Client.Left && Rect.Left < Client.Right;
}

void TgwGridFooterViewInfo::CalculateFooter(const TRect& Rect) {
  CalculateFromRect(Rect);
  PlaceCells();
}

void TgwGridFooterViewInfo::CalculatePart() {
  // Its style or bitmap may have changed since the last layout.
  ResetParams();
  TgwCustomGridPartViewInfo::CalculatePart();
  PlaceCells();
}

void TgwGridFooterViewInfo::ResetBounds() {
  FCells.clear();
  FCellRowHeight = -1;
  TgwCustomGridPartViewInfo::ResetBounds();
}

Integer TgwGridFooterViewInfo::PartWidth() const {
  return GridViewInfo()->DataAreaWidth() - Indent();
}

TgwCustomGridHitTestClass TgwGridFooterViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFooterHitTest>();
}

TgwCustomGridHitTest* TgwGridFooterViewInfo::GetHitTest(const TPoint& P) {
  if (!gwRectHoldsPoint(Bounds(), P)) return nullptr;
  for (const auto& Cell : FCells)
    if (Cell->Visible())
      if (TgwCustomGridHitTest* Hit = Cell->GetHitTest(P)) return Hit;
  // Under a column but beside its cells: the column without a summary.
  TgwGridHeaderViewInfo* Header = GridViewInfo()->HeaderViewInfo();
  for (Integer I = 0; I < Header->Count(); ++I) {
    TRect Area;
    GetColumnArea(I, Area);
    if (!gwRectHoldsPoint(Area, P)) continue;
    auto* Hit = static_cast<TgwGridFooterCellHitTest*>(gwGridHitTestAt(CellHitTestClass(), P));
    InitHitTest(Hit);
    Hit->SetColumn(Header->Items(I)->Column());
    Hit->SetColumnContainerKind(ccFooter);
    Hit->SetSummaryItem(nullptr);
    return Hit;
  }
  return TgwCustomGridPartViewInfo::GetHitTest(P);
}

TgwCustomGridCellPainterClass TgwGridFooterViewInfo::PainterClass() const {
  return ClassOf<TgwGridFooterPainter>();
}

void TgwGridFooterViewInfo::GetItemParams(TgwGridColumn* Column, TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterCellParams(nullptr, Column, -1, nullptr, Params);
  Params.Bitmap = nullptr;
}

void TgwGridFooterViewInfo::GetCellParams(TgwGridFooterCellViewInfo* Cell, TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterCellParams(nullptr, Cell->Column(), -1, Cell->SummaryItem(),
                                                 Params);
  Params.Bitmap = nullptr;
}

void TgwGridFooterViewInfo::GetViewParams(TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterParams(nullptr, nullptr, -1, nullptr, Params);
  Params.Bitmap = PartBitmap(GridTableView(), 3);
}

void TgwGridFooterViewInfo::Offset(Integer DX, Integer DY) {
  // The footer's own column headers are never laid out: only its cells move.
  TgwGridColumnContainerViewInfo::Offset(DX, DY);
  const Integer Spacing = GridTableView()->LookAndFeelPainter()->FooterCellSpacing();
  for (const auto& Cell : FCells) {
    Cell->Offset(DX, DY);
    Cell->SetVisible(IsCellAreaVisible(gwGrowRect(Cell->Bounds(), Spacing, Spacing)));
  }
}

// --- Group footers ---

GW_DEFINE_CLASS(TgwGridRowFooterCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridRowFooterViewInfo) {}
GW_DEFINE_CLASS(TgwGridRowFootersViewInfo) {}

TgwGridRowFooterViewInfo::TgwGridRowFooterViewInfo(TgwGridRowFootersViewInfo* AOwner,
                                                   Integer AIndex, Integer AGroupLevel)
    : TgwGridFooterViewInfo(AOwner->RowViewInfo()->GridViewInfo()), FOwner(AOwner), FIndex(AIndex),
      FGroupLevel(AGroupLevel) {}

TgwCustomGridRowViewInfo* TgwGridRowFooterViewInfo::RowViewInfo() const {
  return FOwner->RowViewInfo();
}

Integer TgwGridRowFooterViewInfo::IndentLevel() const {
  return GridViewInfo()->IndentLevelOf(FGroupLevel);
}

Integer TgwGridRowFooterViewInfo::Indent() const {
  return IndentLevel() * GridViewInfo()->IndentStep();
}

Integer TgwGridRowFooterViewInfo::FooterHeight() {
  if (FHeight == -1) FHeight = CalculateHeight();
  return FHeight;
}

void TgwGridRowFooterViewInfo::SummaryItems(std::vector<TgwDataSummaryItem*>& Items) const {
  TgwDataSummaryItems* Group =
      GridTableView()->DataController()->Summary()->GroupItemsOfLevel(FGroupLevel);
  if (!Group) return;
  for (Integer I = 0; I < Group->Count(); ++I)
    Items.push_back(Group->ItemAt(I));
}

bool TgwGridRowFooterViewInfo::MultiSummaries() const {
  return GridTableView()->OptionsView()->GroupFooterMultiSummaries();
}

void TgwGridRowFooterViewInfo::GetCellText(TgwGridFooterCellViewInfo* Cell, String& Text) {
  Text = GridTableView()->DataController()->Summary()->GroupFooterSummaryText(
      RowViewInfo()->GridRecord()->Index(), FGroupLevel, Cell->SummaryItem()->Index());
}

TgwCustomGridHitTestClass TgwGridRowFooterViewInfo::HitTestClass() const {
  return ClassOf<TgwGridGroupFooterHitTest>();
}

void TgwGridRowFooterViewInfo::GetCellParams(TgwGridFooterCellViewInfo* Cell,
                                             TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterCellParams(RowViewInfo()->GridRecord(), Cell->Column(),
                                                 FGroupLevel, Cell->SummaryItem(), Params);
  Params.Bitmap = nullptr;
}

void TgwGridRowFooterViewInfo::GetViewParams(TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterParams(RowViewInfo()->GridRecord(), nullptr, FGroupLevel,
                                             nullptr, Params);
  Params.Bitmap = PartBitmap(GridTableView(), 3);
}

TgwCustomGridHitTestClass TgwGridRowFooterViewInfo::CellHitTestClass() const {
  return ClassOf<TgwGridGroupFooterCellHitTest>();
}

TgwGridFooterCellViewInfoClass TgwGridRowFooterViewInfo::CellClass() const {
  return ClassOf<TgwGridRowFooterCellViewInfo>();
}

TgwGridRowFootersViewInfo::TgwGridRowFootersViewInfo(TgwCustomGridRowViewInfo* ARow) : FRow(ARow) {
  for (Integer I = 0; I <= ARow->GridRecord()->Level(); ++I)
    if (ARow->ShowsGroupFooter(I))
      FItems.push_back(std::make_unique<TgwGridRowFooterViewInfo>(this, Integer(FItems.size()),
                                                                  ARow->GroupFooterLevel(I)));
}

TgwGridRowFootersViewInfo::~TgwGridRowFootersViewInfo() = default;

TgwGridRowFooterViewInfo* TgwGridRowFootersViewInfo::FooterOfLevel(Integer GroupLevel) const {
  for (const auto& Footer : FItems)
    if (Footer->GroupLevel() == GroupLevel) return Footer.get();
  return nullptr;
}

Integer TgwGridRowFootersViewInfo::FootersHeight() {
  Integer Height = 0;
  for (const auto& Footer : FItems)
    Height += Footer->FooterHeight();
  return Height;
}

void TgwGridRowFootersViewInfo::CalculateFooters(Integer Left, Integer Top) {
  for (const auto& Footer : FItems) {
    const Integer FooterLeft = Left + Footer->Indent();
    Footer->CalculateFooter(
        {FooterLeft, Top, FooterLeft + Footer->PartWidth(), Top + Footer->FooterHeight()});
    Top += Footer->FooterHeight();
  }
}

TgwCustomGridHitTest* TgwGridRowFootersViewInfo::GetHitTest(const TPoint& P) {
  for (const auto& Footer : FItems)
    if (TgwCustomGridHitTest* Hit = Footer->GetHitTest(P)) return Hit;
  return nullptr;
}

void TgwGridRowFootersViewInfo::Offset(Integer DX, Integer DY) {
  for (const auto& Footer : FItems)
    Footer->Offset(DX, DY);
}

// --- Footer painters ---

GW_DEFINE_CLASS(TgwGridFooterPainter) {}
GW_DEFINE_CLASS(TgwGridFooterCellPainter) {}

TgwGridFooterViewInfo* TgwGridFooterPainter::FooterViewInfo() const {
  return static_cast<TgwGridFooterViewInfo*>(ViewInfo());
}

void TgwGridFooterPainter::DrawCells() {
  TgwGridFooterViewInfo* Footer = FooterViewInfo();
  TgwPartCellsPainting Cells(Canvas());
  for (Integer I = 0; I < Footer->CellCount(); ++I)
    Cells.Paint<TgwGridFooterCellPainter>(Footer->Cells(I));
  Cells.Finish();
}

void TgwGridFooterPainter::Paint() {
  const bool CellsFirst =
      FooterViewInfo()->GridTableView()->LookAndFeelPainter()->AreFooterCellsPaintedFirst();
  Canvas()->PushClipRegion();
  TryFinally(
      [&] {
        Canvas()->IntersectClip(ViewInfo()->Bounds());
        if (CellsFirst) DrawCells();
        TgwCustomGridCellPainter::Paint();
        if (!CellsFirst) DrawCells();
      },
      [&] { Canvas()->PopClipRegion(); });
}

void TgwGridFooterPainter::DrawBackground() {
  FooterViewInfo()->GridTableView()->LookAndFeelPainter()->PaintFooterBackdrop(
      Canvas(), ViewInfo()->Bounds(), ViewInfo()->Params());
}

void TgwGridFooterPainter::DrawBorders() {
  TgwGridFooterViewInfo* Footer = FooterViewInfo();
  TgwLookAndFeelPainterClass Painter = Footer->GridTableView()->LookAndFeelPainter();
  TRect Frame = Footer->Bounds();
  if (Footer->HasSeparator()) {
    TRect Separator;
    Footer->GetSeparatorBounds(Separator);
    Painter->PaintFooterSeparator(Canvas(), Separator);
    Frame.Top = Separator.Bottom;
  }
  Painter->PaintFooterFrame(Canvas(), Frame);
}

void TgwGridFooterCellPainter::DrawContent() {
  auto* Cell = static_cast<TgwGridFooterCellViewInfo*>(ViewInfo());
  Cell->ReportTextError();
  const TgwViewParams& Params = Cell->Params();
  Cell->Footer()->GridTableView()->LookAndFeelPainter()->PaintFooterCell(
      Canvas(), Cell->Bounds(), Cell->AlignmentHorz(), Cell->AlignmentVert(),
      Cell->MultiLinePainting(), Cell->Text(), Params.Font, Params.TextColor, Params.Color);
}

GW_DEFINE_CLASS(TgwGridIndicatorFooterItemViewInfo) {}
GW_DEFINE_CLASS(TgwGridIndicatorFooterItemPainter) {}

TgwCustomGridHitTestClass TgwGridIndicatorFooterItemViewInfo::HitTestClass() const {
  return ClassOf<TgwGridIndicatorHitTest>();
}

TgwCustomGridCellPainterClass TgwGridIndicatorFooterItemViewInfo::PainterClass() const {
  return ClassOf<TgwGridIndicatorFooterItemPainter>();
}

void TgwGridIndicatorFooterItemViewInfo::GetViewParams(TgwViewParams& Params) {
  GridTableView()->Styles()->GetFooterParams(nullptr, nullptr, -1, nullptr, Params);
  Params.Bitmap = PartBitmap(GridTableView(), 3);
}

void TgwGridIndicatorFooterItemPainter::DrawBackground() {
  TRect Rect = ViewInfo()->Bounds();
  TgwGridFooterViewInfo* Footer = ItemViewInfo()->Indicator()->GridViewInfo()->FooterViewInfo();
  Rect.Top += Footer->SeparatorHeight();
  ItemViewInfo()->GridTableView()->LookAndFeelPainter()->PaintFooterBackdrop(Canvas(), Rect,
                                                                             ViewInfo()->Params());
}

void TgwGridIndicatorFooterItemPainter::DrawBorders() {
  TgwGridFooterViewInfo* Footer = ItemViewInfo()->Indicator()->GridViewInfo()->FooterViewInfo();
  TgwLookAndFeelPainterClass Painter = ItemViewInfo()->GridTableView()->LookAndFeelPainter();
  TRect Frame = ViewInfo()->Bounds();
  if (Footer->HasSeparator()) {
    const TRect Separator{Frame.Left, Frame.Top, Frame.Right,
                          Frame.Top + Footer->SeparatorHeight()};
    Painter->PaintFooterSeparator(Canvas(), Separator);
    Frame.Top = Separator.Bottom;
  }
  Painter->PaintFooterFrame(Canvas(), Frame);
}

// --- Painters ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnContainerPainter) {}
GW_DEFINE_CLASS(TgwGridHeaderPainter) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderPainter) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderAreaPainter) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderSortingMarkPainter) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderFilterButtonPainter) {}
GW_DEFINE_CLASS(TgwGridColumnHeaderGlyphPainter) {}

TgwGridColumnContainerViewInfo* TgwGridColumnContainerPainter::ContainerViewInfo() const {
  return static_cast<TgwGridColumnContainerViewInfo*>(ViewInfo());
}

bool TgwGridColumnContainerPainter::ItemsPaintedFirst() const {
  return ContainerViewInfo()->GridTableView()->LookAndFeelPainter()->AreHeaderItemsPaintedFirst();
}

void TgwGridColumnContainerPainter::DrawItems() {
  TgwGridColumnContainerViewInfo* Container = ContainerViewInfo();
  TgwPartCellsPainting Items(Canvas());
  for (Integer I = 0; I < Container->Count(); ++I)
    Items.Paint<TgwGridColumnHeaderPainter>(Container->Items(I));
  Items.Finish();
}

void TgwGridColumnContainerPainter::Paint() {
  Canvas()->PushClipRegion();
  TryFinally(
      [&] {
        Canvas()->IntersectClip(ViewInfo()->Bounds());
        // Each item takes its bounds from the clip region: the background
        // painted after them fills only what they leave.
        if (ItemsPaintedFirst()) DrawItems();
        TgwCustomGridCellPainter::Paint();
        if (!ItemsPaintedFirst()) DrawItems();
      },
      [&] { Canvas()->PopClipRegion(); });
}

TgwGridColumnHeaderViewInfo* TgwGridColumnHeaderPainter::HeaderViewInfo() const {
  return static_cast<TgwGridColumnHeaderViewInfo*>(ViewInfo());
}

bool TgwGridColumnHeaderPainter::DrawnOnOwnCanvas() const {
  return Canvas() == ViewInfo()->Canvas();
}

TgwButtonState TgwGridColumnHeaderPainter::PaintedState() const {
  if (!DrawnOnOwnCanvas()) return gwbsNormal;
  return HeaderViewInfo()->IsPressed() ? gwbsPressed : HeaderViewInfo()->ButtonState();
}

void TgwGridColumnHeaderPainter::MainPaint() {
  if (!IsVisible()) return;
  BeforePaint();
  Paint();
  if (DrawnOnOwnCanvas() && HeaderViewInfo()->IsPressed())
    HeaderViewInfo()->GridTableView()->LookAndFeelPainter()->PaintHeaderPressedOverlay(
        Canvas(), HeaderViewInfo()->Bounds());
  if (ExcludeFromClipRect()) ExcludeFromClipping();
}

void TgwGridColumnHeaderPainter::DrawContent() {
  TgwGridColumnHeaderViewInfo* Header = HeaderViewInfo();
  const TgwViewParams& Params = Header->Params();
  String Text;
  Header->DisplayText(Text);
  TRect TextBounds;
  Header->TextBounds(TextBounds);
  Header->GridTableView()->LookAndFeelPainter()->PaintHeader(
      Canvas(), Header->Bounds(), TextBounds, Header->Neighbors(), Header->Borders(),
      PaintedState(), Header->AlignmentHorz(), Header->AlignmentVert(), Header->MultiLinePainting(),
      Header->ShowEndEllipsis(), Text, Params.Font, Params.TextColor, Params.Color,
      BitmapBackground(Params.Bitmap));
  DrawAreas();
}

void TgwGridColumnHeaderPainter::DrawAreas() {
  TgwGridColumnHeaderViewInfo* Header = HeaderViewInfo();
  for (Integer I = 0; I < Header->AreaCount(); ++I)
    Header->Areas(I)->Paint(Canvas());
}

void TgwGridColumnHeaderSortingMarkPainter::DrawContent() {
  auto* Mark = static_cast<TgwGridColumnHeaderSortingMarkViewInfo*>(ViewInfo());
  Mark->ColumnHeader()->GridTableView()->LookAndFeelPainter()->PaintSortGlyph(
      Canvas(), Mark->Bounds(), Mark->Ascending());
}

void TgwGridColumnHeaderFilterButtonPainter::DrawContent() {
  auto* Button = static_cast<TgwGridColumnHeaderFilterButtonViewInfo*>(ViewInfo());
  Button->ColumnHeader()->GridTableView()->LookAndFeelPainter()->PaintFilterDropButton(
      Canvas(), Button->Bounds(), Button->ButtonState(), Button->Active());
}

void TgwGridColumnHeaderGlyphPainter::DrawContent() {
  auto* Glyph = static_cast<TgwGridColumnHeaderGlyphViewInfo*>(ViewInfo());
  Canvas()->DrawGraphicAt(Glyph->Bounds().Left, Glyph->Bounds().Top, Glyph->Glyph());
}

GW_DEFINE_CLASS(TgwGridGroupByBoxPainter) {}
GW_DEFINE_CLASS(TgwGridIndicatorPainter) {}
GW_DEFINE_CLASS(TgwCustomGridIndicatorItemPainter) {}
GW_DEFINE_CLASS(TgwGridIndicatorHeaderItemPainter) {}
GW_DEFINE_CLASS(TgwGridIndicatorRowItemPainter) {}

void TgwGridGroupByBoxPainter::DrawBackground() {
  const TgwViewParams& Params = ViewInfo()->Params();
  // With a bitmap the backdrop is the bitmap, not the colour.
  ContainerViewInfo()->GridTableView()->LookAndFeelPainter()->PaintGroupByBoxBackdrop(
      Canvas(), ViewInfo()->Bounds(), Params.Bitmap != nullptr, Params.Color, Params.Bitmap);
}

void TgwGridGroupByBoxPainter::DrawContent() {
  TgwGridColumnContainerPainter::DrawContent();
  auto* Box = static_cast<TgwGridGroupByBoxViewInfo*>(ViewInfo());
  for (Integer I = 0; I + 1 < Box->Count(); ++I) {
    TRect Vertical, Horizontal;
    Box->GetConnectorBounds(I, Vertical, Horizontal);
    Canvas()->FillSolidArea(Vertical, clBtnText);
    Canvas()->FillSolidArea(Horizontal, clBtnText);
  }
}

void TgwGridIndicatorPainter::DrawItems() {
  auto* Indicator = static_cast<TgwGridIndicatorViewInfo*>(ViewInfo());
  TgwPartCellsPainting Items(Canvas());
  for (Integer I = 0; I < Indicator->ItemCount(); ++I)
    Items.Paint<TgwGridIndicatorRowItemPainter>(Indicator->Items(I));
  Items.Finish();
}

void TgwGridIndicatorPainter::Paint() {
  auto* Indicator = static_cast<TgwGridIndicatorViewInfo*>(ViewInfo());
  const bool ItemsFirst =
      Indicator->GridTableView()->LookAndFeelPainter()->AreIndicatorItemsPaintedFirst();
  Canvas()->PushClipRegion();
  TryFinally(
      [&] {
        Canvas()->IntersectClip(Indicator->Bounds());
        if (ItemsFirst) DrawItems();
        Canvas()->FillSolidArea(Indicator->Bounds(), Indicator->Params().Color);
        if (!ItemsFirst) DrawItems();
      },
      [&] { Canvas()->PopClipRegion(); });
}

TgwCustomGridIndicatorItemViewInfo* TgwCustomGridIndicatorItemPainter::ItemViewInfo() const {
  return static_cast<TgwCustomGridIndicatorItemViewInfo*>(ViewInfo());
}

void TgwGridIndicatorHeaderItemPainter::MainPaint() {
  TgwCustomGridIndicatorItemPainter::MainPaint();
  if (ViewInfo()->State() == gcsPressed && Canvas() == ViewInfo()->Canvas())
    ItemViewInfo()->GridTableView()->LookAndFeelPainter()->PaintHeaderPressedOverlay(
        Canvas(), ViewInfo()->Bounds());
}

void TgwGridIndicatorHeaderItemPainter::DrawContent() {
  auto* Item = static_cast<TgwGridIndicatorHeaderItemViewInfo*>(ViewInfo());
  TgwLookAndFeelPainterClass Painter = Item->GridTableView()->LookAndFeelPainter();
  const TgwViewParams& Params = Item->Params();
  Painter->PaintHeader(Canvas(), Item->Bounds(), Item->Bounds(), {}, gwAllBorders,
                       Item->ButtonState(), taLeftJustify, vaCenter, false, false, String(),
                       Params.Font, Params.TextColor, Params.Color,
                       BitmapBackground(Params.Bitmap));
  if (Item->ShowsCustomizeMark())
    Painter->PaintCustomizeGlyph(Canvas(), Item->Bounds(), Params.TextColor);
}

void TgwGridIndicatorRowItemPainter::DrawContent() {
  TgwCustomGridIndicatorItemViewInfo* Item = ItemViewInfo();
  Item->GridTableView()->LookAndFeelPainter()->PaintIndicatorCell(
      Canvas(), Item->Bounds(), Item->IndicatorKind(), Item->Params().Color,
      BitmapBackground(Item->Params().Bitmap));
}
