#include "grid/gwGridTableDragging.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridTableCustomization.h"
#include "grid/gwGridTableParts.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CustomControls.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwGridItemContainerZone) {}

// --- Item moving ----------------------------------------------------------------------------

TgwCustomGridTableController* TgwCustomGridTableMovingObject::TableController() const {
  return static_cast<TgwCustomGridTableController*>(Controller());
}

TgwCustomGridTableCustomizationForm*
TgwCustomGridTableMovingObject::TableCustomizationForm() const {
  return dynamic_cast<TgwCustomGridTableCustomizationForm*>(CustomizationForm());
}

TgwCustomGridTableItemMovingObject::~TgwCustomGridTableItemMovingObject() = default;

TgwCustomGridItemsListBox* TgwCustomGridTableItemMovingObject::CustomizationListBox() const {
  TgwCustomGridTableCustomizationForm* Form = TableCustomizationForm();
  return Form && SourceIsInListBox() ? Form->ItemsListBox() : nullptr;
}

void TgwCustomGridTableItemMovingObject::BeginDragging() {
  if (TgwCustomGridTableCustomizationForm* Form = TableCustomizationForm())
    Form->ActivatePage(Form->ItemsPage());
  TgwCustomGridTableMovingObject::BeginDragging();
}

void TgwCustomGridTableItemMovingObject::SetDestinationKind(TgwGridItemContainerKind Value) {
  CheckDestinationKind(Value);
  if (Value == FDestinationKind) return;
  MarkDirty(true);
  FDestinationKind = Value;
}

void TgwCustomGridTableItemMovingObject::SetDestinationZone(TgwGridItemContainerZonePtr Value) {
  const bool Same = Value ? Value->SameZone(FDestinationZone.get()) : !FDestinationZone;
  if (Same) return;
  MarkDirty(true);
  FDestinationZone = std::move(Value);
}

void TgwCustomGridTableItemMovingObject::FindDestination(TgwCustomGridHitTest* HitTest,
                                                         TgwGridItemContainerKind& Kind,
                                                         TgwGridItemContainerZonePtr& Zone) {
  Kind = HitTest->HitTestCode() == 2 ? ickCustomizationForm : ickNone;
  Zone.reset();
}

void TgwCustomGridTableItemMovingObject::CheckDestinationKind(TgwGridItemContainerKind& Kind) {
  if (FSourceKind != ickCustomizationForm && Kind == ickCustomizationForm && !RemovesSource())
    Kind = ickNone;
}

void TgwCustomGridTableItemMovingObject::MoveDragging(const TPoint& Point, bool& Accepted) {
  TableController()->ScrollingHook(Point);
  TgwGridItemContainerKind Kind = ickNone;
  TgwGridItemContainerZonePtr Zone;
  FindDestination(ViewInfo()->HitTestAtPoint(Point), Kind, Zone);
  SetDestinationZone(std::move(Zone));
  SetDestinationKind(Kind);
  Accepted = FDestinationKind != ickNone;
  TgwCustomGridTableMovingObject::MoveDragging(Point, Accepted);
}

// --- Column header moving -------------------------------------------------------------------

namespace {

TgwGridItemContainerKind ItemContainerOfColumnHit(TgwGridColumnContainerKind Kind) {
  switch (Kind) {
  case ccHeader:
    return ickHeader;
  case ccGroupByBox:
    return ickGroupByBox;
  case ccCustomizationForm:
    return ickCustomizationForm;
  default:
    return ickNone;
  }
}

} // namespace

TgwGridTableView* TgwGridColumnHeaderMovingObject::GridTableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

TgwGridTableViewInfo* TgwGridColumnHeaderMovingObject::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(ViewInfo());
}

void TgwGridColumnHeaderMovingObject::Init(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  TgwCustomGridTableItemMovingObject::Init(P, HitTest);
  auto* ColumnHit = static_cast<TgwCustomGridColumnHitTest*>(HitTest);
  FColumn = ColumnHit->Column();
  SetMovedItem(FColumn);
  SetSourceKind(ItemContainerOfColumnHit(ColumnHit->ColumnContainerKind()));
}

void TgwGridColumnHeaderMovingObject::FindDestination(TgwCustomGridHitTest* HitTest,
                                                      TgwGridItemContainerKind& Kind,
                                                      TgwGridItemContainerZonePtr& Zone) {
  TgwCustomGridTableItemMovingObject::FindDestination(HitTest, Kind, Zone);
  if (Kind != ickNone) return;
  const TPoint& P = HitTest->Pos();
  if (const Integer InBox = GridViewInfo()->GroupByBoxViewInfo()->DropZoneAt(P); InBox != -1) {
    if (!FColumn->CanGroup()) return;
    Kind = ickGroupByBox;
    Zone = std::make_unique<TgwGridItemContainerZone>(InBox);
  } else if (const Integer InHeader = GridViewInfo()->HeaderViewInfo()->DropZoneAt(P);
             InHeader != -1) {
    Kind = ickHeader;
    Zone = std::make_unique<TgwGridItemContainerZone>(InHeader);
  }
}

bool TgwGridColumnHeaderMovingObject::CountsInHeader(Integer Zone) const {
  if (!FColumn->Visible() || SourceKind() == ickGroupByBox) return true;
  const Integer Index = FColumn->VisibleIndex();
  return Zone != Index && Zone != Index + 1;
}

bool TgwGridColumnHeaderMovingObject::CountsInGroupByBox(Integer Zone) const {
  const Integer Index = FColumn->GroupIndex();
  return Index == -1 || (Zone != Index && Zone != Index + 1);
}

bool TgwGridColumnHeaderMovingObject::CanDropHere() const {
  if (!DestinationZone()) return false;
  const Integer Zone = DestinationZone()->ItemIndex();
  switch (DestinationKind()) {
  case ickHeader:
    return CountsInHeader(Zone);
  case ickGroupByBox:
    return CountsInGroupByBox(Zone);
  default:
    return false;
  }
}

bool TgwGridColumnHeaderMovingObject::RemovesSource() const {
  if (SourceKind() == ickGroupByBox) return FColumn->CanGroup();
  if (SourceKind() != ickHeader || !FColumn->CanHide()) return false;
  return CustomizationForm() || GridTableView()->OptionsCustomize()->ColumnHiding();
}

TgwCustomGridCellViewInfo* TgwGridColumnHeaderMovingObject::SourceCell() const {
  switch (SourceKind()) {
  case ickHeader:
    return GridViewInfo()->HeaderViewInfo()->ItemOfColumn(FColumn);
  case ickGroupByBox:
    return GridViewInfo()->GroupByBoxViewInfo()->ItemOfColumn(FColumn);
  default:
    return nullptr;
  }
}

void TgwGridColumnHeaderMovingObject::ArrowRect(Integer, TRect& Rect) {
  const Integer Zone = DestinationZone() ? DestinationZone()->ItemIndex() : 0;
  if (DestinationKind() == ickGroupByBox)
    GroupByBoxArrowRect(Zone, Rect);
  else
    HeaderArrowRect(Zone, Rect);
}

void TgwGridColumnHeaderMovingObject::HeaderArrowRect(Integer Zone, TRect& Rect) const {
  TgwGridHeaderViewInfo* Header = GridViewInfo()->HeaderViewInfo();
  if (Header->Count() == 0) {
    Rect = Header->Bounds();
  } else if (Zone < Header->Count()) {
    Rect = Header->Items(Zone)->Bounds();
  } else {
    Rect = Header->Items(Header->Count() - 1)->Bounds();
    Rect.Left = Rect.Right;
  }
}

void TgwGridColumnHeaderMovingObject::GroupByBoxArrowRect(Integer Zone, TRect& Rect) const {
  TgwGridGroupByBoxViewInfo* Box = GridViewInfo()->GroupByBoxViewInfo();
  if (Box->Count() == 0) {
    Rect = Box->Bounds();
    Rect.Left += 6;
    Rect.Top += 8;
    Rect.Bottom -= 8;
  } else if (Zone < Box->Count()) {
    Rect = Box->Items(Zone)->Bounds();
    Rect.Left -= 2;
    // Half way up the step from the item before.
    if (Zone > 0) {
      Rect.Top -= Box->ItemHeight() / 4;
      Rect.Bottom -= Box->ItemHeight() / 4;
    }
  } else {
    Rect = Box->Items(Box->Count() - 1)->Bounds();
    Rect.Left = Rect.Right + 2;
  }
}

bool TgwGridColumnHeaderMovingObject::DropIntoHeader(Integer Zone) {
  if (!CountsInHeader(Zone)) return false;
  TgwGridTableView* View = GridTableView();
  Integer Index = View->ItemCount() - 1;
  if (Zone < View->VisibleItemCount()) {
    Index = View->VisibleItems(Zone)->Index();
    if (FColumn->Index() < Index) --Index;
  }
  View->ChangeItemIndex(FColumn, Index);
  if (SourceKind() == ickGroupByBox && FColumn->CanGroup()) FColumn->SetGroupIndex(-1);
  FColumn->SetVisible(true);
  return true;
}

bool TgwGridColumnHeaderMovingObject::DropIntoGroupByBox(Integer Zone) {
  if (!CountsInGroupByBox(Zone)) return false;
  const Integer Index = FColumn->GroupIndex();
  GridTableView()->ChangeGroupIndex(FColumn, Index != -1 && Index < Zone ? Zone - 1 : Zone, true);
  return true;
}

bool TgwGridColumnHeaderMovingObject::RemoveFromSource() {
  if (!RemovesSource()) return false;
  if (SourceKind() == ickHeader) {
    FColumn->SetVisible(false);
    return true;
  }
  // Hidden into the form when the form is there to list it, else shown again.
  const bool Listed = DestinationKind() == ickCustomizationForm || CustomizationForm() ||
                      (GridTableView()->OptionsCustomize()->ColumnHiding() && FColumn->CanHide());
  GridTableView()->ChangeGroupIndex(FColumn, -1, !Listed);
  return true;
}

void TgwGridColumnHeaderMovingObject::EndDragging(bool Accepted) {
  TgwCustomGridTableItemMovingObject::EndDragging(Accepted);
  if (!Accepted) return;
  const Integer GroupIndex = FColumn->GroupIndex();
  const Integer Zone = DestinationZone() ? DestinationZone()->ItemIndex() : -1;
  TgwCustomGrid* Grid = GridView()->Control();
  bool Changed = false;
  Grid->SuspendChanges();
  TryFinally(
      [&] {
        if (DestinationKind() == ickHeader)
          Changed = DropIntoHeader(Zone);
        else if (DestinationKind() == ickGroupByBox)
          Changed = DropIntoGroupByBox(Zone);
        else
          Changed = RemoveFromSource();
      },
      [&] { Grid->ResumeChanges(); });
  if (FColumn->GroupIndex() != GroupIndex) GridTableView()->MakeFocusedRecordVisible();
  if (Changed) GridTableView()->DoColumnPosChanged(FColumn);
}

// --- Sizing ---------------------------------------------------------------------------------

void TgwCustomGridSizingObject::Init(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  TgwCustomGridDragAndDropObject::Init(P, HitTest);
  FDestinationPoint = P;
}

Integer TgwCustomGridSizingObject::CurrentSize() const {
  const Integer Moved = IsHorizontal() ? FDestinationPoint.X - SourcePoint().X
                                       : FDestinationPoint.Y - SourcePoint().Y;
  return LimitSize(FStartSize + Moved);
}

void TgwCustomGridSizingObject::SetDestinationPoint(const TPoint& Value) {
  if (Value == FDestinationPoint) return;
  MarkDirty(true);
  FDestinationPoint = Value;
}

void TgwCustomGridSizingObject::MoveDragging(const TPoint& Point, bool& Accepted) {
  SetDestinationPoint(Point);
  Accepted = true;
  TgwCustomGridDragAndDropObject::MoveDragging(Point, Accepted);
}

void TgwCustomGridSizingObject::InvertLine(TgwCanvas* ACanvas, const TRect& Line) const {
  ACanvas->InvertArea(Line);
}

// Inverting again takes the line away: shown and hidden with the same call.
void TgwCustomGridSizingObject::RedrawFeedback() {
  if (Dirty() != FLineShown) return;
  if (!FLineShown) FLine = SizingLineBounds();
  // Outside a paint the site's own canvas has no device: a window one.
  TControlCanvas Window;
  Window.SetControl(Site());
  TgwCanvas WindowCanvas(&Window);
  InvertLine(&WindowCanvas, FLine);
  FLineShown = !FLineShown;
}

void TgwCustomGridSizingObject::DoAfterPaint() {
  if (FLineShown) InvertLine(Canvas(), FLine);
}

TgwGridTableView* TgwCustomGridColumnSizingObject::GridTableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

void TgwCustomGridColumnSizingObject::Init(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  TgwCustomGridSizingObject::Init(P, HitTest);
  FColumn = static_cast<TgwCustomGridColumnHitTest*>(HitTest)->Column();
  auto* Area = static_cast<TgwGridColumnHeaderAreaViewInfo*>(HitTest->ViewInfo());
  TgwGridColumnHeaderViewInfo* Header = Area->ColumnHeader();
  // The border a header takes over from its left neighbour is not its width.
  FHeaderOrigin = {Header->Bounds().Left + Header->AdditionalWidthAtLeft(), Header->Bounds().Top};
  FHeaderIndent = Header->HeaderWidth() - Header->WidthWithoutIndent();
  SetStartSize(Header->HeaderWidth());
}

Integer TgwGridColumnHorzSizingObject::LimitSize(Integer Size) const {
  TgwGridColumnHeaderViewInfo* Header =
      static_cast<TgwGridTableViewInfo*>(ViewInfo())->HeaderViewInfo()->ItemOfColumn(Column());
  if (Header) Header->LimitWidth(Size);
  return Size;
}

TRect TgwGridColumnHorzSizingObject::SizingLineBounds() const {
  const Integer X = HeaderOrigin().X + CurrentSize();
  return {X - 1, HeaderOrigin().Y, X, ViewInfo()->ClientBounds().Bottom};
}

TCursor TgwGridColumnHorzSizingObject::FeedbackCursor(bool) const {
  return crgwGridColumnSizing;
}

void TgwGridColumnHorzSizingObject::EndDragging(bool Accepted) {
  TgwCustomGridColumnSizingObject::EndDragging(Accepted);
  const Integer Size = CurrentSize();
  if (!Accepted || Size == StartSize()) return;
  Column()->ForceWidth(Size - HeaderIndent());
  GridTableView()->DoColumnSizeChanged(Column());
}

TgwGridTableViewInfo* TgwGridRowSizingObject::GridViewInfo() const {
  return static_cast<TgwGridTableViewInfo*>(ViewInfo());
}

void TgwGridRowSizingObject::Init(const TPoint& P, TgwCustomGridHitTest* HitTest) {
  TgwCustomGridSizingObject::Init(P, HitTest);
  auto* Item = static_cast<TgwGridIndicatorRowItemViewInfo*>(HitTest->ViewInfo());
  TgwCustomGridRowViewInfo* RowInfo = Item->RowViewInfo();
  FRow = RowInfo->GridRecord();
  FRowTop = RowInfo->Bounds().Top;
  FNonCellHeight = RowInfo->NonCellHeight();
  SetStartSize(RowInfo->Height());
}

Integer TgwGridRowSizingObject::LimitSize(Integer Size) const {
  return std::max(Size - FNonCellHeight, 1) + FNonCellHeight;
}

TRect TgwGridRowSizingObject::SizingLineBounds() const {
  const Integer Y = FRowTop + CurrentSize();
  const TRect& Client = ViewInfo()->ClientBounds();
  return {Client.Left, Y - 1, Client.Right, Y};
}

TCursor TgwGridRowSizingObject::FeedbackCursor(bool) const {
  return crgwGridRowSizing;
}

void TgwGridRowSizingObject::EndDragging(bool Accepted) {
  TgwCustomGridSizingObject::EndDragging(Accepted);
  const Integer Size = CurrentSize();
  if (!Accepted || Size == StartSize()) return;
  TgwCustomGridRecordViewInfo* Found = GridViewInfo()->RecordsViewInfo()->FindRecordViewInfo(FRow);
  if (auto* RowInfo = dynamic_cast<TgwCustomGridRowViewInfo*>(Found))
    RowInfo->ApplyUserHeight(Size);
}
