#include "verticalgrid/gwVGridViewInfo.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Numbers.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridScroller.h"

namespace {

bool IsCategoryRow(const TgwCustomRow* ARow) {
  return ARow && ARow->InheritsFrom(TgwCategoryRow::StaticClass());
}

bool IsMultiEditorRow(const TgwCustomRow* ARow) {
  return ARow && ARow->InheritsFrom(TgwCustomMultiEditorRow::StaticClass());
}

const TRect EmptyRect{};

bool IsTiled(const TgwViewParams& AParams) {
  return AParams.Bitmap && !AParams.Bitmap->Empty();
}

bool RowHasTiles(TgwCustomRowViewInfo* ARow) {
  TgwCustomRowHeaderInfo* Header = ARow->HeaderInfo();
  if (IsTiled(Header->ViewParams()) || IsTiled(Header->IndentViewParams())) return true;
  for (Integer I = 0; I < Header->CaptionCount(); ++I)
    if (IsTiled(Header->Captions(I)->ViewParams())) return true;
  for (TIndentInfoList* List : {&Header->CategoryIndents(), &Header->RowIndents()})
    for (Integer I = 0; I < List->Count(); ++I)
      if (IsTiled(List->Items(I).ViewParams)) return true;
  for (Integer I = 0; I < ARow->ValueInfoCount(); ++I)
    if (ARow->ValueInfos(I)->IsTransparent()) return true;
  return false;
}

} // namespace

// --- The view info ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgCustomViewInfo) {}

TgwvgCustomViewInfo::TgwvgCustomViewInfo(TgwEditingControl* AControl)
    : TgwCustomControlViewInfo(AControl) {
  FRowViewInfos.reserve(1024);
  FCalcHelper = CreateCalcHelper();
  CalcMetrics();
  RebuildVisibleRows();
  Scroller()->AttachViewInfo(this);
}

TgwvgCustomViewInfo::~TgwvgCustomViewInfo() {
  for (TgwCustomRowViewInfo* Info : std::vector(FAllRowViewInfos))
    delete Info;
}

TgwCustomVerticalGrid* TgwvgCustomViewInfo::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Control());
}

TgwVerticalGridStyles* TgwvgCustomViewInfo::GridStyles() const {
  return dynamic_cast<TgwVerticalGridStyles*>(Control()->Styles());
}

std::unique_ptr<TgwvgCustomPaintStyleCalcHelper> TgwvgCustomViewInfo::CreateCalcHelper() {
  return std::unique_ptr<TgwvgCustomPaintStyleCalcHelper>(
      Grid()->GetCalcHelperClass().Create(static_cast<TgwCustomControlViewInfo*>(this)));
}

TgwCustomRowViewInfo* TgwvgCustomViewInfo::CreateRowViewInfo(TgwCustomRow* ARow) {
  if (IsCategoryRow(ARow)) return new TgwCategoryRowViewInfo(this, ARow);
  if (IsMultiEditorRow(ARow)) return new TgwMultiEditorRowViewInfo(this, ARow);
  return new TgwEditorRowViewInfo(this, ARow);
}

TgwCustomRowViewInfo* TgwvgCustomViewInfo::RowViewInfoFor(TgwCustomRow* ARow) {
  if (auto* Info = static_cast<TgwCustomRowViewInfo*>(ARow->RowViewInfo())) return Info;
  TgwCustomRowViewInfo* Info = CreateRowViewInfo(ARow);
  FAllRowViewInfos.push_back(Info);
  ARow->SetRowViewInfo(Info);
  return Info;
}

void TgwvgCustomViewInfo::RowViewInfoDestroyed(TgwCustomRowViewInfo* ARowViewInfo) {
  Control()->PassObjectsGone();
  std::erase(FAllRowViewInfos, ARowViewInfo);
  std::erase(FRowViewInfos, ARowViewInfo);
}

TgwCustomRowViewInfo* TgwvgCustomViewInfo::FindRowViewInfo(const TgwCustomRow* ARow) const {
  for (TgwCustomRowViewInfo* Info : FRowViewInfos)
    if (Info->Row() == ARow) return Info;
  return nullptr;
}

TgwRowValueInfo* TgwvgCustomViewInfo::NewValueInfo(TgwCellEdit* AContainer) {
  return static_cast<TgwRowValueInfo*>(AddCell(ClassOf<TgwRowValueInfo>(), AContainer));
}

void TgwvgCustomViewInfo::FreeValueInfo(TgwRowValueInfo* AValueInfo) {
  RemoveCell(AValueInfo);
}

void TgwvgCustomViewInfo::ForgetContainer(TgwCustomInplaceEditContainer* AContainer) {
  for (TgwCustomRowViewInfo* Info : FAllRowViewInfos)
    Info->ForgetContainer(AContainer);
  TgwCustomControlViewInfo::ForgetContainer(AContainer);
}

TgwvgScroller* TgwvgCustomViewInfo::Scroller() const {
  return static_cast<TgwvgController*>(Control()->Controller())->Scroller();
}

TgwvgCustomScrollStrategy* TgwvgCustomViewInfo::ScrollStrategy() const {
  return Scroller()->Strategy();
}

Integer TgwvgCustomViewInfo::TopVisibleRowIndex() const {
  return ScrollStrategy()->TopVisibleRowIndex();
}

void TgwvgCustomViewInfo::SetTopVisibleRowIndex(Integer Value) {
  ScrollStrategy()->SetTopVisibleRowIndex(Value);
}

Integer TgwvgCustomViewInfo::FirstShownRecord() const {
  return ScrollStrategy()->LeftVisibleRecord();
}

Integer TgwvgCustomViewInfo::RowHeightOf(TgwCustomRow* ARow) {
  if (TgwCustomRowViewInfo* Info = FindRowViewInfo(ARow)) return Info->RowHeight();
  return MeasuredRowHeight(ARow);
}

Integer TgwvgCustomViewInfo::MeasuredRowHeight(TgwCustomRow* ARow) {
  const auto [It, New] = FMeasuredRowHeights.try_emplace(ARow->ID(), 0);
  if (New) It->second = CalcRowHeight(ARow);
  return It->second;
}

TRect TgwvgCustomViewInfo::ShownValueRect(const TgwCustomRowViewInfo* ARow, Integer) const {
  return {ARow->ValuesAreaRect().Left, ARow->RowRect().Top, ARow->RowRect().Right,
          ARow->RowRect().Bottom};
}

Integer TgwvgCustomViewInfo::CalculateDefaultEditHeight() {
  return FRowMinHeight;
}

// Metrics, visible rows, widths, then the bands and their rows.
void TgwvgCustomViewInfo::CalculateCells() {
  // The painter is made before the control knows this view info: it is
  // buffered at the first calculation.
  if (!Painter()->Buffered()) Painter()->SetBuffered(true);
  std::swap(FPlacesBefore, FPlaces);
  FPlaces.Complete = false;
  FPlaces.Rows.clear();
  CalcMetrics();
  // A scroll step changes neither which rows are visible nor their heights,
  // unless the rows take their heights from the records it brings.
  if (!Control()->IsScrollLayout()) {
    FMeasuredRowHeights.clear();
    RebuildVisibleRows();
  } else if (Grid()->IsCellAutoHeight() && FMeasuredRecord != FirstShownRecord())
    FMeasuredRowHeights.clear();
  FMeasuredRecord = FirstShownRecord();
  TgwvgCustomScrollStrategy* Strategy = ScrollStrategy();
  Strategy->KeepTopInRows();
  // Rows are measured anew: the last layout's heights are stale.
  ClearLayout();
  Strategy->CalcBandsInfo();
  CalcWidths();
  CalcBandRects();
  FinishLayout();
  Scroller()->LayoutFinished();
  RememberShownPlaces();
}

void TgwvgCustomViewInfo::RememberShownPlaces() {
  FPlaces.Rows.clear();
  for (const TgwCustomRowViewInfo* Info : FRowViewInfos)
    FPlaces.Rows.push_back({Info->Row()->ID(), Info->RowRect()});
  FPlaces.Client = ClientRect();
  FPlaces.FirstRecord = FirstShownRecord();
  // Tiled backgrounds and patterned lines are drawn from the client's
  // origin: their pixels move only by whole patterns.
  bool Tiled = IsTiled(ViewParams());
  for (std::size_t I = 0; I < FRowViewInfos.size() && !Tiled; ++I)
    Tiled = RowHasTiles(FRowViewInfos[I]);
  const bool Patterned = FHorzLineBrush->Bitmap() || FVertLineBrush->Bitmap();
  FPlaces.MovePeriod = Tiled || FViewRects.BandRects().Count() != 1 ? 0 : Patterned ? 8 : 1;
  FPlaces.Complete = true;
}

bool TgwvgCustomViewInfo::FindMovedRowsBlock(TRect& ABlock, Integer& ADY) const {
  const TShownPlaces& Old = FPlacesBefore;
  const TShownPlaces& New = FPlaces;
  if (!Old.Complete || !New.Complete || New.MovePeriod == 0 || Old.MovePeriod != New.MovePeriod ||
      Old.Client != New.Client || Old.FirstRecord != New.FirstRecord || New.Rows.empty() ||
      Old.Rows.empty())
    return false;
  // The rows both layouts show, each moved by the same offset, whole in
  // the client before and after.
  const auto Found = std::find_if(Old.Rows.begin(), Old.Rows.end(), [&](const TShownRowPlace& P) {
    return P.RowID == New.Rows.front().RowID;
  });
  std::size_t OldFirst = 0;
  std::size_t NewFirst = 0;
  if (Found != Old.Rows.end())
    OldFirst = std::size_t(Found - Old.Rows.begin());
  else {
    const auto Back = std::find_if(New.Rows.begin(), New.Rows.end(), [&](const TShownRowPlace& P) {
      return P.RowID == Old.Rows.front().RowID;
    });
    if (Back == New.Rows.end()) return false;
    NewFirst = std::size_t(Back - New.Rows.begin());
  }
  const Integer DY = New.Rows[NewFirst].Rect.Top - Old.Rows[OldFirst].Rect.Top;
  if (DY == 0 || DY % New.MovePeriod != 0) return false;
  const Integer Bottom = New.Client.Bottom;
  TRect Block;
  bool Any = false;
  for (std::size_t O = OldFirst, N = NewFirst; O < Old.Rows.size() && N < New.Rows.size();
       ++O, ++N) {
    const TShownRowPlace& Was = Old.Rows[O];
    const TShownRowPlace& Is = New.Rows[N];
    if (Was.RowID != Is.RowID || Is.Rect != gwShiftRect(Was.Rect, 0, DY)) return false;
    if (Was.Rect.Bottom > Bottom || Is.Rect.Bottom > Bottom) break;
    Block = Any ? TRect{Block.Left, Block.Top, Is.Rect.Right, Is.Rect.Bottom} : Is.Rect;
    Any = true;
  }
  if (!Any) return false;
  ABlock = {New.Client.Left, Block.Top, New.Client.Right, Block.Bottom};
  ADY = DY;
  return true;
}

void TgwvgCustomViewInfo::CalcMetrics() {
  TgwCustomVerticalGrid* G = Grid();
  TgwvgOptionsView* View = G->OptionsView();
  G->InnerClientBounds(FClipRect);
  FClipRect = gwGrowRectSides(FClipRect, -FVertLineWidth, -FHorzLineWidth, -FVertLineWidth,
                              -FHorzLineWidth);
  FBandsInterval = View->BandsInterval();
  FRowHeaderMinWidth = View->RowHeaderMinWidth();
  FShowHeaders = View->ShowHeaders();
  FExpandButtonSize = G->CurrentPainter()->ExpandToggleSize();
  const TgwvgGridLines Lines = View->GridLines();
  FHorzLineWidth = Lines == vglHorizontal || Lines == vglBoth ? 1 : 0;
  FVertLineWidth = Lines == vglVertical || Lines == vglBoth ? 1 : 0;
  FImageSize = G->Images() ? TSize{G->Images()->Width(), G->Images()->Height()} : TSize{0, 0};
  FDividerWidth = FVertLineWidth > 0 && FShowHeaders ? FCalcHelper->GetDividerWidth() : 0;
  FBandBorderColor = FCalcHelper->GetBandBorderColor();
  FRowIndentWidth = FCalcHelper->GetRowIndentWidth();
  FBandMinWidth = View->ValueMinWidth() + FRowHeaderMinWidth + FDividerWidth;
  TgwCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(G->Font());
  Integer TextHeight = Canvas->MeasureTextHeight("Qq") + 2;
  if (View->RowHeight() >= 0) TextHeight = std::max(TextHeight, View->RowHeight());
  FRowMinHeight = std::max(TextHeight, Integer(FImageSize.cy) + 2);
  FFullHeaderWidth = FShowHeaders ? View->RowHeaderWidth() + FDividerWidth : 0;
  CreateLineBrushes();
  CalcExplorerStyle();
}

void TgwvgCustomViewInfo::CalcExplorerStyle() {
  FCategoryExplorerStyle = false;
  FExplorerButtonSize = {0, 0};
  if (!Grid()->OptionsView()->CategoryExplorerStyle() || Grid()->LookAndFeel()->SkinPainter() ||
      !zbThemesUsable())
    return;
  HTHEME Theme = zbOpenThemeHandle(totExplorerBar);
  SIZE Size{};
  if (!Theme ||
      FAILED(zbGetThemePartSizeNoRect(Theme, nullptr, ExplorerGroupExpandPart, 1, TS_TRUE, &Size)))
    return;
  FCategoryExplorerStyle = true;
  FExplorerButtonSize = {Size.cx, Size.cy};
}

// The brushes are made again only when what they are made from changed:
// freeing an object costs a walk over every weak link, and a grid of many
// rows holds many.
void TgwvgCustomViewInfo::CreateLineBrushes() {
  const TLineBrushSource Source{Grid()->OptionsView()->GridLineColor(), Grid()->CurrentPainter()};
  if (FHorzLineBrush && Source == FLineBrushSource) return;
  FLineBrushSource = Source;
  FHorzLineBrush = FCalcHelper->CreateHorzLineBrush();
  FVertLineBrush = FCalcHelper->CreateVertLineBrush();
}

// Walks the flat list once (asking each row's ancestors), so that a layout
// of many rows stays linear.
void TgwvgCustomViewInfo::RebuildVisibleRows() {
  FVisibleRows.clear();
  FMaxVisibleLevel = 0;
  TgwCustomVerticalGrid* G = Grid();
  TgwVerticalGridRows* Rows = G->Rows();
  const Integer Count = Rows ? Rows->Count() : 0;
  for (Integer I = 0; I < Count; ++I) {
    TgwCustomRow* Row = Rows->Items(I);
    if (!G->IsRowVisible(Row)) {
      Row->SetVisibleIndex(-1);
      continue;
    }
    Row->SetVisibleIndex(Integer(FVisibleRows.size()));
    FVisibleRows.push_back(Row);
    FMaxVisibleLevel = std::max(FMaxVisibleLevel, Row->Level());
  }
}

Integer TgwvgCustomViewInfo::GetIndentRoom() const {
  return (FRowIndentWidth + FVertLineWidth) * (FMaxVisibleLevel + 1) + 1;
}

Integer TgwvgCustomViewInfo::GetHeaderWidth() const {
  if (!FShowHeaders) return 0;
  return std::max(Grid()->OptionsView()->RowHeaderWidth(), GetIndentRoom());
}

Integer TgwvgCustomViewInfo::GetValueWidth() const {
  return Grid()->OptionsView()->ValueWidth();
}

void TgwvgCustomViewInfo::CalcWidths() {
  FViewBandWidth = ClientRect().Width();
  FViewHeaderWidth = GetHeaderWidth();
  FViewValueWidth = GetValueWidth();
}

void TgwvgCustomViewInfo::ClearLayout() {
  FLinesInfo.Clear();
  FFocusLinesInfo.Clear();
  FViewRects.Clear();
  FRowViewInfos.clear();
}

void TgwvgCustomViewInfo::CalcBandRects() {
  const TRect& Client = ClientRect();
  if (FVisibleRows.empty()) {
    FViewRects.BandRects().Add({Client.Left, Client.Top, Client.Right, Client.Top});
    FViewRects.BlankRects().Add(Client);
    return;
  }
  // Each shown row's height is measured once (an editor row measures its
  // editor) and kept for placing the rows.
  FShownRowHeights.clear();
  const Integer TopIndex = TopVisibleRowIndex();
  Integer Height = FHorzLineWidth;
  for (Integer I = TopIndex; I < VisibleRowCount() && Height < Client.Height(); ++I) {
    FShownRowHeights.push_back(MeasuredRowHeight(FVisibleRows[std::size_t(I)]));
    Height += FShownRowHeights.back() + FHorzLineWidth;
  }
  const TRect Band{Client.Left, Client.Top, Client.Left + FViewBandWidth,
                   Client.Top + std::min(Height, Client.Height())};
  FViewRects.BandRects().Add(Band);
  Integer RowIndex = TopIndex;
  CalcBandRows(RowIndex, Band, 0);
  if (Band.Bottom < Client.Bottom)
    FViewRects.BlankRects().Add({Client.Left, Band.Bottom, Client.Right, Client.Bottom});
}

Integer TgwvgCustomViewInfo::CalcRowHeight(TgwCustomRow* ARow) {
  const Integer Height = std::max(ARow->EffectiveHeight(), FRowMinHeight);
  if (!IsRowAutoHeight(ARow)) return Height;
  return std::max(Height, RowViewInfoFor(ARow)->MeasureValuesHeight(MeasuredValueWidth()));
}

bool TgwvgCustomViewInfo::IsRowAutoHeight(const TgwCustomRow* ARow) const {
  return Grid()->IsCellAutoHeight() && ARow->Options()->CanAutoHeight() &&
         ARow->GetEditContainerCount() > 0;
}

TgwCustomRow* TgwvgCustomViewInfo::NextVisibleRowOf(const TgwCustomRow* ARow) const {
  const Integer Next = ARow->VisibleIndex() + 1;
  return Next > 0 && Next < VisibleRowCount() ? FVisibleRows[std::size_t(Next)] : nullptr;
}

bool TgwvgCustomViewInfo::RefreshFocusedRows(TgwCustomRow* ARow, TgwCustomRow* APrevious) {
  if (NeedsCalculation() || Control()->IsLocked()) return false;
  for (TgwCustomRow* Row : {ARow, APrevious})
    if (Row && Row->HasChildren()) return false;
  // The rows' own lines are in the lists already; the focus lines of every
  // row follow afterwards (the classic style marks the row above too).
  std::vector<TRect> Dirty;
  FLinesInfo.SetLocked(true);
  FFocusLinesInfo.SetLocked(true);
  for (TgwCustomRow* Row : {APrevious, ARow}) {
    TgwCustomRowViewInfo* Info = Row ? FindRowViewInfo(Row) : nullptr;
    if (!Info) continue;
    Info->Calculate(Info->RowRect(), NextVisibleRowOf(Row));
    Dirty.push_back(gwGrowRectSides(Info->RowRect(), 0, 3, 0, FHorzLineWidth + 1));
  }
  FLinesInfo.SetLocked(false);
  FFocusLinesInfo.SetLocked(false);
  FFocusLinesInfo.Clear();
  for (TgwCustomRowViewInfo* Info : FRowViewInfos)
    Info->RecalculateFocusLines(NextVisibleRowOf(Info->Row()));
  for (const TRect& R : Dirty)
    Control()->RepaintRect(R, false);
  return true;
}

Integer TgwvgCustomViewInfo::MeasuredValueWidth() const {
  return ClientRect().Width() - GetHeaderWidth() - FDividerWidth - 2 * FVertLineWidth;
}

void TgwvgCustomViewInfo::RecordChanged(Integer ARecordIndex) {
  if (ARecordIndex < 0) return;
  bool HeightChanged = false;
  for (std::size_t I = 0; I < FRowViewInfos.size() && !HeightChanged; ++I)
    HeightChanged = FRowViewInfos[I]->RefreshRecord(ARecordIndex);
  if (HeightChanged) Control()->LayoutChanged();
}

void TgwvgCustomViewInfo::CalcBandRows(Integer& ARowIndex, const TRect& ABandRect,
                                       Integer ABandIndex, Integer ARowLimit) {
  Integer Top = ABandRect.Top + FHorzLineWidth;
  Integer RowID = 0;
  const Integer TopIndex = TopVisibleRowIndex();
  while (ABandRect.Width() > 0 && ARowIndex < VisibleRowCount() &&
         (ARowLimit < 0 ? Top < ABandRect.Bottom : RowID < ARowLimit)) {
    TgwCustomRow* Row = FVisibleRows[std::size_t(ARowIndex)];
    const std::size_t Shown = std::size_t(ARowIndex - TopIndex);
    const Integer Height =
        Shown < FShownRowHeights.size() ? FShownRowHeights[Shown] : MeasuredRowHeight(Row);
    const TRect RowRect{ABandRect.Left + FVertLineWidth, Top, ABandRect.Right - FVertLineWidth,
                        Top + Height};
    TgwCustomRowViewInfo* Info = RowViewInfoFor(Row);
    Info->SetPlace(ABandIndex, RowID++, Height);
    TgwCustomRow* Next =
        ARowIndex + 1 < VisibleRowCount() ? FVisibleRows[std::size_t(ARowIndex + 1)] : nullptr;
    Info->Calculate(RowRect, Next);
    FRowViewInfos.push_back(Info);
    Top += Height + FHorzLineWidth;
    ++ARowIndex;
  }
  AddBandLines(ABandRect);
}

void TgwvgCustomViewInfo::AddBandLines(const TRect& ABandRect) {
  FLinesInfo.Add(ABandRect.Left, ABandRect.Top, ABandRect.Width(), FHorzLineWidth,
                 FBandBorderColor);
  FLinesInfo.Add(ABandRect.Left + FVertLineWidth, ABandRect.Bottom - FHorzLineWidth,
                 ABandRect.Width() - 2 * FVertLineWidth, FHorzLineWidth, FBandBorderColor);
  FLinesInfo.Add(ABandRect.Left, ABandRect.Top, FVertLineWidth, ABandRect.Height(),
                 FBandBorderColor);
}

void TgwvgCustomViewInfo::SetHeaderWidth(Integer AWidth) {
  TgwvgOptionsView* View = Grid()->OptionsView();
  if (AWidth == View->RowHeaderWidth()) return;
  if (FViewBandWidth - AWidth - FDividerWidth < View->ValueMinWidth())
    View->SetRowHeaderWidth(FViewBandWidth - View->ValueMinWidth());
  else
    View->SetRowHeaderWidth(AWidth);
}

void TgwvgCustomViewInfo::CheckHeaderWidth(Integer&, Integer) {}

void TgwvgCustomViewInfo::GetBandSizingZone(const TRect& ABandRect, TRect& AZone) const {
  AZone = {ABandRect.Right - 1, ABandRect.Top, ABandRect.Right + 2, ClientRect().Bottom};
}

std::unique_ptr<TRectScaler> TgwvgCustomViewInfo::CreateHeaderScaler(const TRect& ABandRect) const {
  auto Scaler = std::make_unique<TRectScaler>();
  const Integer Header = Grid()->OptionsView()->RowHeaderWidth();
  Scaler->Add(Header, FRowHeaderMinWidth, FDividerWidth);
  Scaler->Add(ABandRect.Width() - Header, FBandMinWidth, 0);
  Scaler->CalcProportional(ABandRect);
  return Scaler;
}

void TgwvgCustomViewInfo::HeaderParamsOf(TgwCustomRow* ARow, TgwViewParams& AParams) {
  TgwCustomRowViewInfo* Info = FindRowViewInfo(ARow);
  if (!Info) {
    // Above the top row: nothing calculated it in this pass.
    Info = RowViewInfoFor(ARow);
    Info->PreparedHeaderInfo()->CalcViewParams(false);
  }
  AParams = Info->HeaderInfo()->ViewParams();
}

// --- Single record -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwInspectorViewInfo) {}

Integer TgwInspectorViewInfo::GetValueWidth() const {
  return ViewBandWidth() - ViewHeaderWidth() - DividerWidth() - 2 * VertLineWidth();
}

void TgwInspectorViewInfo::CheckHeaderWidth(Integer& AWidth, Integer AReserve) {
  if (ViewBandWidth() > 0) AWidth = std::min(AWidth, ViewBandWidth() - std::max(4, AReserve));
}

// --- Bands ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwBandsViewInfo) {}

Integer TgwBandsViewInfo::GetValueWidth() const {
  if (!Grid()->OptionsView()->AutoScaleBands()) return Grid()->OptionsView()->ValueWidth();
  return ViewBandWidth() - ViewHeaderWidth() - DividerWidth() - 2 * VertLineWidth();
}

// Scaled bands share the client width; the header keeps its share of a
// band when the band width changes.
void TgwBandsViewInfo::CalcWidths() {
  TgwvgOptionsView* View = Grid()->OptionsView();
  Integer Header = GetHeaderWidth();
  Integer Band = 0;
  if (!View->AutoScaleBands())
    Band = Header + DividerWidth() + View->ValueWidth() + 2;
  else {
    const Integer Count = std::max(1, ScrollStrategy()->BandsInfo().Count());
    Band = (ClientRect().Width() - (Count - 1) * BandsInterval()) / Count;
    Band = std::max({Band, GetIndentRoom() + View->ValueMinWidth(), BandMinWidth()});
    const Integer Old = std::max(FLastBandWidth, GetIndentRoom() + View->ValueMinWidth());
    if (ShowHeaders() && !IsDividerPosLocked() && FLastBandWidth > 0 && Header < Old &&
        Band != FLastBandWidth) {
      const double Ratio = double(std::max(Old, View->ValueMinWidth())) / std::max(Header, 1);
      SetViewWidths(Band, Header, 0);
      SetHeaderWidth(Integer(Round(Band / Ratio)));
      Header = GetHeaderWidth();
    }
  }
  FLastBandWidth = Band;
  SetViewWidths(Band, Header, 0);
  SetViewWidths(Band, Header, GetValueWidth());
}

void TgwBandsViewInfo::CalcBandRects() {
  const TRect& Client = ClientRect();
  TgwvgCustomScrollStrategy* Strategy = ScrollStrategy();
  const TBandInfoList& Bands = Strategy->BandsInfo();
  if (Bands.Count() == 0) {
    ViewRects().BandRects().Add({Client.Left, Client.Top, Client.Right, Client.Top});
    ViewRects().BlankRects().Add(Client);
    return;
  }
  const bool AutoScale = Grid()->OptionsView()->AutoScaleBands();
  const Integer First = Strategy->GetLeftVisibleBand();
  const Integer Last = AutoScale ? First + Strategy->GetVisibleBandCount() - 1 : Bands.Count() - 1;
  Integer Left = Client.Left;
  for (Integer B = First; B <= Last && B < Bands.Count() && Left < Client.Right; ++B) {
    const TgwvgBandInfo& Info = Bands.Items(B);
    const bool LastShown = B == Last || B == Bands.Count() - 1;
    const Integer Right = AutoScale && LastShown ? Client.Right : Left + ViewBandWidth();
    const TRect Band{Left, Client.Top, Right,
                     Client.Top + std::min(Info.BandHeight, Client.Height())};
    ViewRects().BandRects().Add(Band);
    Integer RowIndex = Info.FirstRow->VisibleIndex();
    CalcBandRows(RowIndex, Band, B, Info.RowsCount);
    if (Band.Bottom < Client.Bottom)
      ViewRects().BlankRects().Add({Left, Band.Bottom, Right, Client.Bottom});
    if (BandsInterval() > 0 && !LastShown)
      ViewRects().BlankRects().Add({Right, Client.Top, Right + BandsInterval(), Client.Bottom});
    Left = Right + BandsInterval();
    if (LastShown && Right < Client.Right)
      ViewRects().BlankRects().Add({Right, Client.Top, Client.Right, Client.Bottom});
  }
}

bool TgwBandsViewInfo::IsRowAutoHeight(const TgwCustomRow* ARow) const {
  return !Grid()->OptionsView()->AutoScaleBands() && TgwvgCustomViewInfo::IsRowAutoHeight(ARow);
}

void TgwBandsViewInfo::SetHeaderWidth(Integer AWidth) {
  if (Grid()->OptionsView()->AutoScaleBands())
    TgwvgCustomViewInfo::SetHeaderWidth(AWidth);
  else
    Grid()->OptionsView()->SetRowHeaderWidth(AWidth);
}

Integer TgwBandsViewInfo::MeasuredValueWidth() const {
  return Grid()->OptionsView()->ValueWidth();
}

void TgwBandsViewInfo::CheckHeaderWidth(Integer& AWidth, Integer AReserve) {
  if (Grid()->OptionsView()->AutoScaleBands()) {
    if (ViewBandWidth() > 0) AWidth = std::min(AWidth, ViewBandWidth() - std::max(4, AReserve));
  } else
    AWidth = std::min(AWidth, ClipRect().Right - 4);
}

// --- Several records -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwMultiRecordViewInfo) {}

Integer TgwMultiRecordViewInfo::RecordsInterval() const {
  auto* View = dynamic_cast<TgwvgMultiRecordsOptionsView*>(Grid()->OptionsView());
  return View ? View->RecordsInterval() : 0;
}

Integer TgwMultiRecordViewInfo::RecordStep() const {
  const Integer Interval = RecordsInterval();
  return Interval == 0 ? VertLineWidth() : Interval + 2 * VertLineWidth();
}

bool TgwMultiRecordViewInfo::ValueEndsInBorder(bool AIsLast) const {
  return AIsLast || RecordsInterval() > 0;
}

void TgwMultiRecordViewInfo::CalcWidths() {
  const Integer Header = GetHeaderWidth();
  const Integer Value = Grid()->OptionsView()->ValueWidth();
  const Integer Divider = Header > 0 ? DividerWidth() : 0;
  const Integer Records = Control()->DataController()->VisibleRowTotal();
  const Integer Left = FirstShownRecord();
  Integer Band = Value + 2 * VertLineWidth() + Header + Divider;
  if (Records > 1) Band += (RecordStep() + Value) * (Records - Left - 1);
  const Integer Client = ClientRect().Width();
  SetViewWidths(std::min(Client, Band), Header, Value);
  const Integer Room = Client - Header - Divider - VertLineWidth();
  const Integer Column = std::max(1, Value + RecordsInterval());
  FRecordsByWidth = Room > 0 ? (Room + Column - 1) / Column : 1;
  FShownRecordCount =
      gwRectHasNoArea(ClientRect()) ? 0 : std::max(1, std::min(FRecordsByWidth, Records - Left));
}

TRect TgwMultiRecordViewInfo::ShownValueRect(const TgwCustomRowViewInfo* ARow,
                                             Integer AShown) const {
  const Integer Left = ARow->ValuesAreaRect().Left + AShown * (RecordStep() + ViewValueWidth());
  return {Left, ARow->RowRect().Top, Left + ViewValueWidth(), ARow->RowRect().Bottom};
}

// With an interval each record column stands framed, the gaps between
// them empty.
void TgwMultiRecordViewInfo::FinishLayout() {
  const Integer Interval = RecordsInterval();
  if (Interval <= 0 || ViewRects().BandRects().Count() == 0) return;
  const TRect Band = ViewRects().BandRects().Items(0);
  const Integer First = Band.Left + VertLineWidth() + ViewHeaderWidth() +
                        (ViewHeaderWidth() > 0 ? DividerWidth() : 0);
  for (Integer I = 0; I < FShownRecordCount; ++I) {
    const Integer Left = First + I * (RecordStep() + ViewValueWidth());
    if (I > 0) {
      LinesInfo().Add(Left - VertLineWidth(), Band.Top, VertLineWidth(), Band.Height(),
                      BandBorderColor());
      ViewRects().BlankRects().Add({Left - VertLineWidth() - Interval, Band.Top,
                                    Left - VertLineWidth(), ClientRect().Bottom});
    }
  }
}

TRect TgwMultiRecordViewInfo::RecordSizingZone() const {
  const Integer X = ClientRect().Left + VertLineWidth() + ViewHeaderWidth() +
                    (ViewHeaderWidth() > 0 ? DividerWidth() : 0) + ViewValueWidth() +
                    VertLineWidth();
  return {X - 1, ClientRect().Top, X + 2, ClientRect().Bottom};
}

bool TgwMultiRecordViewInfo::IsRowAutoHeight(const TgwCustomRow* ARow) const {
  return ARow->Height() < 0 && TgwvgCustomViewInfo::IsRowAutoHeight(ARow);
}

void TgwMultiRecordViewInfo::SetHeaderWidth(Integer AWidth) {
  Grid()->OptionsView()->SetRowHeaderWidth(AWidth);
}

Integer TgwMultiRecordViewInfo::MeasuredValueWidth() const {
  return Grid()->OptionsView()->ValueWidth();
}

void TgwMultiRecordViewInfo::CheckHeaderWidth(Integer& AWidth, Integer) {
  AWidth = std::min(AWidth, ClipRect().Right - 4);
}

// --- Row view infos --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRowViewInfo) {}

TgwCustomRowViewInfo::TgwCustomRowViewInfo(TgwvgCustomViewInfo* AViewInfo, TgwCustomRow* ARow)
    : FViewInfo(AViewInfo), FRow(ARow) {
  FValueInfos.reserve(64);
}

TgwCustomRowViewInfo::~TgwCustomRowViewInfo() {
  TrimValues(0);
  FRow->ForgetRowViewInfo();
  FViewInfo->RowViewInfoDestroyed(this);
}

void TgwCustomRowViewInfo::SetPlace(Integer ABandIndex, Integer ARowID, Integer AHeight) {
  FBandIndex = ABandIndex;
  FRowID = ARowID;
  FRowHeight = AHeight;
}

std::unique_ptr<TgwCustomRowHeaderInfo> TgwCustomRowViewInfo::CreateHeaderInfo() {
  return std::make_unique<TgwCustomRowHeaderInfo>(this);
}

void TgwCustomRowViewInfo::Calculate(const TRect& ARowRect, TgwCustomRow* ANextRow) {
  if (!FHeaderInfo) FHeaderInfo = CreateHeaderInfo();
  FRowRect = ARowRect;
  const Integer Header = FViewInfo->ShowHeaders() ? FViewInfo->ViewHeaderWidth() : 0;
  if (HasValues())
    FValuesAreaRect = {ARowRect.Left + Header + (Header > 0 ? FViewInfo->DividerWidth() : 0),
                       ARowRect.Top, ARowRect.Right, ARowRect.Bottom};
  else
    FValuesAreaRect = {ARowRect.Right, ARowRect.Top, ARowRect.Right, ARowRect.Bottom};
  CalculateHeaderInfo(ANextRow);
  CalculateValuesInfo(ANextRow);
  AddFocusLines(ANextRow);
}

TgwCustomRowHeaderInfo* TgwCustomRowViewInfo::PreparedHeaderInfo() {
  if (!FHeaderInfo) FHeaderInfo = CreateHeaderInfo();
  return FHeaderInfo.get();
}

void TgwCustomRowViewInfo::CalculateHeaderInfo(TgwCustomRow* ANextRow) {
  const Integer Header = FViewInfo->ShowHeaders() ? FViewInfo->ViewHeaderWidth() : 0;
  const Integer Right = HasValues() ? FRowRect.Left + Header : FRowRect.Right;
  FHeaderInfo->Calculate({FRowRect.Left, FRowRect.Top, Right, FRowRect.Bottom}, ANextRow, true);
}

void TgwCustomRowViewInfo::CalculateValuesInfo(TgwCustomRow* ANextRow) {
  FValueSeparatorRects.Clear();
  Integer Used = 0;
  TgwCellEdit* Container = FRow->GetEditContainer(0);
  const Integer Shown = FViewInfo->GetShownRecordCount();
  for (Integer I = 0; Container && I < Shown; ++I)
    CalculateValue(FViewInfo->FirstShownRecord() + I, 0, Container,
                   FViewInfo->ShownValueRect(this, I), I == Shown - 1, ANextRow, Used);
  TrimValues(Used);
}

void TgwCustomRowViewInfo::CalculateValue(Integer ARecord, Integer ACell, TgwCellEdit* AContainer,
                                          const TRect& ARect, bool AIsLast, TgwCustomRow* ANextRow,
                                          Integer& AUsed) {
  TgwRowValueInfo* Value = nullptr;
  const auto Found =
      std::find_if(FValueInfos.begin() + AUsed, FValueInfos.end(), [&](TgwRowValueInfo* V) {
        return V->RecordIndex() == ARecord && V->RowCellIndex() == ACell &&
               V->EditContainer() == AContainer;
      });
  if (Found != FValueInfos.end()) {
    Value = *Found;
    FValueInfos.erase(Found);
  } else
    Value = FViewInfo->NewValueInfo(AContainer);
  FValueInfos.insert(FValueInfos.begin() + AUsed++, Value);
  Value->SetPlace(ARecord, ACell);
  Value->SetBounds(ARect, FViewInfo->ClipRect());
  Value->DoCalculate();
  AddValueLines(ARect, AIsLast, ANextRow);
}

void TgwCustomRowViewInfo::AddValueLines(const TRect& AValueRect, bool AIsLast,
                                         TgwCustomRow* ANextRow) {
  TgwvgCustomViewInfo* VI = FViewInfo;
  TRect R = AValueRect;
  if (AIsLast) {
    if (VI->ClipRect().Right < R.Left) return;
    R.Right = std::min(R.Right, VI->ClipRect().Right);
  }
  const bool Skin = VI->Grid()->LookAndFeel()->SkinPainter() != nullptr;
  if (!(ANextRow && IsCategoryRow(ANextRow) && Skin))
    VI->LinesInfo().Add(R.Left, R.Bottom, R.Width(), VI->HorzLineWidth(), VI->HorzLineBrush());
  if (VI->ValueEndsInBorder(AIsLast))
    VI->LinesInfo().Add(R.Right, R.Top, VI->VertLineWidth(), R.Height() + VI->HorzLineWidth(),
                        VI->BandBorderColor());
  else
    VI->LinesInfo().Add(R.Right, R.Top, VI->VertLineWidth(), R.Height() + VI->HorzLineWidth(),
                        VI->VertLineBrush());
}

void TgwCustomRowViewInfo::AddFocusLines(TgwCustomRow* ANextRow) {
  FViewInfo->CalcHelper()->AddFocusLines(this, ANextRow);
}

Integer TgwCustomRowViewInfo::MeasureValuesHeight(Integer AWidth) {
  TgwCellEdit* Container = FRow->GetEditContainer(0);
  Integer Height = 0;
  for (Integer I = 0; Container && I < FViewInfo->GetShownRecordCount(); ++I)
    Height =
        std::max(Height, MeasureValue(FViewInfo->FirstShownRecord() + I, 0, Container, AWidth));
  return Height;
}

// Measured values stay in the list: the layout finds them prepared. Rows
// measured outside a layout do not make the view info stale.
Integer TgwCustomRowViewInfo::MeasureValue(Integer ARecord, Integer ACell, TgwCellEdit* AContainer,
                                           Integer AWidth) {
  const auto Found = std::find_if(FValueInfos.begin(), FValueInfos.end(), [&](TgwRowValueInfo* V) {
    return V->RecordIndex() == ARecord && V->RowCellIndex() == ACell &&
           V->EditContainer() == AContainer;
  });
  const bool Stale = FViewInfo->NeedsCalculation();
  TgwRowValueInfo* Value = Found != FValueInfos.end()
                               ? *Found
                               : FValueInfos.emplace_back(FViewInfo->NewValueInfo(AContainer));
  FViewInfo->SetNeedsCalculation(Stale);
  Value->SetPlace(ARecord, ACell);
  const TRect R{0, 0, AWidth, FViewInfo->RowMinHeight()};
  Value->SetBounds(R, R);
  AContainer->InitEditViewInfo(Value);
  const Integer Height = AContainer->GetCellHeight(Value);
  Value->ChangeCellHeight(Value->CellHeight(), Height);
  return Height;
}

bool TgwCustomRowViewInfo::RefreshRecord(Integer ARecordIndex) {
  for (TgwRowValueInfo* Value : std::vector(FValueInfos))
    if (Value->RecordIndex() == ARecordIndex && Value->Refresh(true)) return true;
  return false;
}

void TgwCustomRowViewInfo::TrimValues(Integer ACount) {
  while (Integer(FValueInfos.size()) > ACount) {
    TgwRowValueInfo* Value = FValueInfos.back();
    FValueInfos.pop_back();
    FViewInfo->FreeValueInfo(Value);
  }
}

void TgwCustomRowViewInfo::ForgetContainer(TgwCustomInplaceEditContainer* AContainer) {
  std::erase_if(FValueInfos, [&](TgwRowValueInfo* V) { return V->EditContainer() == AContainer; });
}

GW_DEFINE_CLASS(TgwCategoryRowViewInfo) {}

std::unique_ptr<TgwCustomRowHeaderInfo> TgwCategoryRowViewInfo::CreateHeaderInfo() {
  return std::make_unique<TgwCategoryRowHeaderInfo>(this);
}

GW_DEFINE_CLASS(TgwEditorRowViewInfo) {}

GW_DEFINE_CLASS(TgwMultiEditorRowViewInfo) {}

std::unique_ptr<TgwCustomRowHeaderInfo> TgwMultiEditorRowViewInfo::CreateHeaderInfo() {
  return std::make_unique<TgwMultiEditorRowHeaderInfo>(this);
}

namespace {

// Splits ARect among the editors of a multi-editor row.
std::unique_ptr<TRectScaler> SplitAmongEditors(TgwCustomRow* ARow, TgwvgCustomViewInfo* AViewInfo,
                                               const TRect& ARect, Integer ASeparatorWidth) {
  auto* Properties = static_cast<TgwMultiEditorRowProperties*>(ARow->Properties());
  auto Scaler = std::make_unique<TRectScaler>();
  const Integer Count = Properties->Editors()->Count();
  for (Integer I = 0; I < Count; ++I)
    Scaler->Add(Properties->Editors()->Editor(I)->Width(), AViewInfo->RowHeaderMinWidth(),
                I + 1 < Count ? ASeparatorWidth : 0);
  if (Properties->Fixed())
    Scaler->CalcFixed(ARect);
  else
    Scaler->CalcProportional(ARect);
  return Scaler;
}

Integer MultiEditorSeparatorWidth(TgwCustomRow* ARow, TgwvgCustomViewInfo* AViewInfo,
                                  TFont* AFont) {
  auto* Properties = static_cast<TgwMultiEditorRowProperties*>(ARow->Properties());
  if (Properties->SeparatorKind() == skVertLine) return AViewInfo->DividerWidth();
  TgwCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(AFont);
  return Canvas->MeasureTextWidth(Properties->SeparatorString() + "0");
}

// The gaps between consecutive rectangles inside AArea: recorded as text
// separators, or drawn as divider lines in AColor.
void AddSeparators(TgwCustomRow* ARow, TgwvgCustomViewInfo* AViewInfo, const TRectScaler& AScaler,
                   const TRect& AArea, TgwRectList& ATextGaps, TLineInfoList& ALines,
                   TColor AColor) {
  auto* Properties = static_cast<TgwMultiEditorRowProperties*>(ARow->Properties());
  const TgwRectList& Rects = AScaler.ScaledRects();
  for (Integer I = 0; I + 1 < Rects.Count(); ++I) {
    const TRect Left = Rects.Items(I);
    if (Properties->SeparatorKind() == skString) {
      TRect Gap;
      if (gwIntersectRects(Gap, {Left.Right, AArea.Top, Rects.Items(I + 1).Left, AArea.Bottom},
                           AArea))
        ATextGaps.Add(Gap);
    } else if (AViewInfo->DividerWidth() > 0)
      ALines.Add(Left.Right, AArea.Top, AViewInfo->DividerWidth(), AArea.Height(), AColor);
  }
}

} // namespace

Integer TgwMultiEditorRowViewInfo::MeasureValuesHeight(Integer AWidth) {
  TgwCustomRow* R = Row();
  TgwvgCustomViewInfo* VI = ViewInfo();
  const Integer Count = R->GetEditContainerCount();
  if (Count == 0) return 0;
  const Integer Separator = MultiEditorSeparatorWidth(R, VI, VI->Grid()->Font());
  auto Scaler = SplitAmongEditors(R, VI, {0, 0, AWidth, VI->RowMinHeight()}, Separator);
  const TgwRectList& Rects = Scaler->ScaledRects();
  Integer Height = 0;
  for (Integer Shown = 0; Shown < VI->GetShownRecordCount(); ++Shown)
    for (Integer I = 0; I < Rects.Count() && I < Count; ++I)
      if (TgwCellEdit* Container = R->GetEditContainer(I); Container && Rects.Items(I).Width() > 0)
        Height = std::max(Height, MeasureValue(VI->FirstShownRecord() + Shown, I, Container,
                                               Rects.Items(I).Width()));
  return Height;
}

void TgwMultiEditorRowViewInfo::CalculateValuesInfo(TgwCustomRow* ANextRow) {
  ValueSeparatorRectsList().Clear();
  TgwCustomRow* R = Row();
  TgwvgCustomViewInfo* VI = ViewInfo();
  const Integer Count = R->GetEditContainerCount();
  if (Count == 0) {
    VI->LinesInfo().Add(RowRect(), VI->CalcHelper()->GetHeaderColor());
    AddValueLines(ValuesAreaRect(), true, ANextRow);
    TrimValues(0);
    return;
  }
  const Integer Separator = MultiEditorSeparatorWidth(
      R, VI,
      HeaderInfo()->ViewParams().Font ? HeaderInfo()->ViewParams().Font : VI->Grid()->Font());
  Integer Used = 0;
  for (Integer Shown = 0; Shown < VI->GetShownRecordCount(); ++Shown) {
    const TRect Area = VI->ShownValueRect(this, Shown);
    auto Scaler = SplitAmongEditors(R, VI, Area, Separator);
    const TgwRectList& Rects = Scaler->ScaledRects();
    for (Integer I = 0; I < Rects.Count() && I < Count; ++I) {
      const TRect Cell = Rects.Items(I);
      // An editor being deleted has no container any more.
      TgwCellEdit* Container = R->GetEditContainer(I);
      if (gwRectHasNoArea(Cell) || !Container) continue;
      CalculateValue(VI->FirstShownRecord() + Shown, I, Container, Cell,
                     I == Rects.Count() - 1 && Shown == VI->GetShownRecordCount() - 1, ANextRow,
                     Used);
    }
    AddSeparators(R, VI, *Scaler, Area, ValueSeparatorRectsList(), VI->LinesInfo(),
                  VI->CalcHelper()->GetHeaderColor());
  }
  TrimValues(Used);
}

// --- Row headers -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomRowHeaderInfo) {}

TgwCustomRowHeaderInfo::TgwCustomRowHeaderInfo(TgwCustomRowViewInfo* ARowViewInfo)
    : FRowViewInfo(ARowViewInfo) {}

TgwCustomRowHeaderInfo::~TgwCustomRowHeaderInfo() = default;

TgwCustomRow* TgwCustomRowHeaderInfo::Row() const {
  return FRowViewInfo->Row();
}

TgwvgCustomViewInfo* TgwCustomRowHeaderInfo::ViewInfo() const {
  return FRowViewInfo->ViewInfo();
}

void TgwCustomRowHeaderInfo::Clear() {
  FCaptionCount = 0;
  FLinesInfo.Clear();
  FRowIndents.Clear();
  FCategoryIndents.Clear();
  FButtonRect = EmptyRect;
  FFocusRect = EmptyRect;
  FIndentBounds = EmptyRect;
  FHeaderCellsRect = EmptyRect;
  FTransparent = false;
}

void TgwCustomRowHeaderInfo::CalcViewParams(bool AAllowFocused) {
  TgwVerticalGridStyles* Styles = ViewInfo()->GridStyles();
  Styles->GetHeaderParams(Row(), FIndentViewParams);
  FViewParams = FIndentViewParams;
  if (AAllowFocused && FFocused && ViewInfo()->Grid()->OptionsView()->PaintStyle() != psClassic)
    Styles->GetSelectedHeaderParams(Row(), FViewParams);
}

void TgwCategoryRowHeaderInfo::CalcViewParams(bool) {
  ViewInfo()->GridStyles()->GetCategoryParams(Row(), MutableViewParams());
  MutableIndentViewParams() = ViewParams();
}

void TgwCustomRowHeaderInfo::Calculate(const TRect& AHeaderRect, TgwCustomRow* ANextRow,
                                       bool AWithIndents) {
  Clear();
  FHeaderRect = AHeaderRect;
  FFocused = Row() == ViewInfo()->Grid()->FocusedRow();
  CalcViewParams(true);
  if (AWithIndents) CalcIndents(ANextRow);
  CalcExpandButtonRect();
  FHeaderCellsRect = {FIndentBounds.Right, FHeaderRect.Top, FHeaderRect.Right, FHeaderRect.Bottom};
  // An explorer-bar category's captions end at its group button.
  if (SeparatesOwnLevel() && ViewInfo()->CategoryExplorerStyle() && !gwRectHasNoArea(FButtonRect))
    FHeaderCellsRect.Right = std::max(FHeaderCellsRect.Left, FButtonRect.Left - 1);
  if (gwRectHasNoArea(FHeaderCellsRect)) {
    FHeaderCellsRect = EmptyRect;
    return;
  }
  AddHeaderLines(ANextRow);
  CalcCaptions();
  CalcFocusRect();
}

void TgwCustomRowHeaderInfo::CalcIndents(TgwCustomRow* ANextRow) {
  TgwvgCustomViewInfo* VI = ViewInfo();
  FIndentBounds = {FHeaderRect.Left, FHeaderRect.Top, FHeaderRect.Left, FHeaderRect.Bottom};
  if (!VI->ShowHeaders()) return;
  TgwCustomRow* R = Row();
  const Integer Level = R->Level();
  // Entries from the top level down to the row itself.
  std::vector<TgwCustomRow*> Entries(std::size_t(Level + 1));
  TgwCustomRow* Walk = R;
  for (Integer L = Level; L >= 0; --L, Walk = Walk->Parent())
    Entries[std::size_t(L)] = Walk;
  const Integer NextLevel = ANextRow ? ANextRow->Level() : -1;
  const Integer IndentWidth = VI->RowIndentWidth();
  const Integer VLine = VI->VertLineWidth();
  Integer Running = FHeaderRect.Left;
  Integer BlockLeft = Running;
  bool BlockPending = false;
  TgwViewParams BlockParams = FIndentViewParams;
  auto FlushBlock = [&](bool AWiden) {
    if (!BlockPending) return;
    if (AWiden) Running += VLine;
    // A block a category closes holds only ancestors: no line under it.
    AddIndent({BlockLeft, FHeaderRect.Top, Running, FHeaderRect.Bottom}, false, !AWiden, AWiden,
              BlockParams);
    BlockPending = false;
  };
  for (Integer L = 0; L <= Level; ++L) {
    TgwCustomRow* Entry = Entries[std::size_t(L)];
    const bool IsCategory = IsCategoryRow(Entry);
    TgwViewParams Params;
    VI->CalcHelper()->GetIndentViewParams(this, Entry, Params);
    if (IsCategory) {
      FlushBlock(true);
      const bool Underline = !(ANextRow && NextLevel > L);
      FAddingOwnIndent = L == Level;
      AddIndent({Running, FHeaderRect.Top, Running + IndentWidth + VLine, FHeaderRect.Bottom}, true,
                Underline, true, Params);
      FAddingOwnIndent = false;
      Running += IndentWidth;
      if (L != Level || SeparatesOwnLevel()) Running += VLine;
    } else {
      if (!BlockPending) {
        BlockLeft = Running;
        BlockParams = Params;
        BlockPending = true;
      }
      Running += IndentWidth;
    }
  }
  FlushBlock(false);
  FIndentBounds.Right = std::min(Running, FHeaderRect.Right);
}

void TgwCustomRowHeaderInfo::AddIndent(const TRect& ARect, bool AIsCategory, bool AUnderline,
                                       bool ARightLine, const TgwViewParams& AParams) {
  TRect Clipped;
  if (!gwIntersectRects(Clipped, ARect, FHeaderRect)) return;
  (AIsCategory ? FCategoryIndents : FRowIndents).Add(Clipped, AParams);
  ViewInfo()->CalcHelper()->AddIndentLines(this, Clipped, ARightLine, AUnderline, AIsCategory,
                                           AParams);
}

void TgwCustomRowHeaderInfo::CalcExpandButtonRect() {
  TgwvgCustomViewInfo* VI = ViewInfo();
  TgwCustomRow* R = Row();
  TgwvgOptionsView* View = VI->Grid()->OptionsView();
  FButtonColor = clWindow;
  if (!View->ShowButtons() || !VI->ShowHeaders() || !R->Options()->ShowExpandButton() ||
      !R->HasChildren())
    return;
  if (SeparatesOwnLevel() && VI->CategoryExplorerStyle()) {
    // The group button stands in a strip at the header's right end.
    const TSize Button = VI->ExplorerButtonSize();
    const TRect Strip{FHeaderRect.Right - Button.cx - 2, FHeaderRect.Top, FHeaderRect.Right,
                      FHeaderRect.Bottom};
    FButtonRect = gwCenterBoxInRect(Strip, Button.cx, Button.cy);
    return;
  }
  const Integer Right = FIndentBounds.Right;
  const TRect Column{Right - VI->RowIndentWidth(), FHeaderRect.Top, Right, FHeaderRect.Bottom};
  FButtonRect = gwCenterBoxInRect(Column, VI->ExpandButtonSize(), VI->ExpandButtonSize());
  if (SeparatesOwnLevel() && View->PaintStyle() == psdotNet)
    FButtonColor = VI->CalcHelper()->GetHeaderColor();
}

void TgwCustomRowHeaderInfo::AddHeaderLines(TgwCustomRow*) {
  if (!ViewInfo()->ShowHeaders()) return;
  ViewInfo()->CalcHelper()->AddHeaderLines(this);
}

void TgwCustomRowHeaderInfo::AddBottomLine(const TRect& ARect) {
  TgwvgCustomViewInfo* VI = ViewInfo();
  TRect R = ARect;
  if (SeparatesOwnLevel()) R = gwGrowRectSides(R, VI->VertLineWidth(), 0, VI->VertLineWidth(), 0);
  FLinesInfo.Add(R.Left, R.Bottom, R.Width(), VI->HorzLineWidth(), VI->HorzLineBrush());
}

void TgwCustomRowHeaderInfo::CalcCaptions() {
  AddCaption(static_cast<TgwCaptionRowProperties*>(Row()->Properties()), FHeaderCellsRect, 0);
}

void TgwCustomRowHeaderInfo::AddCaption(TgwCaptionRowProperties* AProperties, const TRect& ARect,
                                        Integer ACellIndex) {
  if (FCaptionCount == Integer(FCaptions.size()))
    FCaptions.push_back(std::make_unique<TgwRowCaptionInfo>(this));
  FCaptions[std::size_t(FCaptionCount++)]->Calculate(AProperties, ARect, ACellIndex);
}

GW_DEFINE_CLASS(TgwCategoryRowHeaderInfo) {}

void TgwCategoryRowHeaderInfo::AddHeaderLines(TgwCustomRow*) {
  TgwvgCustomViewInfo* VI = ViewInfo();
  if (VI->VertLineWidth() == 0) return;
  const TgwCustomRowViewInfo* RowInfo = VI->FindRowViewInfo(Row());
  const TRect RowRect = RowInfo ? RowInfo->RowRect() : HeaderRect();
  LinesInfo().Add(RowRect.Right, RowRect.Top, VI->VertLineWidth(),
                  RowRect.Height() + VI->HorzLineWidth(), VI->BandBorderColor());
  VI->CalcHelper()->AddHeaderLines(this);
}

void TgwCategoryRowHeaderInfo::CalcFocusRect() {
  TRect R;
  ViewInfo()->CalcHelper()->GetCategoryFocusRect(this, R);
  SetFocusRect(R);
}

GW_DEFINE_CLASS(TgwMultiEditorRowHeaderInfo) {}

void TgwMultiEditorRowHeaderInfo::CalcCaptions() {
  FSeparatorRects.Clear();
  TgwCustomRow* R = Row();
  TgwvgCustomViewInfo* VI = ViewInfo();
  auto* Properties = static_cast<TgwMultiEditorRowProperties*>(R->Properties());
  FSeparatorCaption = Properties->SeparatorString();
  TFont* Font = ViewParams().Font ? ViewParams().Font : VI->Grid()->Font();
  auto Scaler = SplitAmongEditors(R, VI, HeaderCellsRect(), MultiEditorSeparatorWidth(R, VI, Font));
  const TgwRectList& Rects = Scaler->ScaledRects();
  for (Integer I = 0; I < Rects.Count() && I < Properties->Editors()->Count(); ++I)
    if (Rects.Items(I).Left < HeaderCellsRect().Right)
      AddCaption(Properties->Editors()->Editor(I), Rects.Items(I), I);
  AddSeparators(R, VI, *Scaler, HeaderCellsRect(), FSeparatorRects, LinesInfo(),
                VI->CalcHelper()->GetHeaderColor());
}

// --- Captions ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwRowCaptionInfo) {}

TgwRowCaptionInfo::TgwRowCaptionInfo(TgwCustomRowHeaderInfo* AHeader) : FHeader(AHeader) {}

TgwCustomRow* TgwRowCaptionInfo::Row() const {
  return FHeader->Row();
}

void TgwRowCaptionInfo::Calculate(TgwCaptionRowProperties* AProperties, const TRect& ARect,
                                  Integer ACellIndex) {
  FRowCellIndex = ACellIndex;
  TgwvgCustomViewInfo* VI = FHeader->ViewInfo();
  TgwCustomVerticalGrid* G = VI->Grid();
  FCaptionRect = ARect;
  FImages = G->Images();
  Integer ImageWidth = 0;
  FImageIndex = -1;
  if (FImages) {
    const Integer Index = AProperties->ImageIndex();
    if (Index >= 0 && Index < FImages->Count()) {
      FImageIndex = Index;
      ImageWidth = FImages->Width();
    } else if (G->OptionsView()->ShowEmptyRowImage())
      ImageWidth = FImages->Width();
  }
  const Integer ImageHeight = FImages ? FImages->Height() : 0;
  FImageRect =
      Bounds(ARect.Left, ARect.Top + (ARect.Height() - ImageHeight) / 2, ImageWidth, ImageHeight);
  const Integer TextLeft = FImageRect.Right + 1;
  constexpr Integer Margin = 1 + 1;
  FCaptionTextRect = {TextLeft + Margin, ARect.Top + Margin,
                      TextLeft + std::max(0, ARect.Right - FImageRect.Right - 2) - Margin,
                      ARect.Bottom - Margin};
  FTextFlags = AProperties->HeaderTextFlags();
  if (G->OptionsView()->CellEndEllipsis()) FTextFlags |= tfEndEllipsis;
  FViewParams = FHeader->ViewParams();
  FCaption = AProperties->Caption();
  FHint = AProperties->Hint();
  FFocused = FHeader->Focused();
}

TPoint TgwRowCaptionInfo::GetHintPoint(const TPoint&) const {
  return FCaptionRect.TopLeft();
}

bool TgwRowCaptionInfo::GetHint(TgwCanvas* ACanvas, const TPoint&, bool& ABelowCursor, TRect& ARect,
                                String& AText) {
  ABelowCursor = false;
  ARect = FCaptionRect;
  if (!FHint.empty()) {
    AText = FHint;
    return true;
  }
  ACanvas->AssignFont(FViewParams.Font);
  const TSize Text = ACanvas->MeasureText(FCaption);
  TRect Shown;
  TRect Client;
  FHeader->ViewInfo()->Grid()->InnerClientBounds(Client);
  gwIntersectRects(Shown, FCaptionTextRect, FHeader->HeaderRect());
  gwIntersectRects(Shown, Shown, Client);
  AText = FCaption;
  return Shown.Width() < Text.cx - 1 || Shown.Height() < Text.cy - 1;
}

// --- Values ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwRowValueInfo) {}

TgwCustomRow* TgwRowValueInfo::Row() const {
  return static_cast<TgwCellEdit*>(EditContainer())->Row();
}

bool TgwRowValueInfo::CellAutoHeight() const {
  auto* ViewInfo = dynamic_cast<TgwvgCustomViewInfo*>(GetControl()->ViewInfo());
  return ViewInfo && ViewInfo->IsRowAutoHeight(Row());
}

bool TgwRowValueInfo::IsFocusedCell() const {
  return TgwEditCellViewInfo::IsFocusedCell() &&
         Row() == static_cast<TgwCustomVerticalGrid*>(GetControl())->FocusedRow();
}

TRect TgwRowValueInfo::FocusRect() const {
  return IsFocusedCell() ? DisplayRect() : EmptyRect;
}

void TgwRowValueInfo::GetViewParams(TgwViewParams& AParams) const {
  auto* Styles = dynamic_cast<TgwVerticalGridStyles*>(GetControl()->Styles());
  auto* Container = static_cast<TgwCellEdit*>(EditContainer());
  Styles->GetValueParams(Container->RowProperties(), IsFocusedCell(), FRecordIndex, AParams);
}

TColor TgwRowValueInfo::GetSelectionColor() const {
  const TColor Color = GetControl()->ViewInfo()->SelectionParams().Color;
  return Color == clDefault ? TgwEditCellViewInfo::GetSelectionColor() : Color;
}

TColor TgwRowValueInfo::GetSelectionTextColor() const {
  const TColor Color = GetControl()->ViewInfo()->SelectionParams().TextColor;
  return Color == clDefault ? TgwEditCellViewInfo::GetSelectionTextColor() : Color;
}
