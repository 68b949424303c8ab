#include "verticalgrid/gwVGridScroller.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/windows/SystemInfo.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

Integer Sign(Integer AValue) {
  return AValue > 0 ? 1 : AValue < 0 ? -1 : 0;
}

// The index of a scroll code's step: line, page, or none.
Integer StepOf(TScrollCode ACode, Integer APage) {
  switch (ACode) {
  case scLineUp:
    return -1;
  case scLineDown:
    return 1;
  case scPageUp:
    return -std::max(1, APage);
  case scPageDown:
    return std::max(1, APage);
  default:
    return 0;
  }
}

} // namespace

// --- The strategy every layout shares -----------------------------------------------------

GW_DEFINE_CLASS(TgwvgCustomScrollStrategy) {}

TgwvgCustomScrollStrategy::TgwvgCustomScrollStrategy(TgwvgScroller* AScroller)
    : FScroller(AScroller), FViewInfo(AScroller->ViewInfo()) {}

TgwCustomVerticalGrid* TgwvgCustomScrollStrategy::Grid() const {
  return FScroller->Grid();
}

TgwvgController* TgwvgCustomScrollStrategy::Controller() const {
  return FScroller->Controller();
}

Integer TgwvgCustomScrollStrategy::VisibleRowCount() const {
  return FViewInfo->VisibleRowCount();
}

Integer TgwvgCustomScrollStrategy::RecordCount() const {
  return Grid()->DataController()->VisibleRowTotal();
}

IgwvgGridModeBuffer* TgwvgCustomScrollStrategy::GridModeBuffer() const {
  auto* Data = Grid()->DataController();
  return Data->IsGridMode() ? dynamic_cast<IgwvgGridModeBuffer*>(Data) : nullptr;
}

bool TgwvgCustomScrollStrategy::IsGridModeAtBeginning() const {
  IgwvgGridModeBuffer* Buffer = GridModeBuffer();
  return !Buffer || Buffer->IsBufferAtBeginning();
}

bool TgwvgCustomScrollStrategy::IsGridModeAtEnd() const {
  IgwvgGridModeBuffer* Buffer = GridModeBuffer();
  return !Buffer || Buffer->IsBufferAtEnd();
}

Integer TgwvgCustomScrollStrategy::GetTopNonRecordOffset() const {
  return ScrollsRecords() && !IsGridModeAtBeginning() ? 1 : 0;
}

Integer TgwvgCustomScrollStrategy::GetBottomNonRecordOffset() const {
  return ScrollsRecords() && !IsGridModeAtEnd() ? 1 : 0;
}

Integer TgwvgCustomScrollStrategy::RowHeightAt(Integer AIndex) const {
  return FViewInfo->RowHeightOf(FViewInfo->VisibleRows(AIndex));
}

// Rows are packed into bands of AHeight; a row that fits no band alone
// still counts (it takes a band by itself).
Integer TgwvgCustomScrollStrategy::CountRowsInBands(Integer AStart, Integer AHeight,
                                                    Integer ADirection) const {
  const Integer BandWidth = FViewInfo->ViewBandWidth();
  if (BandWidth <= 0) return 0;
  const Integer Line = FViewInfo->HorzLineWidth();
  const Integer Right = FViewInfo->ClientRect().Right;
  Integer Result = 0;
  Integer BandRows = 0;
  Integer Used = Line;
  Integer Band = 0;
  Integer X = FViewInfo->ClientRect().Left;
  for (Integer I = AStart; I >= 0 && I < VisibleRowCount();) {
    const Integer Height = RowHeightAt(I);
    if (Used + Height + Line <= AHeight) {
      Used += Height + Line;
      ++BandRows;
      I += ADirection;
      continue;
    }
    if (BandRows == 0) I += ADirection;
    Result += std::max(1, BandRows);
    BandRows = 0;
    Used = Line;
    ++Band;
    X += BandWidth + GetBandInterval();
    if (X >= Right || !CanAddBand(X, Band)) return Result;
  }
  return Result + BandRows;
}

Integer TgwvgCustomScrollStrategy::RowsFitForward(Integer AStart) const {
  return CountRowsInBands(AStart, FViewInfo->ClientRect().Height(), 1);
}

Integer TgwvgCustomScrollStrategy::RowsFitBackward(Integer AFrom) const {
  return CountRowsInBands(AFrom, FViewInfo->ClientRect().Height(), -1);
}

bool TgwvgCustomScrollStrategy::IsHorzScrollBarHidden() const {
  return FViewInfo->ClientRect().Height() - 2 < GetSystemMetrics(SM_CYHSCROLL) ||
         (ScrollsRecords() && !Controller()->CanChangeRecord());
}

bool TgwvgCustomScrollStrategy::IsVertScrollBarHidden() const {
  return FViewInfo->ClientRect().Width() - 2 < GetSystemMetrics(SM_CXVSCROLL);
}

Integer TgwvgCustomScrollStrategy::CheckTopRowIndex(Integer AIndex, Integer) {
  const Integer Last = VisibleRowCount() - 1;
  const Integer Limit = std::max(0, VisibleRowCount() - RowsFitBackward(Last));
  return std::clamp(AIndex, 0, Limit);
}

void TgwvgCustomScrollStrategy::SetTopVisibleRowIndex(Integer AIndex) {
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  AIndex = CheckTopRowIndex(AIndex, Sign(AIndex - FTopVisibleRowIndex));
  if (!Self || AIndex == FTopVisibleRowIndex) return;
  FTopVisibleRowIndex = AIndex;
  TopIndexChanged();
}

void TgwvgCustomScrollStrategy::TopIndexChanged() {
  TWeakRef<TgwCustomVerticalGrid> G(Grid());
  G->ScrollLayoutChanged();
  if (G) G->DoTopRowIndexChanged();
}

void TgwvgCustomScrollStrategy::ShrinkTopIndexIfRoom(Integer AHeight) {
  const Integer Limit =
      std::max(0, VisibleRowCount() - CountRowsInBands(VisibleRowCount() - 1, AHeight, -1));
  if (Limit >= FTopVisibleRowIndex) return;
  FTopVisibleRowIndex = Limit;
  TopIndexChanged();
}

void TgwvgCustomScrollStrategy::VertScroll(TScrollCode ACode, Integer& APosition) {
  Integer Index = FTopVisibleRowIndex;
  if (ACode == scTrack || ACode == scPosition)
    Index = APosition;
  else if (ACode == scTop)
    Index = 0;
  else if (ACode == scBottom)
    Index = VisibleRowCount();
  else
    Index += StepOf(ACode, RowsFitForward(FTopVisibleRowIndex));
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  SetTopVisibleRowIndex(Index);
  if (Self) APosition = FTopVisibleRowIndex;
}

void TgwvgCustomScrollStrategy::CheckLeftVisibleRecord(Integer& AIndex) {
  if (FCheckingRecord) return;
  FCheckingRecord = true;
  auto* Data = Grid()->DataController();
  const Integer Count = RecordCount();
  if (AIndex < 0) {
    if (!IsGridModeAtBeginning()) Data->ScrollGridModeBuffer(AIndex);
    AIndex = 0;
  }
  if (AIndex > Count - 1) {
    if (!IsGridModeAtEnd()) Data->ScrollGridModeBuffer(AIndex - Count + 1);
    AIndex = Count - 1;
  }
  const Integer Last = Count - GetVisibleRecordCount();
  if (AIndex > Last) {
    if (!IsGridModeAtEnd() && !Data->IsDataChangeLocked())
      Data->ScrollGridModeBuffer(AIndex - Last);
    AIndex = Last;
  }
  AIndex = std::max(0, AIndex);
  FCheckingRecord = false;
}

void TgwvgCustomScrollStrategy::SetLeftVisibleRecord(Integer AIndex) {
  CheckLeftVisibleRecord(AIndex);
  if (AIndex == FLeftVisibleRecord) return;
  FLeftVisibleRecord = AIndex;
  TWeakRef<TgwCustomVerticalGrid> G(Grid());
  G->ScrollLayoutChanged();
  if (G) G->DoLeftVisibleRecordIndexChanged();
}

bool TgwvgCustomScrollStrategy::MakeRecordVisible(Integer ARecord) {
  if (ARecord < 0 || ARecord >= RecordCount()) return false;
  const Integer Visible = GetVisibleRecordCount();
  Integer Left = FLeftVisibleRecord;
  if (ARecord < Left)
    Left = ARecord;
  else if (ARecord >= Left + Visible)
    Left = ARecord - Visible + 1;
  else
    return false;
  const Integer Old = FLeftVisibleRecord;
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  SetLeftVisibleRecord(Left);
  return !Self || FLeftVisibleRecord != Old;
}

void TgwvgCustomScrollStrategy::HorzScroll(TScrollCode ACode, Integer& APosition) {
  IgwvgGridModeBuffer* Buffer = GridModeBuffer();
  const Integer Top = GetTopNonRecordOffset();
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  switch (ACode) {
  case scLineUp:
  case scLineDown:
    if (!(Buffer && Buffer->ScrollByOne(ACode == scLineDown)))
      SetLeftVisibleRecord(FLeftVisibleRecord + StepOf(ACode, 1));
    break;
  case scPageUp:
  case scPageDown:
    SetLeftVisibleRecord(FLeftVisibleRecord + StepOf(ACode, GetVisibleRecordCount()));
    break;
  case scTrack:
    if (Buffer) Buffer->SetPosition(APosition);
    break;
  case scPosition:
    if (!Buffer) SetLeftVisibleRecord(APosition - Top);
    break;
  default:
    break;
  }
  if (!Self) return;
  const Integer Position = Buffer ? Buffer->GetPosition() : -1;
  APosition = Position >= 0 ? Position : FLeftVisibleRecord + GetTopNonRecordOffset();
}

void TgwvgCustomScrollStrategy::UpdateHorzScrollBar() {
  IgwvgGridModeBuffer* Buffer = GridModeBuffer();
  const Integer Top = GetTopNonRecordOffset();
  Integer Max = RecordCount() + Top + GetBottomNonRecordOffset() - 1;
  Integer Position = FLeftVisibleRecord + Top;
  if (Buffer && Buffer->GetScrollRange() >= 0) {
    Max = Buffer->GetScrollRange();
    Position = std::max(0, Buffer->GetPosition());
  }
  Grid()->DefineScrollBarRange(sbHorizontal, 0, Max, 1, GetVisibleRecordCount(), Position,
                               !IsHorzScrollBarHidden(), true);
}

void TgwvgCustomScrollStrategy::UpdateVertScrollBar() {
  Grid()->DefineScrollBarRange(sbVertical, 0, VisibleRowCount() - 1, 1,
                               RowsFitForward(FTopVisibleRowIndex), FTopVisibleRowIndex,
                               !IsVertScrollBarHidden(), true);
}

TgwCustomRow* TgwvgCustomScrollStrategy::GetBandFirstRow(Integer ABand) const {
  return ABand >= 0 && ABand < FBandsInfo.Count() ? FBandsInfo.Items(ABand).FirstRow : nullptr;
}

void TgwvgCustomScrollStrategy::CalcBandsInfo() {
  FBandsInfo.Clear();
  if (VisibleRowCount() > 0) FBandsInfo.Add({0, VisibleRowCount(), -1, FViewInfo->VisibleRows(0)});
}

namespace {

// The last visible row in ARow's subtree (ARow itself without shown
// children), as a visible index.
Integer LastVisibleDescendant(TgwvgCustomViewInfo* AViewInfo, Integer AIndex) {
  const Integer Level = AViewInfo->VisibleRows(AIndex)->Level();
  Integer Last = AIndex;
  while (Last + 1 < AViewInfo->VisibleRowCount() &&
         AViewInfo->VisibleRows(Last + 1)->Level() > Level)
    ++Last;
  return Last;
}

} // namespace

void TgwvgCustomScrollStrategy::MakeRowVisible(TgwCustomRow* ARow) {
  const Integer Index = ARow ? ARow->VisibleIndex() : -1;
  if (Index < 0 || Index >= VisibleRowCount() || FViewInfo->VisibleRows(Index) != ARow) return;
  const Integer Page = RowsFitForward(FTopVisibleRowIndex);
  Integer Top = FTopVisibleRowIndex;
  if (Index < Top)
    Top = Index;
  else if (ARow->Expanded() && ARow->HasChildren()) {
    const Integer Last = LastVisibleDescendant(FViewInfo, Index);
    Integer Needed = FViewInfo->HorzLineWidth();
    for (Integer I = Index; I <= Last; ++I)
      Needed += RowHeightAt(I) + FViewInfo->HorzLineWidth();
    if (Needed >= FViewInfo->ClientRect().Height() * GetVisibleBandCount())
      Top = Index;
    else if (Last >= Top + Page)
      Top = std::min(Index, Last - RowsFitBackward(Last) + 1);
  } else if (Index >= Top + Page)
    Top = std::max(0, Index - RowsFitBackward(Index) + 1);
  SetTopVisibleRowIndex(Top);
}

void TgwvgCustomScrollStrategy::TakePositions(const TgwvgCustomScrollStrategy& AOld) {
  FLeftVisibleRecord = AOld.FLeftVisibleRecord;
  FTopVisibleRowIndex = AOld.FTopVisibleRowIndex;
}

void TgwvgCustomScrollStrategy::FocusNextRecord(bool AForward) {
  auto* Data = Grid()->DataController();
  TWeakRef<TgwCustomVerticalGrid> G(Grid());
  if (Data->IsEditingRecord()) Controller()->EditingController()->PostEditorValue();
  if (!G) return;
  const Integer Focused = Data->GetFocusedRowIndex();
  const bool AtEnd = IsGridModeAtEnd() && Focused == RecordCount() - 1;
  const Integer State = Data->GetEditingState();
  if (State & gwesModified)
    Data->Post();
  else if (State == gwesInserting && AtEnd != AForward) {
    Data->Cancel();
    return;
  }
  if (!G) return;
  const bool AtBufferEdge = AForward ? Focused == RecordCount() - 1 : Focused == 0;
  if (AtBufferEdge && !(AForward ? IsGridModeAtEnd() : IsGridModeAtBeginning()))
    Data->ScrollGridModeBuffer(AForward ? 1 : -1);
  if (!G) return;
  const Integer Next = Data->GetFocusedRowIndex() + (AForward ? 1 : -1);
  if (Next >= 0 && Next < RecordCount()) Controller()->FocusRecord(Next);
}

GW_DEFINE_CLASS(TgwvgSingleRecordScrollStrategy) {}

GW_DEFINE_CLASS(TBandInfoList) {}

// --- Several records side by side ------------------------------------------------------

GW_DEFINE_CLASS(TgwvgMultiRecordsScrollStrategy) {}

Integer TgwvgMultiRecordsScrollStrategy::GetVisibleRecordCount() const {
  const TgwvgCustomViewInfo* VI = ViewInfo();
  const Integer Step = VI->RecordStep();
  const Integer Fit =
      (Step + VI->ClientRect().Width() - VI->FullHeaderWidth() - 2 * VI->VertLineWidth()) /
      std::max(1, Step + VI->ViewValueWidth());
  return std::min(RecordCount(), std::max(1, Fit));
}

void TgwvgMultiRecordsScrollStrategy::CheckDecreaseLeftIndex() {
  const Integer Visible = GetVisibleRecordCount();
  if (RecordCount() >= Visible + LeftVisibleRecord()) return;
  SetLeftRecordDirect(std::max(0, RecordCount() - Visible));
  Grid()->LayoutChanged();
}

// --- Bands ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgBandsScrollStrategy) {}

bool TgwvgBandsScrollStrategy::CanAddBand(Integer APosition, Integer ABandNumber) const {
  const TgwvgCustomViewInfo* VI = ViewInfo();
  const Integer BandEnd = APosition + VI->ViewBandWidth();
  if (BandEnd + GetBandInterval() + 1 <= VI->ClientRect().Right - VI->VertLineWidth()) return true;
  return Grid()->OptionsView()->AutoScaleBands() && ABandNumber >= BandEnd - VI->ClientRect().Right;
}

Integer TgwvgBandsScrollStrategy::GetBandInterval() const {
  return Grid()->OptionsView()->BandsInterval();
}

Integer TgwvgBandsScrollStrategy::GetVisibleBandCount() const {
  const Integer Count = BandsInfo().Count();
  const Integer Fit = (ViewInfo()->ClientRect().Width() + GetBandInterval() - Count) /
                      std::max(1, ViewInfo()->ViewBandWidth());
  return std::min(Count, std::max(1, Fit));
}

bool TgwvgBandsScrollStrategy::ScrollsRecords() const {
  return Controller()->CanChangeRecord();
}

// Rows join a band while they fit its height; a row taller than the
// client takes a band by itself.
void TgwvgBandsScrollStrategy::CalcBandsInfo() {
  TBandInfoList& Bands = BandsInfo();
  Bands.Clear();
  const Integer Line = ViewInfo()->HorzLineWidth();
  const Integer Height = ViewInfo()->ClientRect().Height();
  TgwvgBandInfo Band{0, 0, Line, nullptr};
  for (Integer I = 0; I < VisibleRowCount(); ++I) {
    const Integer RowHeight = RowHeightAt(I);
    if (Band.RowsCount > 0 && Band.BandHeight + RowHeight + Line > Height) {
      Bands.Add(Band);
      Band = {Band.BandIndex + 1, 0, Line, nullptr};
    }
    if (Band.RowsCount == 0) Band.FirstRow = ViewInfo()->VisibleRows(I);
    ++Band.RowsCount;
    Band.BandHeight += RowHeight + Line;
    // A row taller than the client stands alone: its height and one line.
    if (Band.RowsCount == 1 && Band.BandHeight > Height) Band.BandHeight = RowHeight + Line;
  }
  if (Band.RowsCount > 0) Bands.Add(Band);
}

Integer TgwvgBandsScrollStrategy::GetBandIndexByRowIndex(Integer ARowIndex) const {
  const TBandInfoList& Bands = BandsInfo();
  for (Integer B = 0; B < Bands.Count(); ++B) {
    const Integer First = Bands.Items(B).FirstRow->VisibleIndex();
    if (ARowIndex >= First && ARowIndex < First + Bands.Items(B).RowsCount) return B;
  }
  return -1;
}

void TgwvgBandsScrollStrategy::SetLeftVisibleBand(Integer AIndex) {
  AIndex = std::clamp(AIndex, 0, std::max(0, BandsInfo().Count() - GetVisibleBandCount()));
  TgwCustomRow* First = GetBandFirstRow(AIndex);
  SetTopIndexDirect(First ? First->VisibleIndex() : 0);
  if (AIndex == FLeftVisibleBand) return;
  FLeftVisibleBand = AIndex;
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  Grid()->DoLeftVisibleBandIndexChanged();
  if (Self) Grid()->LayoutChanged();
}

// After a layout: the left band keeps the last bands in sight, and the top
// row is its first row.
void TgwvgBandsScrollStrategy::ShrinkTopIndexIfRoom(Integer) {
  const Integer Limit = std::max(0, BandsInfo().Count() - GetVisibleBandCount());
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  if (FLeftVisibleBand > Limit) SetLeftVisibleBand(Limit);
  if (!Self) return;
  TgwCustomRow* First = GetBandFirstRow(FLeftVisibleBand);
  const Integer Top = First ? First->VisibleIndex() : 0;
  if (Top == TopVisibleRowIndex()) return;
  SetTopIndexDirect(Top);
  TopIndexChanged();
}

Integer TgwvgBandsScrollStrategy::CheckTopRowIndex(Integer AIndex, Integer ADirection) {
  Integer Band = GetBandIndexByRowIndex(AIndex);
  if (Band < 0) Band = AIndex < 0 ? 0 : BandsInfo().Count() - 1;
  if (Band >= 0 && GetBandFirstRow(Band) && GetBandFirstRow(Band)->VisibleIndex() != AIndex)
    Band += ADirection;
  Band = std::clamp(Band, 0, std::max(0, BandsInfo().Count() - GetVisibleBandCount()));
  if (Band != FLeftVisibleBand) {
    FLeftVisibleBand = Band;
    TWeakRef<TgwvgCustomScrollStrategy> Self(this);
    Grid()->DoLeftVisibleBandIndexChanged();
    if (!Self) return 0;
  }
  TgwCustomRow* First = GetBandFirstRow(Band);
  return First ? First->VisibleIndex() : 0;
}

void TgwvgBandsScrollStrategy::HorzScroll(TScrollCode ACode, Integer& APosition) {
  if (ScrollsRecords()) return TgwvgCustomScrollStrategy::HorzScroll(ACode, APosition);
  Integer Band = FLeftVisibleBand;
  if (ACode == scTrack || ACode == scPosition)
    Band = APosition;
  else
    Band += StepOf(ACode, GetVisibleBandCount());
  TWeakRef<TgwvgCustomScrollStrategy> Self(this);
  SetLeftVisibleBand(Band);
  if (Self) APosition = FLeftVisibleBand;
}

void TgwvgBandsScrollStrategy::UpdateHorzScrollBar() {
  if (ScrollsRecords()) return TgwvgCustomScrollStrategy::UpdateHorzScrollBar();
  Grid()->DefineScrollBarRange(sbHorizontal, 0, BandsInfo().Count() - 1, 1, GetVisibleBandCount(),
                               FLeftVisibleBand, !IsHorzScrollBarHidden(), true);
}

void TgwvgBandsScrollStrategy::TakePositions(const TgwvgCustomScrollStrategy& AOld) {
  TgwvgCustomScrollStrategy::TakePositions(AOld);
  FLeftVisibleBand = AOld.GetLeftVisibleBand();
}

void TgwvgBandsScrollStrategy::MakeRowVisible(TgwCustomRow* ARow) {
  const Integer Index = ARow ? ARow->VisibleIndex() : -1;
  const Integer Band = Index >= 0 ? GetBandIndexByRowIndex(Index) : -1;
  if (Band < 0) return;
  const Integer Visible = GetVisibleBandCount();
  Integer Left = FLeftVisibleBand;
  if (ARow->Expanded() && ARow->HasChildren()) {
    const Integer LastBand = GetBandIndexByRowIndex(LastVisibleDescendant(ViewInfo(), Index));
    if (LastBand >= Left + Visible) Left = std::min(Band, LastBand - Visible + 1);
  }
  if (Band < Left)
    Left = Band;
  else if (Band >= Left + Visible)
    Left = Band - Visible + 1;
  SetLeftVisibleBand(Left);
}

// --- The scroller ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgScroller) {}

TgwvgScroller::TgwvgScroller(TgwvgController* AController) : FController(AController) {}

TgwvgScroller::~TgwvgScroller() = default;

TgwCustomVerticalGrid* TgwvgScroller::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(FController->Control());
}

void TgwvgScroller::AttachViewInfo(TgwvgCustomViewInfo* AViewInfo) {
  const TgwvgScrollStrategyClass Class = Grid()->GetScrollStrategyClass();
  std::unique_ptr<TgwvgCustomScrollStrategy> Old = std::move(FStrategy);
  FViewInfo = AViewInfo;
  FStrategy.reset(Class.Create(this));
  // The same layout drawn anew (another paint style) keeps its place.
  if (Old && Old->ClassType() == FStrategy->ClassType()) FStrategy->TakePositions(*Old);
}

void TgwvgScroller::LayoutFinished() {
  FCheckTopIndex = true;
  FCheckLeftIndex = true;
}

void TgwvgScroller::UpdateScrollBars() {
  if (!FStrategy) return;
  TWeakRef<TgwvgScroller> Self(this);
  // A grid-mode buffer holds as many records as the layout shows.
  if (IgwvgGridModeBuffer* Buffer = FStrategy->GridModeBuffer()) {
    Buffer->UpdateBufferCount();
    if (!Self) return;
  }
  if (FCheckLeftIndex) {
    FCheckLeftIndex = false;
    FStrategy->CheckDecreaseLeftIndex();
    if (!Self) return;
  }
  if (FCheckTopIndex) {
    FCheckTopIndex = false;
    if (FStrategy->TopVisibleRowIndex() > 0)
      FStrategy->ShrinkTopIndexIfRoom(ViewInfo()->ClientRect().Height());
    if (!Self) return;
  }
  FStrategy->UpdateHorzScrollBar();
  FStrategy->UpdateVertScrollBar();
}

bool TgwvgScroller::MakeRecordVisible(Integer ARecord) {
  return FStrategy && FStrategy->MakeRecordVisible(ARecord);
}

void TgwvgScroller::MakeRowVisible(TgwCustomRow* ARow) {
  if (FStrategy) FStrategy->MakeRowVisible(ARow);
}

void TgwvgScroller::Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  if (!FStrategy) return;
  if (AKind == sbHorizontal)
    FStrategy->HorzScroll(ACode, APosition);
  else
    FStrategy->VertScroll(ACode, APosition);
}
