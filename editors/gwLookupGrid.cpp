#include "editors/gwLookupGrid.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditRepositoryItems.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinMessages.h"

namespace {

TPoint& LastCursor() {
  static TPoint Last{-1, -1};
  return Last;
}

TPoint CursorNow() {
  POINT P{};
  GetCursorPos(&P);
  return P;
}

} // namespace

void gwLookupGridRememberCursor() {
  LastCursor() = CursorNow();
}

// --- Column ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridColumn) {
  using T = TgwLookupGridColumn;
  Class.Implements<IgwEditRepositoryItemListener>();
  Class.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
  Class.Property("Fixed", &T::Fixed, &T::SetFixed).Default(false);
  Class.Property("HeaderAlignment", &T::HeaderAlignment, &T::SetHeaderAlignment)
      .Default(taLeftJustify);
  Class.Property("MinWidth", &T::MinWidth, &T::SetMinWidth).Default(20);
  Class.Property("Sorting", &T::Sorting, &T::SetSorting).Default(true);
  Class.Property("SortOrder", &T::SortOrder, &T::SetSortOrder).Default(soNone);
  Class.Property("RepositoryItem", &T::RepositoryItem, &T::SetRepositoryItem);
  Class.Property("Width", &T::Width, &T::SetWidth).Stored(&T::IsWidthStored);
}

TgwLookupGridColumn::TgwLookupGridColumn(TCollection* ACollection) : TCollectionItem(ACollection) {}

TgwLookupGridColumn::~TgwLookupGridColumn() {
  BeginDestruction();
}

void TgwLookupGridColumn::BeforeDestruction() {
  SetRepositoryItem(nullptr);
  TCollectionItem::BeforeDestruction();
}

HRESULT TgwLookupGridColumn::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TgwLookupGridColumn::ItemDestroying(TgwEditRepositoryItem*) {
  SetRepositoryItem(nullptr);
}

void TgwLookupGridColumn::ItemPropertiesModified(TgwEditRepositoryItem*) {
  ColumnChanged();
}

void TgwLookupGridColumn::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwLookupGridColumn*>(Source);
  if (!Other) return TCollectionItem::Assign(Source);
  TCollection* Owner = Collection();
  if (Owner) Owner->BeginUpdate();
  TryFinally(
      [&] {
        RestoreDefaults();
        if (Other->FCaptionAssigned) SetCaption(Other->FCaption);
        SetHeaderAlignment(Other->FHeaderAlignment);
        SetMinWidth(Other->FMinWidth);
        SetFixed(Other->FFixed);
        SetSorting(Other->FSorting);
        SetSortOrder(Other->SortOrder());
        SetRepositoryItem(Other->FRepositoryItem);
        if (Other->FWidthAssigned) SetWidth(Other->FWidth);
      },
      [&] {
        if (Owner) Owner->EndUpdate();
      });
}

void TgwLookupGridColumn::SetIndex(Integer Value) {
  const Integer Old = Index();
  TCollectionItem::SetIndex(Value);
  if (TgwCustomLookupGrid* G = Grid(); G && Index() != Old) G->ItemMoved();
}

String TgwLookupGridColumn::Caption() const {
  return FCaptionAssigned ? FCaption : DefaultCaption();
}

void TgwLookupGridColumn::SetCaption(const String& Value) {
  FCaption = Value;
  FCaptionAssigned = true;
  ColumnChanged();
}

void TgwLookupGridColumn::SetFixed(bool Value) {
  if (FFixed == Value) return;
  FFixed = Value;
  ColumnChanged();
}

void TgwLookupGridColumn::SetHeaderAlignment(TAlignment Value) {
  if (FHeaderAlignment == Value) return;
  FHeaderAlignment = Value;
  ColumnChanged();
}

void TgwLookupGridColumn::SetMinWidth(Integer Value) {
  FMinWidth = std::max(Value, 0);
  if (Width() < FMinWidth) SetWidth(FMinWidth);
  ColumnChanged();
}

void TgwLookupGridColumn::SetSorting(bool Value) {
  if (FSorting == Value) return;
  FSorting = Value;
  ColumnChanged();
}

TgwDataSortOrder TgwLookupGridColumn::SortOrder() const {
  TgwCustomLookupGrid* Owner = Grid();
  return Owner ? Owner->DataController()->ItemSortOrder(Index()) : soNone;
}

void TgwLookupGridColumn::SetSortOrder(TgwDataSortOrder Value) {
  if (TgwCustomLookupGrid* Owner = Grid()) Owner->DataController()->ChangeSortOrder(Index(), Value);
}

void TgwLookupGridColumn::SetRepositoryItem(TgwEditRepositoryItem* Value) {
  if (FRepositoryItem == Value) return;
  if (FRepositoryItem) FRepositoryItem->DetachObserver(this);
  FRepositoryItem = Value;
  if (FRepositoryItem) FRepositoryItem->AttachObserver(this);
  ColumnChanged();
}

Integer TgwLookupGridColumn::Width() const {
  return FWidthAssigned ? FWidth : DefaultWidth();
}

void TgwLookupGridColumn::SetWidth(Integer Value) {
  CheckWidth(Value);
  FWidth = Value;
  FWidthAssigned = true;
  ColumnChanged();
}

TgwCustomLookupGrid* TgwLookupGridColumn::Grid() const {
  auto* Owner = dynamic_cast<TgwLookupGridColumns*>(Collection());
  return Owner ? Owner->Grid() : nullptr;
}

TgwCustomEditProperties* TgwLookupGridColumn::Properties() {
  return ActiveRepositoryItem()->Properties();
}

TgwCustomEditDefaultValuesProvider* TgwLookupGridColumn::ValuesProvider() {
  if (!FValuesProvider) FValuesProvider.reset(DefaultValuesProviderClass().Create(this));
  return FValuesProvider.get();
}

void TgwLookupGridColumn::CheckWidth(Integer& AWidth) const {
  AWidth = std::max(AWidth, FMinWidth);
}

TgwCustomEditDefaultValuesProviderClass TgwLookupGridColumn::DefaultValuesProviderClass() const {
  return TgwLookupGridDefaultValuesProvider::StaticClass();
}

TgwValueTypeClass TgwLookupGridColumn::ValueTypeClass() const {
  TgwCustomLookupGrid* Owner = Grid();
  return Owner ? Owner->DataController()->GetItemValueTypeClass(Index()) : nullptr;
}

void TgwLookupGridColumn::SetValueTypeClass(TgwValueTypeClass Value) {
  if (TgwCustomLookupGrid* Owner = Grid())
    Owner->DataController()->SetItemValueTypeClass(Index(), Value);
}

TgwEditRepositoryItem* TgwLookupGridColumn::DefaultRepositoryItem() const {
  return gwEditDataRepositoryItemsInstance()->FallbackItem();
}

TFont* TgwLookupGridColumn::HeaderFont() const {
  TgwCustomLookupGrid* Owner = Grid();
  return Owner ? Owner->Font() : nullptr;
}

TgwEditRepositoryItem* TgwLookupGridColumn::EffectiveDefaultItem() {
  if (TgwEditRepositoryItem* Item = DefaultRepositoryItem()) return Item;
  if (!FOwnDefaultItem) FOwnDefaultItem = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  return FOwnDefaultItem.get();
}

TgwEditRepositoryItem* TgwLookupGridColumn::ActiveRepositoryItem() {
  return FRepositoryItem ? FRepositoryItem : EffectiveDefaultItem();
}

bool TgwLookupGridColumn::IsLast() const {
  return Collection() && Index() == Collection()->Count() - 1;
}

void TgwLookupGridColumn::RestoreDefaults() {
  FCaptionAssigned = false;
  FWidthAssigned = false;
  FHeaderAlignment = taLeftJustify;
  FMinWidth = 20;
  FFixed = false;
  FSorting = true;
  ColumnChanged();
}

// --- Unbound column's provider -----------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridDefaultValuesProvider) {}

bool TgwLookupGridDefaultValuesProvider::HasDisplayFormat(bool) {
  auto* Column = dynamic_cast<TgwLookupGridColumn*>(Owner());
  TgwCustomLookupGrid* Grid = Column ? Column->Grid() : nullptr;
  return Grid && Grid->DataController()->IsItemTextStored(Column->Index());
}

// --- Columns -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridColumns) {}

TgwLookupGridColumns::TgwLookupGridColumns(TgwCustomLookupGrid* AGrid,
                                           TCollectionItemClass AColumnClass)
    : TCollection(AColumnClass), FGrid(AGrid) {}

TgwLookupGridColumn* TgwLookupGridColumns::Items(Integer Index) const {
  return static_cast<TgwLookupGridColumn*>(TCollection::Items(Index));
}

TgwLookupGridColumn* TgwLookupGridColumns::Add() {
  return static_cast<TgwLookupGridColumn*>(TCollection::Add());
}

TPersistent* TgwLookupGridColumns::GetOwner() const {
  return FGrid;
}

void TgwLookupGridColumns::BeginUpdate() {
  if (!FGrid->IsGridDestroying()) FGrid->BeginGridUpdate();
  TCollection::BeginUpdate();
}

void TgwLookupGridColumns::EndUpdate() {
  TCollection::EndUpdate();
  if (!FGrid->IsGridDestroying()) FGrid->EndGridUpdate();
}

void TgwLookupGridColumns::RestoreDefaults() {
  BeginUpdate();
  TryFinally(
      [&] {
        for (Integer I = 0; I < Count(); ++I)
          Items(I)->RestoreDefaults();
      },
      [&] { EndUpdate(); });
}

void TgwLookupGridColumns::Update(TCollectionItem*) {
  if (!FGrid->ComponentState().Contains(csLoading)) FGrid->LayoutChanged();
}

void TgwLookupGridColumns::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  if (FGrid->IsGridDestroying()) return;
  auto* Column = static_cast<TgwLookupGridColumn*>(Item);
  if (Action == cnAdded)
    FGrid->ItemAdded(Column);
  else if (Action == cnExtracting)
    FGrid->ItemRemoved(Column);
}

// --- Options -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridOptions) {
  using T = TgwLookupGridOptions;
  Class.Property("AnsiSort", &T::AnsiSort, &T::SetAnsiSort).Default(false);
  Class.Property("CaseInsensitive", &T::CaseInsensitive, &T::SetCaseInsensitive).Default(false);
  Class.Property("ColumnSorting", &T::ColumnSorting, &T::SetColumnSorting).Default(true);
  Class.Property("FocusRowOnMouseMove", &T::FocusRowOnMouseMove, &T::SetFocusRowOnMouseMove)
      .Default(true);
  Class.Property("GridLines", &T::GridLines, &T::SetGridLines).Default(glBoth);
  Class.Property("RowSelect", &T::RowSelect, &T::SetRowSelect).Default(true);
  Class.Property("ShowHeader", &T::ShowHeader, &T::SetShowHeader).Default(true);
}

void TgwLookupGridOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwLookupGridOptions*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  if (FGrid) FGrid->BeginGridUpdate();
  TryFinally(
      [&] {
        SetAnsiSort(Other->AnsiSort());
        SetCaseInsensitive(Other->CaseInsensitive());
        SetColumnSorting(Other->FColumnSorting);
        SetFocusRowOnMouseMove(Other->FFocusRowOnMouseMove);
        SetGridLines(Other->FGridLines);
        SetRowSelect(Other->FRowSelect);
        SetShowHeader(Other->FShowHeader);
      },
      [&] {
        if (FGrid) FGrid->EndGridUpdate();
      });
}

TPersistent* TgwLookupGridOptions::GetOwner() const {
  return FGrid;
}

bool TgwLookupGridOptions::AnsiSort() const {
  return FGrid && (FGrid->DataController()->Options() & dcoAnsiSort);
}

void TgwLookupGridOptions::SetAnsiSort(bool Value) {
  SetControllerOption(dcoAnsiSort, Value);
}

bool TgwLookupGridOptions::CaseInsensitive() const {
  return FGrid && (FGrid->DataController()->Options() & dcoCaseInsensitive);
}

void TgwLookupGridOptions::SetCaseInsensitive(bool Value) {
  SetControllerOption(dcoCaseInsensitive, Value);
}

void TgwLookupGridOptions::SetControllerOption(TgwDataControllerOptions AOption, bool Value) {
  if (!FGrid) return;
  TgwCustomDataController* Controller = FGrid->DataController();
  const TgwDataControllerOptions Options = Controller->Options();
  Controller->SetOptions(Value ? Options | AOption : Options & ~AOption);
}

void TgwLookupGridOptions::SetGridLines(TgwGridLines Value) {
  if (FGridLines == Value) return;
  FGridLines = Value;
  Changed();
}

void TgwLookupGridOptions::SetRowSelect(bool Value) {
  if (FRowSelect == Value) return;
  FRowSelect = Value;
  if (FRowSelect && FGrid) FGrid->SetFocusedColumn(nullptr);
}

void TgwLookupGridOptions::SetShowHeader(bool Value) {
  if (FShowHeader == Value) return;
  FShowHeader = Value;
  Changed();
}

void TgwLookupGridOptions::Changed() {
  if (FGrid) FGrid->LayoutChanged();
  if (FOnChanged.Assigned()) FOnChanged(this);
}

// --- Data controller ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookupGridDataController) {
  using T = TgwLookupGridDataController;
  Class.Property("OnCompare", &T::OnCompare, &T::SetOnCompare);
}

TgwLookupGridDataController::TgwLookupGridDataController(TComponent* AOwner)
    : TgwDataController(AOwner) {}

TObject* TgwLookupGridDataController::GetItemObject(Integer Index) const {
  auto* Grid = dynamic_cast<TgwCustomLookupGrid*>(Owner());
  return Grid ? Grid->Columns()->Items(Index) : nullptr;
}

// --- Layout ------------------------------------------------------------------------------

Integer TgwLookupGridViewInfo::HeaderHeight() const {
  TgwLookupGridPainter* Painter = FGrid->Painter();
  return Painter->LookAndFeelPainter()->HeaderHeightForText(
      Painter->Canvas()->FontLineHeight(FGrid->Font()));
}

Integer TgwLookupGridViewInfo::RowHeight() const {
  return FMinRowHeight + (HasHorizontalLines() ? 1 : 0);
}

bool TgwLookupGridViewInfo::HasVerticalLines() const {
  const TgwGridLines Lines = FGrid->Options()->GridLines();
  return Lines == glBoth || Lines == glVertical;
}

bool TgwLookupGridViewInfo::HasHorizontalLines() const {
  const TgwGridLines Lines = FGrid->Options()->GridLines();
  return Lines == glBoth || Lines == glHorizontal;
}

const TgwLookupGridRowLayout* TgwLookupGridViewInfo::RowOf(Integer ARowIndex) const {
  for (const TgwLookupGridRowLayout& Row : FRows)
    if (Row.RowIndex == ARowIndex) return &Row;
  return nullptr;
}

void TgwLookupGridViewInfo::Calculate() {
  FGrid->InnerClientBounds(FClientArea);
  CalculateHeaders();
  CalculateMinRowHeight();
  CalculateRows(FGrid->TopRowIndex(), false);
}

void TgwLookupGridViewInfo::CalculateHeaders() {
  TgwLookupGridColumns* Columns = FGrid->Columns();
  FColumns.clear();
  FHeaderArea = FClientArea;
  if (Columns->Count() == 0) {
    FHeaderArea.Right = FHeaderArea.Left;
    FHeaderArea.Bottom = FHeaderArea.Top;
    return;
  }
  FHeaderArea.Bottom = FHeaderArea.Top + (FGrid->Options()->ShowHeader() ? HeaderHeight() : 0);
  TgwAutoWidthObject Widths(Columns->Count());
  for (Integer I = 0; I < Columns->Count(); ++I) {
    TgwLookupGridColumn* Column = Columns->Items(I);
    TgwAutoWidthItem* Entry = Widths.AppendEntry();
    Entry->Width = Column->Width();
    Entry->MinWidth = Column->MinWidth();
    Entry->Fixed = Column->Fixed();
  }
  Widths.SetAvailableWidth(FHeaderArea.Width());
  Widths.Distribute();
  Integer Left = FHeaderArea.Left;
  for (Integer I = 0; I < Columns->Count(); ++I) {
    const Integer Width = Widths.EntryAt(I)->AutoWidth;
    FColumns.push_back({Left, FHeaderArea.Top, Left + Width, FHeaderArea.Bottom});
    Left += Width;
  }
  FHeaderArea.Right = std::min(FHeaderArea.Right, Left);
}

void TgwLookupGridViewInfo::CalculateMinRowHeight() {
  FMinRowHeight = 0;
  TgwLookupGridColumns* Columns = FGrid->Columns();
  TgwCanvas* Canvas = FGrid->Painter()->Canvas();
  for (Integer I = 0; I < Columns->Count(); ++I) {
    TgwCustomEditProperties* Properties = Columns->Items(I)->Properties();
    const std::unique_ptr<TgwCustomEditStyle> Style(
        Properties->StyleType().Create(nullptr, true, nullptr, gwcsNormal));
    Style->SetFont(FGrid->Font());
    TSize Size{};
    try {
      Properties->MeasureValueSize(Canvas, Style.get(), true, Variant(String("Wg")), {}, Size);
    } catch (const EConvertError&) {
      // A kind that refuses text as its value (a date's) measures its empty one.
      Properties->MeasureValueSize(Canvas, Style.get(), true, Null(), {}, Size);
    }
    FMinRowHeight = std::max(FMinRowHeight, Size.cy + 2);
  }
}

void TgwLookupGridViewInfo::CalculateRows(Integer ATop, bool ABackward) {
  FRows.clear();
  FFullyVisible = 0;
  const Integer RowCount = FGrid->RowCount();
  if (FHeaderArea.Width() < 1 || FMinRowHeight == 0 || RowCount == 0) return;
  const Integer Step = RowHeight();
  const Integer Bottom = FClientArea.Bottom;
  const auto AddRow = [&](Integer AIndex, Integer ATopEdge) {
    TgwLookupGridRowLayout Row;
    Row.RowIndex = AIndex;
    Row.Bounds = {FHeaderArea.Left, ATopEdge, FHeaderArea.Right, ATopEdge + FMinRowHeight};
    for (const TRect& Column : FColumns)
      Row.Cells.push_back({Column.Left, ATopEdge, Column.Right, ATopEdge + FMinRowHeight});
    Row.FullyVisible = ATopEdge + Step <= Bottom;
    FRows.push_back(std::move(Row));
  };
  Integer Y = FHeaderArea.Bottom;
  if (ABackward) {
    // Counts how many rows up from ATop end inside the client area.
    for (Integer I = ATop; I >= 0 && Y + Step <= Bottom; --I, Y += Step)
      ++FFullyVisible;
    return;
  }
  for (Integer I = ATop; I < RowCount && Y < Bottom; ++I, Y += Step) {
    AddRow(I, Y);
    if (FRows.back().FullyVisible) ++FFullyVisible;
  }
  if (!FRows.empty() && FFullyVisible == 0) FFullyVisible = 1;
}

Integer TgwLookupGridViewInfo::NearestTopRow(Integer AIndex) {
  CalculateRows(AIndex, false);
  const Integer Step = RowHeight();
  const bool EmptyBelow = !FRows.empty() && FRows.back().Bounds.Top + Step < FClientArea.Bottom &&
                          FRows.back().RowIndex == FGrid->RowCount() - 1;
  if (!EmptyBelow) return AIndex;
  const Integer Last = FGrid->RowCount() - 1;
  CalculateRows(Last, true);
  const Integer Top = std::max(0, Last - std::max(FFullyVisible, 1) + 1);
  CalculateRows(Top, false);
  return Top;
}

// --- Grid --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupGrid) {
  using T = TgwCustomLookupGrid;
  Class.Property("Columns", &T::Columns, &T::SetColumns);
  Class.Property("Options", &T::Options, &T::SetOptions);
  Class.Property("OnCloseUp", &T::OnCloseUp, &T::SetOnCloseUp);
  Class.Property("OnDataChanged", &T::OnDataChanged, &T::SetOnDataChanged);
  Class.Property("OnFocusedRowChanged", &T::OnFocusedRowChanged, &T::SetOnFocusedRowChanged);
}

TgwCustomLookupGrid::TgwCustomLookupGrid(TComponent* AOwner)
    : TgwCustomLookupGrid(AOwner,
                          {TgwLookupGridColumn::StaticClass(), TgwLookupGridColumns::StaticClass(),
                           TgwLookupGridDataController::StaticClass(),
                           TgwLookupGridOptions::StaticClass()}) {}

TgwCustomLookupGrid::TgwCustomLookupGrid(TComponent* AOwner, const TgwLookupGridClasses& AClasses)
    : TgwControl(AOwner) {
  FColumns.reset(TClassOf<TgwLookupGridColumns>(AClasses.Columns).Create(this, AClasses.Column));
  FColumns->SetPropName("Columns");
  FOptions.reset(TClassOf<TgwLookupGridOptions>(AClasses.Options).Create(this));
  FViewInfo = std::make_unique<TgwLookupGridViewInfo>(this);
  FDataController.reset(TClassOf<TgwCustomDataController>(AClasses.DataController).Create(this));
  FDataController->SetOnUpdateControl(
      TgwUpdateControlEvent(this, &TgwCustomLookupGrid::DataControllerNotice));
  SetBorderStyle(gwcbsDefault);
  SetColor(clWindow);
  SetParentColor(false);
  SetWidth(250);
  SetHeight(200);
  SetWantedKeys({kgArrows});
}

TgwCustomLookupGrid::~TgwCustomLookupGrid() {
  BeginDestruction();
}

void TgwCustomLookupGrid::BeforeDestruction() {
  FDestroying = true;
  SetScrollMode(TgwLookupGridScrollMode::None);
  FDataController.reset();
  FColumns->Clear();
  TgwControl::BeforeDestruction();
}

void TgwCustomLookupGrid::SetColumns(TgwLookupGridColumns* Value) {
  FColumns->Assign(Value);
}

void TgwCustomLookupGrid::SetOptions(TgwLookupGridOptions* Value) {
  FOptions->Assign(Value);
}

void TgwCustomLookupGrid::BeginGridUpdate() {
  if (FLockCount++ == 0) FDataController->LockChanges();
}

void TgwCustomLookupGrid::EndGridUpdate() {
  if (--FLockCount > 0) return;
  FDataController->UnlockChanges();
  if (FPendingChanges) LayoutChanged(0);
}

void TgwCustomLookupGrid::LayoutChanged(Word AChanges) {
  FPendingChanges |= AChanges;
  if (IsUpdateLocked() || FDestroying) return;
  const Word Changes = std::exchange(FPendingChanges, 0);
  if (Changes & 7) RefreshLayout();
}

void TgwCustomLookupGrid::RefreshLayout() {
  // Without a window to measure on there is nothing to lay out yet.
  if (FDestroying || (!HandleAllocated() && !Parent())) return;
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - 1));
  FViewInfo->Calculate();
  FTopRow = FViewInfo->NearestTopRow(FTopRow);
  if (HandleAllocated()) {
    RecalculateScrollBars();
    Invalidate();
  }
}

Integer TgwCustomLookupGrid::RowCount() const {
  return FDataController ? FDataController->VisibleRowTotal() : 0;
}

Integer TgwCustomLookupGrid::FocusedRowIndex() const {
  // A focused grid loses the focus after its controller is gone.
  return FDataController ? FDataController->GetFocusedRowIndex() : -1;
}

void TgwCustomLookupGrid::SetFocusedRowIndex(Integer Value) {
  FDataController->FocusRow(Value);
}

void TgwCustomLookupGrid::SetFocusedColumn(TgwLookupGridColumn* Value) {
  if (FOptions->RowSelect()) Value = nullptr;
  if (FFocusedColumn == Value) return;
  FFocusedColumn = Value;
  RepaintRow(FocusedRowIndex());
}

void TgwCustomLookupGrid::SetTopRow(Integer AIndex) {
  const Integer Count = RowCount();
  if (FDataController->IsGridMode()) {
    TgwCustomDataProvider* Provider = FDataController->Provider();
    const Integer Visible = FViewInfo->FullyVisibleCount();
    if (AIndex < 0) {
      if (!Provider->IsAtFirst()) FDataController->ScrollGridModeBuffer(AIndex);
      AIndex = 0;
    } else if (AIndex >= Count) {
      if (!Provider->IsAtLast()) FDataController->ScrollGridModeBuffer(AIndex - Count + 1);
      AIndex = Count - 1;
    } else if (AIndex > Count - Visible) {
      if (!Provider->IsAtLast()) FDataController->ScrollGridModeBuffer(AIndex - (Count - Visible));
      AIndex = Count - Visible;
    }
  }
  AIndex = std::clamp(AIndex, 0, std::max(0, RowCount() - 1));
  if (AIndex == FTopRow) return;
  FTopRow = FViewInfo->NearestTopRow(AIndex);
  if (HandleAllocated()) {
    RecalculateScrollBars();
    Invalidate();
  }
}

void TgwCustomLookupGrid::MakeFocusedRowVisible() {
  const Integer Focused = FocusedRowIndex();
  const Integer Visible = FViewInfo->FullyVisibleCount();
  if (Focused < 0 || Visible == 0) return;
  if (Focused < FTopRow)
    SetTopRow(Focused);
  else if (Focused > FTopRow + Visible - 1)
    SetTopRow(Focused - Visible + 1);
}

Integer TgwCustomLookupGrid::HeightForRows(Integer ACount) const {
  return FViewInfo->HeaderArea().Height() + ACount * FViewInfo->RowHeight();
}

Integer TgwCustomLookupGrid::FitHeight(Integer AHeight) const {
  const Integer RowHeight = std::max(1, FViewInfo->RowHeight());
  const Integer Header = FViewInfo->HeaderArea().Height();
  const Integer Rows = std::max(1, std::min((AHeight - Header) / RowHeight, RowCount()));
  return Header + Rows * RowHeight;
}

bool TgwCustomLookupGrid::IsPointOnRow(const TPoint& APoint) const {
  return HitAt(APoint).Row >= 0;
}

void TgwCustomLookupGrid::SetIsPopupControl(bool Value) {
  if (FIsPopupControl == Value) return;
  FIsPopupControl = Value;
  SetBorderStyle(Value ? gwcbsNone : gwcbsDefault);
  LayoutChanged();
}

Integer TgwCustomLookupGrid::BorderThickness() const {
  return FIsPopupControl ? 0 : TgwControl::BorderThickness();
}

void TgwCustomLookupGrid::ItemAdded(TgwLookupGridColumn* AColumn) {
  BeginGridUpdate();
  TryFinally([&] { FDataController->LinkItem(AColumn); }, [&] { EndGridUpdate(); });
}

void TgwCustomLookupGrid::ItemRemoved(TgwLookupGridColumn* AColumn) {
  if (FFocusedColumn == AColumn) FFocusedColumn = nullptr;
  BeginGridUpdate();
  TryFinally([&] { FDataController->UnlinkItem(AColumn); }, [&] { EndGridUpdate(); });
}

// A column's values, field and sort order are its item's: the item follows
// the column to its new place.
void TgwCustomLookupGrid::ItemMoved() {
  BeginGridUpdate();
  TryFinally([&] { FDataController->UpdateItemIndexes(); }, [&] { EndGridUpdate(); });
}

void TgwCustomLookupGrid::RowClicked(Integer ARow, TgwLookupGridColumn* AColumn, TShiftState) {
  SetFocusedRowIndex(ARow);
  if (AColumn) SetFocusedColumn(AColumn);
}

void TgwCustomLookupGrid::HeaderClicked(TgwLookupGridColumn* AColumn, TShiftState AShift) {
  if (!FOptions->ColumnSorting() || !AColumn->Sorting()) return;
  BeginGridUpdate();
  TryFinally(
      [&] {
        if (AShift.Contains(ssCtrl)) {
          AColumn->SetSortOrder(soNone);
          return;
        }
        const TgwDataSortOrder Order =
            AColumn->SortOrder() == soAscending ? soDescending : soAscending;
        if (!AShift.Contains(ssShift)) FDataController->ClearSorting(true);
        AColumn->SetSortOrder(Order);
      },
      [&] { EndGridUpdate(); });
  MakeFocusedRowVisible();
}

bool TgwCustomLookupGrid::FocusFollowsMouse() const {
  return FIsPopupControl && FOptions->FocusRowOnMouseMove();
}

Integer TgwCustomLookupGrid::ExtraRowAbove() const {
  return FDataController->IsGridMode() && !FDataController->Provider()->IsAtFirst() ? 1 : 0;
}

Integer TgwCustomLookupGrid::ExtraRowBelow() const {
  return FDataController->IsGridMode() && !FDataController->Provider()->IsAtLast() ? 1 : 0;
}

bool TgwCustomLookupGrid::ShouldFocusOnClickAt(Integer X, Integer Y) const {
  return !FIsPopupControl && TgwControl::ShouldFocusOnClickAt(X, Y);
}

bool TgwCustomLookupGrid::TakesFocusFromScrollBar(TgwControlScrollBar* Bar) const {
  // A list in a popup leaves the focus with its editor, as a press on a row does.
  return !FIsPopupControl && TgwControl::TakesFocusFromScrollBar(Bar);
}

void TgwCustomLookupGrid::SelectFocusedRow(bool ASelected) {
  FDataController->SetFocusedSelected(ASelected);
}

void TgwCustomLookupGrid::CreateWnd() {
  TgwControl::CreateWnd();
  RefreshLayout();
}

void TgwCustomLookupGrid::Loaded() {
  TgwControl::Loaded();
  LayoutChanged();
}

// --- Notices -----------------------------------------------------------------------------

void TgwCustomLookupGrid::HandleUpdateInfo(TgwUpdateControlInfo* AInfo) {
  if (FDestroying) return;
  if (Is<TgwDataChangedInfo>(AInfo)) {
    HandleDataChanged();
  } else if (auto* Focus = dynamic_cast<TgwFocusedRowChangedInfo*>(AInfo)) {
    HandleFocusedRowChanged(Focus->PrevFocusedRowIndex, Focus->FocusedRowIndex);
  } else if (auto* Record = dynamic_cast<TgwFocusedRecordChangedInfo*>(AInfo)) {
    HandleFocusedRowChanged(Record->PrevFocusedRowIndex, Record->FocusedRowIndex);
  } else if (auto* Selection = dynamic_cast<TgwSelectionChangedInfo*>(AInfo)) {
    if (Selection->ChangedRowTotal() == 0) RefreshLayout();
    for (Integer I = 0; I < Selection->ChangedRowTotal(); ++I)
      RepaintRow(Selection->GetRowIndex(I));
  } else if (Is<TgwLayoutChangedInfo>(AInfo)) {
    RefreshLayout();
  }
}

void TgwCustomLookupGrid::HandleDataChanged() {
  TWeakRef<TgwCustomLookupGrid> Self(this);
  RefreshLayout();
  if (FOnDataChanged.Assigned()) FOnDataChanged(this);
  if (!Self) return;
}

void TgwCustomLookupGrid::HandleFocusedRowChanged(Integer APrevious, Integer ANew) {
  const TgwLookupGridRowLayout* Row = FViewInfo->RowOf(ANew);
  if (Row && Row->FullyVisible) {
    RepaintRow(APrevious);
    RepaintRow(ANew);
  } else {
    RefreshLayout();
    MakeFocusedRowVisible();
  }
  if (FOnFocusedRowChanged.Assigned()) FOnFocusedRowChanged(this);
}

void TgwCustomLookupGrid::RepaintRow(Integer ARow) {
  if (!HandleAllocated()) return;
  if (const TgwLookupGridRowLayout* Row = FViewInfo->RowOf(ARow)) {
    TRect Bounds = Row->Bounds;
    ++Bounds.Bottom; // the row's grid line
    RepaintRect(Bounds, false);
  }
}

void TgwCustomLookupGrid::FireCloseUp(bool AAccept) {
  if (FOnCloseUp.Assigned()) FOnCloseUp(this, AAccept);
}

// --- Keys --------------------------------------------------------------------------------

Integer TgwCustomLookupGrid::PageTopRow(bool ADown) const {
  const Integer Visible = FViewInfo->FullyVisibleCount();
  if (ADown) return Visible >= 2 ? FTopRow + Visible - 1 : FTopRow + 1;
  return Visible >= 2 ? FTopRow - Visible + 1 : FTopRow - 1;
}

void TgwCustomLookupGrid::MoveFocusedRow(Integer ADelta) {
  TgwCustomDataProvider* Provider = FDataController->Provider();
  Integer Row = FocusedRowIndex() + ADelta;
  if (FDataController->IsGridMode()) {
    if (ADelta > 0 && FocusedRowIndex() == RowCount() - 1 && !Provider->IsAtLast()) {
      FDataController->ScrollGridModeBuffer(1);
      if (!Provider->IsAtLast()) --Row;
    } else if (ADelta < 0 && FocusedRowIndex() == 0 && !Provider->IsAtFirst()) {
      FDataController->ScrollGridModeBuffer(-1);
      if (!Provider->IsAtFirst()) ++Row;
    }
  }
  SetFocusedRowIndex(std::clamp(Row, 0, std::max(0, RowCount() - 1)));
  SelectFocusedRow(true);
}

void TgwCustomLookupGrid::PageFocusedRow(bool ADown) {
  MakeFocusedRowVisible();
  const Integer Edge = ADown ? FTopRow + FViewInfo->FullyVisibleCount() - 1 : FTopRow;
  if (FocusedRowIndex() == Edge) SetTopRow(PageTopRow(ADown));
  SetFocusedRowIndex(ADown ? FTopRow + FViewInfo->FullyVisibleCount() - 1 : FTopRow);
  SelectFocusedRow(true);
}

void TgwCustomLookupGrid::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomLookupGrid> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (!Self) return;
  switch (Key) {
  case VK_RETURN:
    FireCloseUp(FocusedRowIndex() >= 0);
    break;
  case VK_NEXT:
  case VK_PRIOR:
    PageFocusedRow(Key == VK_NEXT);
    break;
  case VK_HOME:
  case VK_END:
    if (Shift.Contains(ssCtrl) || FOptions->RowSelect()) {
      if (Key == VK_HOME)
        FDataController->FocusFirstRow();
      else
        FDataController->FocusLastRow();
      SelectFocusedRow(true);
    } else if (FColumns->Count() > 0) {
      SetFocusedColumn(FColumns->Items(Key == VK_HOME ? 0 : FColumns->Count() - 1));
    }
    break;
  case VK_LEFT:
  case VK_RIGHT:
    if (FColumns->Count() > 0) {
      const Integer Current = FFocusedColumn ? FFocusedColumn->Index() : 0;
      const Integer Next =
          std::clamp(Current + (Key == VK_LEFT ? -1 : 1), 0, FColumns->Count() - 1);
      SetFocusedColumn(FColumns->Items(Next));
    }
    MakeFocusedRowVisible();
    break;
  case VK_UP:
  case VK_DOWN:
    MoveFocusedRow(Key == VK_UP ? -1 : 1);
    break;
  default:
    break;
  }
}

// --- Mouse -------------------------------------------------------------------------------

TgwCustomLookupGrid::THit TgwCustomLookupGrid::HitAt(const TPoint& APoint) const {
  THit Hit;
  const auto Holds = [&](const TRect& R) {
    return APoint.X >= R.Left && APoint.X < R.Right && APoint.Y >= R.Top && APoint.Y < R.Bottom;
  };
  if (!Holds(FViewInfo->ClientArea())) return Hit;
  const std::vector<TRect>& Columns = FViewInfo->ColumnBounds();
  if (Holds(FViewInfo->HeaderArea())) {
    for (size_t I = 0; I < Columns.size(); ++I)
      if (Holds(Columns[I])) {
        Hit.Header = true;
        Hit.Column = FColumns->Items(Integer(I));
      }
    return Hit;
  }
  for (const TgwLookupGridRowLayout& Row : FViewInfo->Rows()) {
    TRect Bounds = Row.Bounds;
    Bounds.Bottom += FViewInfo->RowHeight() - FViewInfo->MinRowHeight();
    if (!Holds(Bounds)) continue;
    for (size_t I = 0; I < Row.Cells.size(); ++I)
      if (APoint.X >= Row.Cells[I].Left && APoint.X < Row.Cells[I].Right) {
        Hit.Row = Row.RowIndex;
        Hit.Column = FColumns->Items(Integer(I));
      }
    break;
  }
  return Hit;
}

void TgwCustomLookupGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomLookupGrid> Self(this);
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  const THit Hit = HitAt({X, Y});
  if (Hit.Header) {
    HeaderClicked(Hit.Column, Shift);
  } else if (Hit.Row >= 0) {
    RowClicked(Hit.Row, Hit.Column, Shift);
    FRowPressed = true;
  }
}

void TgwCustomLookupGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwControl::MouseMove(Shift, X, Y);
  const TPoint Cursor = CursorNow();
  if (Cursor == LastCursor()) return;
  LastCursor() = Cursor;
  const bool Captured = MouseCapture();
  if (!Captured && !FocusFollowsMouse()) return;
  if (FRowPressed && Captured) {
    const TRect& Client = FViewInfo->ClientArea();
    const Integer VisibleBottom =
        FViewInfo->HeaderArea().Bottom + FViewInfo->FullyVisibleCount() * FViewInfo->RowHeight();
    if (Y < FViewInfo->HeaderArea().Bottom) {
      SetScrollMode(TgwLookupGridScrollMode::Up);
      return;
    }
    if (Y >= std::min(VisibleBottom, Client.Bottom)) {
      SetScrollMode(TgwLookupGridScrollMode::Down);
      return;
    }
  }
  SetScrollMode(TgwLookupGridScrollMode::None);
  const THit Hit = HitAt({X, Y});
  if (Hit.Row >= 0) {
    SetFocusedRowIndex(Hit.Row);
    SelectFocusedRow(true);
  }
}

void TgwCustomLookupGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomLookupGrid> Self(this);
  TgwControl::MouseUp(Button, Shift, X, Y);
  if (!Self) return;
  SetScrollMode(TgwLookupGridScrollMode::None);
  if (!std::exchange(FRowPressed, false)) return;
  FireCloseUp(HitAt({X, Y}).Row >= 0);
}

void TgwCustomLookupGrid::HandleCancelMode() {
  TgwControl::HandleCancelMode();
  SetScrollMode(TgwLookupGridScrollMode::None);
  FRowPressed = false;
}

void TgwCustomLookupGrid::SetScrollMode(TgwLookupGridScrollMode AMode) {
  if (FScrollMode == AMode) return;
  FScrollMode = AMode;
  FScrollTimer.reset();
  if (AMode == TgwLookupGridScrollMode::None) return;
  FScrollTimer = std::make_unique<TgwTimer>(nullptr);
  FScrollTimer->SetInterval(50);
  FScrollTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomLookupGrid::ScrollTimerTick));
  FScrollTimer->SetEnabled(true);
}

void TgwCustomLookupGrid::ScrollTimerTick(TObject*) {
  const Integer Visible = FViewInfo->FullyVisibleCount();
  const Integer Target =
      FScrollMode == TgwLookupGridScrollMode::Up ? FTopRow - 1 : FTopRow + Visible + 1;
  SetFocusedRowIndex(std::clamp(Target, 0, std::max(0, RowCount() - 1)));
  MakeFocusedRowVisible();
  SelectFocusedRow(false);
}

// --- Scroll bar --------------------------------------------------------------------------

void TgwCustomLookupGrid::SupplyScrollBarParams() {
  const Integer Above = ExtraRowAbove();
  DefineScrollBarRange(sbVertical, 0, Above + RowCount() + ExtraRowBelow() - 1, 1,
                       FViewInfo->FullyVisibleCount(), Above + FTopRow, true, true);
}

void TgwCustomLookupGrid::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  if (Kind != sbVertical) return;
  switch (Code) {
  case scLineUp:
    SetTopRow(FTopRow - 1);
    break;
  case scLineDown:
    SetTopRow(FTopRow + 1);
    break;
  case scPageUp:
    SetTopRow(PageTopRow(false));
    break;
  case scPageDown:
    SetTopRow(PageTopRow(true));
    break;
  case scPosition:
    if (FDataController->IsGridMode()) SetTopRow(Position - ExtraRowAbove());
    break;
  case scTrack:
    if (!FDataController->IsGridMode()) SetTopRow(Position);
    break;
  default:
    break;
  }
  Position = ExtraRowAbove() + FTopRow;
}

// --- Changes -----------------------------------------------------------------------------

void TgwCustomLookupGrid::FireFocusChanged() {
  TgwControl::FireFocusChanged();
  RepaintRow(FocusedRowIndex());
}

void TgwCustomLookupGrid::ReactToResize() {
  TgwControl::ReactToResize();
  RefreshLayout();
}

void TgwCustomLookupGrid::BroadcastFontChange() {
  TgwControl::BroadcastFontChange();
  RefreshLayout();
}

void TgwCustomLookupGrid::HandleColorChange() {
  TgwControl::HandleColorChange();
  RefreshLayout();
}

void TgwCustomLookupGrid::LookAndFeelModified(TgwLookAndFeel*, TgwLookAndFeelValues) {
  Painter()->SetLookAndFeelPainter(CurrentPainter());
  LayoutChanged();
}

TgwLookupGridPainterClass TgwCustomLookupGrid::PainterClass() const {
  return TgwLookupGridPainter::StaticClass();
}

// Not made in the constructor, where a descendant's class is not known yet.
TgwLookupGridPainter* TgwCustomLookupGrid::Painter() const {
  if (!FPainter) FPainter.reset(PainterClass().Create(const_cast<TgwCustomLookupGrid*>(this)));
  return FPainter.get();
}

void TgwCustomLookupGrid::Paint() {
  TgwControl::Paint();
  Painter()->Paint(GwCanvas());
}

// --- Painting ----------------------------------------------------------------------------

struct TgwLookupGridPainter::TColumnPainter {
  TgwLookupGridColumn* Column;
  TgwCustomEditProperties* Properties;
  std::unique_ptr<TgwCustomEditStyle> Style;
  std::unique_ptr<TgwCustomEditViewInfo> Info;
  // Whether the cells show the controller's display text.
  bool ReadsText;
};

GW_DEFINE_CLASS(TgwLookupGridPainter) {}

TgwLookupGridPainter::TgwLookupGridPainter(TgwCustomLookupGrid* AGrid)
    : FGrid(AGrid), FLookAndFeelPainter(AGrid->CurrentPainter()) {}

TgwCanvas* TgwLookupGridPainter::Canvas() const {
  return FGrid->HandleAllocated() ? static_cast<TgwCanvas*>(FGrid->GwCanvas()) : gwScreenCanvas();
}

void TgwLookupGridPainter::Paint(TgwCanvas* ACanvas) {
  PaintBackground(ACanvas);
  PaintHeaders(ACanvas);
  PaintRows(ACanvas);
}

bool TgwLookupGridPainter::DrawsRowLine(const TgwLookupGridRowLayout& ARow) const {
  return FGrid->ViewInfo()->HasHorizontalLines() ||
         (FGrid->Options()->GridLines() == glVertical && ARow.RowIndex == FGrid->RowCount() - 1);
}

// Only what the headers and rows leave uncovered: right of the columns and
// below the last row.
void TgwLookupGridPainter::PaintBackground(TgwCanvas* ACanvas) {
  const TRect& Client = FGrid->ViewInfo()->ClientArea();
  const TRect& Header = FGrid->ViewInfo()->HeaderArea();
  Integer Covered = Header.Bottom;
  if (!FGrid->ViewInfo()->Rows().empty()) {
    const TgwLookupGridRowLayout& Last = FGrid->ViewInfo()->Rows().back();
    Covered = Last.Bounds.Bottom + (DrawsRowLine(Last) ? 1 : 0);
  }
  const Integer Right = std::max(Header.Right, Client.Left);
  if (Right < Client.Right)
    ACanvas->FillArea({Right, Client.Top, Client.Right, Client.Bottom}, FGrid->Color());
  if (Covered < Client.Bottom)
    ACanvas->FillArea({Client.Left, std::max(Covered, Client.Top), Right, Client.Bottom},
                      FGrid->Color());
}
void TgwLookupGridPainter::PaintHeaders(TgwCanvas* ACanvas) {
  const TRect& Area = FGrid->ViewInfo()->HeaderArea();
  if (Area.Height() <= 0) return;
  TgwLookAndFeelPainterClass Painter = FLookAndFeelPainter;
  const std::vector<TRect>& Bounds = FGrid->ViewInfo()->ColumnBounds();
  for (Integer I = 0; I < FGrid->Columns()->Count(); ++I) {
    TgwLookupGridColumn* Column = FGrid->Columns()->Items(I);
    TgwBorders Neighbors;
    if (!Column->IsFirst()) Neighbors << bLeft;
    if (!Column->IsLast()) Neighbors << bRight;
    const TgwBorders Borders = Painter->HeaderBordersForNeighbors(Neighbors);
    TRect Text = Painter->HeaderContentBounds(Bounds[size_t(I)], Borders);
    Text = {Text.Left + 2, Text.Top + 2, Text.Right - 2, Text.Bottom - 2};
    const TgwDataSortOrder Order = Column->SortOrder();
    TRect Glyph;
    if (Order != soNone) {
      const TPoint Size = Painter->SortGlyphArea();
      Glyph = {std::max(Text.Left, Text.Right - Size.X), Text.Top, Text.Right, Text.Bottom};
      Text.Right = Glyph.Left;
    }
    Painter->PaintHeader(ACanvas, Bounds[size_t(I)], Text, Neighbors, Borders, gwbsNormal,
                         Column->HeaderAlignment(), vaCenter, false, true, Column->Caption(),
                         FGrid->Font(), Painter->HeaderTextColor(), Painter->HeaderColor());
    if (Order != soNone) Painter->PaintSortGlyph(ACanvas, Glyph, Order == soAscending);
  }
}

void TgwLookupGridPainter::PaintRows(TgwCanvas* ACanvas) {
  const std::vector<TgwLookupGridRowLayout>& Rows = FGrid->ViewInfo()->Rows();
  if (Rows.empty()) return;
  // One style and one view info per column serve all its cells.
  std::vector<TColumnPainter> Painters;
  for (Integer I = 0; I < FGrid->Columns()->Count(); ++I) {
    TgwLookupGridColumn* Column = FGrid->Columns()->Items(I);
    TgwCustomEditProperties* Properties = Column->Properties();
    TColumnPainter Painter{
        Column, Properties,
        std::unique_ptr<TgwCustomEditStyle>(
            Properties->StyleType().Create(nullptr, true, nullptr, gwcsNormal)),
        std::unique_ptr<TgwCustomEditViewInfo>(Properties->ViewInfoType().Create()), false};
    Painter.Style->SetFont(FGrid->Font());
    Painter.Style->SetButtonTransparency(ebtHideInactive);
    Painter.Style->SetLookAndFeel(FGrid->LookAndFeel());
    Painters.push_back(std::move(Painter));
  }
  // Column by column: columns may share properties, and each column's own
  // provider is attached before the properties are asked anything, so a
  // memo field's cell shows its text, not the field's display text.
  for (TColumnPainter& Painter : Painters) {
    TgwCustomEditProperties* Properties = Painter.Properties;
    Properties->LockChangeNotify(true);
    gwAttachValuesProvider(Properties, Painter.Column->ValuesProvider());
    TryFinally(
        [&] {
          Painter.ReadsText = Properties->IsRawTextEditing(false) != TgwEditValueSource::Value;
          for (const TgwLookupGridRowLayout& Row : Rows)
            PaintCell(ACanvas, Row, Painter);
        },
        [&] {
          gwAttachValuesProvider(Properties, nullptr);
          Properties->LockChangeNotify(false);
        });
  }
  PaintGridLines(ACanvas);
  for (const TgwLookupGridRowLayout& Row : Rows)
    if (Row.RowIndex == FGrid->FocusedRowIndex() && (FGrid->Focused() || FGrid->IsPopupControl()))
      ACanvas->PaintFocusRect(Row.Bounds);
}

// Each column's line runs down all rows at once; rows draw their own.
void TgwLookupGridPainter::PaintGridLines(TgwCanvas* ACanvas) {
  const std::vector<TgwLookupGridRowLayout>& Rows = FGrid->ViewInfo()->Rows();
  const Integer Top = Rows.front().Bounds.Top, Bottom = Rows.back().Bounds.Bottom;
  const bool Vertical = FGrid->ViewInfo()->HasVerticalLines();
  const std::vector<TRect>& Columns = FGrid->ViewInfo()->ColumnBounds();
  for (size_t I = 0; I < Columns.size(); ++I) {
    const bool Last = I + 1 == Columns.size();
    const bool Line = Vertical || (Last && FGrid->Options()->GridLines() == glHorizontal);
    // Without a line the last column's cell stops short of it: the gap
    // shows the grid's colour.
    if (Line || Last)
      ACanvas->FillArea({Columns[I].Right - 1, Top, Columns[I].Right, Bottom},
                        Line ? clBtnFace : FGrid->Color());
  }
  for (const TgwLookupGridRowLayout& Row : Rows)
    if (DrawsRowLine(Row))
      ACanvas->FillArea(
          {Row.Bounds.Left, Row.Bounds.Bottom, Row.Bounds.Right, Row.Bounds.Bottom + 1}, clBtnFace);
}

void TgwLookupGridPainter::PaintCell(TgwCanvas* ACanvas, const TgwLookupGridRowLayout& ARow,
                                     TColumnPainter& APainter) {
  TgwLookAndFeelPainterClass Painter = FLookAndFeelPainter;
  const Integer Column = APainter.Column->Index();
  const bool Selected = FGrid->DataController()->IsRowSelected(ARow.RowIndex);
  const bool RowHighlighted = Selected && ARow.RowIndex == FGrid->FocusedRowIndex();
  const bool CellFocused = Selected && FGrid->FocusedColumn() == APainter.Column;
  const bool Normal = !RowHighlighted || CellFocused;
  const TColor Background = Normal ? FGrid->Color() : Painter->SelectionColor();
  TRect Bounds = ARow.Cells[size_t(Column)];
  if (FGrid->ViewInfo()->HasVerticalLines() || APainter.Column->IsLast()) --Bounds.Right;
  const Integer Record = FGrid->DataController()->RowInfoAt(ARow.RowIndex).RecordIndex;
  Variant Value;
  if (APainter.ReadsText) {
    String Text;
    FGrid->DataController()->ReadCellText(Record, Column, Text);
    Value = Text;
  } else {
    FGrid->DataController()->ReadCellValue(Record, Column, Value);
  }
  TgwCustomEditStyle* Style = APainter.Style.get();
  Style->SetColor(Background);
  Style->SetTextColor(Normal ? FGrid->Font()->Color() : Painter->SelectionTextColor());
  const std::unique_ptr<TgwCustomEditViewData> Data(
      APainter.Properties->BuildViewData(Style, true));
  TgwCustomEditViewInfo* Info = APainter.Info.get();
  const TRect Content{Bounds.Left + 1, Bounds.Top + 1, Bounds.Right - 1, Bounds.Bottom - 1};
  ACanvas->FillArea(Bounds, Background);
  gwPlaceViewInfoAt(Data.get(), ACanvas, Content, {-1, -1}, gwmbNone, {}, Info, false);
  // The view data turns the edit value into what it shows itself: a
  // converted value would be converted twice.
  Data->AfterLayOut(ACanvas, Value, Info);
  // The cell is filled already: the editor paints over it.
  Info->Transparent = true;
  Info->PaintOn(ACanvas);
}
