#include "verticalgrid/gwVGridController.h"

#include <algorithm>
#include <array>

#include "core/gwControls.h"
#include "data/gwDataController.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageBoxes.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridStrs.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsMultiEditor(const TgwCustomRow* ARow) {
  return ARow && ARow->InheritsFrom(TgwCustomMultiEditorRow::StaticClass());
}

// Keys held besides the mouse buttons.
bool HasKeyShift(TShiftState AShift) {
  return AShift.Contains(ssShift) || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt);
}

// The index of the row's first cell that takes the focus; -1 when none.
Integer FirstFocusableCell(TgwCustomRow* ARow, bool ABackward = false) {
  const Integer Count = ARow->GetEditContainerCount();
  for (Integer I = 0; I < Count; ++I) {
    const Integer Cell = ABackward ? Count - 1 - I : I;
    if (ARow->GetEditContainer(Cell) && ARow->GetEditContainer(Cell)->CanFocus()) return Cell;
  }
  return -1;
}

// --- The drop cursors ----------------------------------------------------------------------

// 16 x 16 pictures: '#' black, '.' white, ' ' transparent.
using TCursorPicture = std::array<const char*, 16>;

const TCursorPicture InsertPicture{
    "#               ", "##              ", "#.#             ", "#..#            ",
    "#...#           ", "#....#          ", "#.....#         ", "#..####         ",
    "#.#             ", "##  ########### ", "#   #.........# ", "    ########### ",
    "                ", "                ", "                ", "                "};
const TCursorPicture AddChildPicture{
    "#               ", "##              ", "#.#             ", "#..#            ",
    "#...#           ", "#....#          ", "#.....#         ", "#..####         ",
    "#.#             ", "##     ######## ", "#      #......# ", "       ######## ",
    "                ", "                ", "                ", "                "};
const TCursorPicture AddPicture{
    "#               ", "##              ", "#.#             ", "#..#            ",
    "#...#           ", "#....#          ", "#.....#   ###   ", "#..####   #.#   ",
    "#.#     ###.### ", "##      #.....# ", "#       ###.### ", "          #.#   ",
    "          ###   ", "                ", "                ", "                "};
const TCursorPicture HidePicture{
    "#               ", "##              ", "#.#             ", "#..#            ",
    "#...#           ", "#....#          ", "#.....#         ", "#..####  #   #  ",
    "#.#      ## ##  ", "##        ###   ", "#          #    ", "          ###   ",
    "         ## ##  ", "         #   #  ", "                ", "                "};
const TCursorPicture NoDragPicture{
    "     ######     ", "   ##......##   ", "  #..######..#  ", " #.##      ##.# ",
    " #.###      #.# ", "#.# ##       #.#", "#.#  ##      #.#", "#.#   ##     #.#",
    "#.#    ##    #.#", "#.#     ##   #.#", "#.#      ##  #.#", " #.#      ###.# ",
    " #.##      ##.# ", "  #..######..#  ", "   ##......##   ", "     ######     "};

HCURSOR DrawCursor(const TCursorPicture& APicture, Integer AHotX, Integer AHotY) {
  constexpr Integer Size = 16;
  std::array<Byte, 2 * Size> AndPlane;
  std::array<Byte, 2 * Size> XorPlane{};
  AndPlane.fill(0xFF);
  for (Integer Y = 0; Y < Size; ++Y)
    for (Integer X = 0; X < Size; ++X) {
      const char C = APicture[std::size_t(Y)][X];
      if (C == ' ') continue;
      const std::size_t Index = std::size_t(Y * 2 + X / 8);
      const auto Bit = Byte(0x80 >> (X % 8));
      AndPlane[Index] = Byte(AndPlane[Index] & ~Bit);
      if (C == '.') XorPlane[Index] |= Bit;
    }
  return CreateCursor(nullptr, AHotX, AHotY, Size, Size, AndPlane.data(), XorPlane.data());
}

} // namespace

void gwvgInstallCursors() {
  if (!Screen) return;
  Screen->SetCursors(crgwvgInsert, DrawCursor(InsertPicture, 0, 0));
  Screen->SetCursors(crgwvgAddChild, DrawCursor(AddChildPicture, 0, 0));
  Screen->SetCursors(crgwvgAdd, DrawCursor(AddPicture, 0, 0));
  Screen->SetCursors(crgwvgHide, DrawCursor(HidePicture, 0, 0));
  Screen->SetCursors(crgwvgNoDrag, DrawCursor(NoDragPicture, 7, 7));
}

// --- The controller ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgController) {}

TgwvgController::TgwvgController(TgwEditingControl* AControl)
    : TgwCustomControlController(AControl), FScroller(std::make_unique<TgwvgScroller>(this)) {}

TgwvgController::~TgwvgController() {
  StopTracking();
}

TgwCustomVerticalGrid* TgwvgController::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Control());
}

TgwvgCustomViewInfo* TgwvgController::ViewInfo() const {
  return static_cast<TgwvgCustomViewInfo*>(Control()->ViewInfo());
}

TgwvgHitTest* TgwvgController::HitTest() const {
  return static_cast<TgwvgHitTest*>(HitTestController());
}

TgwCustomRow* TgwvgController::DragRow() const {
  return FDragRow.Get();
}

// --- Focus ------------------------------------------------------------------------------

TgwCustomRow* TgwvgController::FocusedRow() const {
  if (auto* Cell = dynamic_cast<TgwCellEdit*>(FocusedItem())) return Cell->Row();
  return FFocusedRow.Get();
}

void TgwvgController::FocusRow(TgwCustomRow* ARow) {
  if (!ARow) {
    FFocusedRow.Reset(nullptr);
    FCellIndex = -1;
    SetFocusedItem(nullptr);
    return;
  }
  SetFocusedRowAndCell(ARow, std::max(0, FirstFocusableCell(ARow)));
}

void TgwvgController::SetFocusedRowAndCell(TgwCustomRow* ARow, Integer ACellIndex) {
  if (Control()->InDesignMode() || !ARow || !ARow->CanFocus()) return;
  const Integer Cells = ARow->GetEditContainerCount();
  if (ACellIndex < 0 || ACellIndex >= Cells) ACellIndex = 0;
  if (Cells > 0 &&
      !(ARow->GetEditContainer(ACellIndex) && ARow->GetEditContainer(ACellIndex)->CanFocus()))
    ACellIndex = std::max(0, FirstFocusableCell(ARow));
  TgwCustomRow* OldRow = FocusedRow();
  const Integer OldCell = FocusedCellIndex();
  if (OldRow == ARow && OldCell == ACellIndex) return;
  TWeakRef<TgwvgController> Self(this);
  TgwCustomInplaceEditContainer* Item = Cells > 0 ? ARow->GetEditContainer(ACellIndex) : nullptr;
  TWeakRef<TgwCustomInplaceEditContainer> ItemRef(Item);
  const bool ShowEditor = FForceShowEditor;
  FForceShowEditor = false;
  WithCheckEditSuspended([&] {
    FSettingRow = true;
    TryFinally([&] { SetFocusedItem(Item); },
               [&] {
                 if (Self) FSettingRow = false;
               });
    if (!Self) return;
    // A row without cells keeps the focus itself.
    FFocusedRow.Reset(ARow);
    FCellIndex = ACellIndex;
    MakeFocusedItemVisible();
  });
  if (!Self) return;
  if (!Item && OldRow != ARow) RefreshFocusedRows(ARow, OldRow);
  if (!Self) return;
  Grid()->DoItemChanged(OldRow, OldCell);
  if (!Self || Grid()->IsLocked()) return;
  if (ShowEditor && ItemRef)
    EditingController()->ShowEdit(Item);
  else
    CheckEdit();
}

void TgwvgController::FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem) {
  auto* Previous = dynamic_cast<TgwCellEdit*>(APrevItem);
  TgwCustomRow* PreviousRow = Previous ? Previous->Row() : FFocusedRow.Get();
  if (auto* Cell = dynamic_cast<TgwCellEdit*>(FocusedItem())) {
    FFocusedRow.Reset(Cell->Row());
    FCellIndex = Cell->CellNumber();
  } else if (!FSettingRow) {
    FFocusedRow.Reset(nullptr);
    FCellIndex = -1;
  }
  TWeakRef<TgwvgController> Self(this);
  TgwCustomControlController::FocusedItemChanged(APrevItem);
  // A new focused row changes the two rows' looks.
  if (Self && FocusedRow() != PreviousRow && !Control()->IsTearingDown())
    RefreshFocusedRows(FocusedRow(), PreviousRow);
}

void TgwvgController::RefreshFocusedRows(TgwCustomRow* ARow, TgwCustomRow* APrevious) {
  TgwvgCustomViewInfo* VI = ViewInfo();
  if (!VI || !VI->RefreshFocusedRows(ARow, APrevious)) Control()->LayoutChanged();
}

// The value cell of the focused record in the item's row, when shown.
TgwEditCellViewInfo* TgwvgController::FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) {
  auto* Cell = dynamic_cast<TgwCellEdit*>(AItem);
  TgwvgCustomViewInfo* VI = ViewInfo();
  if (!Cell || !VI) return nullptr;
  TgwCustomRowViewInfo* Row = VI->FindRowViewInfo(Cell->Row());
  const Integer Record = FocusedRecordPos();
  for (Integer I = 0; Row && I < Row->ValueInfoCount(); ++I) {
    TgwRowValueInfo* Value = Row->ValueInfos(I);
    if (Value->EditContainer() == AItem && Value->RecordIndex() == Record) return Value;
  }
  return nullptr;
}

void TgwvgController::MakeRowVisible(TgwCustomRow* ARow) {
  if (ViewInfo()) FScroller->MakeRowVisible(ARow);
}

bool TgwvgController::MakeRecordVisible(Integer ARecord) {
  return ViewInfo() && FScroller->MakeRecordVisible(ARecord);
}

void TgwvgController::MakeFocusedRecordVisible() {
  if (!Grid()->IsLocked()) MakeRecordVisible(FocusedRecordPos());
}

// A row under collapsed ancestors first gets them expanded.
void TgwvgController::MakeFocusedItemVisible() {
  TgwCustomRow* Row = FocusedRow();
  if (Grid()->IsLocked() || !Row || !ViewInfo()) return;
  MakeFocusedRecordVisible();
  if (!Grid()->IsRowVisible(Row)) {
    Grid()->BeginUpdate();
    TryFinally(
        [&] {
          for (TgwCustomRow* P = Row->Parent(); P && P != Grid()->Root(); P = P->Parent()) {
            P->SetVisible(true);
            P->SetExpanded(true);
          }
          Row->SetVisible(true);
        },
        [&] { Grid()->EndUpdate(); });
  }
  if (ViewInfo()->NeedsCalculation()) Control()->LayoutChanged();
  MakeRowVisible(Row);
}

void TgwvgController::ResetScrolling() {
  TgwvgCustomViewInfo* VI = ViewInfo();
  TgwvgCustomScrollStrategy* Strategy = FScroller->Strategy();
  if (!VI || !Strategy) return;
  Grid()->BeginUpdate();
  TryFinally(
      [&] {
        Strategy->SetLeftVisibleBand(0);
        Strategy->SetTopVisibleRowIndex(0);
      },
      [&] { Grid()->EndUpdate(); });
  if (FocusedRow()) MakeRowVisible(FocusedRow());
  if (Grid()->HandleAllocated()) VI->UnlockDividerPos();
}

// --- Keys -------------------------------------------------------------------------------

bool TgwvgController::CanExpand(TgwCustomRow* ARow) const {
  return ARow && Grid()->OptionsView()->ShowButtons() && ARow->Options()->ShowExpandButton() &&
         ARow->HasChildren() && !EditingController()->IsEditing();
}

bool TgwvgController::ExpandByArrow(Word Key) {
  TgwCustomRow* Row = FocusedRow();
  if (!Row || CanChangeRecord()) return false;
  if (IsMultiEditor(Row)) {
    // Another editor of the row that way takes the key.
    const Integer Count = Row->GetEditContainerCount();
    for (Integer I = FCellIndex + (Key == VK_RIGHT ? 1 : -1); I >= 0 && I < Count;
         I += Key == VK_RIGHT ? 1 : -1)
      if (Row->GetEditContainer(I) && Row->GetEditContainer(I)->CanFocus()) return false;
  }
  if (CanExpand(Row)) Row->SetExpanded(Key == VK_RIGHT);
  return true;
}

void TgwvgController::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwvgController> Self(this);
  if (Key == VK_RETURN && GoToNextCellOnEnterActive()) FForceShowEditor = true;
  TgwCustomRow* Row = FocusedRow();
  FProcessMultiEditorRow = IsMultiEditor(Row) && Row->GetEditContainerCount() > 0 &&
                           (FForceShowEditor || (Key == VK_TAB && GoToNextCellOnTabActive()));
  if ((Key == VK_LEFT || Key == VK_RIGHT) && !HasKeyShift(Shift) && ExpandByArrow(Key)) {
    Key = 0;
    return;
  }
  if (!Self) return;
  TgwCustomControlController::KeyDown(Key, Shift);
  if (!Self) return;
  FProcessMultiEditorRow = false;
  FForceShowEditor = false;
  const bool Plain = !HasKeyShift(Shift);
  switch (Key) {
  case VK_INSERT:
    if (Plain) {
      if (CanInsert(true)) InsertRecord();
      Key = 0;
    }
    break;
  case VK_DELETE:
    if (Plain || Shift == TShiftState{ssCtrl}) {
      if (CanDelete(true)) DeleteRecord();
      Key = 0;
    }
    break;
  case VK_MULTIPLY:
  case VK_ADD:
  case VK_SUBTRACT:
    // Only a row that expands eats them.
    if (CanExpand(FocusedRow())) {
      if (Key == VK_MULTIPLY)
        FocusedRow()->Expand(true);
      else
        FocusedRow()->SetExpanded(Key == VK_ADD);
      Key = 0;
    }
    break;
  default:
    break;
  }
}

bool TgwvgController::IsControllerKey(Word AKey, TShiftState AShift) const {
  if ((AKey == VK_MULTIPLY || AKey == VK_ADD || AKey == VK_SUBTRACT) && AShift.Contains(ssCtrl))
    return CanExpand(FocusedRow());
  return TgwCustomControlController::IsControllerKey(AKey, AShift);
}

void TgwvgController::PageScroll(bool ADown, TShiftState AShift) {
  TgwvgCustomViewInfo* VI = ViewInfo();
  TgwvgCustomScrollStrategy* Strategy = FScroller->Strategy();
  if (!VI || !Strategy || VI->VisibleRowCount() == 0) return;
  Integer Index = 0;
  if (AShift.Contains(ssCtrl))
    Index = ADown ? VI->VisibleRowCount() - 1 : 0;
  else {
    TgwCustomRow* Row = FocusedRow();
    const Integer Page = std::max(1, Strategy->RowsFitForward(Strategy->TopVisibleRowIndex()));
    const Integer From = Row && Row->VisibleIndex() >= 0 ? Row->VisibleIndex() : 0;
    Index = std::clamp(From + (ADown ? Page : -Page), 0, VI->VisibleRowCount() - 1);
  }
  TgwCustomRow* Target = VI->VisibleRows(Index);
  TWeakRef<TgwvgController> Self(this);
  SetFocusedRowAndCell(Target, FocusedRow() == Target ? FCellIndex : 0);
  if (Self) MakeRowVisible(Target);
}

// --- Records ------------------------------------------------------------------------------

bool TgwvgController::CancelsOnExit() const {
  const Integer State = Control()->DataController()->GetEditingState();
  return !(State & gwesEditing) && !(State & gwesModified);
}

bool TgwvgController::ImmediateEditorActive() const {
  return Grid()->OptionsBehavior()->ImmediateEditor() ||
         Grid()->OptionsBehavior()->AlwaysShowEditor();
}

// Only the record's values are calculated and painted again.
void TgwvgController::UpdateRecord(Integer ARecordIndex) {
  if (Grid()->IsLocked() || !ViewInfo() || ViewInfo()->NeedsCalculation()) return;
  ViewInfo()->RecordChanged(Control()->DataController()->FindRowOfRecord(ARecordIndex));
}

void TgwvgController::RefreshSelectionParams() {
  if (!Grid()->IsLocked()) TgwCustomControlController::RefreshSelectionParams();
}

// --- Mouse ------------------------------------------------------------------------------

void TgwvgController::BeforeMouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  TgwCustomControlController::BeforeMouseDown(Button, Shift, X, Y);
  FDragRow.Reset(nullptr);
}

void TgwvgController::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwvgController> Self(this);
  TgwvgHitTest* Hit = HitTest();
  Hit->HitTestAt({X, Y});
  if (Control()->DragAndDropPhase() != dndIdle && Hit->HitAtSizingZone()) {
    EditingController()->HideEdit(true);
    return;
  }
  TgwvgCustomScrollStrategy* Strategy = FScroller->Strategy();
  const Integer Top = Strategy ? Strategy->TopVisibleRowIndex() : 0;
  TgwCustomControlController::MouseDown(Button, Shift, X, Y);
  if (!Self) return;
  Strategy = FScroller->Strategy();
  FWasScroll = Strategy && Strategy->TopVisibleRowIndex() != Top;
  Hit->HitTestAt({X, Y});
  TgwEditCellViewInfo* Cell = Hit->HitEditCell();
  const bool EditorTakesMouse =
      Cell && Cell->EditViewInfo() && Cell->EditViewInfo()->ClickReachesEditor({X, Y});
  FTrackingEnabled = !HasKeyShift(Shift) && !Shift.Contains(ssDouble) &&
                     Control()->DragMode() != dmAutomatic && !FWasScroll && !Hit->HitAt(vghcNone) &&
                     !Hit->HitAt(vghcButton) && Grid()->OptionsBehavior()->RowTracking() &&
                     !EditorTakesMouse && Control()->DragAndDropPhase() == dndIdle;
  if (Hit->CanDragRow() && !FTrackingEnabled) FDragRow.Reset(Hit->HitRow());
}

void TgwvgController::HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  if (Button != mbLeft) return;
  HitTest()->HitTestAt({X, Y});
  HandleRowPress(Shift);
}

void TgwvgController::HandleRowPress(TShiftState Shift) {
  TgwvgHitTest* Hit = HitTest();
  TgwCustomRow* Row = Hit->HitRow();
  if (!Row || Hit->HitAtSizingZone() || FResizeKind != vgrkNone) return;
  TWeakRef<TgwCustomRow> RowRef(Row);
  TWeakRef<TgwvgController> Self(this);
  const bool Toggle = Row->Options()->ShowExpandButton() &&
                      (Hit->HitAt(vghcButton) ||
                       (Shift.Contains(ssDouble) && Hit->HitAt(vghcCaption) && Row->HasChildren()));
  if (Row->CanFocus()) {
    Integer Cell = Hit->HitCellIndex();
    if (Cell < 0) Cell = Row == FocusedRow() ? FCellIndex : 0;
    SetFocusedRowAndCell(Row, Cell);
  }
  if (!Self || !RowRef || !Toggle || Row == Grid()->Root()) return;
  Row->SetExpanded(!Row->Expanded());
  if (!Self || !RowRef) return;
  if (Row->Expanded())
    MakeRowVisible(Row);
  else
    FocusVisibleAncestor();
}

void TgwvgController::FocusVisibleAncestor() {
  TgwCustomRow* Row = FocusedRow();
  if (!Row || Grid()->IsRowVisible(Row)) return;
  TgwCustomRow* Target = Row->Parent();
  while (Target && Target != Grid()->Root() &&
         !(Grid()->IsRowVisible(Target) && Target->CanFocus()))
    Target = Target->Parent();
  if (Target == Grid()->Root()) Target = nullptr;
  if (Target)
    SetFocusedRowAndCell(Target, 0);
  else
    FocusRow(nullptr);
}

void TgwvgController::HandleMouseMove(TShiftState, Integer X, Integer Y) {
  if (!FTrackingEnabled || !ButtonPressed() || Control()->Dragging() ||
      Control()->DragAndDropPhase() != dndIdle || Grid()->IsLocked())
    return;
  TgwvgCustomViewInfo* VI = ViewInfo();
  TgwvgHitTest* Hit = HitTest();
  Hit->HitTestAt({X, Y});
  TgwCustomRow* Target = Hit->HitRow() && Hit->HitRow()->CanFocus() ? Hit->HitRow() : nullptr;
  for (Integer I = 0; !Target && !Hit->HitRow() && I < VI->RowViewInfoCount(); ++I) {
    const TRect& R = VI->RowViewInfos(I)->RowRect();
    TgwCustomRow* Row = VI->RowViewInfos(I)->Row();
    if (Contains(R, {X, Y}) || (Y >= R.Top && Y < R.Bottom && Row->CanFocus())) Target = Row;
  }
  if (Target) {
    StopTracking();
    if (Target != FocusedRow()) SetFocusedRowAndCell(Target, 0);
    return;
  }
  if (Y <= VI->ClientRect().Top)
    StartTracking(-1);
  else if (Y >= VI->ClientRect().Bottom)
    StartTracking(1);
}

void TgwvgController::StartTracking(Integer ADirection) {
  FTrackingDirection = ADirection;
  if (FTrackingTimer) return;
  FTrackingTimer = std::make_unique<TTimer>(nullptr);
  FTrackingTimer->SetInterval(5);
  FTrackingTimer->SetOnTimer(TNotifyEvent(this, &TgwvgController::TrackingTick));
  FTrackingTimer->SetEnabled(true);
}

void TgwvgController::StopTracking() {
  if (!FTrackingTimer) return;
  // A tick that stops tracking lets its timer finish the tick first.
  if (FInTrackingTick)
    FTrackingTimer->SetEnabled(false);
  else
    FTrackingTimer.reset();
}

void TgwvgController::TrackingTick(TObject*) {
  TgwCustomRow* Row = FocusedRow();
  if (!Row) return;
  TWeakRef<TgwvgController> Self(this);
  FInTrackingTick = true;
  TryFinally(
      [&] {
        TgwCustomRow* Next =
            FTrackingDirection < 0 ? Grid()->PrevVisibleRow(Row) : Grid()->NextVisibleRow(Row);
        if (Next) SetFocusedRowAndCell(Next, 0);
      },
      [&] {
        if (!Self) return;
        FInTrackingTick = false;
        if (FTrackingTimer && !FTrackingTimer->Enabled()) FTrackingTimer.reset();
      });
}

void TgwvgController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  StopTracking();
  FTrackingEnabled = false;
  TgwCustomControlController::MouseUp(Button, Shift, X, Y);
}

void TgwvgController::HandleCancelMode() {
  StopTracking();
  FTrackingEnabled = false;
  TgwCustomControlController::HandleCancelMode();
}

TCursor TgwvgController::GetCursor(Integer X, Integer Y) const {
  if (Control()->DragAndDropPhase() != dndIdle || Control()->Dragging() || !ViewInfo())
    return crDefault;
  TgwvgHitTest* Hit = HitTest();
  const TPoint Saved = Hit->HitPoint();
  Hit->HitTestAt({X, Y});
  TCursor Cursor = crDefault;
  if (Hit->HitAt(vghcBandSizing) || Hit->HitAt(vghcDivider))
    Cursor = crHSplit;
  else if (Hit->HitAt(vghcRowSizing))
    Cursor = crVSplit;
  Hit->HitTestAt(Saved);
  return Cursor;
}

// --- Scrolling -------------------------------------------------------------------------

void TgwvgController::SupplyScrollBarParams() {
  if (ViewInfo()) FScroller->UpdateScrollBars();
}

void TgwvgController::Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  FScroller->Scroll(AKind, ACode, APosition);
}

// --- Sizing ----------------------------------------------------------------------------

Integer TgwvgController::GetResizeDirection() const {
  return FResizeKind == vgrkRowHeight ? 1 : 0;
}

TgwDragAndDropObjectClass TgwvgController::GetDragAndDropObjectClass() const {
  return &gwDragAndDropObjectOf<TgwSizingDragAndDropObject>;
}

bool TgwvgController::CanStartDragAndDrop(const TPoint& P) const {
  TgwvgHitTest* Hit = HitTest();
  Hit->HitTestAt(P);
  bool Vertical = false;
  FPendingSizing = {Hit->GetSizingKind(Vertical), Hit->HitRow()};
  return FPendingSizing.Kind != vgrkNone;
}

void TgwvgController::EnterDragAndDrop() {
  FResizeKind = FPendingSizing.Kind;
  FSizingRow.Reset(FPendingSizing.Row);
  FPendingSizing = {};
  switch (FResizeKind) {
  case vgrkRowHeight:
    FSizingValue = FSizingRow ? ViewInfo()->RowHeightOf(FSizingRow.Get()) : 0;
    break;
  case vgrkHeaderWidth:
    FSizingValue = Grid()->OptionsView()->RowHeaderWidth();
    break;
  case vgrkValueWidth:
    FSizingValue = Grid()->OptionsView()->ValueWidth();
    break;
  default:
    break;
  }
  SetDragItem(FResizeKind != vgrkNone ? static_cast<TObject*>(this) : nullptr);
  TgwCustomControlController::EnterDragAndDrop();
}

TRect TgwvgController::GetSizingBoundsRect(Integer) {
  TRect R = ViewInfo()->ClipRect();
  --R.Bottom;
  return R;
}

void TgwvgController::ApplySizingDelta(Integer, Integer ADelta) {
  FSizingValue += ADelta;
  switch (FResizeKind) {
  case vgrkRowHeight:
    if (FSizingRow) FSizingRow->SetHeight(std::max(FSizingValue, ViewInfo()->RowMinHeight()));
    break;
  case vgrkHeaderWidth: {
    Integer Width = FSizingValue;
    ViewInfo()->CheckHeaderWidth(Width, Grid()->OptionsView()->ValueMinWidth());
    ViewInfo()->SetHeaderWidth(Width);
    break;
  }
  case vgrkValueWidth:
    Grid()->OptionsView()->SetValueWidth(FSizingValue);
    break;
  default:
    break;
  }
}

void TgwvgController::FinishDragAndDrop(bool AAccepted) {
  TgwCustomControlController::FinishDragAndDrop(AAccepted);
  FResizeKind = vgrkNone;
  FSizingRow.Reset(nullptr);
  SetDragItem(nullptr);
}

// --- Row drag and drop ------------------------------------------------------------------

bool TgwvgController::CanBeginAutoDrag(Integer X, Integer Y) const {
  HitTest()->HitTestAt({X, Y});
  return HitTest()->CanDragRow();
}

void TgwvgController::StartDrag(TDragObject*&) {
  if (!FDragRowGiven) FDragRow.Reset(HitTest()->HitRow());
  FAutoScroll = std::make_unique<TgwControllerAutoScrollingObject>(this);
  FAutoScroll->SetBoundsParams(ViewInfo()->ClientRect(), false, 1, true);
  FDragFromCustomization = IsOverCustomizationForm(gwCursorPosOrDefault());
}

void TgwvgController::BeginCustomizationRowDrag(TgwCustomRow* ARow, const TPoint& APoint) {
  if (!ARow || Control()->Dragging()) return;
  TWeakRef<TgwvgController> Self(this);
  EditingController()->HideEdit(false);
  if (!Self) return;
  FDragRow.Reset(ARow);
  Control()->SetDragStartPoint(APoint);
  FDragRowGiven = true;
  TryFinally([&] { Control()->BeginDrag(true, 0); },
             [&] {
               if (Self) FDragRowGiven = false;
             });
}

bool TgwvgController::IsOverCustomizationForm(const TPoint& AScreenPoint) const {
  TCustomForm* Form = Grid()->CustomizationForm();
  return Form && Form->Visible() && Contains(Form->BoundsRect(), AScreenPoint);
}

bool TgwvgController::AcceptsDropAt(Integer X, Integer Y) {
  TgwCustomRow* Dragged = DragRow();
  if (!Dragged) return false;
  TgwvgHitTest* Hit = HitTest();
  Hit->HitTestAt({X, Y});
  if (Hit->HitAt(vghcNone)) return true;
  TgwCustomRow* Target = Hit->HitRow();
  return Target && Hit->HitAtRowHeader() && Target != Dragged && !Dragged->IsParentOf(Target);
}

void TgwvgController::DragOver(TObject* Source, Integer X, Integer Y, TDragState State,
                               bool& Accept) {
  const bool Handled = Grid()->OnDragOver().Assigned();
  TgwCustomControlController::DragOver(Source, X, Y, State, Accept);
  if (Handled && !Accept) return;
  if (Source == Control() && DragRow()) Accept = AcceptsDropAt(X, Y);
  if (FAutoScroll) FAutoScroll->CheckBounds({X, Y});
}

void TgwvgController::DropOnRow(TgwCustomRow* ATarget, bool AOnCaption) {
  TgwCustomRow* Dragged = DragRow();
  if (!ATarget) {
    Dragged->SetParent(Grid()->Root());
    Dragged->SetIndex(Grid()->Root()->Count() - 1);
  } else {
    Dragged->SetParent(AOnCaption ? ATarget : ATarget->Parent());
    Dragged->SetIndex(ATarget->Index());
  }
  Dragged->SetVisible(true);
}

void TgwvgController::DragDrop(TObject* Source, Integer X, Integer Y) {
  if (Source != Control() || !DragRow()) return;
  TgwvgHitTest* Hit = HitTest();
  Hit->HitTestAt({X, Y});
  TgwCustomRow* Target = Hit->HitRow();
  const bool OnCaption = Hit->HitAt(vghcCaption);
  TWeakRef<TgwvgController> Self(this);
  Grid()->BeginUpdate();
  TryFinally([&] { DropOnRow(Hit->HitAt(vghcNone) ? nullptr : Target, OnCaption); },
             [&] { Grid()->EndUpdate(); });
  if (Self && DragRow()) MakeRowVisible(DragRow());
}

// A row dropped onto the customization form leaves the grid: its
// descendants that may not go there stay, under its parent.
void TgwvgController::HideInCustomization(TgwCustomRow* ARow) {
  for (Integer I = ARow->Count() - 1; I >= 0; --I) {
    TgwCustomRow* Child = ARow->Children(I);
    if (Child->Options()->CanMovedToCustomizationForm())
      HideInCustomization(Child);
    else
      Child->SetParent(ARow->Parent());
  }
  ARow->SetVisible(false);
  ARow->SetParent(Grid()->Root());
}

void TgwvgController::EndDrag(TObject* Target, Integer X, Integer Y) {
  TgwCustomControlController::EndDrag(Target, X, Y);
  TWeakRef<TgwvgController> Self(this);
  TgwCustomRow* Row = DragRow();
  const TPoint Screen = gwCursorPosOrDefault();
  if (Row && !FDragFromCustomization && IsOverCustomizationForm(Screen) &&
      Row->Options()->CanMovedToCustomizationForm()) {
    Grid()->BeginUpdate();
    TryFinally([&] { HideInCustomization(Row); }, [&] { Grid()->EndUpdate(); });
    if (!Self) return;
    if (FocusedRow() && !Grid()->IsRowVisible(FocusedRow())) FocusVisibleAncestor();
    if (!Self) return;
    Grid()->DoCustomizationRowsChanged();
    if (!Self) return;
  }
  FAutoScroll.reset();
  StopTracking();
  FDragRow.Reset(nullptr);
}

TCursor TgwvgController::GetDragCursor(const TPoint& AScreenPoint) const {
  return TgwvgDragImageHelper::DragCursorOf(const_cast<TgwvgController*>(this), AScreenPoint);
}

// --- Several records -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgMultiRecordsController) {}

TgwVirtualVerticalGrid* TgwvgMultiRecordsController::VirtualGrid() const {
  return dynamic_cast<TgwVirtualVerticalGrid*>(Control());
}

bool TgwvgMultiRecordsController::CanChangeRecord() const {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  return G && (G->OptionsBehavior()->AllowChangeRecord() || G->LayoutStyle() == lsMultiRecordView);
}

bool TgwvgMultiRecordsController::CanAppend(bool ACheckOptions) const {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  return G && (Control()->DataController()->GetAllowedEditOperations() & 1) &&
         (!ACheckOptions || G->OptionsData()->Appending());
}

bool TgwvgMultiRecordsController::CanDelete(bool ACheckOptions) const {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  return G && (Control()->DataController()->GetAllowedEditOperations() & 2) &&
         (!ACheckOptions || G->OptionsData()->Deleting()) &&
         Control()->DataController()->VisibleRowTotal() > 0;
}

bool TgwvgMultiRecordsController::CanInsert(bool ACheckOptions) const {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  return G && (Control()->DataController()->GetAllowedEditOperations() & 8) &&
         (!ACheckOptions || G->OptionsData()->Inserting());
}

void TgwvgMultiRecordsController::AppendRecord() {
  if (!CanAppend(false)) return;
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  if (Grid()->OptionsBehavior()->FocusFirstCellOnNewRecord()) FocusRow(Grid()->FirstVisibleRow());
  if (Self) Control()->DataController()->Append();
}

void TgwvgMultiRecordsController::InsertRecord() {
  if (!CanInsert(false)) return;
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  if (Grid()->OptionsBehavior()->FocusFirstCellOnNewRecord()) FocusRow(Grid()->FirstVisibleRow());
  if (Self) Control()->DataController()->InsertNewRecord();
}

void TgwvgMultiRecordsController::DeleteRecord() {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  if (!G || !CanDelete(false)) return;
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  if (G->OptionsData()->DeletingConfirmation() &&
      Application->MessageBox(gwLoadLocalizedString(&sgwvgDeleteRecordQuestion),
                              gwLoadLocalizedString(&sgwvgConfirm),
                              MB_ICONQUESTION | MB_OKCANCEL) != IDOK)
    return;
  if (Self) Control()->DataController()->DeleteFocused();
}

bool TgwvgMultiRecordsController::CancelsOnExit() const {
  TgwVirtualVerticalGrid* G = VirtualGrid();
  return G && G->OptionsData()->CancelOnExit() &&
         Control()->DataController()->GetEditingState() == gwesInserting;
}

Integer TgwvgMultiRecordsController::FocusedRecordPos() const {
  return Control()->DataController()->GetFocusedRowIndex();
}

bool TgwvgMultiRecordsController::FocusRecord(Integer ARecordIndex) {
  auto* Data = Control()->DataController();
  if (ARecordIndex < 0 || ARecordIndex >= Data->VisibleRowTotal() || !CanFocusRecord(ARecordIndex))
    return false;
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  Data->FocusRow(ARecordIndex);
  if (!Self || FocusedRecordPos() != ARecordIndex) return false;
  MakeFocusedRecordVisible();
  return true;
}

void TgwvgMultiRecordsController::FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord) {
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  if (APrevRecord >= 0) EditingController()->HideEdit(true);
  if (!Self) return;
  MakeFocusedRecordVisible();
  if (!Self) return;
  Control()->LayoutChanged();
  TgwCustomControlController::FocusedRecordChanged(APrevRecord, ANewRecord);
  if (!Self) return;
  if (TgwVirtualVerticalGrid* G = VirtualGrid()) G->DoFocusedRecordChanged(APrevRecord, ANewRecord);
  if (Self) Control()->Invalidate();
}

Word TgwvgMultiRecordsController::IncSearchKeyDown(Word AKey, TShiftState AShift) {
  if (!IsIncSearching()) return TgwCustomControlController::IncSearchKeyDown(AKey, AShift);
  switch (AKey) {
  case VK_LEFT:
  case VK_RIGHT:
    if (AShift.Contains(ssCtrl)) {
      SearchLocateNext(IncSearchingItem(), AKey == VK_RIGHT);
      return 0;
    }
    CancelIncSearch();
    return AKey;
  case VK_UP:
  case VK_DOWN:
    return AKey;
  default:
    return TgwCustomControlController::IncSearchKeyDown(AKey, AShift);
  }
}

void TgwvgMultiRecordsController::SearchLocate(TgwCustomInplaceEditContainer* AItem,
                                               const String& AText) {
  const Integer Before = FocusedRecordPos();
  TgwCustomControlController::SearchLocate(AItem, AText);
  if (FocusedRecordPos() != Before || IsIncSearching()) IncSearchFound(AItem);
}

void TgwvgMultiRecordsController::SearchLocateNext(TgwCustomInplaceEditContainer* AItem,
                                                   bool AForward) {
  TgwCustomControlController::SearchLocateNext(AItem, AForward);
  IncSearchFound(AItem);
}

void TgwvgMultiRecordsController::IncSearchFound(TgwCustomInplaceEditContainer* AItem) {
  auto* Cell = dynamic_cast<TgwCellEdit*>(AItem);
  if (!Cell || FIncSearchLocked) return;
  FIncSearchLocked = true;
  TWeakRef<TgwvgMultiRecordsController> Self(this);
  TryFinally([&] { SetFocusedRowAndCell(Cell->Row(), Cell->CellNumber()); },
             [&] {
               if (Self) FIncSearchLocked = false;
             });
}

// --- Hit test ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgHitTest) {}

TgwvgController* TgwvgHitTest::VgController() const {
  return static_cast<TgwvgController*>(Controller());
}

void TgwvgHitTest::ClearState() {
  TgwCustomHitTestController::ClearState();
  FHitFlags = 0;
  FHitRow = nullptr;
  FHitBandIndex = -1;
  FHitCellIndex = -1;
  FHitCaption = nullptr;
  FHitValue = nullptr;
  FHitInControl = false;
}

bool TgwvgHitTest::HitAtSizingZone() const {
  return HitAt(vghcBandSizing) || HitAt(vghcDivider) || HitAt(vghcRowSizing);
}

bool TgwvgHitTest::HitAtRowHeader() const {
  return HitAt(vghcCaption) || HitAt(vghcIndent) || HitAt(vghcCaptionImage) || HitAt(vghcButton);
}

bool TgwvgHitTest::CanDragRow() const {
  return Controller()->Control()->DragMode() == dmAutomatic && FHitRow &&
         FHitRow->Options()->Moving() && HitAt(vghcCaption) && !HitAtSizingZone();
}

TgwvgResizeKind TgwvgHitTest::GetSizingKind(bool& AVertical) const {
  AVertical = HitAt(vghcRowSizing);
  if (AVertical) return vgrkRowHeight;
  if (HitAt(vghcDivider)) return vgrkHeaderWidth;
  if (HitAt(vghcBandSizing)) return vgrkValueWidth;
  return vgrkNone;
}

bool TgwvgHitTest::DesignHitAt(Integer X, Integer Y, TShiftState AShift) {
  if (AShift.Contains(ssCtrl) || AShift.Contains(ssAlt)) return false;
  HitTestAt({X, Y});
  return Controller()->Control()->DragAndDropPhase() != dndIdle || HitAtSizingZone() ||
         HitAtRowHeader();
}

TCursor TgwvgHitTest::DesignCursor() const {
  if (HitAt(vghcBandSizing) || HitAt(vghcDivider)) return crHSplit;
  if (HitAt(vghcRowSizing)) return crVSplit;
  return crDefault;
}

void TgwvgHitTest::DoCalculate() {
  ClearState();
  auto* VI = dynamic_cast<TgwvgCustomViewInfo*>(Controller()->Control()->ViewInfo());
  if (!VI || VI->NeedsCalculation()) return SetHitItem(nullptr);
  FHitInControl = Contains(VI->ClientRect(), HitPoint());
  if (!HitTestCustomizationForm() && FHitInControl) HitTestBandsAndRows(VI);
  SetHitItem(FHitValue);
}

bool TgwvgHitTest::HitTestCustomizationForm() {
  TgwEditingControl* Control = Controller()->Control();
  TCustomForm* Form = VgController()->Grid()->CustomizationForm();
  if (!Form || !Form->Visible() || !Control->HandleAllocated()) return false;
  if (!Contains(Form->BoundsRect(), Control->ClientToScreen(HitPoint()))) return false;
  SetHit(vghcCustomizationForm);
  return true;
}

void TgwvgHitTest::HitTestBandsAndRows(TgwvgCustomViewInfo* AViewInfo) {
  TgwCustomVerticalGrid* Grid = VgController()->Grid();
  const TPoint P = HitPoint();
  const TgwRectList& Bands = AViewInfo->ViewRects().BandRects();
  const TRect& Client = AViewInfo->ClientRect();
  for (Integer B = 0; B < Bands.Count(); ++B) {
    const TRect Band = Bands.Items(B);
    if (B == 0) {
      const Integer Header = AViewInfo->ShowHeaders() ? AViewInfo->ViewHeaderWidth() : 0;
      const TRect Divider{Band.Left + Header, Client.Top,
                          Band.Left + Header + AViewInfo->DividerWidth() + 2, Client.Bottom};
      if (AViewInfo->ShowHeaders() &&
          (Grid->OptionsBehavior()->HeaderSizing() || Grid->InDesignMode()) && Contains(Divider, P))
        SetHit(vghcDivider);
      if (Grid->CanBandSizing()) {
        TRect Zone;
        if (auto* Multi = dynamic_cast<TgwMultiRecordViewInfo*>(AViewInfo))
          Zone = Multi->RecordSizingZone();
        else
          AViewInfo->GetBandSizingZone(Band, Zone);
        if (Contains(Zone, P)) SetHit(vghcBandSizing);
      }
    }
    if (Contains(Band, P)) {
      FHitBandIndex = B;
      break;
    }
  }
  const bool RowSizing = Grid->OptionsBehavior()->RowSizing();
  for (Integer I = 0; I < AViewInfo->RowViewInfoCount(); ++I) {
    TgwCustomRowViewInfo* Info = AViewInfo->RowViewInfos(I);
    const TRect& R = Info->RowRect();
    if (RowSizing && Info->Row()->Options()->CanResized() &&
        Contains({R.Left, R.Bottom - 1, R.Right, std::min(R.Bottom + 1, Client.Bottom)}, P)) {
      SetHit(vghcRowSizing);
      FHitRow = Info->Row();
      return;
    }
    if (!Contains({R.Left, R.Top, R.Right, R.Bottom + AViewInfo->HorzLineWidth()}, P)) continue;
    FHitRow = Info->Row();
    if (Info->HeaderInfo() && Contains(Info->HeaderInfo()->HeaderRect(), P))
      HitTestHeader(Info->HeaderInfo());
    else if (Contains(Info->ValuesAreaRect(), P))
      HitTestValues(Info);
    return;
  }
  SetHit(vghcNone);
}

void TgwvgHitTest::HitTestHeader(TgwCustomRowHeaderInfo* AHeader) {
  const TPoint P = HitPoint();
  if (Contains(AHeader->ButtonRect(), P)) return SetHit(vghcButton);
  for (Integer I = 0; I < AHeader->CaptionCount(); ++I) {
    TgwRowCaptionInfo* Caption = AHeader->Captions(I);
    if (Contains(Caption->ImageRect(), P)) {
      FHitCellIndex = Caption->RowCellIndex();
      return SetHit(vghcCaptionImage);
    }
    if (Contains(Caption->CaptionRect(), P)) {
      FHitCaption = Caption;
      FHitCellIndex = Caption->RowCellIndex();
      return SetHit(vghcCaption);
    }
  }
  SetHit(vghcIndent);
}

void TgwvgHitTest::HitTestValues(TgwCustomRowViewInfo* ARowViewInfo) {
  SetHit(vghcValue);
  if (VgController()->ResizeKind() != vgrkNone) return;
  for (Integer I = 0; I < ARowViewInfo->ValueInfoCount(); ++I) {
    TgwRowValueInfo* Value = ARowViewInfo->ValueInfos(I);
    if (Contains(Value->DisplayRect(), HitPoint())) {
      FHitValue = Value;
      FHitCellIndex = Value->RowCellIndex();
      return;
    }
  }
}

// --- Cell navigation ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgCellNavigator) {}

TgwvgCellNavigator::TgwvgCellNavigator(TgwCustomControlController* AController)
    : TgwCustomCellNavigator(AController) {
  SetMovesByRows(true, true);
}

TgwvgController* TgwvgCellNavigator::VgController() const {
  return static_cast<TgwvgController*>(Controller());
}

TgwCustomRow* TgwvgCellNavigator::ShownRow(Integer ARow) const {
  TgwvgCustomViewInfo* VI = VgController()->ViewInfo();
  return VI && ARow >= 0 && ARow < VI->VisibleRowCount() ? VI->VisibleRows(ARow) : nullptr;
}

Integer TgwvgCellNavigator::RecordCount() const {
  auto* Data = Controller()->Control()->DataController();
  if (auto* Buffer = Data->IsGridMode() ? dynamic_cast<IgwvgGridModeBuffer*>(Data) : nullptr)
    return Buffer->GetRecordCount();
  return Data->VisibleRowTotal();
}

void TgwvgCellNavigator::Init(Integer& ARow, Integer& ACell, Integer& ARowCount) {
  TgwvgController* C = VgController();
  TgwvgCustomViewInfo* VI = C->ViewInfo();
  ARowCount = VI ? VI->VisibleRowCount() : 0;
  TgwCustomRow* Row = C->FocusedRow();
  ARow = Row ? Row->VisibleIndex() : -1;
  const Integer Cells = Row ? Row->GetEditContainerCount() : 0;
  const Integer Record = std::max(0, C->FocusedRecordPos());
  ACell = C->FocusedCellIndex() >= 0 ? Record * Cells + C->FocusedCellIndex() : -1;
}

Integer TgwvgCellNavigator::GetCount(Integer ARow) {
  TgwCustomRow* Row = ShownRow(ARow);
  return Row ? Row->GetEditContainerCount() * RecordCount() : 0;
}

TgwCustomInplaceEditContainer* TgwvgCellNavigator::GetCellContainer(Integer ARow, Integer ACell) {
  TgwCustomRow* Row = ShownRow(ARow);
  const Integer Cells = Row ? Row->GetEditContainerCount() : 0;
  return Cells > 0 && ACell >= 0 ? Row->GetEditContainer(ACell % Cells) : nullptr;
}

void TgwvgCellNavigator::CalcNextRow(bool AForward, Integer& ARow, Integer& ACell) {
  TgwvgController* C = VgController();
  TgwCustomRow* Focused = C->FocusedRow();
  const Integer Record = std::max(0, C->FocusedRecordPos());
  if (C->ProcessMultiEditorRow() && Focused) {
    const Integer Cells = Focused->GetEditContainerCount();
    for (Integer I = C->FocusedCellIndex() + (AForward ? 1 : -1); I >= 0 && I < Cells;
         I += AForward ? 1 : -1)
      if (Focused->GetEditContainer(I) && Focused->GetEditContainer(I)->CanFocus()) {
        ACell = Record * Cells + I;
        return;
      }
  }
  Integer Next = ARow;
  for (;;) {
    Next += AForward ? 1 : -1;
    TgwCustomRow* Row = ShownRow(Next);
    if (!Row) return;
    if (Row->CanFocus() && Row->Options()->TabStop()) break;
  }
  TgwCustomRow* Row = ShownRow(Next);
  ARow = Next;
  const Integer Cells = Row->GetEditContainerCount();
  const bool Last = !AForward && Cells >= 2 && !C->ProcessMultiEditorRow();
  ACell = Record * Cells + std::max(0, FirstFocusableCell(Row, Last));
}

void TgwvgCellNavigator::SetFocusCell(Integer ARow, Integer ACell, TShiftState) {
  TgwvgController* C = VgController();
  TgwCustomRow* Row = ShownRow(ARow);
  if (!Row) return;
  const Integer Cells = Row->GetEditContainerCount();
  if (Cells == 0) return C->SetFocusedRowAndCell(Row, 0);
  const Integer Record = ACell / Cells;
  const Integer Focused = C->FocusedRecordPos();
  if (Row == C->FocusedRow() && Focused >= 0 && Record != Focused) {
    TgwvgCustomScrollStrategy* Strategy = C->Scroller()->Strategy();
    if (!Strategy) return;
    const bool Forward = Record > Focused;
    TWeakRef<TgwvgController> Self(C);
    Strategy->FocusNextRecord(Forward);
    if (!Self || C->FocusedRecordPos() == Focused) return;
    // The nearest focusable editor from the wanted one inwards.
    Integer Cell = ACell % Cells;
    while (Cell >= 0 && Cell < Cells &&
           !(Row->GetEditContainer(Cell) && Row->GetEditContainer(Cell)->CanFocus()))
      Cell += Forward ? 1 : -1;
    if (Cell >= 0 && Cell < Cells) C->SetFocusedRowAndCell(Row, Cell);
    return;
  }
  C->SetFocusedRowAndCell(Row, ACell % Cells);
}

// --- Drag image and cursor ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgDragImageHelper) {}

TCursor TgwvgDragImageHelper::DragCursorOf(TgwvgController* AController,
                                           const TPoint& AScreenPoint) {
  TgwCustomVerticalGrid* Grid = AController->Grid();
  TCustomForm* Form = Grid->CustomizationForm();
  if (Form && Form->Visible() && Contains(Form->BoundsRect(), AScreenPoint)) return crDrag;
  const TPoint P = Grid->ScreenToClient(AScreenPoint);
  TgwvgHitTest* Hit = AController->HitTest();
  Hit->HitTestAt(P);
  if (!Hit->HitInControl()) return crgwvgNoDrag;
  if (Hit->HitAt(vghcCaption)) return crgwvgAddChild;
  if (Hit->HitAt(vghcNone)) return crgwvgAdd;
  return crgwvgInsert;
}

TCursor TgwvgDragImageHelper::GetDragCursor(const TPoint& AScreenPoint) const {
  auto* Controller = dynamic_cast<TgwvgController*>(Control()->Controller());
  return Controller ? DragCursorOf(Controller, AScreenPoint) : crDrag;
}

GW_DEFINE_CLASS(TgwvgRowDragObject) {}

TCursor TgwvgRowDragObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  auto* Grid = dynamic_cast<TgwCustomVerticalGrid*>(Control());
  auto* Controller = Grid ? dynamic_cast<TgwvgController*>(Grid->Controller()) : nullptr;
  if (!Controller || !Controller->DragRow())
    return TgwDragControlObject::GetDragCursor(Accepted, X, Y);
  return Controller->GetDragCursor(DragPos());
}
