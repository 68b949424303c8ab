#include "grid/gwGridTableCustomization.h"

#include <algorithm>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwDragImage.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "editors/framework/gwListBox.h"
#include "editors/gwCheckListBox.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridStrs.h"
#include "grid/gwGridTableView.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/WinApi.h"

// --- Item lists -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableItemsListBox) {}

TgwCustomGridTableView* TgwCustomGridTableItemsListBox::TableView() const {
  return dynamic_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableItemsListBox::FillItemEntries() {
  TgwCustomGridTableView* View = TableView();
  TStrings* Entries = Items();
  Entries->BeginUpdate();
  TryFinally(
      [&] {
        Entries->Clear();
        if (!View) return;
        for (Integer I = 0; I < View->ItemCount(); ++I) {
          TgwCustomGridTableItem* Item = View->Items(I);
          if (Item->CanMove() && Item->VisibleForCustomization() && !Item->Visible())
            Entries->AddObject(Item->EffectiveAlternateCaption(), Item);
        }
      },
      [&] { Entries->EndUpdate(); });
}

GW_DEFINE_CLASS(TgwGridTableItemsListBox) {}

TgwGridTableItemsListBox::TgwGridTableItemsListBox(TComponent* AOwner)
    : TgwCustomGridTableItemsListBox(AOwner) {
  SetColor(clBtnFace);
}

TgwGridTableView* TgwGridTableItemsListBox::GridTableView() const {
  return dynamic_cast<TgwGridTableView*>(GridView());
}

Integer TgwGridTableItemsListBox::ItemHeightNeeded() {
  TgwCanvas* Canvas = InnerListBox()->GwCanvas();
  Canvas->AssignFont(Font());
  return 2 * GridView()->LookAndFeelPainter()->HeaderFrameWidth() +
         Canvas->MeasureTextHeight("Qq") + 4;
}

void TgwGridTableItemsListBox::DrawListItem(TgwCanvas* ACanvas, const TRect& R, bool Selected,
                                            Integer Index) {
  TgwLookAndFeelPainterClass Painter = GridView()->LookAndFeelPainter();
  TRect Text = Painter->HeaderContentBounds(R, gwAllBorders);
  Text = {Text.Left + 1, Text.Top, Text.Right - 1, Text.Bottom};
  TgwGridTableView* View = GridTableView();
  const bool EndEllipsis = View && View->OptionsView()->HeaderEndEllipsis();
  const String Caption =
      Index >= 0 && Index < Items()->Count() ? Items()->Strings(Index) : String();
  Painter->PaintHeader(ACanvas, R, Text, {}, gwAllBorders, Selected ? gwbsHot : gwbsNormal,
                       taLeftJustify, vaCenter, false, EndEllipsis, Caption, Font(), clBtnText,
                       clBtnFace);
  if (Selected) Painter->PaintHeaderPressedOverlay(ACanvas, R);
}

GW_DEFINE_CLASS(TgwGridTableColumnsListBox) {}

TgwCustomGridHitTest* TgwGridTableColumnsListBox::DragHitTest() {
  const Integer Index = InnerListBox()->ItemIndex();
  auto* Column = Index >= 0 ? dynamic_cast<TgwGridColumn*>(ItemOf(Index)) : nullptr;
  if (!Column) return nullptr;
  auto* Hit = static_cast<TgwGridColumnHeaderHitTest*>(
      gwGridHitTestAt(TgwGridColumnHeaderHitTest::StaticClass(), {-1, -1}));
  Hit->SetViewInfo(nullptr);
  Hit->SetGridView(GridView());
  Hit->SetColumn(Column);
  Hit->SetColumnContainerKind(ccCustomizationForm);
  return Hit;
}

void TgwGridTableColumnsListBox::RefreshItemHeight() {
  TgwGridTableItemsListBox::RefreshItemHeight();
  const Integer Index = InnerListBox()->ItemIndex();
  TObject* Selected = Index >= 0 ? ItemOf(Index) : nullptr;
  FillItemEntries();
  InnerListBox()->SetItemIndex(IndexOfItem(Selected));
}

// --- Forms ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableCustomizationForm) {}

TgwCustomGridTableView* TgwCustomGridTableCustomizationForm::TableView() const {
  return dynamic_cast<TgwCustomGridTableView*>(GridView());
}

TgwCustomGridTableItemsListBoxClass TgwCustomGridTableCustomizationForm::ItemsListBoxClass() const {
  return ClassOf<TgwCustomGridTableItemsListBox>();
}

bool TgwCustomGridTableCustomizationForm::ItemsPageVisible() const {
  TgwCustomGridTableView* View = TableView();
  return View && View->OptionsCustomize()->ItemMoving();
}

void TgwCustomGridTableCustomizationForm::CreatePages() {
  TgwCustomGridCustomizationForm::CreatePages();
  FItemsPage = AddPage(ItemsPageCaption(), ItemsPageVisible());
}

void TgwCustomGridTableCustomizationForm::CreateControls() {
  TgwCustomGridCustomizationForm::CreateControls();
  FItemsListBox = ItemsListBoxClass().Create(this);
  FItemsListBox->SetAlign(alClient);
  FItemsListBox->SetParent(FItemsPage);
  FItemsListBox->RefreshItemHeight();
}

void TgwCustomGridTableCustomizationForm::RefreshItemLists() {
  TgwCustomGridCustomizationForm::RefreshItemLists();
  if (FItemsListBox) FItemsListBox->RefreshItemHeight();
}

GW_DEFINE_CLASS(TgwGridTableCustomizationForm) {}

TgwCustomGridTableItemsListBoxClass TgwGridTableCustomizationForm::ItemsListBoxClass() const {
  return ClassOf<TgwGridTableColumnsListBox>();
}

String TgwGridTableCustomizationForm::ItemsPageCaption() const {
  return gwLoadLocalizedString(&sgwGridColumnsPageCaption);
}

// --- Quick customization popup --------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridCustomizationPopup) {}

TgwCustomGridCustomizationPopup::TgwCustomGridCustomizationPopup(TgwCustomGridView* AGridView)
    : TgwCustomGridPopup(AGridView) {
  // The popup sizes itself around its check list.
  FitsContent = true;
  CreateCheckListBox();
}

TgwCustomGridCustomizationPopup::~TgwCustomGridCustomizationPopup() {
  BeginDestruction();
}

void TgwCustomGridCustomizationPopup::CreateCheckListBox() {
  FCheckListBox = new TgwCheckListBox(this);
  if (TgwCustomGrid* Grid = GridView()->Control())
    FCheckListBox->Style()->LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  FCheckListBox->Style()->SetBorderStyle(cbsNone);
  FCheckListBox->Style()->SetHotTrack(false);
  FCheckListBox->Style()->SetTransparentBorder(false);
  FCheckListBox->StyleFocused()->SetBorderStyle(cbsNone);
  FCheckListBox->StyleHot()->SetBorderStyle(cbsNone);
  FCheckListBox->SetParentFont(true);
  FCheckListBox->SetParent(this);
  FCheckListBox->SetOnClickCheck(
      TgwClickCheckEvent(this, &TgwCustomGridCustomizationPopup::ClickCheck));
  FCheckListBox->SetOnKeyDown(TKeyEvent(this, &TgwCustomGridCustomizationPopup::ListKeyDown));
  FCheckListBox->SetOnStartDrag(
      TStartDragEvent(this, &TgwCustomGridCustomizationPopup::ListStartDrag));
  FCheckListBox->SetOnEndDrag(TEndDragEvent(this, &TgwCustomGridCustomizationPopup::ListEndDrag));
  // The drag runs over the inner list: its coordinates are the entries'.
  TWinControl* Inner = FCheckListBox->InnerCheckListBox();
  Inner->SetOnDragOver(TDragOverEvent(this, &TgwCustomGridCustomizationPopup::ListDragOver));
  Inner->SetOnDragDrop(TDragDropEvent(this, &TgwCustomGridCustomizationPopup::ListDragDrop));
}

Integer TgwCustomGridCustomizationPopup::ColumnWidth() {
  return FCheckListBox->CalculateAutoWidth() + 10;
}

void TgwCustomGridCustomizationPopup::FitListBox(bool ScrollHorizontally) {
  const Integer Columns = FCheckListBox->Columns();
  const Integer Count = FCheckListBox->Items()->Count();
  Integer Rows = Count;
  if (Columns < 2) {
    const Integer MaxRows = MaxDropDownRows();
    if (MaxRows > 0 && MaxRows < Count) Rows = MaxRows;
  } else {
    Rows = gwDivRoundUp(Count, Columns);
  }
  const TSize Bars = gwScrollBarThickness();
  Integer Width = ColumnWidth() * Columns;
  if (Columns < 2) {
    Width = FCheckListBox->CalculateAutoWidth();
    if (!ScrollHorizontally && Rows < Count) Width += Bars.cx;
  }
  const Integer Height = ScrollHorizontally ? FCheckListBox->ClientHeight() + Bars.cy
                                            : FCheckListBox->CalculateHeightForRows(Rows);
  FCheckListBox->SetClientWidth(Width);
  FCheckListBox->SetClientHeight(Height);
}

void TgwCustomGridCustomizationPopup::CheckStateChanged(Integer Index, bool Checked) {
  SetItemChecked(FCheckListBox->Items()->ItemObjectAt(Index), Checked);
}

void TgwCustomGridCustomizationPopup::Popup() {
  GridView()->SetFocused(true);
  TgwCustomGridPopup::Popup();
}

void TgwCustomGridCustomizationPopup::AdoptOwnerFont() {
  TgwCustomGridPopup::AdoptOwnerFont();
  FCheckListBox->InnerCheckListBox()->Canvas()->Font()->Assign(Font());
  const TDragMode Mode = SupportsReordering() ? dmAutomatic : dmManual;
  FCheckListBox->SetDragMode(Mode);
  FCheckListBox->InnerCheckListBox()->SetMultiSelect(Mode == dmAutomatic);
  FillCheckItems();
  FCheckListBox->SetBounds(0, 0, FCheckListBox->Width(), FCheckListBox->Height());
  FitListBox(false);
}

void TgwCustomGridCustomizationPopup::ArrangeForColumns(Integer Columns, bool ScrollHorizontally,
                                                        TPoint& P) {
  ShiftChildrenByInsets(-1);
  FCheckListBox->SetColumns(Columns);
  FitListBox(ScrollHorizontally);
  FitToChildren();
  ComputePlacement(P);
}

// The rule splits the list into N columns, N growing from the share of the
// room the list needs; it stops at one column per entry or once the popup
// no longer gets lower, so a work area lower than one row ends it too.
void TgwCustomGridCustomizationPopup::FitToWorkArea(TPoint& P) {
  TRect Owner;
  OwnerScreenBounds(Owner);
  const TRect Area = gwWorkAreaAtPoint(Owner.TopLeft());
  Integer Room;
  if (P.Y < Area.Top)
    Room = P.Y + Height() - Area.Top;
  else if (P.Y + Height() > Area.Bottom)
    Room = Area.Bottom - P.Y;
  else
    return;
  const Integer Count = std::max(FCheckListBox->Items()->Count(), 1);
  const Integer Bar = gwScrollBarThickness().cy;
  const Integer Inner = Room - VertInsetTotal();
  Integer N =
      Inner > 0 ? std::clamp(gwDivRoundUp(FCheckListBox->Height(), Inner), 1, Count) : Count;
  for (Integer LastHeight = -1;; ++N) {
    ArrangeForColumns(N, false, P);
    const bool Fits = P.Y - Bar >= Area.Top && P.Y + Height() + Bar <= Area.Bottom;
    if (Fits || N >= Count || (LastHeight >= 0 && Height() >= LastHeight)) break;
    LastHeight = Height();
  }
  if (P.X + Width() > Area.Right) {
    const Integer Columns =
        (Area.Right - P.X - HorzInsetTotal()) / std::max(ColumnWidth(), Integer(1));
    ArrangeForColumns(std::max(Columns, Integer(1)), true, P);
  }
}

void TgwCustomGridCustomizationPopup::ClosePopup() {
  TgwCustomGridPopup::ClosePopup();
  if (!FCheckListBox) return;
  FCheckListBox->ClearItems();
  FCheckListBox->SetColumns(0);
}

void TgwCustomGridCustomizationPopup::ClickCheck(TObject*, Integer AIndex, TgwCheckBoxState,
                                                 TgwCheckBoxState ANewState) {
  CheckStateChanged(AIndex, ANewState == cbsChecked);
}

void TgwCustomGridCustomizationPopup::ListKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) ClosePopup();
}

// --- Reordering by drag ---

Integer TgwCustomGridCustomizationPopup::InsertionIndexAt(Integer X, Integer Y) const {
  TgwCustomInnerCheckListBox* Inner = FCheckListBox->InnerCheckListBox();
  const Integer Item = Inner->ItemAtPos({X, Y}, true);
  if (Item >= 0) {
    const TRect R = Inner->ItemRect(Item);
    return Y >= gwMidpointOf(R.Top, R.Bottom) ? Item + 1 : Item;
  }
  const Integer Count = Inner->Count();
  if (Count == 0) return -1;
  TRect Below = Inner->ItemRect(Count - 1);
  Below.Bottom = Inner->ClientRect().Bottom;
  return gwRectHoldsPoint(Below, {X, Y}) ? Count : -1;
}

// The line on top of the entry at the insertion index (below the last one
// for the index after it), an arrow at each end pointing inward.
void TgwCustomGridCustomizationPopup::MarkArrowBounds(TRect& Left, TRect& Right) const {
  TgwCustomInnerCheckListBox* Inner = FCheckListBox->InnerCheckListBox();
  TRect Line;
  if (FInsertionIndex < Inner->Count()) {
    Line = Inner->ItemRect(FInsertionIndex);
  } else {
    Line = Inner->ItemRect(Inner->Count() - 1);
    Line = gwShiftRect(Line, 0, Line.Height());
  }
  Line.Bottom = Line.Top;
  Left = gwDragArrowBounds(Line, {}, 0);
  Left = gwShiftRect(Left, Left.Width() + 1, 0);
  Right = gwDragArrowBounds(Line, {}, 2);
  Right = gwShiftRect(Right, -(Right.Width() + 1), 0);
}

void TgwCustomGridCustomizationPopup::InvalidateMark() {
  TgwCustomInnerCheckListBox* Inner = FCheckListBox->InnerCheckListBox();
  if (FInsertionIndex < 0 || !Inner->HandleAllocated()) return;
  TRect Left, Right;
  MarkArrowBounds(Left, Right);
  InvalidateRect(Inner->Handle(), &Left, true);
  InvalidateRect(Inner->Handle(), &Right, true);
  Inner->Update();
}

void TgwCustomGridCustomizationPopup::PaintMark() {
  TgwCustomInnerCheckListBox* Inner = FCheckListBox->InnerCheckListBox();
  if (FInsertionIndex < 0 || !Inner->HandleAllocated()) return;
  TRect Left, Right;
  MarkArrowBounds(Left, Right);
  gwPaintDragArrow(Inner->GwCanvas(), Left, 0);
  gwPaintDragArrow(Inner->GwCanvas(), Right, 2);
}

void TgwCustomGridCustomizationPopup::SetInsertionIndex(Integer Value) {
  if (Value == FInsertionIndex) return;
  InvalidateMark();
  FInsertionIndex = Value;
  PaintMark();
}

void TgwCustomGridCustomizationPopup::SetAutoScrollDirection(TgwGridScrollDirection Value) {
  if (Value == FAutoScrollDirection) return;
  FAutoScrollTimer.reset();
  FAutoScrollDirection = Value;
  if (Value == TgwGridScrollDirection::None) return;
  FAutoScrollTimer = std::make_unique<TgwTimer>(nullptr);
  FAutoScrollTimer->SetInterval(400);
  FAutoScrollTimer->SetOnTimer(
      TNotifyEvent(this, &TgwCustomGridCustomizationPopup::AutoScrollTick));
}

void TgwCustomGridCustomizationPopup::AutoScrollTick(TObject*) {
  TgwCustomInnerCheckListBox* Inner = FCheckListBox->InnerCheckListBox();
  const Integer Top = Inner->TopIndex();
  if (FAutoScrollDirection == TgwGridScrollDirection::Left) {
    Inner->SetTopIndex(Top - 1);
  } else {
    // A multi-column list moves by whole columns: ask until it moves.
    for (Integer Wanted = Top + 1; Inner->TopIndex() == Top && Wanted < Inner->Count(); ++Wanted)
      Inner->SetTopIndex(Wanted);
  }
  const TPoint P = Inner->ScreenToClient(Mouse->CursorPos());
  bool Accept = false;
  DragOverAt(P.X, P.Y, dsDragMove, Accept);
}

void TgwCustomGridCustomizationPopup::DragOverAt(Integer X, Integer Y, TDragState State,
                                                 bool& Accept) {
  const Integer Index = FDragRefused || State == dsDragLeave ? -1 : InsertionIndexAt(X, Y);
  Accept = Index != -1;
  SetInsertionIndex(Index);
  TgwGridScrollDirection Direction = TgwGridScrollDirection::None;
  if (Index != -1 && FCheckListBox->Columns() >= 2) {
    if (X <= 14)
      Direction = TgwGridScrollDirection::Left;
    else if (X >= FCheckListBox->InnerCheckListBox()->ClientWidth() - 15)
      Direction = TgwGridScrollDirection::Right;
  }
  SetAutoScrollDirection(Direction);
}

void TgwCustomGridCustomizationPopup::DropAt(Integer X, Integer Y) {
  const Integer Index = InsertionIndexAt(X, Y);
  SetInsertionIndex(-1);
  if (Index == -1) return;
  TgwCheckListBoxItems* Entries = FCheckListBox->Items();
  Integer Target = Index == Entries->Count() ? ItemPosition(Entries->ItemObjectAt(Index - 1)) + 1
                                             : ItemPosition(Entries->ItemObjectAt(Index));
  std::vector<TObject*> Moved;
  for (Integer I = 0; I < Entries->Count(); ++I)
    if (FCheckListBox->Selected(I)) Moved.push_back(Entries->ItemObjectAt(I));
  GridView()->LockUpdate();
  TryFinally(
      [&] {
        for (TObject* Item : Moved) {
          MoveItemTo(Item, Target);
          Target = ItemPosition(Item) + 1;
        }
      },
      [&] { GridView()->UnlockUpdate(); });
  Entries->LockUpdate(true, false);
  TryFinally(
      [&] {
        FCheckListBox->ClearItems();
        FillCheckItems();
      },
      [&] { Entries->LockUpdate(false, true); });
  for (TObject* Item : Moved)
    FCheckListBox->SetSelected(FCheckListBox->IndexOfObject(Item), true);
}

// A drag begun on no entry is cancelled as soon as the message loop runs.
void TgwCustomGridCustomizationPopup::ListStartDrag(TObject*, TDragObject*&) {
  TWinControl* Inner = FCheckListBox->InnerCheckListBox();
  const TPoint P = FCheckListBox->ScreenToClient(Mouse->CursorPos());
  FDragRefused = FCheckListBox->FindItemAtPoint(P) < 0;
  FInsertionIndex = -1;
  if (FDragRefused) PostMessage(Inner->Handle(), WM_CANCELMODE, 0, 0);
}

void TgwCustomGridCustomizationPopup::ListDragOver(TObject*, TObject* Source, Integer X, Integer Y,
                                                   TDragState State, bool& Accept) {
  DragOverAt(X, Y, Source == FCheckListBox ? State : dsDragLeave, Accept);
}

void TgwCustomGridCustomizationPopup::ListDragDrop(TObject*, TObject* Source, Integer X,
                                                   Integer Y) {
  if (Source == FCheckListBox && !FDragRefused) DropAt(X, Y);
}

void TgwCustomGridCustomizationPopup::ListEndDrag(TObject*, TObject*, Integer, Integer) {
  SetAutoScrollDirection(TgwGridScrollDirection::None);
  SetInsertionIndex(-1);
  FDragRefused = false;
}

// --- The items of a table-like view ---

GW_DEFINE_CLASS(TgwCustomGridItemsCustomizationPopup) {}

TgwCustomGridTableView* TgwCustomGridItemsCustomizationPopup::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridItemsCustomizationPopup::FillCheckItems() {
  TgwCheckListBoxItems* Entries = CheckListBox()->Items();
  TgwCustomGridTableView* View = TableView();
  // The list's value follows the checks given here, not the other way round.
  CheckListBox()->StatesChanged();
  Entries->LockUpdate(true, false);
  TryFinally(
      [&] {
        for (Integer I = 0; I < View->ItemCount(); ++I) {
          TgwCustomGridTableItem* Item = View->Items(I);
          if (!Item->ListedInCustomizationPopup()) continue;
          TgwCheckListBoxItem* Entry = Entries->AddItem();
          Entry->SetChecked(Item->Visible());
          Entry->SetItemObject(Item);
          Entry->SetText(Item->EffectiveAlternateCaption());
        }
      },
      [&] { Entries->LockUpdate(false, true); });
}

Integer TgwCustomGridItemsCustomizationPopup::MaxDropDownRows() const {
  return TableView()->OptionsCustomize()->ItemsQuickCustomizationMaxDropDownCount();
}

bool TgwCustomGridItemsCustomizationPopup::SupportsReordering() const {
  return TableView()->OptionsCustomize()->AllowsQuickCustomizationReordering();
}

void TgwCustomGridItemsCustomizationPopup::SetItemChecked(TObject* Item, bool Checked) {
  static_cast<TgwCustomGridTableItem*>(Item)->SetVisible(Checked);
}

Integer TgwCustomGridItemsCustomizationPopup::ItemPosition(TObject* Item) const {
  return static_cast<TgwCustomGridTableItem*>(Item)->Index();
}

void TgwCustomGridItemsCustomizationPopup::MoveItemTo(TObject* Item, Integer Position) {
  auto* TableItem = static_cast<TgwCustomGridTableItem*>(Item);
  TableView()->ChangeItemIndex(TableItem, TableItem->Index() < Position ? Position - 1 : Position);
}

GW_DEFINE_CLASS(TgwGridColumnsCustomizationPopup) {}

void TgwGridColumnsCustomizationPopup::SetItemChecked(TObject* Item, bool Checked) {
  TgwCustomGridItemsCustomizationPopup::SetItemChecked(Item, Checked);
  static_cast<TgwGridTableView*>(GridView())->DoColumnPosChanged(static_cast<TgwGridColumn*>(Item));
}

void TgwGridColumnsCustomizationPopup::MoveItemTo(TObject* Item, Integer Position) {
  TgwCustomGridItemsCustomizationPopup::MoveItemTo(Item, Position);
  static_cast<TgwGridTableView*>(GridView())->DoColumnPosChanged(static_cast<TgwGridColumn*>(Item));
}
