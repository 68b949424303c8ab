#include "grid/gwGridMasterRows.h"

#include <algorithm>
#include <cassert>

#include "core/gwCanvas.h"
#include "data/gwDataController.h"
#include "grid/gwGrid.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwGridDragOpenInfoMasterDataRowTab) {}

TgwGridDragOpenInfoMasterDataRowTab::TgwGridDragOpenInfoMasterDataRowTab(TgwGridLevel* ALevel,
                                                                         TgwGridMasterDataRow* ARow)
    : TgwGridDragOpenInfoTab(ALevel), FView(static_cast<TgwGridTableView*>(ARow->GridView())),
      FRowIndex(ARow->Index()), FRecordIndex(ARow->RecordIndex()) {}

bool TgwGridDragOpenInfoMasterDataRowTab::Equals(const TgwCustomGridDragOpenInfo* Other) const {
  if (!TgwGridDragOpenInfoTab::Equals(Other)) return false;
  auto* Tab = static_cast<const TgwGridDragOpenInfoMasterDataRowTab*>(Other);
  return Tab->FView.Get() == FView.Get() && Tab->FRowIndex == FRowIndex &&
         Tab->FRecordIndex == FRecordIndex;
}

void TgwGridDragOpenInfoMasterDataRowTab::Run() {
  if (!FView) return;
  TgwGridViewData* Data = FView->ViewData();
  if (!Data->IsRecordIndexValid(FRowIndex)) return;
  auto* Row = dynamic_cast<TgwGridMasterDataRow*>(Data->RecordOfRow(FRowIndex));
  if (!Row || Row->RecordIndex() != FRecordIndex) return;
  // The tab's level by its place among its parent's children.
  Row->SetShownDetailIndex(Level()->Index());
}

GW_DEFINE_CLASS(TgwGridExpandButtonCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridDetailsAreaViewInfo) {}
GW_DEFINE_CLASS(TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo) {}
GW_DEFINE_CLASS(TgwGridMasterDataRowDetailsSiteTabsPainter) {}
GW_DEFINE_CLASS(TgwGridDetailsSiteViewInfo) {}
GW_DEFINE_CLASS(TgwGridMasterTableViewInfoCacheItem) {}
GW_DEFINE_CLASS(TgwGridTableViewInfoCache) {}
GW_DEFINE_CLASS(TgwGridMasterDataRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridMasterDataRowPainter) {}
GW_DEFINE_CLASS(TgwGridExpandButtonCellPainter) {}

namespace {

bool DrawsHorizontalLines(TgwGridTableView* View) {
  const TgwGridLines Lines = View->OptionsView()->GridLines();
  return Lines == glBoth || Lines == glHorizontal;
}

} // namespace

// --- The expand column and the details area ---------------------------------------------------

TgwGridMasterDataRowViewInfo* TgwGridExpandButtonCellViewInfo::MasterRowViewInfo() const {
  return static_cast<TgwGridMasterDataRowViewInfo*>(RecordViewInfo());
}

Integer TgwGridExpandButtonCellViewInfo::CalculateHeight() {
  TgwGridMasterDataRowViewInfo* Row = MasterRowViewInfo();
  return Row->DataContentHeight() + (Row->DetailsArea() ? Row->DetailsSiteHeight() : 0);
}

Integer TgwGridExpandButtonCellViewInfo::CalculateWidth() {
  return MasterRowViewInfo()->GridViewInfo()->IndentStep();
}

TgwBorders TgwGridExpandButtonCellViewInfo::CalculateBorders() const {
  TgwGridMasterDataRowViewInfo* Row = MasterRowViewInfo();
  TgwBorders Borders = gwGridCellBorders(Row->GridTableView()->OptionsView()->GridLines(), false);
  if (Row->DetailsSite() && Borders.Contains(bBottom))
    Borders.Include(bRight);
  else
    Borders.Exclude(bRight);
  return Borders;
}

TRect TgwGridExpandButtonCellViewInfo::DataPartBounds() const {
  TRect Rect = Bounds();
  Rect.Bottom = std::min(Rect.Top + MasterRowViewInfo()->DataContentHeight(), Rect.Bottom);
  return Rect;
}

// The right line runs beside the details only.
void TgwGridExpandButtonCellViewInfo::BorderBounds(TgwBorder Side, TRect& Rect) {
  TgwGridCellViewInfo::BorderBounds(Side, Rect);
  if (Side != bRight) return;
  Rect.Top = DataPartBounds().Bottom;
  if (Borders().Contains(bBottom)) Rect.Top -= BorderWidth(bBottom);
}

TgwCustomGridCellPainterClass TgwGridExpandButtonCellViewInfo::PainterClass() const {
  return ClassOf<TgwGridExpandButtonCellPainter>();
}

TgwGridMasterDataRowViewInfo* TgwGridDetailsAreaViewInfo::MasterRowViewInfo() const {
  return static_cast<TgwGridMasterDataRowViewInfo*>(RecordViewInfo());
}

Integer TgwGridDetailsAreaViewInfo::CalculateHeight() {
  return MasterRowViewInfo()->DetailsSite()->Height();
}

Integer TgwGridDetailsAreaViewInfo::CalculateWidth() {
  return MasterRowViewInfo()->DetailsSite()->Width();
}

TgwBorders TgwGridDetailsAreaViewInfo::CalculateBorders() const {
  if (DrawsHorizontalLines(MasterRowViewInfo()->GridTableView())) return {bBottom};
  return {};
}

// --- Left tabs with the grid line -------------------------------------------------------------

bool TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo::HasBottomGridLine() const {
  auto* Site = static_cast<TgwGridDetailsSiteViewInfo*>(SiteViewInfo());
  return gwGridCellBorders(Site->MasterRowViewInfo()->GridTableView()->OptionsView()->GridLines(),
                           true)
      .Contains(bBottom);
}

Integer TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo::CalculateHeight() {
  return TgwGridDetailsSiteLeftTabsViewInfo::CalculateHeight() + (HasBottomGridLine() ? 1 : 0);
}

TRect TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo::GetTabControlBounds() const {
  TRect Rect = Bounds();
  if (HasBottomGridLine()) --Rect.Bottom;
  return Rect;
}

TgwGridDetailsSiteTabsPainterClass
TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo::PainterClass() const {
  return TgwGridMasterDataRowDetailsSiteTabsPainter::StaticClass();
}

void TgwGridMasterDataRowDetailsSiteTabsPainter::Paint() {
  auto* Tabs = static_cast<TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo*>(ViewInfo());
  if (Tabs->HasBottomGridLine()) {
    TRect Line = Tabs->Bounds();
    Line.Top = Line.Bottom - 1;
    auto* Site = static_cast<TgwGridDetailsSiteViewInfo*>(Tabs->SiteViewInfo());
    Canvas()->FillSolidArea(Line, Site->MasterRowViewInfo()->GridViewInfo()->GridLineColor());
  }
  TgwGridDetailsSiteTabsPainter::Paint();
}

// --- The details site of a master row ---------------------------------------------------------

TgwGridDetailsSiteViewInfo::TgwGridDetailsSiteViewInfo(
    TgwGridMasterDataRowViewInfo* AMasterRowViewInfo)
    : TgwCustomGridDetailsSiteViewInfo(AMasterRowViewInfo->GridTableView()->Level()),
      FMasterRowViewInfo(AMasterRowViewInfo) {}

TgwGridDetailsSiteViewInfo::~TgwGridDetailsSiteViewInfo() {
  BeginDestruction();
}

// What the site keeps goes to the cache item, so that the next site of the
// record finds it.
// A site of a view info made only to measure gives back what it took.
void TgwGridDetailsSiteViewInfo::BeforeDestruction() {
  const bool Measuring = FMasterRowViewInfo->GridViewInfo()->IsInternalUseInChain();
  if (!Measuring || FTookCachedInfo)
    if (TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem())
      Item->StoreDetailsSiteCachedInfo(SaveCachedInfo());
  if (!Measuring && !FMasterRowViewInfo->GridTableView()->IsDestroying()) ReleaseActiveView(false);
  TgwCustomGridDetailsSiteViewInfo::BeforeDestruction();
}

TgwGridMasterDataRow* TgwGridDetailsSiteViewInfo::MasterRow() const {
  return FMasterRowViewInfo->MasterRow();
}

TWinControl* TgwGridDetailsSiteViewInfo::SiteControl() const {
  return FMasterRowViewInfo->GridTableView()->Site();
}

TgwCustomGridRecord* TgwGridDetailsSiteViewInfo::MasterRecord() const {
  return MasterRow();
}

Integer TgwGridDetailsSiteViewInfo::MaxHeight() const {
  Integer Room = std::max<Integer>(FMasterRowViewInfo->RoomForDetails(), 0);
  Level()->CheckDetailHeight(Room);
  return Room;
}

Integer TgwGridDetailsSiteViewInfo::MaxWidth() const {
  TgwGridTableViewInfo* Info = FMasterRowViewInfo->GridViewInfo();
  return std::max<Integer>(
      Info->ClientBounds().Width() - FMasterRowViewInfo->OwnIndent() - Info->IndentStep(), 0);
}

TgwCustomGridView* TgwGridDetailsSiteViewInfo::FindActiveView() {
  TgwCustomGridView* View = MasterRow()->ShownDetailView();
  if (View) View->ApplyPendingSynchronization();
  return View;
}

bool TgwGridDetailsSiteViewInfo::HasActiveView() {
  if (TgwCustomGridDetailsSiteViewInfo::HasActiveView()) return true;
  if (IsDestroyingSite() || !MasterRow()->DetailsShown()) return false;
  TgwCustomGridView* View = ActiveView();
  return View && !View->IsDestroying();
}

TgwGridLevel* TgwGridDetailsSiteViewInfo::ActiveLevel() const {
  return MasterRow()->ActiveDetailLevel();
}

TgwCustomGridDetailsSiteTabsViewInfoClass TgwGridDetailsSiteViewInfo::TabsViewInfoClass() const {
  if (Level()->Options()->DetailTabsPosition() == dtpLeft)
    return TgwGridMasterDataRowDetailsSiteLeftTabsViewInfo::StaticClass();
  return TgwCustomGridDetailsSiteViewInfo::TabsViewInfoClass();
}

// Showing another detail lays the master out again, this site with it: what
// follows holds only the row.
void TgwGridDetailsSiteViewInfo::ActiveTabChanged(TgwGridLevel* ALevel, bool FocusView) {
  TWeakRef<TgwGridMasterDataRow> Row(MasterRow());
  Row->SetShownDetailIndex(ALevel->Index());
  if (!Row || !FocusView) return;
  if (TgwCustomGridView* View = Row->ShownDetailView()) View->Controller()->EnterFocus(true);
}

bool TgwGridDetailsSiteViewInfo::DetailHasData(TgwGridLevel* ALevel) {
  TgwGridMasterDataRow* Row = MasterRow();
  return Row->IsValidRecordIndex() &&
         Row->DataController()->DetailHasChildren(Row->RecordIndex(), ALevel->Index());
}

bool TgwGridDetailsSiteViewInfo::IsFullyVisible() {
  TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem();
  if (Item && Item->IsDetailsSiteFullyVisibleAssigned()) return Item->DetailsSiteFullyVisible();
  Height();
  return FullyVisible();
}

Integer TgwGridDetailsSiteViewInfo::Height() {
  TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem();
  if (Item && Item->IsDetailsSiteHeightAssigned()) return Item->DetailsSiteHeight();
  const Integer Result = CalculateHeight();
  if (Item) {
    Item->SetDetailsSiteHeight(Result);
    Item->SetDetailsSiteFullyVisible(FullyVisible());
    Item->SetDetailsSiteNormalHeight(TgwCustomGridDetailsSiteViewInfo::NormalHeight());
  }
  return Result;
}

Integer TgwGridDetailsSiteViewInfo::NormalHeight() {
  TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem();
  if (Item && Item->IsDetailsSiteNormalHeightAssigned()) return Item->DetailsSiteNormalHeight();
  Height();
  return TgwCustomGridDetailsSiteViewInfo::NormalHeight();
}

Integer TgwGridDetailsSiteViewInfo::Width() {
  TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem();
  if (Item && Item->IsDetailsSiteWidthAssigned()) return Item->DetailsSiteWidth();
  const Integer Result = CalculateWidth();
  if (Item) Item->SetDetailsSiteWidth(Result);
  return Result;
}

void TgwGridDetailsSiteViewInfo::RestoreFromCache() {
  TgwGridMasterTableViewInfoCacheItem* Item = FMasterRowViewInfo->MasterCacheItem();
  if (!Item || !Item->IsDetailsSiteCachedInfoAssigned()) return;
  RestoreCachedInfo(Item->TakeDetailsSiteCachedInfo());
  FTookCachedInfo = true;
}

// --- The cache --------------------------------------------------------------------------------

TgwGridMasterTableViewInfoCacheItem::~TgwGridMasterTableViewInfoCacheItem() = default;

void TgwGridMasterTableViewInfoCacheItem::ResetValues(bool KeepMasterSizes) {
  if (FResetting) return;
  FResetting = true;
  TryFinally(
      [&] {
        TgwCustomGridTableViewInfoCacheItem::ResetValues(KeepMasterSizes);
        FFullyVisibleAssigned = FHeightAssigned = FNormalHeightAssigned = FWidthAssigned = false;
        auto* Row = dynamic_cast<TgwGridMasterDataRow*>(GridRecord());
        if (!Row || !Row->DetailsShown()) return;
        if (TgwCustomGridView* Detail = Row->ShownDetailView())
          if (TgwCustomGridViewInfoCache* Cache = Detail->ViewInfoCache())
            Cache->ResetCachedValues(true);
      },
      [&] { FResetting = false; });
}

TgwGridDetailsSiteCachedInfoPtr TgwGridMasterTableViewInfoCacheItem::TakeDetailsSiteCachedInfo() {
  return std::move(FDetailsSiteCachedInfo);
}

void TgwGridMasterTableViewInfoCacheItem::StoreDetailsSiteCachedInfo(
    TgwGridDetailsSiteCachedInfoPtr Info) {
  assert(!FDetailsSiteCachedInfo && "CacheItem.IsDetailsSiteCachedInfoAssigned");
  FDetailsSiteCachedInfo = std::move(Info);
}

void TgwGridMasterTableViewInfoCacheItem::SetDetailsSiteFullyVisible(bool Value) {
  FFullyVisible = Value;
  FFullyVisibleAssigned = true;
}

void TgwGridMasterTableViewInfoCacheItem::SetDetailsSiteHeight(Integer Value) {
  FHeight = Value;
  FHeightAssigned = true;
}

void TgwGridMasterTableViewInfoCacheItem::SetDetailsSiteNormalHeight(Integer Value) {
  FNormalHeight = Value;
  FNormalHeightAssigned = true;
}

void TgwGridMasterTableViewInfoCacheItem::SetDetailsSiteWidth(Integer Value) {
  FWidth = Value;
  FWidthAssigned = true;
}

TgwCustomGridViewInfoCacheItemClass TgwGridTableViewInfoCache::ItemClass(Integer Index) const {
  if (static_cast<TgwGridTableView*>(GridView())->IsMaster())
    return ClassOf<TgwGridMasterTableViewInfoCacheItem>();
  return TgwCustomGridTableViewInfoCache::ItemClass(Index);
}

// --- The master row ---------------------------------------------------------------------------

TgwGridMasterDataRowViewInfo::TgwGridMasterDataRowViewInfo(
    TgwCustomGridRecordsViewInfo* ARecordsViewInfo, TgwCustomGridRecord* ARecord)
    : TgwGridDataRowViewInfo(ARecordsViewInfo, ARecord),
      FExpandedAtCreation(ARecord->IsExpanded()) {
  FExpandButtonCell.reset(ExpandButtonCellClass().Create(this));
  if (!FExpandedAtCreation) return;
  FDetailsArea.reset(DetailsAreaClass().Create(this));
  FDetailsSite.reset(DetailsSiteClass().Create(this));
  FDetailsSite->CreateTabs();
  FDetailsSite->RestoreFromCache();
}

// The site goes first: it stores what it keeps through this row.
TgwGridMasterDataRowViewInfo::~TgwGridMasterDataRowViewInfo() {
  FDetailsSite.reset();
}

TgwGridMasterDataRow* TgwGridMasterDataRowViewInfo::MasterRow() const {
  return static_cast<TgwGridMasterDataRow*>(GridRecord());
}

TgwGridMasterTableViewInfoCacheItem* TgwGridMasterDataRowViewInfo::MasterCacheItem() const {
  return dynamic_cast<TgwGridMasterTableViewInfoCacheItem*>(CacheItem());
}

TClassOf<TgwGridDetailsAreaViewInfo> TgwGridMasterDataRowViewInfo::DetailsAreaClass() const {
  return ClassOf<TgwGridDetailsAreaViewInfo>();
}

TClassOf<TgwGridDetailsSiteViewInfo> TgwGridMasterDataRowViewInfo::DetailsSiteClass() const {
  return ClassOf<TgwGridDetailsSiteViewInfo>();
}

TClassOf<TgwGridExpandButtonCellViewInfo>
TgwGridMasterDataRowViewInfo::ExpandButtonCellClass() const {
  return ClassOf<TgwGridExpandButtonCellViewInfo>();
}

Integer TgwGridMasterDataRowViewInfo::DetailsSiteHeight() const {
  return FDetailsSite ? FDetailsSite->Height() : 0;
}

Integer TgwGridMasterDataRowViewInfo::DataContentHeight() const {
  return ContentHeight();
}

Integer TgwGridMasterDataRowViewInfo::CellsLeft() const {
  return TgwGridDataRowViewInfo::CellsLeft() + GridViewInfo()->IndentStep();
}

Integer TgwGridMasterDataRowViewInfo::CellsWidth() const {
  return TgwGridDataRowViewInfo::CellsWidth() - GridViewInfo()->IndentStep();
}

Integer TgwGridMasterDataRowViewInfo::ContentHeight() const {
  return TgwGridDataRowViewInfo::ContentHeight() - DetailsSiteHeight();
}

// The room is the space the rows leave now, also when the row's height
// comes from the cache and is not measured again: a room left at 0 gave the
// details' tab strip no height.
Integer TgwGridMasterDataRowViewInfo::CalculateHeight() {
  if (FDetailsSite)
    FRoomForDetails = RowsViewInfo()->SpaceLeft() - TgwGridDataRowViewInfo::CalculateRecordHeight();
  return TgwGridDataRowViewInfo::CalculateHeight();
}

Integer TgwGridMasterDataRowViewInfo::CalculateRecordHeight() {
  Integer Result = TgwGridDataRowViewInfo::CalculateRecordHeight();
  if (!FDetailsSite) return Result;
  FRoomForDetails = RowsViewInfo()->SpaceLeft() - Result;
  return Result + FDetailsSite->Height();
}

bool TgwGridMasterDataRowViewInfo::IsFullyVisible() const {
  return Height() == FullHeight() && (!FDetailsSite || FDetailsSite->IsFullyVisible());
}

Integer TgwGridMasterDataRowViewInfo::FullHeight() const {
  if (!FDetailsSite) return Height();
  return Height() + FDetailsSite->NormalHeight() - FDetailsSite->Height();
}

Integer TgwGridMasterDataRowViewInfo::CountedHeight(bool FirstCounted) {
  const Integer Height = MeasuredHeight();
  if (!FDetailsSite || RowsViewInfo()->CalculatesDown()) return Height;
  const Integer Limit = GridTableView()->Level()->MaxDetailHeight();
  const bool CutByLimit = Limit != 0 && FDetailsSite->Height() == Limit;
  if (!FirstCounted && !FDetailsSite->IsFullyVisible() && !CutByLimit) return NeverFits;
  return Height + FDetailsSite->NormalHeight() - FDetailsSite->Height();
}

bool TgwGridMasterDataRowViewInfo::ShowsDetail(TgwCustomGridView* View) const {
  return FDetailsSite && FDetailsSite->ActiveView() == View;
}

void TgwGridMasterDataRowViewInfo::CalculateExpandButtonBounds(TRect& Rect) {
  const TRect Area{Bounds().Left + OwnIndent(), Bounds().Top, CellsLeft(),
                   Bounds().Top + ContentHeight()};
  GetExpandButtonBoundsIn(Area, Rect);
}

void TgwGridMasterDataRowViewInfo::CalculateAt(Integer Left, Integer Top) {
  TgwGridDataRowViewInfo::CalculateAt(Left, Top);
  FExpandButtonCell->Calculate(Bounds().Left + OwnIndent(), Bounds().Top, -1, -1);
  if (!FDetailsSite) return;
  TgwCustomGridView* Detail = FDetailsSite->ActiveView();
  if (!GridViewInfo()->IsCalculating() && !(Detail && Detail->ViewInfo()->Site()->IsParked()))
    return;
  const Integer SiteLeft = FExpandButtonCell->Bounds().Right;
  const Integer SiteTop = Bounds().Top + ContentHeight();
  FDetailsSite->Calculate(SiteLeft, SiteTop);
  FDetailsArea->Calculate(SiteLeft, SiteTop, -1, -1);
}

TgwCustomGridHitTest* TgwGridMasterDataRowViewInfo::GetHitTest(const TPoint& P) {
  if (FDetailsSite && gwRectHoldsPoint(FDetailsSite->Bounds(), P))
    if (TgwCustomGridHitTest* Hit = FDetailsSite->GetHitTest(P)) return Hit;
  return TgwGridDataRowViewInfo::GetHitTest(P);
}

TgwCustomGridCellPainterClass TgwGridMasterDataRowViewInfo::PainterClass() const {
  return ClassOf<TgwGridMasterDataRowPainter>();
}

void TgwGridMasterDataRowViewInfo::Offset(Integer DX, Integer DY) {
  TgwGridDataRowViewInfo::Offset(DX, DY);
  FExpandButtonCell->Offset(DX, DY);
  if (FDetailsArea) FDetailsArea->Offset(DX, DY);
}

// --- Painters ---------------------------------------------------------------------------------

TgwGridMasterDataRowViewInfo* TgwGridMasterDataRowPainter::MasterRowViewInfo() const {
  return static_cast<TgwGridMasterDataRowViewInfo*>(ViewInfo());
}

void TgwGridMasterDataRowPainter::BeforePaint() {
  TgwGridMasterDataRowViewInfo* Row = MasterRowViewInfo();
  if (TgwGridDetailsSiteViewInfo* Site = Row->DetailsSite()) {
    Site->Paint(Canvas());
    Row->TableView()->Painter()->ExcludeFromBackground(Site->Bounds());
  }
  TgwCustomGridRowPainter::BeforePaint();
}

void TgwGridMasterDataRowPainter::DrawCells() {
  TgwCustomGridRowPainter::DrawCells();
  TgwGridMasterDataRowViewInfo* Row = MasterRowViewInfo();
  Canvas()->PushClipRegion();
  TryFinally(
      [&] {
        Canvas()->ExcludeFromClip(TRect{Row->CellsLeft(), Row->Bounds().Top,
                                        Row->CellsLeft() + Row->CellsWidth(),
                                        Row->Bounds().Top + Row->ContentHeight()});
        gwPaintCellWith<TgwGridExpandButtonCellPainter>(Canvas(), Row->ExpandButtonCell());
      },
      [&] { Canvas()->PopClipRegion(); });
}

// The whole column inside its lines (beside the details too: nothing else
// paints there), then the strip above the right line, which starts beside
// the details only.
void TgwGridExpandButtonCellPainter::DrawBackground() {
  TgwCustomGridCellPainter::DrawBackground();
  auto* Cell = static_cast<TgwGridExpandButtonCellViewInfo*>(ViewInfo());
  if (Cell->BackgroundBitmap() || !Cell->Borders().Contains(bRight)) return;
  TRect Strip;
  Cell->BorderBounds(bRight, Strip);
  Strip.Bottom = Strip.Top;
  Strip.Top = Cell->Bounds().Top;
  DrawBackgroundRect(Strip);
}

TgwGridDetailsSiteViewInfo* gwGridDetailsSiteShowing(TgwGridTableView* View,
                                                     const TgwCustomGridView* Detail) {
  TgwGridTableViewInfo* Info = View->TableViewInfo();
  TgwGridRowsViewInfo* Rows = Info ? Info->RowsViewInfo() : nullptr;
  if (!Rows) return nullptr;
  for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position)
    if (auto* Row = dynamic_cast<TgwGridMasterDataRowViewInfo*>(Rows->Rows(Position));
        Row && Row->ShowsDetail(const_cast<TgwCustomGridView*>(Detail)))
      return Row->DetailsSite();
  return nullptr;
}
