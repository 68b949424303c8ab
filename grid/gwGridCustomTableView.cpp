#include "grid/gwGridCustomTableView.h"

#include <algorithm>

#include "core/gwClasses.h"
#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataRelations.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "data/gwSortingBySummary.h"
#include "data/gwVariants.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "grid/gwGrid.h"
#include "grid/gwGridClipboardCopy.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridCustomTablePainters.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridStoredText.h"
#include "grid/gwGridStrs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Clipbrd.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinMessages.h"

// --- The grid data controller ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDefaultValuesProvider) {}

bool TgwGridDefaultValuesProvider::HasDisplayFormat(bool) {
  // Asked for every cell laid out: a class check, not a cast.
  auto* Binding =
      Is<TgwGridItemDataBinding>(Owner()) ? static_cast<TgwGridItemDataBinding*>(Owner()) : nullptr;
  TgwCustomGridTableItem* Item = Binding ? Binding->Item() : nullptr;
  TgwCustomDataController* Controller = Item ? Item->DataController() : nullptr;
  if (!Controller) return false;
  return Controller->IsItemTextStored(Item->Index()) || Item->OnGetDataText().Assigned();
}

GW_DEFINE_CLASS(TgwGridDataController) {
  Class.Implements<IgwGridDataControllerServices>();
  Class.Implements<IgwGridDataControllerDesign>();
  Class.Property("Summary", &TgwGridDataController::Summary);
}

namespace {

// The summary collections are made while the controller is constructed,
// before its own answer could be asked: the view's classes go in as parts.
TgwDataControllerParts GridControllerParts(TComponent* AOwner) {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  if (auto* View = dynamic_cast<TgwCustomGridTableView*>(AOwner)) {
    if (TCollectionItemClass ItemClass = View->SummaryItemClass())
      Parts.SummaryItemClass = ItemClass;
    if (TCollectionItemClass GroupClass = View->SummaryGroupClass())
      Parts.SummaryGroupClass = GroupClass;
  }
  return Parts;
}

} // namespace

TgwGridDataController::TgwGridDataController(TComponent* AOwner)
    : TgwDataController(AOwner, GridControllerParts(AOwner)) {}

TgwGridDataController::~TgwGridDataController() = default;

HRESULT TgwGridDataController::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

TgwCustomGridTableView* TgwGridDataController::GridView() const {
  // Asked for every cell's text: a class check, not a cast.
  TComponent* View = Owner();
  return Is<TgwCustomGridTableView>(View) ? static_cast<TgwCustomGridTableView*>(View) : nullptr;
}

TgwCustomGridView* TgwGridDataController::OwnerView() {
  return GridView();
}

TCollectionItemClass TgwGridDataController::GetSummaryItemClass() const {
  TgwCustomGridTableView* View = GridView();
  TCollectionItemClass ItemClass = View ? View->SummaryItemClass() : TCollectionItemClass();
  return ItemClass ? ItemClass : TgwDataController::GetSummaryItemClass();
}

TCollectionItemClass TgwGridDataController::GetSummaryGroupItemLinkClass() const {
  TgwCustomGridTableView* View = GridView();
  TCollectionItemClass LinkClass =
      View ? View->SummaryGroupItemLinkClass() : TCollectionItemClass();
  return LinkClass ? LinkClass : TgwDataController::GetSummaryGroupItemLinkClass();
}

void TgwGridDataController::DefineProperties(TFiler* Filer) {
  TgwDataController::DefineProperties(Filer);
  if (IsProviderMode()) return;
  Filer->DefineBinaryProperty(
      "Data", [this](TStream& Stream) { ReadDataProperty(Stream); },
      [this](TStream& Stream) { WriteDataProperty(Stream); }, StoredRecordTotal() != 0);
}

void TgwGridDataController::ReadDataProperty(TStream& Stream) {
  FPendingDataStream.reset();
  Integer Size = 0;
  Stream.ReadData(Size);
  // Checked before anything is allocated: a size from outside is not trusted.
  if (Size < 0 || Size > Stream.Size() - Stream.Position())
    throw EReadError(LoadResString(&SReadError));
  auto Pending = std::make_unique<TMemoryStream>();
  if (Size > 0) Pending->CopyFrom(&Stream, Size);
  Pending->SetPosition(0);
  FPendingDataStream = std::move(Pending);
}

void TgwGridDataController::WriteDataProperty(TStream& Stream) {
  TMemoryStream Data;
  WriteUnboundData(&Data);
  const Integer Size = Integer(Data.Size());
  Stream.WriteData(Size);
  Data.SetPosition(0);
  if (Size > 0) Stream.CopyFrom(&Data, Size);
}

void TgwGridDataController::FlushDeferredNotices() {
  TgwDataController::FlushDeferredNotices();
  std::unique_ptr<TMemoryStream> Pending = std::move(FPendingDataStream);
  if (Pending) ReadUnboundData(Pending.get());
}

void TgwGridDataController::AssignDataFrom(TgwCustomDataController* Source) {
  TMemoryStream Data;
  Source->WriteUnboundData(&Data);
  Data.SetPosition(0);
  ReadUnboundData(&Data);
}

TObject* TgwGridDataController::GetItemObject(Integer Index) const {
  TgwCustomGridTableView* View = GridView();
  return View && Index >= 0 && Index < View->ItemCount() ? View->Items(Index) : nullptr;
}

Integer TgwGridDataController::GetItemCount() const {
  return TgwDataController::GetItemCount();
}

Integer TgwGridDataController::GetItemID(TObject* Item) const {
  auto* TableItem = dynamic_cast<TgwCustomGridTableItem*>(Item);
  return TableItem ? TableItem->ID() : -1;
}

bool TgwGridDataController::AcceptsRecord(Integer RowIndex) {
  TgwCustomGridTableView* View = GridView();
  return !View || View->DoCanSelectRecord(RowIndex);
}

Integer TgwGridDataController::AskViewValue() const {
  TgwCustomGridTableView* View = GridView();
  return View ? View->FirstDetailLevelIndex() : -1;
}

void TgwGridDataController::ApplyFilterChange() {
  TgwDataController::ApplyFilterChange();
  if (TgwCustomGridTableView* View = GridView()) View->FilterChanged();
}

void TgwGridDataController::NotifyValueTypeChange(Integer ItemIndex) {
  TgwDataController::NotifyValueTypeChange(ItemIndex);
  if (TgwCustomGridTableView* View = GridView()) View->ItemPropertiesChanged(ItemIndex);
}

TgwSortingBySummaryEngineClass TgwGridDataController::GetSortingBySummaryEngineClass() const {
  TgwCustomGridTableView* View = GridView();
  return View ? View->ViewData()->SortingBySummaryEngineClass() : nullptr;
}

void TgwGridDataController::BeginBulkUpdate() {
  if (TgwCustomGridTableView* View = GridView()) View->LockUpdate();
  TgwDataController::BeginBulkUpdate();
}

void TgwGridDataController::EndBulkUpdate() {
  TgwDataController::EndBulkUpdate();
  if (TgwCustomGridTableView* View = GridView()) View->UnlockUpdate();
}

void TgwGridDataController::ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text) {
  Text.clear();
  TgwDataController::ReadCellText(RecordIndex, ItemIndex, Text);
  // Read for every cell laid out: the view's own item list, no casts.
  TgwCustomGridTableView* View = GridView();
  if (View && ItemIndex >= 0 && ItemIndex < View->ItemCount())
    View->Items(ItemIndex)->DoGetDataText(RecordIndex, Text);
}

void TgwGridDataController::ReadColumnTexts(Integer ItemIndex,
                                            std::span<const Integer> RecordIndexes,
                                            std::span<String> Texts) {
  TgwCustomGridTableView* View = GridView();
  if (View && ItemIndex >= 0 && ItemIndex < View->ItemCount() &&
      View->Items(ItemIndex)->OnGetDataText().Assigned())
    return ReadCellTexts(ItemIndex, RecordIndexes, Texts);
  TgwDataController::ReadColumnTexts(ItemIndex, RecordIndexes, Texts);
}

TgwCustomGridTableViewData* TgwGridDataController::DateViewData() const {
  TgwCustomGridTableView* View = GridView();
  return View && !View->ComponentState().Contains(csDestroying) ? View->ViewData() : nullptr;
}

Integer TgwGridDataController::CompareRecordsByField(Integer RecordA, Integer RecordB,
                                                     TgwCustomDataField* Field,
                                                     TgwDataCompareKind Kind) {
  Integer Result = 0;
  TgwCustomGridTableViewData* Data = DateViewData();
  if (Data && Data->ComparePeriodsOfRecords(RecordA, RecordB, Field, Kind, Result)) return Result;
  return TgwDataController::CompareRecordsByField(RecordA, RecordB, Field, Kind);
}

bool TgwGridDataController::NeedsValueCompare(TgwCustomDataField* Field) {
  if (TgwDataController::NeedsValueCompare(Field)) return true;
  TgwCustomGridTableViewData* Data = DateViewData();
  return Data && Data->ComparesThroughDateRanges(Field, dckSorting);
}

Variant TgwGridDataController::GetFilterDataValue(Integer RecordIndex, TgwCustomDataField* Field) {
  Variant Value = TgwDataController::GetFilterDataValue(RecordIndex, Field);
  if (TgwCustomGridTableViewData* Data = DateViewData()) Data->MapFilterValue(Field, Value);
  return Value;
}

String TgwGridDataController::GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex) {
  String Text;
  TgwCustomGridTableViewData* Data = DateViewData();
  if (Data && Data->GetFilterDateText(RecordIndex, ItemIndex, Text)) return Text;
  return TgwDataController::GetFilterDisplayText(RecordIndex, ItemIndex);
}

bool TgwGridDataController::IsItemEditable(Integer ItemIndex) {
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex));
  return !Item || Item->Options()->Editing();
}

bool TgwGridDataController::GetItemSortByDisplayText(Integer ItemIndex, bool Default) const {
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex));
  return Item ? Item->SortsByDisplayText(Default) : Default;
}

void TgwGridDataController::PushEditorValues() {
  TgwDataController::PushEditorValues();
  if (TgwCustomGridTableView* View = GridView()) View->PostEditorValue();
}

String TgwGridDataController::GetFilterItemCaption(TObject* Item) {
  auto* TableItem = dynamic_cast<TgwCustomGridTableItem*>(Item);
  return TableItem ? TableItem->Caption() : String();
}

TObject* TgwGridDataController::GetDetailLinkObject(TgwCustomDataRelation* Relation,
                                                    Integer RecordIndex) {
  auto* Level = dynamic_cast<TgwGridLevel*>(Relation->Item());
  return Level ? Level->CreateDetailView(Relation, RecordIndex) : nullptr;
}

TgwCustomDataController* TgwGridDataController::GetDetailDataControllerOf(TObject* LinkObject) {
  auto* View = dynamic_cast<TgwCustomGridView*>(LinkObject);
  return View ? View->DataController() : nullptr;
}

TgwGridItemDataBindingClass TgwGridDataController::ItemDataBindingClass() {
  return ClassOf<TgwGridItemDataBinding>();
}

TgwCustomEditDefaultValuesProviderClass TgwGridDataController::DefaultValuesProviderClass() {
  return ClassOf<TgwGridDefaultValuesProvider>();
}

bool TgwGridDataController::IsBof() {
  return GetFocusedRowIndex() <= 0;
}

bool TgwGridDataController::IsEof() {
  return GetFocusedRowIndex() >= VisibleRowTotal() - 1;
}

// --- Changes --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDataChange) {}
GW_DEFINE_CLASS(TgwGridRecordChange) {}
GW_DEFINE_CLASS(TgwGridFocusedRecordChange) {}

void TgwGridDataChange::Perform() {
  if (auto* View = AsOrNil<TgwCustomGridTableView>(this->View())) View->RecordCountChanged();
}

TgwGridRecordChange::TgwGridRecordChange(TgwCustomGridView* AView, TgwCustomGridRecord* ARecord,
                                         TgwCustomGridTableItem* AItem)
    : TgwCustomGridViewChange(AView),
      FRecordKind(ARecord ? ARecord->ViewData()->KindOfRecord(ARecord) : -1),
      FRecordIndex(ARecord ? ARecord->Index() : -1), FItem(AItem) {}

TgwGridRecordChange::TgwGridRecordChange(TgwCustomGridView* AView, TgwCustomGridRecord* ARecord,
                                         std::uint64_t ARecordLayouts)
    : TgwGridRecordChange(AView, ARecord, nullptr) {
  FFocusOnly = true;
  FRecordLayouts = ARecordLayouts;
}

TgwCustomGridTableView* TgwGridRecordChange::TableView() const {
  return static_cast<TgwCustomGridTableView*>(View());
}

void TgwGridRecordChange::Perform() {
  TgwCustomGridTableView* V = TableView();
  // The record may have gone with a reset: it is looked up, never made.
  TgwCustomGridRecord* Record = V->ViewData()->MadeRecordOfKind(FRecordKind, FRecordIndex);
  if (!Record || !Record->HasViewInfo()) return;
  if (FItem && (!V->HasItem(FItem) || FItem->VisibleIndex() < 0 || !FItem->IsShown())) return;
  if (!V->AcceptsChanges()) return;
  // Selection and focus are read when a record is laid out.
  if (TgwCustomGridRecordViewInfo* Info = Record->ViewInfo()) {
    if (FFocusOnly)
      Info->RefreshFocus(FRecordLayouts);
    else
      Info->Refresh();
  }
  const TRect Bounds = Record->InvalidationBounds(FItem);
  if (!gwRectHasNoArea(Bounds)) V->Painter()->RepaintRect(Bounds);
}

bool TgwGridRecordChange::IsCoveredBy(const TgwCustomGridChange* Other) const {
  if (TgwCustomGridViewChange::IsCoveredBy(Other)) return true;
  if (!Is<TgwGridLayoutChange>(Other) && !Is<TgwGridSizeChange>(Other) &&
      !Is<TgwGridDataChange>(Other))
    return false;
  return static_cast<const TgwCustomGridViewChange*>(Other)->View() == View();
}

bool TgwGridRecordChange::Matches(const TgwCustomGridChange* Other) const {
  if (!TgwCustomGridViewChange::Matches(Other)) return false;
  const auto* O = static_cast<const TgwGridRecordChange*>(Other);
  return O->FRecordKind == FRecordKind && O->FRecordIndex == FRecordIndex && O->FItem == FItem &&
         O->FFocusOnly == FFocusOnly && O->FRecordLayouts == FRecordLayouts;
}

void TgwGridFocusedRecordChange::TradeFocus(TgwCustomGridTableView* V) const {
  TgwCustomGridTableViewData* Data = V->ViewData();
  if (FNewItemRowFocusChanged || !Data->IsRecordIndexValid(FPreviousFocusedRow) ||
      !Data->IsRecordIndexValid(FFocusedRecordPos) || !V->AcceptsChanges())
    return;
  TgwCustomGridRecord* From = Data->RecordOfRow(FPreviousFocusedRow);
  TgwCustomGridRecord* To = Data->RecordOfRow(FFocusedRecordPos);
  if (From->HasViewInfo() && To->HasViewInfo() && From->ViewInfo() && To->ViewInfo())
    From->ViewInfo()->TradeFocusWith(*To->ViewInfo(), FRecordLayouts);
}

void TgwGridFocusedRecordChange::Perform() {
  auto* V = dynamic_cast<TgwCustomGridTableView*>(View());
  if (!V || V->IsDestroying()) return;
  TgwCustomGridTableViewData* Data = V->ViewData();
  if (FPreviousFocusedRow != FFocusedRecordPos || FNewItemRowFocusChanged)
    V->MakeFocusedRecordVisible();
  if (V->RecordHeightDependsOnFocus()) {
    V->PostSizeChange(false, false);
  } else {
    // The records laid out again share their columns' view data.
    V->HoldItemsViewData();
    TryFinally(
        [&] {
          TradeFocus(V);
          for (Integer Row : {FPreviousFocusedRow, FFocusedRecordPos})
            if (Data->IsRecordIndexValid(Row))
              Data->RecordOfRow(Row)->InvalidateFocus(FRecordLayouts);
          if (FNewItemRowFocusChanged && Data->NewItemRecord())
            Data->NewItemRecord()->InvalidateFocus(FRecordLayouts);
        },
        [&] { V->ReleaseItemsViewData(); });
  }
  V->DoFocusedRecordChanged(FPreviousFocusedRow, FFocusedRecordPos, FNewItemRowFocusChanged);
}

// --- Hit tests ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterHitTest) {}
GW_DEFINE_CLASS(TgwGridFilterActivateButtonHitTest) {}
GW_DEFINE_CLASS(TgwGridFilterCloseButtonHitTest) {}
GW_DEFINE_CLASS(TgwGridFilterDropDownButtonHitTest) {}
GW_DEFINE_CLASS(TgwGridFilterCustomizeButtonHitTest) {}
GW_DEFINE_CLASS(TgwGridRecordHitTest) {}
GW_DEFINE_CLASS(TgwGridRecordCellHitTest) {}
GW_DEFINE_CLASS(TgwGridExpandButtonHitTest) {}

TgwCustomGridRecord* TgwGridRecordHitTest::Record() const {
  return FViewData ? FViewData->RecordOfKind(FRecordKind, FRecordIndex) : nullptr;
}

void TgwGridRecordHitTest::SetRecord(TgwCustomGridRecord* Value) {
  FViewData = Value ? Value->ViewData() : nullptr;
  FRecordKind = Value ? FViewData->KindOfRecord(Value) : -1;
  FRecordIndex = Value ? Value->Index() : -1;
}

// --- Records --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRecord) {}

TgwCustomGridRecord::TgwCustomGridRecord(TgwCustomGridTableViewData* AViewData,
                                         TgwGridRecordInfo ARecordInfo, Integer AIndex)
    : FViewData(AViewData), FRecordInfo(ARecordInfo), FIndex(AIndex) {}

TgwCustomGridTableView* TgwCustomGridRecord::GridView() const {
  return FViewData->TableView();
}

TgwCustomDataController* TgwCustomGridRecord::DataController() const {
  return FViewData->DataController();
}

void TgwCustomGridRecord::RefreshRecordInfo() {
  if (IsNewItemRecord()) {
    FRecordInfo = {false, 0, DataController()->GetNewItemRecordIndex()};
    return;
  }
  bool Expanded = false;
  DataController()->Info()->ReadRowInfo(FIndex, Expanded, FRecordInfo.Level,
                                        FRecordInfo.RecordIndex);
  FRecordInfo.Expanded = Expanded;
}

void TgwCustomGridRecord::SetExpanded(bool Value) {
  if (IsExpanded() == Value) return;
  if (Value)
    ExpandRecord(false);
  else
    CollapseRecord(false);
}

void TgwCustomGridRecord::ExpandRecord(bool Recursive) {
  if (CanExpand()) ApplyExpand(Recursive);
}

void TgwCustomGridRecord::CollapseRecord(bool Recursive) {
  if (CanExpand()) ApplyCollapse(Recursive);
}

bool TgwCustomGridRecord::IsLast() const {
  return FIndex + 1 == FViewData->RecordCount();
}

TgwCustomGridRecord* TgwCustomGridRecord::ParentRecord() const {
  if (Level() == 0 || IsNewItemRecord()) return nullptr;
  for (Integer Row = FIndex - 1; Row >= 0; --Row) {
    TgwCustomGridRecord* Record = FViewData->RecordOfRow(Row);
    if (Record->Level() < Level()) return Record;
  }
  return nullptr;
}

bool TgwCustomGridRecord::IsSelected() const {
  if (IsNewItemRecord()) return DataController()->IsNewItemRowEditing();
  return DataController()->IsRowSelected(FIndex);
}

Integer TgwCustomGridRecord::ValueCount() const {
  return DataController()->GetItemCount();
}

Integer TgwCustomGridRecord::SubstitutedItem(Integer ItemIndex) const {
  if (IsNewItemRecord() || Level() >= DataController()->GroupingLevelCount()) return ItemIndex;
  TgwCustomDataField* Field = DataController()->Info()->DataGroups()->LevelField(Level());
  return Field->FieldIndex();
}

void TgwCustomGridRecord::GetDisplayText(Integer ItemIndex, String& Text) const {
  Text = DataController()->CellText(RecordIndex(), SubstitutedItem(ItemIndex));
}

void TgwCustomGridRecord::GetValue(Integer ItemIndex, Variant& Value) const {
  Value = DataController()->CellValue(RecordIndex(), SubstitutedItem(ItemIndex));
}

void TgwCustomGridRecord::SetDisplayText(Integer ItemIndex, const String& Text) {
  DataController()->WriteCellText(RecordIndex(), ItemIndex, Text);
}

void TgwCustomGridRecord::SetValue(Integer ItemIndex, const Variant& Value) {
  DataController()->WriteCellValue(RecordIndex(), ItemIndex, Value);
}

void TgwCustomGridRecord::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
  case VK_RETURN:
  case VK_F2:
  case VK_PROCESSKEY: {
    TgwCustomGridTableView* View = GridView();
    TgwCustomGridTableItem* Item = View->FocusedItem();
    if (!HasDataCells() || !Item) return;
    if (!(Shift.Empty() || (Key == VK_RETURN && Shift == TShiftState{ssShift}))) return;
    if (View->EditItemAt(Item->Index()) && Key != VK_PROCESSKEY) Key = 0;
    return;
  }
  case VK_ADD:
  case VK_SUBTRACT:
    if (!CanExpand()) return;
    if (Key == VK_ADD)
      ExpandRecord(false);
    else
      CollapseRecord(false);
    Key = 0;
    return;
  default:
    return;
  }
}

bool TgwCustomGridRecord::CanFocus() const {
  return GridView()->DoCanFocusRecord(const_cast<TgwCustomGridRecord*>(this));
}

TClassOf<TgwCustomGridRecordViewInfo> TgwCustomGridRecord::ViewInfoClass() const {
  return nullptr;
}

TRect TgwCustomGridRecord::InvalidationBounds(TgwCustomGridTableItem* Item) const {
  if (!FViewInfo) return {};
  if (TgwGridTableDataCellViewInfo* Cell = Item ? FViewInfo->CellOfItem(Item) : nullptr)
    return Cell->Bounds();
  return FViewInfo->Bounds();
}

void TgwCustomGridRecord::Invalidate(TgwCustomGridTableItem* Item) {
  if (!HasViewInfo()) return;
  GridView()->PostNewChange<TgwGridRecordChange>(GridView(), this, Item);
}

void TgwCustomGridRecord::InvalidateFocus(std::uint64_t RecordLayouts) {
  if (!HasViewInfo()) return;
  GridView()->PostNewChange<TgwGridRecordChange>(GridView(), this, RecordLayouts);
}

bool TgwCustomGridRecord::IsNewItemRecord() const {
  return FViewData->NewItemRecord() == this;
}

bool TgwCustomGridRecord::IsFocused() const {
  return GridView()->FocusedRecord() == this;
}

bool TgwCustomGridRecord::IsEditing() const {
  return FViewData->EditingRecord() == this;
}

bool TgwCustomGridRecord::IsValidRecordIndex() const {
  return RecordIndex() >= 0 && RecordIndex() < DataController()->StoredRecordTotal();
}

Integer TgwCustomGridRecord::ClosedGroupLevels() const {
  Integer Result = 0;
  const bool Last = IsLast();
  const Integer NextLevel = Last ? 0 : FViewData->RecordOfRow(FIndex + 1)->Level();
  for (Integer I = 0; I <= Level(); ++I) {
    if (!Last && NextLevel >= Level() - I) break;
    ++Result;
  }
  return Result;
}

// --- View data ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableViewData) {}

TgwCustomGridTableViewData::TgwCustomGridTableViewData(TgwCustomGridView* AGridView)
    : TgwCustomGridViewData(AGridView) {}

TgwCustomGridTableViewData::~TgwCustomGridTableViewData() = default;

TgwCustomGridTableView* TgwCustomGridTableViewData::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

TgwGridRecordInfo TgwCustomGridTableViewData::ReadRecordInfo(Integer RowIndex) const {
  TgwGridRecordInfo Info;
  DataController()->Info()->ReadRowInfo(RowIndex, Info.Expanded, Info.Level, Info.RecordIndex);
  return Info;
}

TgwCustomGridRecord* TgwCustomGridTableViewData::RecordOfRow(Integer Index) {
  std::unique_ptr<TgwCustomGridRecord>& Entry = FRecords.at(size_t(Index));
  if (!Entry) {
    const TgwGridRecordInfo Info = ReadRecordInfo(Index);
    Entry.reset(RecordClassFor(Info).Create(this, Info, Index));
    FMadeRows.push_back(Index);
    ++FMadeCount;
  }
  return Entry.get();
}

TgwCustomGridRecord* TgwCustomGridTableViewData::RecordByIndex(Integer Index) {
  return IsRecordIndexValid(Index) ? RecordOfRow(Index) : nullptr;
}

TgwCustomGridRecord* TgwCustomGridTableViewData::RecordOfKind(Integer Kind, Integer Index) {
  if (Kind == gwGridRecordKindNewItem) return FNewItemRecord.get();
  if (Kind == gwGridRecordKindRow) return RecordByIndex(Index);
  return nullptr;
}

TgwCustomGridRecord* TgwCustomGridTableViewData::MadeRecordOfKind(Integer Kind,
                                                                  Integer Index) const {
  if (Kind == gwGridRecordKindNewItem) return FNewItemRecord.get();
  if (Kind == gwGridRecordKindRow && IsRecordIndexValid(Index))
    return FRecords[size_t(Index)].get();
  return nullptr;
}

Integer TgwCustomGridTableViewData::KindOfRecord(const TgwCustomGridRecord* Record) const {
  return Record == FNewItemRecord.get() ? gwGridRecordKindNewItem : gwGridRecordKindRow;
}

void TgwCustomGridTableViewData::CollapseAllRecords(bool Recursive) {
  TgwCustomGridView* View = GridView();
  View->LockUpdate();
  TryFinally(
      [&] {
        for (Integer Row = RecordCount() - 1; Row >= 0; --Row)
          if (Row < RecordCount()) RecordOfRow(Row)->CollapseRecord(Recursive);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwCustomGridTableViewData::ExpandAllRecords(bool Recursive) {
  TgwCustomGridView* View = GridView();
  View->LockUpdate();
  TryFinally(
      [&] {
        const Integer Count = RecordCount();
        for (Integer Row = 0; Row < Count && Row < RecordCount(); ++Row)
          RecordOfRow(Row)->ExpandRecord(Recursive);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwCustomGridTableViewData::FreeRecords() {
  TableView()->ForgetRecordViewInfos();
  // Only the entries that hold a record are visited: a reset of a million
  // rows costs what was made, not what exists.
  for (Integer Row : FMadeRows)
    if (Row < RecordCount()) FRecords[size_t(Row)].reset();
  FMadeRows.clear();
  FMadeCount = 0;
}

void TgwCustomGridTableViewData::ResetRecords(Integer Count) {
  if (HasNewItemRecord()) RecreateNewItemRecord();
  FreeRecords();
  FRecords.resize(size_t(std::max(Count, 0)));
  RefreshEditingRecord();
  GridView()->PostSizeChange(GridView()->IsPattern(), false);
}

void TgwCustomGridTableViewData::RefreshEditingRecord() {
  TgwCustomDataController* Controller = DataController();
  FEditingRecord = Controller->IsEditingRecord()
                       ? RecordOfDataRecord(Controller->GetEditingRecordIndex())
                       : nullptr;
}

void TgwCustomGridTableViewData::RefreshRecordInfos() {
  if (FNewItemRecord) FNewItemRecord->RefreshRecordInfo();
  for (Integer Row : FMadeRows)
    if (TgwCustomGridRecord* Record = MadeRecordOfKind(gwGridRecordKindRow, Row))
      Record->RefreshRecordInfo();
  RefreshEditingRecord();
}

void TgwCustomGridTableViewData::RecreateNewItemRecord() {
  if (FEditingRecord == FNewItemRecord.get()) FEditingRecord = nullptr;
  FNewItemRecord.reset();
  TgwCustomGridRecordClass Class = NewItemRecordClass();
  if (!Class) return;
  FNewItemRecord.reset(Class.Create(this, TgwGridRecordInfo(), -1));
  FNewItemRecord->RefreshRecordInfo();
}

void TgwCustomGridTableViewData::UpdateNewItemRecord() {
  if (HasNewItemRecord()) {
    if (!FNewItemRecord) RecreateNewItemRecord();
  } else {
    if (FEditingRecord == FNewItemRecord.get() && FNewItemRecord) FEditingRecord = nullptr;
    FNewItemRecord.reset();
  }
}

TgwCustomGridRecord* TgwCustomGridTableViewData::MadeRecordOfDataRecord(Integer RecordIndex) const {
  if (!FNewItemRecord && FMadeRows.empty()) return nullptr;
  TgwCustomDataController* Controller = DataController();
  if (FNewItemRecord && Controller->NewItemRecordIndex() != 0 &&
      RecordIndex == Controller->NewItemRecordIndex())
    return FNewItemRecord.get();
  if (FMadeRows.empty() || RecordIndex < 0 || RecordIndex >= Controller->StoredRecordTotal())
    return nullptr;
  if (GridView()->IsUpdateLocked() || !Controller->IsInfoIdle()) {
    for (Integer Row : FMadeRows) {
      TgwCustomGridRecord* Record = MadeRecordOfKind(gwGridRecordKindRow, Row);
      if (Record && Record->IsDataRecord() && Record->RecordIndex() == RecordIndex) return Record;
    }
    return nullptr;
  }
  return MadeRecordOfKind(gwGridRecordKindRow, Controller->RowIndexOfRecord(RecordIndex, false));
}

TgwCustomGridRecord* TgwCustomGridTableViewData::RecordOfDataRecord(Integer RecordIndex) {
  TgwCustomDataController* Controller = DataController();
  if (FNewItemRecord && RecordIndex == Controller->NewItemRecordIndex())
    return FNewItemRecord.get();
  if (RecordIndex < 0 || RecordIndex >= Controller->StoredRecordTotal()) return nullptr;
  if (GridView()->IsUpdateLocked() || !Controller->IsInfoIdle()) {
    // Row numbers are not to be trusted now: only records already made.
    for (Integer Row : FMadeRows) {
      TgwCustomGridRecord* Record = MadeRecordOfKind(gwGridRecordKindRow, Row);
      if (Record && Record->IsDataRecord() && Record->RecordIndex() == RecordIndex) return Record;
    }
    return nullptr;
  }
  return RecordByIndex(Controller->RowIndexOfRecord(RecordIndex, false));
}

// --- Date items grouped and filtered by periods ---

TgwCustomGridTableItem* TgwCustomGridTableViewData::ItemOfField(TgwCustomDataField* Field) const {
  const TgwCustomGridTableView* View = TableView();
  const Integer Index = Field ? Field->FieldIndex() : -1;
  return Index >= 0 && Index < View->ItemCount() ? View->Items(Index) : nullptr;
}

bool TgwCustomGridTableViewData::UsesDateRanges(TgwCustomGridTableItem* Item,
                                                TgwDataCompareKind Kind) const {
  switch (Kind) {
  case dckGrouping:
    return Item->SupportsGroupingDateRanges(false);
  case dckOther:
    return Item->IgnoresTimeForFiltering();
  default:
    return false;
  }
}

bool TgwCustomGridTableViewData::ComparesThroughDateRanges(TgwCustomDataField* Field,
                                                           TgwDataCompareKind Kind) const {
  TgwCustomGridTableItem* Item = ItemOfField(Field);
  if (!Item || Kind == dckOther || !UsesDateRanges(Item, dckGrouping)) return false;
  return Kind == dckGrouping || Item->GroupIndex() >= 0;
}

void TgwCustomGridTableViewData::ConvertDateValue(TgwCustomGridTableItem* Item,
                                                  const Variant& Value, Variant& Result,
                                                  TgwDataCompareKind Kind) const {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    Result = Value;
    return;
  }
  const TDateTime Moment = VarToDateTime(Value);
  if (Kind == dckOther) {
    Result = VarFromDateTime(gwDatePart(Moment));
    return;
  }
  const TgwGridGroupingDateRanges* Ranges = Item->GroupingDateRanges();
  const TDateTime X = Ranges->AnyUsesTime() ? Moment : gwDatePart(Moment);
  TgwCustomGridDateRange* Range = Ranges->FindRange(X);
  if (!Range)
    Result = VarFromDateTime(X);
  else if (Kind == dckGrouping)
    Range->GroupKey(Result, X);
  else
    Range->SortKey(Result, X);
}

Integer TgwCustomGridTableViewData::CompareDateValues(TgwCustomDataField* Field,
                                                      const Variant& Value1,
                                                      TgwDataCompareKind Kind,
                                                      const Variant& Value2) const {
  TgwCustomGridTableItem* Item = ItemOfField(Field);
  if (!Item) return gwCompareVariants(Value1, Value2);
  Variant Mapped1, Mapped2;
  ConvertDateValue(Item, Value1, Mapped1, Kind);
  ConvertDateValue(Item, Value2, Mapped2, Kind);
  return gwCompareVariants(Mapped1, Mapped2);
}

void TgwCustomGridTableViewData::GetDateDisplayText(Integer RecordIndex, Integer ItemIndex,
                                                    String& Text, TgwDataCompareKind Kind) {
  Text.clear();
  TgwCustomGridTableItem* Item = TableView()->Items(ItemIndex);
  if (Kind == dckGrouping) {
    const Variant Value = DataController()->CellValue(RecordIndex, ItemIndex);
    if (!VarIsNull(Value) && !VarIsEmpty(Value)) {
      const TgwGridGroupingDateRanges* Ranges = Item->GroupingDateRanges();
      const TDateTime Moment = VarToDateTime(Value);
      const TDateTime X = Ranges->AnyUsesTime() ? Moment : gwDatePart(Moment);
      if (TgwCustomGridDateRange* Range = Ranges->FindRange(X)) Range->RangeCaption(Text, X);
    }
  }
  if (Text.empty()) GetCellDisplayText(RecordIndex, ItemIndex, Kind, true, Text);
}

bool TgwCustomGridTableViewData::GetCellDisplayText(Integer RecordIndex, Integer ItemIndex,
                                                    TgwDataCompareKind Kind, bool ThroughDateRanges,
                                                    String& Text) {
  Text.clear();
  TgwCustomGridTableItem* Item = TableView()->Items(ItemIndex);
  // Filter lists and group rows ask for every record: no record objects
  // are made for them, so a per-record handler is not asked.
  TgwCustomEditProperties* Properties = Item->EffectiveProperties();
  if (!ThroughDateRanges &&
      (!Properties || Properties->IsRawTextEditing(false) == TgwEditValueSource::Text))
    return false;
  Variant Value = DataController()->CellValue(RecordIndex, ItemIndex);
  if (ThroughDateRanges) {
    Variant Mapped;
    ConvertDateValue(Item, Value, Mapped, Kind);
    Value = Mapped;
  }
  Text = Properties ? UTF8Encode(Properties->ValueToDisplayText(Value)) : VarToStr(Value);
  return true;
}

bool TgwCustomGridTableViewData::ComparePeriodsOfRecords(Integer RecordA, Integer RecordB,
                                                         TgwCustomDataField* Field,
                                                         TgwDataCompareKind Kind, Integer& Result) {
  if (!ComparesThroughDateRanges(Field, Kind)) return false;
  // The stored dates: a display text (sorting by text) has no period.
  TgwCustomDataController* Controller = DataController();
  Result = CompareDateValues(Field, Controller->ReadFieldValue(RecordA, Field), Kind,
                             Controller->ReadFieldValue(RecordB, Field));
  // Periods need not follow the dates ("Yesterday" lies inside "This
  // week"): rows sort by period first, so that each period is one group,
  // and by date inside the innermost one.
  return Result != 0 || Kind != dckSorting ||
         Controller->GetItemGroupIndex(Field->FieldIndex()) !=
             Controller->Info()->GroupingFieldList()->GetEntryCount() - 1;
}

void TgwCustomGridTableViewData::MapFilterValue(TgwCustomDataField* Field, Variant& Value) const {
  if (!ItemUsesDateRanges(Field, dckOther)) return;
  Variant Date;
  ConvertFieldDateValue(Field, Value, Date, dckOther);
  Value = Date;
}

bool TgwCustomGridTableViewData::GetFilterDateText(Integer RecordIndex, Integer ItemIndex,
                                                   String& Text) {
  if (!ItemUsesDateRanges(DataController()->FieldOfItemIndex(ItemIndex), dckOther)) return false;
  GetDateDisplayText(RecordIndex, ItemIndex, Text, dckOther);
  return true;
}

bool TgwCustomGridTableViewData::ItemUsesDateRanges(TgwCustomDataField* Field,
                                                    TgwDataCompareKind Kind) const {
  TgwCustomGridTableItem* Item = ItemOfField(Field);
  return Item && UsesDateRanges(Item, Kind);
}

void TgwCustomGridTableViewData::ConvertFieldDateValue(TgwCustomDataField* Field,
                                                       const Variant& Value, Variant& Result,
                                                       TgwDataCompareKind Kind) const {
  if (TgwCustomGridTableItem* Item = ItemOfField(Field))
    ConvertDateValue(Item, Value, Result, Kind);
  else
    Result = Value;
}

// --- Item data binding ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterMRUValueItem) {}
GW_DEFINE_CLASS(TgwGridFilterMRUValueItems) {}

bool TgwGridFilterMRUValueItem::IsEqual(const TgwMRUItem* Item) const {
  const auto* Other = dynamic_cast<const TgwGridFilterMRUValueItem*>(Item);
  return Other && gwCompareVariants(Value, Other->Value) == 0;
}

void TgwGridFilterMRUValueItems::AddValue(const Variant& Value, const String& DisplayText) {
  AddOrPromote(new TgwGridFilterMRUValueItem(Value, DisplayText));
}

TgwGridFilterMRUValueItem* TgwGridFilterMRUValueItems::Entry(Integer Index) const {
  return static_cast<TgwGridFilterMRUValueItem*>(EntryAt(Index));
}

GW_DEFINE_CLASS(TgwGridItemDataBinding) {
  using T = TgwGridItemDataBinding;
  Class.Property("ValueType", &T::ValueType, &T::SetValueType).Stored(&T::IsValueTypeStored);
}

TgwGridItemDataBinding::TgwGridItemDataBinding(TgwCustomGridTableItem* AItem) : FItem(AItem) {
  IgwGridDataControllerServices* Services = nullptr;
  if (TgwCustomDataController* Controller = DataController(); Supports(Controller, Services))
    FDefaultValuesProvider.reset(Services->DefaultValuesProviderClass().Create(this));
  FFilterMRUValueItems.reset(FilterMRUValueItemsClass().Create());
}

TgwGridItemDataBinding::~TgwGridItemDataBinding() = default;

TPersistent* TgwGridItemDataBinding::GetOwner() const {
  return FItem;
}

TgwCustomDataController* TgwGridItemDataBinding::DataController() const {
  return FItem->DataController();
}

void TgwGridItemDataBinding::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwGridItemDataBinding*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  SetData(Other->Data());
  SetValueTypeClass(Other->ValueTypeClass());
}

TgwValueTypeClass TgwGridItemDataBinding::DefaultValueTypeClass() const {
  return TgwStringValueType::Class();
}

TgwGridFilterMRUValueItemsClass TgwGridItemDataBinding::FilterMRUValueItemsClass() const {
  return ClassOf<TgwGridFilterMRUValueItems>();
}

bool TgwGridItemDataBinding::IsValueTypeStored() const {
  return ValueTypeClass() != DefaultValueTypeClass();
}

TgwEditRepositoryItem* TgwGridItemDataBinding::DefaultRepositoryItem() const {
  return gwEditDataRepositoryItemsInstance()->FindItemForValueType(ValueTypeClass());
}

void TgwGridItemDataBinding::SetData(TObject* Value) {
  if (FData == Value) return;
  FData = Value;
  FItem->ReportChange(gckProperty);
}

TgwValueTypeClass TgwGridItemDataBinding::ValueTypeClass() const {
  TgwCustomDataController* Controller = DataController();
  if (!Controller || FItem->Index() < 0) return nullptr;
  return Controller->GetItemValueTypeClass(FItem->Index());
}

void TgwGridItemDataBinding::SetValueTypeClass(TgwValueTypeClass Value) {
  TgwCustomDataController* Controller = DataController();
  if (!Controller || FItem->Index() < 0 || ValueTypeClass() == Value) return;
  Controller->SetItemValueTypeClass(FItem->Index(), Value);
}

String TgwGridItemDataBinding::ValueType() const {
  TgwValueTypeClass Class = ValueTypeClass();
  return Class ? Class->Caption() : String();
}

void TgwGridItemDataBinding::SetValueType(const String& Value) {
  if (Value == ValueType()) return;
  if (TgwValueTypeClass Class = gwValueTypeRegistry()->FindByCaption(Value))
    SetValueTypeClass(Class);
}

IgwEditDefaultValuesProvider* TgwGridItemDataBinding::DefaultValuesProvider() const {
  return FDefaultValuesProvider.get();
}

TgwFilterCriteriaItem* TgwGridItemDataBinding::FilterCriteriaItem() const {
  TgwCustomDataController* Controller = DataController();
  return Controller ? Controller->Filter()->FindItemOfTarget(FItem) : nullptr;
}

void TgwGridItemDataBinding::SetFiltered(bool Value) {
  if (Value || !IsFiltered()) return;
  DataController()->Filter()->RemoveItemsOfTarget(FItem);
}

// --- Item options ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableItemOptions) {
  using T = TgwCustomGridTableItemOptions;
  Class.Property("Editing", &T::Editing, &T::SetEditing).Default(true);
  Class.Property("Filtering", &T::Filtering, &T::SetFiltering).Default(true);
  Class
      .Property("FilteringFilteredItemsList", &T::FilteringFilteredItemsList,
                &T::SetFilteringFilteredItemsList)
      .Default(true);
  Class.Property("FilteringMRUItemsList", &T::FilteringMRUItemsList, &T::SetFilteringMRUItemsList)
      .Default(true);
  Class.Property("FilteringPopup", &T::FilteringPopup, &T::SetFilteringPopup).Default(true);
  Class
      .Property("FilteringPopupMultiSelect", &T::FilteringPopupMultiSelect,
                &T::SetFilteringPopupMultiSelect)
      .Default(true);
  Class.Property("Focusing", &T::Focusing, &T::SetFocusing).Default(true);
  Class
      .Property("IgnoreTimeForFiltering", &T::IgnoreTimeForFiltering, &T::SetIgnoreTimeForFiltering)
      .Default(true);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch).Default(true);
  Class.Property("ShowEditButtons", &T::ShowEditButtons, &T::SetShowEditButtons)
      .Default(isebDefault);
}

TPersistent* TgwCustomGridTableItemOptions::GetOwner() const {
  return FItem;
}

void TgwCustomGridTableItemOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomGridTableItemOptions*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  SetEditing(Other->FEditing);
  SetFiltering(Other->FFiltering);
  SetFilteringFilteredItemsList(Other->FFilteringFilteredItemsList);
  SetFilteringMRUItemsList(Other->FFilteringMRUItemsList);
  SetFilteringPopup(Other->FFilteringPopup);
  SetFilteringPopupMultiSelect(Other->FFilteringPopupMultiSelect);
  SetFocusing(Other->FFocusing);
  SetGrouping(Other->FGrouping);
  SetIgnoreTimeForFiltering(Other->FIgnoreTimeForFiltering);
  SetIncSearch(Other->FIncSearch);
  SetMoving(Other->FMoving);
  SetShowCaption(Other->FShowCaption);
  SetShowEditButtons(Other->FShowEditButtons);
  SetSortByDisplayText(Other->FSortByDisplayText);
  SetSorting(Other->FSorting);
}

void TgwCustomGridTableItemOptions::SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  FItem->ReportChange(Kind);
}

void TgwCustomGridTableItemOptions::SetEditing(bool Value) {
  if (FEditing == Value) return;
  if (!Value)
    if (TgwCustomGridTableView* View = FItem->GridView()) View->StopEditing(FItem);
  SetFlag(FEditing, Value, gckLayout);
}

void TgwCustomGridTableItemOptions::SetFiltering(bool Value) {
  if (FFiltering == Value) return;
  FFiltering = Value;
  if (TgwCustomGridTableView* View = FItem->GridView()) View->RefreshFilterableItems();
  FItem->ReportChange(gckLayout);
}

void TgwCustomGridTableItemOptions::SetFilteringFilteredItemsList(bool Value) {
  SetFlag(FFilteringFilteredItemsList, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetFilteringMRUItemsList(bool Value) {
  SetFlag(FFilteringMRUItemsList, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetFilteringPopup(bool Value) {
  SetFlag(FFilteringPopup, Value, gckSize);
}

void TgwCustomGridTableItemOptions::SetFilteringPopupMultiSelect(bool Value) {
  SetFlag(FFilteringPopupMultiSelect, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetFocusing(bool Value) {
  if (FFocusing == Value) return;
  FFocusing = Value;
  TgwCustomGridTableView* View = FItem->GridView();
  if (!Value && View && View->FocusedItem() == FItem)
    View->SetFocusedItem(View->NextFocusableItem(FItem));
  FItem->ReportChange(gckProperty);
}

void TgwCustomGridTableItemOptions::SetGrouping(bool Value) {
  SetFlag(FGrouping, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetIgnoreTimeForFiltering(bool Value) {
  if (FIgnoreTimeForFiltering == Value) return;
  FIgnoreTimeForFiltering = Value;
  if (TgwCustomDataController* Controller = FItem->DataController()) Controller->Refresh();
}

void TgwCustomGridTableItemOptions::SetIncSearch(bool Value) {
  if (FIncSearch == Value) return;
  TgwCustomGridTableView* View = FItem->GridView();
  if (!Value && View && View->IncSearchItem() == FItem)
    View->DataController()->ClearIncrementalFilter();
  SetFlag(FIncSearch, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetMoving(bool Value) {
  SetFlag(FMoving, Value, gckProperty);
}

void TgwCustomGridTableItemOptions::SetShowCaption(bool Value) {
  SetFlag(FShowCaption, Value, gckSize);
}

void TgwCustomGridTableItemOptions::SetShowEditButtons(TgwGridItemShowEditButtons Value) {
  if (FShowEditButtons == Value) return;
  FShowEditButtons = Value;
  FItem->ReportChange(gckSize);
}

void TgwCustomGridTableItemOptions::SetSortByDisplayText(TgwGridItemSortByDisplayText Value) {
  if (FSortByDisplayText == Value) return;
  FSortByDisplayText = Value;
  if (TgwCustomDataController* Controller = FItem->DataController()) Controller->Refresh();
}

void TgwCustomGridTableItemOptions::SetSorting(bool Value) {
  SetFlag(FSorting, Value, gckProperty);
}

// --- Items ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableItem) {
  using T = TgwCustomGridTableItem;
  Class.Implements<IgwEditRepositoryItemListener>();
  Class.Implements<IgwStoredObject>();
  Class.Property("AlternateCaption", &T::AlternateCaption, &T::SetAlternateCaption);
  Class.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
  Class.Property("DataBinding", &T::DataBinding, &T::SetDataBinding);
  Class.Property("PropertiesClassName", &T::PropertiesClassName, &T::SetPropertiesClassName);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("RepositoryItem", &T::RepositoryItem, &T::SetRepositoryItem);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Stored(true);
  Class.Property("Tag", &T::Tag, &T::SetTag).Default(0);
}

TgwCustomGridTableItem::TgwCustomGridTableItem(TComponent* AOwner) : TgwComponent(AOwner) {
  CreateSubObjects();
}

TgwCustomGridTableItem::~TgwCustomGridTableItem() {
  BeginDestruction();
}

void TgwCustomGridTableItem::BeforeDestruction() {
  SetRepositoryItem(nullptr);
  if (FGridView) FGridView->RemoveItem(this);
  ReleaseDefaultRepositoryItem();
  TgwComponent::BeforeDestruction();
}

void TgwCustomGridTableItem::CreateSubObjects() {
  FOptions.reset(OptionsClass().Create(this));
  FFilteringDateRanges.reset(FilteringDateRangesClass().Create());
  FGroupingDateRanges.reset(GroupingDateRangesClass().Create());
}

TgwCustomGridTableItemOptionsClass TgwCustomGridTableItem::OptionsClass() const {
  return ClassOf<TgwCustomGridTableItemOptions>();
}

TgwGridFilteringDateRangesClass TgwCustomGridTableItem::FilteringDateRangesClass() const {
  return ClassOf<TgwGridFilteringDateRanges>();
}

TgwGridGroupingDateRangesClass TgwCustomGridTableItem::GroupingDateRangesClass() const {
  return ClassOf<TgwGridGroupingDateRanges>();
}

TgwCustomDataController* TgwCustomGridTableItem::DataController() const {
  return FGridView ? FGridView->DataController() : nullptr;
}

TComponent* TgwCustomGridTableItem::GetParentComponent() const {
  return FGridView;
}

void TgwCustomGridTableItem::SetParentComponent(TComponent* Value) {
  if (auto* View = dynamic_cast<TgwCustomGridTableView*>(Value); View && View != FGridView) {
    if (FGridView) FGridView->RemoveItem(this);
    View->AddItem(this);
  }
}

void TgwCustomGridTableItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomGridTableItem*>(Source);
  if (!Other) return TgwComponent::Assign(Source);
  SetAlternateCaption(Other->FAlternateCaption);
  SetBestFitMaxWidth(Other->FBestFitMaxWidth);
  if (FDataBinding && Other->FDataBinding) FDataBinding->Assign(Other->FDataBinding.get());
  FIsCaptionAssigned = Other->FIsCaptionAssigned;
  FCaption = Other->FCaption;
  SetDateTimeGrouping(Other->FDateTimeGrouping);
  SetGroupIndex(Other->GroupIndex());
  SetMinWidth(Other->FMinWidth);
  FOptions->Assign(Other->FOptions.get());
  SetPropertiesClassName(Other->PropertiesClassName());
  SetProperties(Other->Properties());
  SetRepositoryItem(Other->FRepositoryItem);
  SetSortOrder(Other->SortOrder());
  SetSortIndex(Other->SortIndex());
  SetTag(Other->FTag);
  SetVisible(Other->FVisible);
  SetVisibleForCustomization(Other->FVisibleForCustomization);
  FIsWidthAssigned = Other->FIsWidthAssigned;
  if (FIsWidthAssigned) SetWidth(Other->FWidth);
  SetOnGetDataText(Other->FOnGetDataText);
  SetOnGetDisplayText(Other->FOnGetDisplayText);
  SetOnGetFilterDisplayText(Other->FOnGetFilterDisplayText);
  SetOnGetProperties(Other->FOnGetProperties);
}

void TgwCustomGridTableItem::DefineProperties(TFiler* Filer) {
  TgwComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      "Hidden", [this](TReader& Reader) { ReadHidden(Reader); }, nullptr, false);
  Filer->DefineProperty(
      "IsCaptionAssigned", [this](TReader& Reader) { ReadIsCaptionAssigned(Reader); },
      [this](TWriter& Writer) { WriteIsCaptionAssigned(Writer); },
      FIsCaptionAssigned && Caption().empty());
}

// --- Stored layout ---

namespace {
const char* const ItemAlignmentHorzKey = "AlignmentHorz";
const char* const ItemIndexKey = "Index";
const char* const ItemVisibleKey = "Visible";
const char* const ItemSortOrderKey = "SortOrder";
const char* const ItemSortIndexKey = "SortIndex";
const char* const ItemWasVisibleBeforeGroupingKey = "WasVisibleBeforeGrouping";
} // namespace

void TgwCustomGridTableItem::StoredObjectName(String& AName) {
  AName = FGridView && !FGridView->StorageName().empty() ? IntToStr(FID) : Name();
}

bool TgwCustomGridTableItem::ListStoredProperties(TStrings* AList) {
  for (const char* Key : {ItemAlignmentHorzKey, ItemIndexKey, ItemVisibleKey, ItemSortOrderKey,
                          ItemSortIndexKey, ItemWasVisibleBeforeGroupingKey})
    AList->Add(Key);
  if (FOnGetStoredProperties.Assigned()) FOnGetStoredProperties(this, AList);
  return true;
}

void TgwCustomGridTableItem::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (SameText(AName, ItemAlignmentHorzKey))
    AValue = Byte(FEffectiveProperties ? FEffectiveProperties->Alignment()->Horz() : taLeftJustify);
  else if (SameText(AName, ItemIndexKey))
    AValue = FIndex;
  else if (SameText(AName, ItemVisibleKey))
    AValue = FVisible;
  else if (SameText(AName, ItemSortOrderKey))
    AValue = Byte(SortOrder());
  else if (SameText(AName, ItemSortIndexKey))
    AValue = SortIndex();
  else if (SameText(AName, ItemWasVisibleBeforeGroupingKey))
    AValue = FWasVisibleBeforeGrouping;
  else if (FOnGetStoredPropertyValue.Assigned())
    FOnGetStoredPropertyValue(this, AName, AValue);
}

void TgwCustomGridTableItem::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (SameText(AName, ItemAlignmentHorzKey))
    ApplyStoredAlignmentHorz(TAlignment(AValue.AsInteger()));
  else if (SameText(AName, ItemIndexKey)) {
    if (FGridView) FGridView->ChangeItemIndex(this, AValue.AsInteger());
  } else if (SameText(AName, ItemVisibleKey))
    SetVisible(AValue.AsBoolean());
  else if (SameText(AName, ItemSortOrderKey))
    SetSortOrder(TgwDataSortOrder(AValue.AsInteger()));
  else if (SameText(AName, ItemSortIndexKey))
    SetSortIndex(AValue.AsInteger());
  else if (SameText(AName, ItemWasVisibleBeforeGroupingKey))
    FWasVisibleBeforeGrouping = AValue.AsBoolean();
  else if (FOnSetStoredPropertyValue.Assigned())
    FOnSetStoredPropertyValue(this, AName, AValue);
}

void TgwCustomGridTableItem::ApplyStoredAlignmentHorz(TAlignment Value) {
  if (!FEffectiveProperties || FEffectiveProperties->Alignment()->Horz() == Value) return;
  if (!FRepositoryItem && !FProperties) SetPropertiesClassName(FEffectiveProperties->ClassName());
  if (FEffectiveProperties) FEffectiveProperties->Alignment()->SetHorz(Value);
}

void TgwCustomGridTableItem::ReadHidden(TReader& Reader) {
  SetVisibleForCustomization(!Reader.ReadBoolean());
}

void TgwCustomGridTableItem::ReadIsCaptionAssigned(TReader& Reader) {
  FIsCaptionAssigned = Reader.ReadBoolean();
}

void TgwCustomGridTableItem::WriteIsCaptionAssigned(TWriter& Writer) {
  Writer.WriteBoolean(true);
}

bool TgwCustomGridTableItem::IsLoading() const {
  return ComponentState().Contains(csLoading) ||
         (FGridView && FGridView->ComponentState().Contains(csLoading));
}

void TgwCustomGridTableItem::ReportChange(TgwGridChangeKind Kind) {
  if (FGridView) FGridView->NotifyChanged(Kind);
}

void TgwCustomGridTableItem::SetDataBinding(TgwGridItemDataBinding* Value) {
  if (FDataBinding && Value) FDataBinding->Assign(Value);
}

// --- Attaching ---

void TgwCustomGridTableItem::AttachToView(TgwCustomGridTableView* View) {
  FGridView = View;
  if (View)
    CreateDataBinding();
  else
    FDataBinding.reset();
  RecomputeEffectiveProperties();
  if (View) InitGroupingDateRanges();
}

void TgwCustomGridTableItem::CreateDataBinding() {
  FDataBinding.reset();
  TgwGridItemDataBindingClass Class = FGridView->ItemDataBindingClass();
  if (!Class) return;
  FDataBinding.reset(Class.Create(this));
  DataController()->SetItemValueTypeClass(FIndex, FDataBinding->DefaultValueTypeClass());
}

// --- Caption ---

String TgwCustomGridTableItem::DefaultCaption() const {
  String Text;
  if (FDataBinding) FDataBinding->GetDefaultCaption(Text);
  return Text;
}

String TgwCustomGridTableItem::Caption() const {
  return FIsCaptionAssigned ? FCaption : DefaultCaption();
}

void TgwCustomGridTableItem::SetCaption(const String& Value) {
  if (Value == Caption()) return;
  FCaption = Value;
  FIsCaptionAssigned = true;
  CaptionChanged();
}

bool TgwCustomGridTableItem::IsCaptionStored() const {
  return FIsCaptionAssigned && FCaption != DefaultCaption();
}

void TgwCustomGridTableItem::SetAlternateCaption(const String& Value) {
  if (FAlternateCaption == Value) return;
  FAlternateCaption = Value;
  CaptionChanged();
}

String TgwCustomGridTableItem::EffectiveAlternateCaption() const {
  return FAlternateCaption.empty() ? AlternateCaptionFallback() : FAlternateCaption;
}

void TgwCustomGridTableItem::CaptionChanged() {
  if (FGridView) FGridView->ItemCaptionChanged(this);
}

// --- Width ---

Integer TgwCustomGridTableItem::DefaultWidth() const {
  return FDataBinding ? FDataBinding->DefaultWidth() : 64;
}

Integer TgwCustomGridTableItem::Width() const {
  return FIsWidthAssigned ? FWidth : DefaultWidth();
}

void TgwCustomGridTableItem::SetWidth(Integer Value) {
  Value = std::max(Value, IsSizingDisabled() ? 0 : FMinWidth);
  if (!IsLoading() && Value == Width()) return;
  FWidth = Value;
  FIsWidthAssigned = true;
  ReportChange(gckSize);
}

void TgwCustomGridTableItem::ForceWidth(Integer Value) {
  TgwCustomGridTableController* Controller = FGridView ? FGridView->TableController() : nullptr;
  if (!Controller) {
    SetWidth(Value);
    return;
  }
  Controller->SetForcingWidthItem(this);
  TryFinally([&] { SetWidth(Value); }, [&] { Controller->SetForcingWidthItem(nullptr); });
}

bool TgwCustomGridTableItem::HasFixedWidth() const {
  TgwCustomGridTableController* Controller = FGridView ? FGridView->TableController() : nullptr;
  return IsSizingDisabled() || (Controller && Controller->ForcingWidthItem() == this);
}

void TgwCustomGridTableItem::ApplyBestFit(bool ByUser) {
  if (!FGridView || FGridView->IsPattern() || (ByUser && !CanHorzSize())) return;
  gwPushBusyCursor();
  TryFinally(
      [&] {
        ForceWidth(BestFitWidth());
        ReportChange(gckSize);
      },
      [&] {
        gwPopBusyCursor();
        NotifyWidthChanged(ByUser);
      });
}

Integer TgwCustomGridTableItem::MinWidth() const {
  return IsSizingDisabled() ? Width() : FMinWidth;
}

void TgwCustomGridTableItem::SetMinWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (FMinWidth == Value) return;
  FMinWidth = Value;
  if (IsLoading()) return;
  if (Width() < FMinWidth)
    SetWidth(FMinWidth);
  else
    ReportChange(gckSize);
}

void TgwCustomGridTableItem::SetBestFitMaxWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (FBestFitMaxWidth == Value) return;
  FBestFitMaxWidth = Value;
  ReportChange(gckProperty);
}

Integer TgwCustomGridTableItem::BestFitWidth() {
  const Integer Width = MeasureBestFitWidth();
  return FBestFitMaxWidth != 0 ? std::min(Width, FBestFitMaxWidth) : Width;
}

Integer TgwCustomGridTableItem::MeasureBestFitWidth() {
  if (!FGridView || !FEffectiveProperties) return 0;
  TgwCanvas* Canvas = FGridView->Painter()->Canvas();
  TgwEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  if (TgwCustomGrid* Grid = FGridView->Control()) Style.SetFont(Grid->Font());
  std::unique_ptr<TgwCustomEditViewData> Data(FEffectiveProperties->BuildViewData(&Style, true));
  const TgwEditSizeProperties Limits;
  const bool MeasuresValues =
      FEffectiveProperties->IsRawTextEditing(false) == TgwEditValueSource::Value;
  Integer Widest = 0;
  TgwCustomGridTableViewData* Records = FGridView->ViewData();
  for (Integer Row = 0; Row < Records->RecordCount(); ++Row) {
    TgwCustomGridRecord* Record = Records->RecordOfRow(Row);
    if (!Record->HasDataCells()) continue;
    Variant Value;
    if (MeasuresValues) {
      Record->GetValue(FIndex, Value);
    } else {
      String Text;
      Record->GetDisplayText(FIndex, Text);
      Value = Text;
    }
    TSize Content;
    Data->MeasureTextHeight(Canvas, Value, Limits, Content);
    Widest = std::max(Widest, Content.cx);
  }
  TSize MinContent, Frame;
  Data->MeasureButtonsWidth(Canvas, Limits, MinContent, nullptr, Frame);
  const Integer Result = std::max(Widest, MinContent.cx) + Frame.cx;
  return Result != 0 ? Result + 2 : 0;
}

Integer TgwCustomGridTableItem::CalculateDefaultCellHeight(TgwCanvas* ACanvas, TFont* AFont) {
  if (!FEffectiveProperties) return 0;
  TgwEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.SetFont(AFont);
  TSize Size;
  FEffectiveProperties->MeasureValueSize(ACanvas, &Style, true, Null(), TgwEditSizeProperties(),
                                         Size);
  return Size.cy != 0 ? Size.cy + 2 : 0;
}

void TgwCustomGridTableItem::ResetAssignedFlags() {
  FIsCaptionAssigned = false;
  FIsWidthAssigned = false;
  ReportChange(gckSize);
}

// --- Visibility ---

void TgwCustomGridTableItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  if (FGridView)
    FGridView->ChangeItemVisibility(this, Value);
  else
    FVisible = Value;
}

void TgwCustomGridTableItem::SetVisibleForCustomization(bool Value) {
  if (FVisibleForCustomization == Value) return;
  FVisibleForCustomization = Value;
  ReportChange(gckProperty);
}

bool TgwCustomGridTableItem::CanMove() const {
  return FOptions->Moving() && (!FGridView || FGridView->OptionsCustomize()->ItemMoving());
}

bool TgwCustomGridTableItem::CanGroup() const {
  return FOptions->Grouping() && (!FGridView || FGridView->OptionsCustomize()->ItemGrouping());
}

bool TgwCustomGridTableItem::ShowsEditButtons(bool FocusedRecord) const {
  switch (FOptions->ShowEditButtons()) {
  case isebAlways:
    return true;
  case isebNever:
    return false;
  case isebDefault:
    break;
  }
  if (!FGridView) return false;
  const TgwGridShowEditButtons ViewSetting = FGridView->OptionsView()->ShowEditButtons();
  return ViewSetting == gsebAlways || (ViewSetting == gsebForFocusedRecord && FocusedRecord);
}

bool TgwCustomGridTableItem::CanHide() const {
  if (FGridView && FVisibleIndex == 0 && FGridView->VisibleItemCount() == 1) return false;
  return CanMove();
}

bool TgwCustomGridTableItem::CanFocusInRecord(TgwCustomGridRecord* Record) const {
  if (!IsShown() || !FOptions->Focusing()) return false;
  return !Record || Record->CanFocusCells();
}

void TgwCustomGridTableItem::MakeFocused() {
  if (FGridView) FGridView->SetFocusedItem(this);
}

// --- Sorting and grouping ---

bool TgwCustomGridTableItem::CanSort() const {
  // The editor's capability bit 8: its values compare.
  TgwCustomEditProperties* Editing = EffectiveProperties();
  return FOptions->Sorting() && (!Editing || (Editing->ButtonCapabilityFlags() & 0x100) != 0) &&
         (!FGridView || FGridView->OptionsCustomize()->ItemSorting());
}

Integer TgwCustomGridTableItem::GroupIndex() const {
  TgwCustomDataController* Controller = DataController();
  return Controller && FIndex >= 0 ? Controller->GetItemGroupIndex(FIndex) : -1;
}

void TgwCustomGridTableItem::SetGroupIndex(Integer Value) {
  if (!FGridView) return;
  if (FGridView->IsAssigningItems() && Value != -1) {
    FGridView->FPendingGroupedItems->Put(Value, this);
    return;
  }
  if (GroupIndex() == Value) return;
  if (GroupIndex() == -1 && !FGridView->IsAfterAssigningItems())
    FWasVisibleBeforeGrouping = FVisible;
  DataController()->SetItemGroupIndex(FIndex, Value);
}

Integer TgwCustomGridTableItem::SortIndex() const {
  TgwCustomDataController* Controller = DataController();
  return Controller && FIndex >= 0 ? Controller->GetSortingIndex(FIndex) : -1;
}

void TgwCustomGridTableItem::SetSortIndex(Integer Value) {
  if (!FGridView) return;
  if (FGridView->IsAssigningItems() && Value != -1) {
    FGridView->FPendingSortedItems->Put(Value, this);
    return;
  }
  if (SortIndex() != Value) DataController()->SetItemSortOrder(FIndex, Value);
}

TgwDataSortOrder TgwCustomGridTableItem::SortOrder() const {
  TgwCustomDataController* Controller = DataController();
  return Controller && FIndex >= 0 ? Controller->GetItemSortOrder(FIndex) : soNone;
}

void TgwCustomGridTableItem::SetSortOrder(TgwDataSortOrder Value) {
  if (FGridView && SortOrder() != Value) DataController()->ChangeSortOrder(FIndex, Value);
}

void TgwCustomGridTableItem::SetDateTimeGrouping(TgwGridDateTimeGrouping Value) {
  if (FDateTimeGrouping == Value) return;
  FDateTimeGrouping = Value;
  InitGroupingDateRanges();
  if (TgwCustomDataController* Controller = DataController()) Controller->Refresh();
}

void TgwCustomGridTableItem::InitGroupingDateRanges() {
  if (!FGridView) return;
  TgwCustomGridTableDateTimeHandling* Handling = FGridView->DateTimeHandling();
  FGroupingDateRanges->FillForGrouping(
      Handling, FDateTimeGrouping == dtgDefault ? Handling->Grouping() : FDateTimeGrouping);
  DoInitGroupingDateRanges();
}

void TgwCustomGridTableItem::DoInitGroupingDateRanges() {
  TWeakRef<TgwCustomGridTableItem> Alive(this);
  if (FGridView) FGridView->DoInitGroupingDateRanges(this);
  if (Alive && FOnInitGroupingDateRanges.Assigned())
    FOnInitGroupingDateRanges(this, FGroupingDateRanges.get());
}

void TgwCustomGridTableView::DoInitGroupingDateRanges(TgwCustomGridTableItem* Item) {
  if (FOnInitGroupingDateRanges.Assigned())
    FOnInitGroupingDateRanges(Item, Item->GroupingDateRanges());
}

// --- Editor properties ---

String TgwCustomGridTableItem::PropertiesClassName() const {
  return FProperties ? FProperties->ClassName() : String();
}

void TgwCustomGridTableItem::SetPropertiesClassName(const String& Value) {
  if (Value == PropertiesClassName()) return;
  TgwCustomEditPropertiesClass Class(gwEditorPropertiesRegistry()->FindByClassName(Value));
  if (FProperties && Class.Class() == FProperties->ClassType()) return;
  FProperties.reset();
  if (Class) {
    FProperties.reset(Class.Create(this));
    FProperties->SetOnPropertiesChanged(
        TNotifyEvent(this, &TgwCustomGridTableItem::OwnPropertiesChanged));
  }
  RecomputeEffectiveProperties();
  ReactToPropertiesChange();
}

void TgwCustomGridTableItem::SetProperties(TgwCustomEditProperties* Value) {
  if (FProperties && Value) FProperties->Assign(Value);
}

void TgwCustomGridTableItem::SetRepositoryItem(TgwEditRepositoryItem* Value) {
  if (FRepositoryItem == Value) return;
  if (FRepositoryItem) FRepositoryItem->DetachObserver(this);
  FRepositoryItem = Value;
  if (FRepositoryItem) FRepositoryItem->AttachObserver(this);
  if (IsBeingDestroyed()) return;
  RecomputeEffectiveProperties();
  ReactToPropertiesChange();
}

void TgwCustomGridTableItem::ItemDestroying(TgwEditRepositoryItem* ASender) {
  if (ASender == FDefaultRepositoryItem) {
    FDefaultRepositoryItem = nullptr;
    FEffectiveProperties = nullptr;
  }
  if (ASender == FRepositoryItem) SetRepositoryItem(nullptr);
}

void TgwCustomGridTableItem::ItemPropertiesModified(TgwEditRepositoryItem* ASender) {
  if (ASender == FDefaultRepositoryItem)
    RecomputeEffectiveProperties();
  else
    SetRepositoryItem(nullptr);
}

void TgwCustomGridTableItem::ReleaseDefaultRepositoryItem() {
  if (!FDefaultRepositoryItem) return;
  FDefaultRepositoryItem->DetachObserver(this);
  FDefaultRepositoryItem = nullptr;
}

void TgwCustomGridTableItem::RecomputeEffectiveProperties() {
  TgwCustomEditProperties* Previous = FEffectiveProperties;
  ReleaseDefaultRepositoryItem();
  FEffectiveProperties = nullptr;
  if (!FGridView) return;
  if (FProperties && !FRepositoryItem) {
    FEffectiveProperties = FProperties.get();
  } else if (FRepositoryItem) {
    FEffectiveProperties = FRepositoryItem->Properties();
  } else if (!IsBeingDestroyed() && FDataBinding) {
    FDefaultRepositoryItem = FDataBinding->DefaultRepositoryItem();
    if (FDefaultRepositoryItem) {
      FDefaultRepositoryItem->AttachObserver(this);
      FEffectiveProperties = FDefaultRepositoryItem->Properties();
    }
  }
  if (FEffectiveProperties && FEffectiveProperties != Previous && !IsBeingDestroyed())
    DataController()->Refresh();
}

void TgwCustomGridTableItem::OwnPropertiesChanged(TObject*) {
  ReactToPropertiesChange();
}

void TgwCustomGridTableItem::ReactToPropertiesChange() {
  if (!FGridView || FGridView->IsPattern() || FGridView->IsDestroying()) return;
  if (!IsBeingDestroyed()) FGridView->RefreshFilterableItems();
  if (FDataBinding) FDataBinding->FilterMRUValueItems()->ClearEntries();
  if (IsBeingDestroyed()) return;
  if (!DataController()->RefreshIfItemSorted(FIndex)) ReportChange(gckSize);
}

void TgwCustomGridTableItem::AttachDefaultValuesProvider(TgwCustomEditProperties* AProperties) {
  gwInQuietUpdateBatch(AProperties, [&] {
    gwAttachValuesProvider(AProperties,
                           FDataBinding ? FDataBinding->DefaultValuesProvider() : nullptr);
  });
}

void TgwCustomGridTableItem::InitDefaultValuesProvider() {
  if (FEffectiveProperties) AttachDefaultValuesProvider(FEffectiveProperties);
}

void TgwCustomGridTableItem::RefreshDefaultProperties() {
  if (!IsBeingDestroyed()) RecomputeEffectiveProperties();
}

void TgwCustomGridTableItem::RemoveCell(TgwGridTableDataCellViewInfo* Cell) {
  std::erase(FCells, Cell);
}

TgwGridTableDataCellViewInfo* TgwCustomGridTableItem::FocusedCellViewInfo() const {
  TgwCustomGridRecord* Record = FGridView ? FGridView->FocusedRecord() : nullptr;
  return Record && Record->ViewInfo() ? Record->ViewInfo()->CellOfItem(this) : nullptr;
}

TgwEditStyle* TgwCustomGridTableItem::CellStyle() {
  if (!FCellStyle) {
    FCellStyle.reset(new TgwEditStyle(nullptr, true, nullptr, Integer(gwcsNormal)));
    if (FGridView && FGridView->Control())
      FCellStyle->LookAndFeel()->AttachMaster(FGridView->Control()->LookAndFeel());
  }
  return FCellStyle.get();
}

void TgwCustomGridTableView::HoldItemsViewData() {
  for (TgwCustomGridTableItem* Item : FItems)
    Item->HoldViewData();
}

void TgwCustomGridTableView::ReleaseItemsViewData() {
  for (TgwCustomGridTableItem* Item : FItems)
    Item->ReleaseViewData();
}

void TgwCustomGridTableItem::HoldViewData() {
  if (FViewDataHolds++ > 0 || !FEffectiveProperties) return;
  FHeldViewData = CreateEditViewData(FEffectiveProperties);
}

void TgwCustomGridTableItem::ReleaseViewData() {
  if (FViewDataHolds == 0 || --FViewDataHolds > 0) return;
  FHeldViewData.reset();
}

std::unique_ptr<TgwCustomEditViewData>
TgwCustomGridTableItem::CreateEditViewData(TgwCustomEditProperties* AProperties) {
  if (!AProperties) return nullptr;
  // Items of one default editor share its properties: they answer for this
  // item while its view data is made.
  AttachDefaultValuesProvider(AProperties);
  std::unique_ptr<TgwCustomEditViewData> Result(AProperties->BuildViewData(CellStyle(), true));
  Result->SetOnGetDisplayText(
      TgwEditGetDisplayTextEvent(this, &TgwCustomGridTableItem::ViewDataGetDisplayText));
  return Result;
}

void TgwCustomGridTableItem::ViewDataGetDisplayText(TObject*, String& AText) {
  if (FDisplayTextRecord && FOnGetDisplayText.Assigned())
    FOnGetDisplayText(this, FDisplayTextRecord, AText);
}

TgwCustomEditProperties* TgwCustomGridTableItem::PropertiesForRecord(TgwCustomGridRecord* Record) {
  TgwCustomEditProperties* Result = PropertiesOfRecord(Record);
  if (Result) AttachDefaultValuesProvider(Result);
  return Result;
}

TgwCustomEditProperties* TgwCustomGridTableItem::PropertiesOfRecord(TgwCustomGridRecord* Record) {
  TgwCustomEditProperties* Result = FEffectiveProperties;
  if (FOnGetProperties.Assigned()) {
    TWeakRef<TgwCustomGridTableItem> Self(this);
    FOnGetProperties(this, Record, Result);
    if (!Self) return nullptr;
  }
  return Result;
}

void TgwCustomGridTableItem::UseValuesProviderIn(TgwCustomEditProperties* AProperties) {
  if (AProperties->ValuesProvider() !=
      (FDataBinding ? FDataBinding->DefaultValuesProvider() : nullptr))
    AttachDefaultValuesProvider(AProperties);
}

namespace {
// The editor kind's capability of sorting by its display texts.
constexpr Cardinal SortsByDisplayTextFlag = 1u << 9;
} // namespace

bool TgwCustomGridTableItem::SortsByDisplayText(bool ForSorting) const {
  switch (FOptions->SortByDisplayText()) {
  case isbtOn:
    return true;
  case isbtOff:
    return false;
  default:
    if (FOnGetDataText.Assigned()) return true;
    return ForSorting && FEffectiveProperties &&
           (FEffectiveProperties->CapabilityFlags() & SortsByDisplayTextFlag) != 0;
  }
}

// --- Events ---

namespace {
template <class E> bool gwCodeDiffers(const E& A, const E& B) {
  return A.Method().Code != B.Method().Code;
}
} // namespace

void TgwCustomGridTableItem::SetOnGetDataText(const TgwGridGetDataTextEvent& Value) {
  if (!gwCodeDiffers(FOnGetDataText, Value)) return;
  FOnGetDataText = Value;
  // What the column's shown cells read changes: they are laid out again.
  ReportChange(gckLayout);
}

void TgwCustomGridTableItem::SetOnGetDisplayText(const TgwGridGetDisplayTextEvent& Value) {
  if (!gwCodeDiffers(FOnGetDisplayText, Value)) return;
  FOnGetDisplayText = Value;
  // What the column's shown cells read changes: they are laid out again.
  ReportChange(gckLayout);
}

void TgwCustomGridTableItem::SetOnGetFilterDisplayText(
    const TgwGridGetFilterDisplayTextEvent& Value) {
  if (!gwCodeDiffers(FOnGetFilterDisplayText, Value)) return;
  FOnGetFilterDisplayText = Value;
  ReportChange(gckProperty);
}

void TgwCustomGridTableItem::SetOnGetProperties(const TgwGridGetPropertiesEvent& Value) {
  if (!gwCodeDiffers(FOnGetProperties, Value)) return;
  FOnGetProperties = Value;
  ReportChange(gckLayout);
}

void TgwCustomGridTableItem::DoGetDataText(Integer RecordIndex, String& Text) {
  if (FOnGetDataText.Assigned()) FOnGetDataText(this, RecordIndex, Text);
}

void TgwCustomGridTableItem::DoGetFilterDisplayText(const Variant& Value, String& Text) {
  if (FOnGetFilterDisplayText.Assigned()) FOnGetFilterDisplayText(this, Value, Text);
}

// --- The table-like view --------------------------------------------------------------------

void TgwGridOpenTableItemList::Put(Integer Position, TgwCustomGridTableItem* Item) {
  if (Position < 0) return;
  if (Position >= Count()) FItems.resize(size_t(Position) + 1, nullptr);
  FItems[size_t(Position)] = Item;
}

void TgwGridOpenTableItemList::Remove(TgwCustomGridTableItem* Item) {
  std::replace(FItems.begin(), FItems.end(), Item, static_cast<TgwCustomGridTableItem*>(nullptr));
}

GW_DEFINE_CLASS(TgwGridCellPos) {}
GW_DEFINE_CLASS(TgwGridDataCellPos) {}

GW_DEFINE_CLASS(TgwCustomGridTableView) {
  using T = TgwCustomGridTableView;
  Class.Implements<IgwNavigator>();
  Class.Implements<IgwNavigatorOwner>();
  Class.Implements<IgwFilterControl>();
  Class.Property("FilterBox", &T::FilterBox, &T::SetFilterBox);
  Class.Property("Filtering", &T::Filtering, &T::SetFiltering);
  Class.Property("NavigatorButtons", &T::NavigatorButtons, &T::SetNavigatorButtons);
  Class.Property("OnFilterControlDialogShow", &T::OnFilterControlDialogShow,
                 &T::SetOnFilterControlDialogShow);
  Class.Property("OnFilterCustomization", &T::OnFilterCustomization, &T::SetOnFilterCustomization);
  Class.Property("OnFilterDialogShow", &T::OnFilterDialogShow, &T::SetOnFilterDialogShow);
  Class.Property("OnInitFilteringDateRanges", &T::OnInitFilteringDateRanges,
                 &T::SetOnInitFilteringDateRanges);
  Class.Property("OnInitGroupingDateRanges", &T::OnInitGroupingDateRanges,
                 &T::SetOnInitGroupingDateRanges);
}

TgwCustomGridTableView::TgwCustomGridTableView(TComponent* AOwner) : TgwCustomGridView(AOwner) {}

TgwCustomGridTableView::~TgwCustomGridTableView() = default;

void TgwCustomGridTableView::BeforeDestruction() {
  FreeItems();
  TgwCustomGridView::BeforeDestruction();
}

void TgwCustomGridTableView::FreeItems() {
  if (FItems.empty()) return;
  ForgetRecordViewInfos();
  LockUpdate();
  TryFinally(
      [&] {
        while (!FItems.empty())
          delete FItems.back();
      },
      [&] { UnlockUpdate(); });
  FNextID = 0;
}

void TgwCustomGridTableView::CreateHandlers() {
  FNavigatorNotifier = std::make_unique<TgwNavigatorControlNotifier>();
  TgwCustomGridView::CreateHandlers();
}

void TgwCustomGridTableView::CreateOptions() {
  TgwCustomGridView::CreateOptions();
  FDateTimeHandling.reset(DateTimeHandlingClass().Create(this));
  FFilterBox.reset(FilterBoxClass().Create(this));
  FFiltering.reset(FilteringClass().Create(this));
  FNavigatorButtons = std::make_unique<TgwNavigatorControlButtons>(this);
  FNavigatorButtons->SetOnGetNavigator(
      TgwGetNavigatorEvent(this, &TgwCustomGridTableView::NavigatorTarget));
  // Stored, not reported: the view is still being made.
  FNavigatorButtons->TgwCustomNavigatorButtons::SetConfirmDelete(false);
  FOptionsCustomize.reset(OptionsCustomizeClass().Create(this));
}

void TgwCustomGridTableView::DestroyOptions() {
  FOptionsCustomize.reset();
  FNavigatorButtons.reset();
  FFiltering.reset();
  FFilterBox.reset();
  FDateTimeHandling.reset();
  TgwCustomGridView::DestroyOptions();
}

void TgwCustomGridTableView::AssignViewSettings(TgwCustomGridView* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableView*>(Source)) {
    if (!IsSynchronizing()) AssignItemsOf(Other);
    FFilterBox->Assign(Other->FilterBox());
    FFiltering->Assign(Other->Filtering());
    FNavigatorButtons->Assign(Other->NavigatorButtons());
    FOptionsCustomize->Assign(Other->OptionsCustomize());
    SetOnFilterControlDialogShow(Other->FOnFilterControlDialogShow);
    SetOnFilterCustomization(Other->FOnFilterCustomization);
    SetOnFilterDialogShow(Other->FOnFilterDialogShow);
  }
  TgwCustomGridView::AssignViewSettings(Source);
}

void TgwCustomGridTableView::AssignItemsOf(TgwCustomGridTableView* Source) {
  BeforeAssignItems();
  TryFinally(
      [&] {
        for (Integer I = 0; I < Source->ItemCount(); ++I) {
          TgwCustomGridTableItem* From = Source->Items(I);
          TgwCustomGridTableItem* Item = FindItemByID(From->ID());
          if (!Item) {
            Item = CreateItem();
            Item->FID = From->ID();
          }
          ChangeItemIndex(Item, I);
          Item->Assign(From);
        }
        while (ItemCount() > Source->ItemCount())
          delete Items(ItemCount() - 1);
        FNextID = Source->FNextID;
      },
      [&] { AfterAssignItems(); });
}

TClassOf<TgwGridFilterBox> TgwCustomGridTableView::FilterBoxClass() const {
  return ClassOf<TgwGridFilterBox>();
}

TClassOf<TgwCustomGridTableFiltering> TgwCustomGridTableView::FilteringClass() const {
  return ClassOf<TgwCustomGridTableFiltering>();
}

// --- The view's own navigator ---

void TgwCustomGridTableView::SetNavigatorButtons(TgwNavigatorControlButtons* Value) {
  FNavigatorButtons->Assign(Value);
}

void TgwCustomGridTableView::NavigatorChanged(TgwNavigatorChangeType AChangeType) {
  NotifyChanged(AChangeType == nctLayout ? gckLayout : gckProperty);
}

TRect TgwCustomGridTableView::GetNavigatorBounds() {
  TRect Bounds;
  if (auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo()))
    Info->GetNavigatorSiteBoundsWide(Bounds);
  return Bounds;
}

TCanvas* TgwCustomGridTableView::GetNavigatorCanvas() {
  return Site() ? Site()->Canvas() : nullptr;
}

TWinControl* TgwCustomGridTableView::GetNavigatorControl() {
  return Site();
}

TgwLookAndFeel* TgwCustomGridTableView::GetNavigatorLookAndFeel() {
  return Control() ? Control()->LookAndFeel() : nullptr;
}

bool TgwCustomGridTableView::GetNavigatorShowHint() {
  return OptionsBehavior()->NavigatorHints();
}

void TgwCustomGridTableView::RefreshNavigator() {
  if (auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo())) Info->RefreshNavigator();
}

// --- Filtering ---

void TgwCustomGridTableView::SetFiltering(TgwCustomGridTableFiltering* Value) {
  FFiltering->Assign(Value);
}

void TgwCustomGridTableView::SetFilterBox(TgwGridFilterBox* Value) {
  FFilterBox->Assign(Value);
}

void TgwCustomGridTableView::FilterChanged() {
  if (FFiltering) FFiltering->FilterChanged();
}

bool TgwCustomGridTableView::DoFilterDialogShow(TgwCustomGridTableItem* Item) {
  bool Done = false;
  if (FOnFilterDialogShow.Assigned()) FOnFilterDialogShow(this, Item, Done);
  return Done;
}

bool TgwCustomGridTableView::DoFilterCustomization() {
  bool Done = false;
  if (FOnFilterCustomization.Assigned()) FOnFilterCustomization(this, Done);
  return Done;
}

TgwCustomGridTableItem* TgwCustomGridTableView::FilterableItemAt(Integer AIndex) const {
  return AIndex >= 0 && AIndex < FilterableItemCount() ? FilterableItems(AIndex) : nullptr;
}

void TgwCustomGridTableView::GetCaption(Integer AIndex, String& ACaption) {
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  ACaption = Item ? DataController()->GetFilterItemCaption(Item) : String();
}

Integer TgwCustomGridTableView::GetCount() {
  return FilterableItemCount();
}

TgwFilterCriteria* TgwCustomGridTableView::GetCriteria() {
  return DataController()->Filter();
}

TObject* TgwCustomGridTableView::GetItemLink(Integer AIndex) {
  return FilterableItemAt(AIndex);
}

Integer TgwCustomGridTableView::GetItemLinkID(Integer AIndex) {
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  return Item ? Item->Index() : -1;
}

void TgwCustomGridTableView::GetItemLinkName(Integer AIndex, String& AName) {
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  AName = Item ? Item->Name() : String();
}

void TgwCustomGridTableView::GetFieldName(Integer AIndex, String& AName) {
  AName.clear();
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  if (!Item) return;
  Item->DataBinding()->GetFilterFieldName(AName);
  if (AName.empty()) AName = Item->Name();
}

TgwCustomEditProperties* TgwCustomGridTableView::GetProperties(Integer AIndex) {
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  return Item ? Item->EffectiveProperties() : nullptr;
}

TgwValueTypeClass TgwCustomGridTableView::GetValueType(Integer AIndex) {
  TgwCustomGridTableItem* Item = FilterableItemAt(AIndex);
  return Item ? Item->DataBinding()->ValueTypeClass() : nullptr;
}

// --- Stored layout ---

namespace {
const char* const ViewFilterActiveKey = "FilterActive";
const char* const ViewFilterKey = "Filter";
const String ViewFilterMRUItemKey = "FilterMRUItem";
} // namespace

bool TgwCustomGridTableView::IsFilterKey(const String& AName) const {
  if (!FStorageOptions.Contains(gsoFilter)) return false;
  return SameText(AName, ViewFilterActiveKey) || SameText(AName, ViewFilterKey) ||
         SameText(AName.substr(0, ViewFilterMRUItemKey.size()), ViewFilterMRUItemKey);
}

bool TgwCustomGridTableView::ListStoredProperties(TStrings* AList) {
  if (FStorageOptions.Contains(gsoFilter)) {
    AList->Add(ViewFilterActiveKey);
    AList->Add(ViewFilterKey);
    if (FFiltering->MRUItemsList())
      for (Integer N = FFiltering->MRUItems()->EntryCount() - 1; N >= 0; --N)
        AList->Add(ViewFilterMRUItemKey + IntToStr(N));
  }
  return TgwCustomGridView::ListStoredProperties(AList);
}

namespace {
String CriteriaAsHexText(TgwFilterCriteria* Criteria) {
  TMemoryStream Stream;
  Criteria->StoreToStream(&Stream);
  return gwStreamToHexText(&Stream);
}

// Decodes the whole text before the criteria reads it: a bad digit or
// bytes that do not parse leave the criteria as it was.
void ReadCriteriaFromHexText(TgwFilterCriteria* Criteria, const String& Text) {
  TMemoryStream Stream;
  gwHexTextToStream(Text, &Stream);
  Stream.SetPosition(0);
  Criteria->ReadCriteria(&Stream);
}
} // namespace

void TgwCustomGridTableView::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (!IsFilterKey(AName)) {
    TgwCustomGridView::ReadStoredProperty(AName, AValue);
    return;
  }
  TgwDataFilterCriteria* Filter = DataController()->Filter();
  if (SameText(AName, ViewFilterActiveKey)) {
    AValue = Filter->Active();
  } else if (SameText(AName, ViewFilterKey)) {
    AValue = CriteriaAsHexText(Filter);
  } else {
    const Integer N = StrToInt(AName.substr(ViewFilterMRUItemKey.size()));
    if (N >= 0 && N < FFiltering->MRUItems()->EntryCount())
      AValue = CriteriaAsHexText(FFiltering->MRUItems()->Entry(N)->Criteria());
  }
}

void TgwCustomGridTableView::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (IsFilterKey(AName))
    ApplyStoredFilterKey(AName, AValue);
  else
    TgwCustomGridView::ApplyStoredProperty(AName, AValue);
}

void TgwCustomGridTableView::ApplyStoredFilterKey(const String& AName, const Variant& AValue) {
  TgwDataFilterCriteria* Filter = DataController()->Filter();
  if (SameText(AName, ViewFilterActiveKey)) {
    Filter->SetActive(gwBooleanFromStoredText(AValue.AsString()));
  } else if (SameText(AName, ViewFilterKey)) {
    ReadCriteriaFromHexText(Filter, AValue.AsString());
  } else {
    StrToInt(AName.substr(ViewFilterMRUItemKey.size()));
    std::unique_ptr<TgwDataFilterCriteria> Criteria(
        DataController()->GetFilterCriteriaClass().Create(DataController()));
    ReadCriteriaFromHexText(Criteria.get(), AValue.AsString());
    FFiltering->AddFilterToMRU(Criteria.get());
  }
}

TObject* TgwCustomGridTableView::CreateStoredChild(const String& AObjectName,
                                                   const String& AClassName) {
  if (AClassName != ItemClass()->ClassName()) {
    TObject* Summary =
        FStorageOptions.Contains(gsoSummary) ? CreateStoredSummary(AObjectName) : nullptr;
    if (!Summary) return TgwCustomGridView::CreateStoredChild(AObjectName, AClassName);
    DoInitStoredObject(Summary);
    return Summary;
  }
  TgwCustomGridTableItem* Item = CreateItem();
  if (StorageName().empty()) Item->SetName(AObjectName);
  DoInitStoredObject(Item);
  return Item;
}

// The summary object a stored name stands for, added to the summary: a
// footer or default group item, a summary group, or a group's item or link
// (to a group that exists). Nil for any other name.
TObject* TgwCustomGridTableView::CreateStoredSummary(const String& AObjectName) {
  static const String FooterPrefix = "FooterSummaryItem";
  static const String DefaultGroupPrefix = "DefaultGroupSummaryItem";
  static const String GroupPrefix = "SummaryGroup";
  TgwDataSummary* Summary = DataController()->Summary();
  if (AObjectName.starts_with(FooterPrefix)) return Summary->FooterSummaryItems()->AppendItem();
  if (AObjectName.starts_with(DefaultGroupPrefix))
    return Summary->DefaultGroupSummaryItems()->AppendItem();
  if (!AObjectName.starts_with(GroupPrefix)) return nullptr;
  const size_t NumberEnd = AObjectName.find('_', GroupPrefix.size());
  const String Number =
      AObjectName.substr(GroupPrefix.size(),
                         NumberEnd == String::npos ? String::npos : NumberEnd - GroupPrefix.size());
  Integer Index = -1;
  if (!TryStrToInt(Number, Index) || Index < 0) return nullptr;
  TgwDataSummaryGroups* Groups = Summary->SummaryGroups();
  const bool Item = AObjectName.find("Item") != String::npos;
  const bool Link = AObjectName.find("Link") != String::npos;
  if (!Item && !Link) return Groups->AppendGroup();
  if (Index >= Groups->Count()) return nullptr;
  TgwDataSummaryGroup* Group = Groups->GroupAt(Index);
  if (Item) return Group->SummaryItems()->AppendItem();
  return Group->Links()->AppendLink();
}

void TgwCustomGridTableView::ListStoredChildren(TList* AList) {
  for (TgwCustomGridTableItem* Item : FItems)
    AList->Add(Item);
  if (FStorageOptions.Contains(gsoSummary)) ListStoredSummaries(AList);
}

// In the order they are created back: footer items, default group items,
// then each group followed by its items and its links.
void TgwCustomGridTableView::ListStoredSummaries(TList* AList) {
  TgwDataSummary* Summary = DataController()->Summary();
  auto AddAll = [AList](TCollection* Collection) {
    for (Integer I = 0; I < Collection->Count(); ++I)
      AList->Add(Collection->Items(I));
  };
  AddAll(Summary->FooterSummaryItems());
  AddAll(Summary->DefaultGroupSummaryItems());
  TgwDataSummaryGroups* Groups = Summary->SummaryGroups();
  for (Integer G = 0; G < Groups->Count(); ++G) {
    TgwDataSummaryGroup* Group = Groups->GroupAt(G);
    AList->Add(Group);
    AddAll(Group->SummaryItems());
    AddAll(Group->Links());
  }
}

void TgwCustomGridTableView::BeginRestoring() {
  TgwCustomGridView::BeginRestoring();
  BeforeAssignItems();
  FRestoringItems = std::make_unique<TgwGridOpenTableItemList>();
}

void TgwCustomGridTableView::EndRestoring() {
  TryFinally([&] { MoveRestoredItems(); },
             [&] {
               TryFinally([&] { AfterAssignItems(); },
                          [&] {
                            FFiltering->MRUItems()->DeleteEmptyItems();
                            TgwCustomGridView::EndRestoring();
                          });
             });
}

// The recorded items are taken out and put back at their indexes, lowest
// first: whatever order the indexes came in, and however few items carry
// one, each ends at its stored index.
void TgwCustomGridTableView::MoveRestoredItems() {
  std::unique_ptr<TgwGridOpenTableItemList> Restoring = std::move(FRestoringItems);
  if (!Restoring) return;
  std::vector<std::pair<Integer, TgwCustomGridTableItem*>> Placed;
  for (Integer Position = 0; Position < Restoring->Count(); ++Position)
    if (TgwCustomGridTableItem* Item = Restoring->At(Position)) Placed.emplace_back(Position, Item);
  if (Placed.empty()) return;
  for (const auto& Entry : Placed)
    FItems.erase(std::find(FItems.begin(), FItems.end(), Entry.second));
  for (const auto& [Position, Item] : Placed)
    FItems.insert(FItems.begin() + std::min(Position, ItemCount()), Item);
  RefreshItemIndexes();
  RefreshVisibleItems();
  DataController()->UpdateItemIndexes();
}

// --- Clipboard ---

void TgwCustomGridTableView::ListClipboardItems(std::vector<TgwCustomGridTableItem*>& List,
                                                bool /*CopyAll*/) {
  List.assign(FVisibleItems.begin(), FVisibleItems.end());
}

void TgwCustomGridTableView::CopyToClipboard(bool CopyAll) {
  std::vector<TgwCustomGridTableItem*> Items;
  ListClipboardItems(Items, CopyAll);
  Clipboard()->SetAsText(gwComposeClipboardText(this, Items, CopyAll));
}

TgwCustomGridBackgroundBitmapsClass TgwCustomGridTableView::BackgroundBitmapsClass() const {
  return ClassOf<TgwCustomGridTableBackgroundBitmaps>();
}

TgwCustomGridOptionsBehaviorClass TgwCustomGridTableView::OptionsBehaviorClass() const {
  return ClassOf<TgwCustomGridTableOptionsBehavior>();
}

TClassOf<TgwCustomGridTableOptionsCustomize> TgwCustomGridTableView::OptionsCustomizeClass() const {
  return ClassOf<TgwCustomGridTableOptionsCustomize>();
}

TgwCustomGridOptionsDataClass TgwCustomGridTableView::OptionsDataClass() const {
  return ClassOf<TgwCustomGridTableOptionsData>();
}

TgwCustomGridOptionsSelectionClass TgwCustomGridTableView::OptionsSelectionClass() const {
  return ClassOf<TgwCustomGridTableOptionsSelection>();
}

TgwCustomGridOptionsViewClass TgwCustomGridTableView::OptionsViewClass() const {
  return ClassOf<TgwCustomGridTableOptionsView>();
}

TgwCustomGridViewStylesClass TgwCustomGridTableView::StylesClass() const {
  return ClassOf<TgwCustomGridTableViewStyles>();
}

TgwCustomGridTableBackgroundBitmaps* TgwCustomGridTableView::BackgroundBitmaps() const {
  return static_cast<TgwCustomGridTableBackgroundBitmaps*>(TgwCustomGridView::BackgroundBitmaps());
}

TgwCustomGridTableOptionsBehavior* TgwCustomGridTableView::OptionsBehavior() const {
  return static_cast<TgwCustomGridTableOptionsBehavior*>(TgwCustomGridView::OptionsBehavior());
}

TgwCustomGridTableOptionsData* TgwCustomGridTableView::OptionsData() const {
  return static_cast<TgwCustomGridTableOptionsData*>(TgwCustomGridView::OptionsData());
}

TgwCustomGridTableOptionsSelection* TgwCustomGridTableView::OptionsSelection() const {
  return static_cast<TgwCustomGridTableOptionsSelection*>(TgwCustomGridView::OptionsSelection());
}

TgwCustomGridTableOptionsView* TgwCustomGridTableView::OptionsView() const {
  return static_cast<TgwCustomGridTableOptionsView*>(TgwCustomGridView::OptionsView());
}

TgwCustomGridTableViewStyles* TgwCustomGridTableView::Styles() const {
  return static_cast<TgwCustomGridTableViewStyles*>(TgwCustomGridView::Styles());
}

// --- Selection drawing ---

bool TgwCustomGridTableView::DrawsRecordActive(TgwCustomGridRecord* Record) const {
  return IsControlFocused() || IsDragHighlighted(Record);
}

bool TgwCustomGridTableView::IsDragHighlighted(TgwCustomGridRecord* Record) const {
  auto* C = AsOrNil<TgwCustomGridTableController>(Controller());
  return Record && C && C->DragHighlightedRecord() == Record;
}

bool TgwCustomGridTableView::DrawsRecordFocused(TgwCustomGridRecord* Record) const {
  return Record && Record->IsFocused() && IsFocusedView();
}

bool TgwCustomGridTableView::DrawsRecordSelected(TgwCustomGridRecord* Record) const {
  if (MayDragHighlight() && IsDragHighlighted(Record)) return true;
  return Record && Record->IsSelected() && (IsFocusedView() || OptionsSelection()->MultiSelect());
}

void TgwCustomGridTableView::ReleaseDragHighlightAnswer() {
  if (--FDragHighlightAnswerHolds == 0) ForgetDragHighlightAnswer();
}

// Outside a held frame always; inside, only while a record was highlighted
// when the frame was taken (the highlight's setter drops the frame).
bool TgwCustomGridTableView::MayDragHighlight() const {
  if (FDragHighlightAnswerHolds == 0) return true;
  if (!FDragHighlightAnswer.Taken) {
    auto* C = AsOrNil<TgwCustomGridTableController>(Controller());
    FDragHighlightAnswer.DragHighlights = C && C->DragHighlightedRecord();
    FDragHighlightAnswer.Taken = true;
  }
  return FDragHighlightAnswer.DragHighlights;
}

bool TgwCustomGridTableView::ShowsSelection() const {
  return IsControlFocused() || !OptionsSelection()->HideSelection();
}

bool TgwCustomGridTableView::CellUsesSelectionInRecord(TgwCustomGridRecord* Record,
                                                       TgwCustomGridTableItem* Item,
                                                       TgwCustomGridCellViewInfo*) const {
  if (!Record->HasDataCells() || !Record->CanFocusCells()) return true;
  const bool FocusedCell = Item && Item == FFocusedItem && Record->IsFocused();
  if (OptionsSelection()->InvertSelect()) return !(FocusedCell && DrawsRecordActive(Record));
  if (!OptionsSelection()->MultiSelect() && !FocusedCell) return false;
  return !(Item && Item == FEditingItem && Record->IsEditing());
}

bool TgwCustomGridTableView::DrawsCellSelected(TgwCustomGridRecord* Record,
                                               TgwCustomGridTableItem* Item,
                                               TgwCustomGridCellViewInfo* Cell) const {
  if (!Record || !DrawsRecordSelected(Record)) return false;
  return CellUsesSelectionInRecord(Record, Item, Cell) && ShowsSelection();
}

bool TgwCustomGridTableView::DrawsCellsAlike(TgwCustomGridRecord* A, TgwCustomGridRecord* B,
                                             TgwCustomGridTableItem* Item) {
  TgwCustomGridTableViewStyles* S = Styles();
  return A->ClassType() == B->ClassType() && !IsDragHighlighted(A) && !IsDragHighlighted(B) &&
         !S->ContentVariesByRecord(Item) && !S->ContentVariesByParity();
}

TgwCustomGridTableDateTimeHandlingClass TgwCustomGridTableView::DateTimeHandlingClass() const {
  return ClassOf<TgwCustomGridTableDateTimeHandling>();
}

TgwCustomGridTableViewData* TgwCustomGridTableView::ViewData() const {
  return static_cast<TgwCustomGridTableViewData*>(TgwCustomGridView::ViewData());
}

void TgwCustomGridTableView::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TgwCustomGridView::GetChildren(Proc, Root);
  for (TgwCustomGridTableItem* Item : FItems)
    if (Item->Owner() == Root) Proc(Item);
}

void TgwCustomGridTableView::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* Item = dynamic_cast<TgwCustomGridTableItem*>(Child); Item && HasItem(Item))
    ChangeItemIndex(Item, Order);
}

void TgwCustomGridTableView::ReadState(TReader& Reader) {
  BeforeAssignItems();
  TryFinally([&] { TgwCustomGridView::ReadState(Reader); }, [&] { AfterAssignItems(); });
}

void TgwCustomGridTableView::Loaded() {
  TgwCustomGridView::Loaded();
  // Notices are ignored while loading: the records catch up with the rows.
  if (ViewData()->RecordCount() != DataController()->VisibleRowTotal()) RecordCountChanged();
}

void TgwCustomGridTableView::SetName(const String& NewName) {
  const String OldName = Name();
  TgwCustomGridView::SetName(NewName);
  if (!Owner() || OldName.empty()) return;
  gwRenameChildrenWithPrefix(this, Owner(), NewName, OldName, ItemCount(),
                             [](TComponent* Parent, Integer Index) -> TComponent* {
                               return static_cast<TgwCustomGridTableView*>(Parent)->Items(Index);
                             });
}

// --- Items ---

TgwCustomGridTableItem* TgwCustomGridTableView::FindItemByID(Integer ID) const {
  for (TgwCustomGridTableItem* Item : FItems)
    if (Item->ID() == ID) return Item;
  return nullptr;
}

TgwCustomGridTableItem* TgwCustomGridTableView::FindItemByName(const String& Name) const {
  for (TgwCustomGridTableItem* Item : FItems)
    if (Item->Name() == Name) return Item;
  return nullptr;
}

bool TgwCustomGridTableView::HasItem(const TgwCustomGridTableItem* Item) const {
  return std::find(FItems.begin(), FItems.end(), Item) != FItems.end();
}

TgwCustomGridTableItem* TgwCustomGridTableView::CreateItem() {
  TgwCustomGridTableItem* Item = ItemClass().Create(Owner());
  AddItem(Item);
  return Item;
}

void TgwCustomGridTableView::AddItem(TgwCustomGridTableItem* Item) {
  SettingsChanged();
  FItems.push_back(Item);
  RefreshItemIndexes();
  Item->FID = FNextID++;
  DataController()->LinkItem(Item);
  Item->AttachToView(this);
  Item->SetVisible(true);
  RefreshFilterableItems();
}

void TgwCustomGridTableView::RemoveItem(TgwCustomGridTableItem* Item) {
  if (!HasItem(Item)) return;
  // A hidden item goes without a reported change.
  SettingsChanged();
  ForgetRecordViewInfos();
  LockUpdate();
  TryFinally(
      [&] {
        if (FIncSearchItem == Item) SetIncSearchItem(nullptr);
        if (TgwCustomGridTableController* C = TableController()) C->ForgetItem(Item);
        if (FEditingItem == Item) FEditingItem = nullptr;
        Item->SetVisible(false);
        if (FFocusedItem == Item) SetFocusedItem(nullptr);
        FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
        Item->FIndex = -1;
        RefreshItemIndexes();
        if (FPendingGroupedItems) FPendingGroupedItems->Remove(Item);
        if (FPendingSortedItems) FPendingSortedItems->Remove(Item);
        if (FRestoringItems) FRestoringItems->Remove(Item);
        DataController()->UnlinkItem(Item);
      },
      [&] { UnlockUpdate(); });
  Item->AttachToView(nullptr);
  // Only the last ID given is taken back.
  if (Item->FID == FNextID - 1) --FNextID;
  RefreshFilterableItems();
  if (FFiltering) FFiltering->MRUItems()->DeleteEmptyItems();
}

void TgwCustomGridTableView::RefreshItemIndexes() {
  for (size_t I = 0; I < FItems.size(); ++I)
    FItems[I]->FIndex = Integer(I);
}

void TgwCustomGridTableView::ChangeItemIndex(TgwCustomGridTableItem* Item, Integer NewIndex) {
  if (!HasItem(Item)) return;
  if (FRestoringItems) {
    FRestoringItems->Remove(Item);
    FRestoringItems->Put(NewIndex, Item);
    return;
  }
  NewIndex = std::clamp(NewIndex, 0, ItemCount() - 1);
  if (NewIndex == Item->Index()) return;
  FItems.erase(FItems.begin() + Item->Index());
  FItems.insert(FItems.begin() + NewIndex, Item);
  RefreshItemIndexes();
  if (Item->Visible()) RefreshVisibleItems();
  DataController()->UpdateItemIndexes();
}

void TgwCustomGridTableView::RefreshVisibleItems() {
  FVisibleItems.clear();
  for (TgwCustomGridTableItem* Item : FItems) {
    Item->FVisibleIndex = Item->IsShown() ? Integer(FVisibleItems.size()) : -1;
    if (Item->IsShown()) FVisibleItems.push_back(Item);
  }
}

void TgwCustomGridTableView::RefreshFilterableItems() {
  FFilterableItems.clear();
  for (TgwCustomGridTableItem* Item : FItems)
    if (Item->Options()->Filtering()) FFilterableItems.push_back(Item);
}

void TgwCustomGridTableView::ChangeItemVisibility(TgwCustomGridTableItem* Item, bool Value) {
  std::vector<bool> WasShown;
  for (TgwCustomGridTableItem* Each : FItems)
    WasShown.push_back(Each->IsShown());
  Item->FVisible = Value;
  Item->VisibilityChanged();
  LockUpdate();
  TryFinally(
      [&] {
        for (size_t I = 0; I < FItems.size() && I < WasShown.size(); ++I)
          if (FItems[I]->IsShown() != WasShown[I])
            ItemVisibilityChanged(FItems[I], FItems[I]->IsShown());
      },
      [&] { UnlockUpdate(); });
}

void TgwCustomGridTableView::ItemVisibilityChanged(TgwCustomGridTableItem* Item, bool Shown) {
  RefreshVisibleItems();
  Item->ReportChange(gckSize);
  if (Shown) {
    if (!FFocusedItem && Item->CanFocusInRecord(nullptr)) SetFocusedItem(Item);
  } else if (FFocusedItem == Item) {
    SetFocusedItem(NextFocusableItem(Item));
  }
}

Integer TgwCustomGridTableView::GroupedItemCount() const {
  return DataController()->GroupingLevelCount();
}

TgwCustomGridTableItem* TgwCustomGridTableView::GroupedItems(Integer Level) const {
  TgwCustomDataField* Field = DataController()->Info()->DataGroups()->LevelField(Level);
  return dynamic_cast<TgwCustomGridTableItem*>(Field->Item());
}

void TgwCustomGridTableView::BeforeAssignItems() {
  FPendingGroupedItems = std::make_unique<TgwGridOpenTableItemList>();
  FPendingSortedItems = std::make_unique<TgwGridOpenTableItemList>();
}

void TgwCustomGridTableView::AfterAssignItems() {
  std::unique_ptr<TgwGridOpenTableItemList> Grouped = std::move(FPendingGroupedItems);
  std::unique_ptr<TgwGridOpenTableItemList> Sorted = std::move(FPendingSortedItems);
  FAfterAssigningItems = true;
  TryFinally(
      [&] {
        // Levels are given in order, so a gap in the stored ones closes up.
        Integer Level = 0;
        for (Integer I = 0; Grouped && I < Grouped->Count(); ++I)
          if (TgwCustomGridTableItem* Item = Grouped->At(I)) Item->SetGroupIndex(Level++);
        Integer Position = 0;
        for (Integer I = 0; Sorted && I < Sorted->Count(); ++I)
          if (TgwCustomGridTableItem* Item = Sorted->At(I)) Item->SetSortIndex(Position++);
      },
      [&] { FAfterAssigningItems = false; });
}

// --- Focus and editing ---

// The in-place editors go before the site that parents them, the filters
// used lately (criteria of the data controller) before the data controller.
void TgwCustomGridTableView::DestroyHandlers() {
  if (TgwCustomGridTableController* C = TableController()) C->EditingController()->FreeEditors();
  if (FFiltering) FFiltering->MRUItems()->ClearEntries();
  TgwCustomGridView::DestroyHandlers();
}

TgwCustomGridTableController* TgwCustomGridTableView::TableController() const {
  return dynamic_cast<TgwCustomGridTableController*>(Controller());
}

void TgwCustomGridTableView::SetFocusedItem(TgwCustomGridTableItem* Value) {
  if (TgwCustomGridTableController* C = TableController())
    C->SetFocusedItem(Value);
  else
    ChangeFocusedItem(Value);
}

void TgwCustomGridTableView::ChangeFocusedItem(TgwCustomGridTableItem* Value) {
  if (FFocusedItem == Value) return;
  TgwCustomGridTableItem* Previous = FFocusedItem;
  FFocusedItem = Value;
  if (FOnFocusedItemChanged.Assigned()) FOnFocusedItemChanged(this, Previous, Value);
}

TgwCustomGridTableItem* TgwCustomGridTableView::EditingItem() const {
  if (TgwCustomGridTableController* C = TableController())
    return C->EditingController()->EditingItem();
  return FEditingItem;
}

TgwCustomGridTableItem*
TgwCustomGridTableView::NextFocusableItem(TgwCustomGridTableItem* From) const {
  const Integer Start = From ? From->Index() + 1 : 0;
  for (Integer I = std::max(Start, 0); I < ItemCount(); ++I)
    if (FItems[size_t(I)]->CanFocusInRecord(nullptr)) return FItems[size_t(I)];
  return nullptr;
}

bool TgwCustomGridTableView::EditItemAt(Integer ItemIndex) {
  if (ItemIndex < 0 || ItemIndex >= ItemCount()) return false;
  TgwCustomGridTableItem* Item = Items(ItemIndex);
  // The editing controller decides for its record (a filter row takes
  // conditions in any column).
  if (TgwCustomGridTableController* C = TableController()) {
    TgwGridEditingController* Editing = C->EditingController();
    if (Editing->EditingItem() == Item)
      Editing->ShowEditorFor(Item);
    else
      Editing->SetEditingItem(Item);
    return Editing->EditingItem() == Item;
  }
  if (!Item->Options()->Editing()) return false;
  FEditingItem = Item;
  return true;
}

bool TgwCustomGridTableView::EditItemAtMouse(TgwCustomGridTableItem* Item, TShiftState Shift,
                                             const TPoint& P) {
  TgwCustomGridTableController* C = TableController();
  if (!C) return EditItemAt(Item->Index());
  TgwGridEditingController* Editing = C->EditingController();
  Editing->ShowEditorByMouse(Item, Shift, P.X, P.Y);
  return Editing->EditingItem() == Item;
}

void TgwCustomGridTableView::StopEditing(TgwCustomGridTableItem* Item) {
  if (TgwCustomGridTableController* C = TableController()) {
    if (C->EditingController()->EditingItem() == Item) C->EditingController()->HideEditor(false);
    return;
  }
  if (FEditingItem == Item) FEditingItem = nullptr;
}

void TgwCustomGridTableView::SetIncSearchItem(TgwCustomGridTableItem* Value) {
  FIncSearchItem = Value;
}

void TgwCustomGridTableView::CancelIncSearch() {
  SetIncSearchItem(nullptr);
  FIncSearchText.clear();
  if (TgwCustomGridTableController* C = TableController()) C->CancelIncSearch();
}

String TgwCustomGridTableView::IncSearchText() const {
  if (TgwCustomGridTableController* C = TableController()) return C->IncSearchText();
  return FIncSearchText;
}

void TgwCustomGridTableView::SetIncSearchText(const String& Value) {
  if (TgwCustomGridTableController* C = TableController())
    C->SetIncSearchText(Value);
  else
    FIncSearchText = Value;
}

void TgwCustomGridTableView::ForgetRecordViewInfos() {
  if (auto* Info = AsOrNil<TgwCustomGridTableViewInfo>(ViewInfo()))
    if (TgwCustomGridRecordsViewInfo* Records = Info->RecordsViewInfo()) Records->ForgetAll();
  FClickedCell = nullptr;
}

void TgwCustomGridTableView::ForgetClickedCell(const TgwGridTableDataCellViewInfo* Cell) {
  if (FClickedCell == Cell) FClickedCell = nullptr;
}

bool TgwCustomGridTableView::LastClickWasDouble() const {
  return Controller() && Controller()->LastPressWasDouble();
}

void TgwCustomGridTableView::EditItemAfterDoubleClickTime(TgwCustomGridTableItem* Item) {
  if (TgwCustomGridTableController* C = TableController()) {
    C->EditingController()->StartEditShowTimer(Item);
    return;
  }
  if (!FEditorStartTimer) {
    FEditorStartTimer = std::make_unique<TgwTimer>(nullptr);
    FEditorStartTimer->SetOnTimer(
        TNotifyEvent(this, &TgwCustomGridTableView::EditorStartTimerFired));
  }
  FPendingEditItem = Item;
  FEditorStartTimer->SetEnabled(false);
  FEditorStartTimer->SetInterval(GetDoubleClickTime());
  FEditorStartTimer->SetEnabled(true);
}

void TgwCustomGridTableView::CancelPendingEditorStart() {
  if (TgwCustomGridTableController* C = TableController())
    C->EditingController()->StopEditShowTimer();
  if (FEditorStartTimer) FEditorStartTimer->SetEnabled(false);
  FPendingEditItem = nullptr;
}

bool TgwCustomGridTableView::IsEditorStartPending() const {
  if (TgwCustomGridTableController* C = TableController())
    return C->EditingController()->IsEditShowTimerPending();
  return FEditorStartTimer && FEditorStartTimer->Enabled();
}

void TgwCustomGridTableView::EditorStartTimerFired(TObject*) {
  FEditorStartTimer->SetEnabled(false);
  TgwCustomGridTableItem* Item = std::exchange(FPendingEditItem, nullptr);
  if (Item && Item == FFocusedItem && HasItem(Item)) EditItemAt(Item->Index());
}

void TgwCustomGridTableView::RecordClicked(TgwCustomGridRecord* Record, TShiftState) {
  if (Record && Record->CanFocus()) DataController()->FocusRow(Record->Index());
}

bool TgwCustomGridTableView::DoCellClick(TgwGridTableDataCellViewInfo* Cell, TMouseButton Button,
                                         TShiftState Shift) {
  bool Handled = false;
  if (FOnCellClick.Assigned()) FOnCellClick(this, Cell, Button, Shift, Handled);
  return Handled;
}

bool TgwCustomGridTableView::DoCellDblClick(TgwGridTableDataCellViewInfo* Cell, TMouseButton Button,
                                            TShiftState Shift) {
  bool Handled = false;
  if (FOnCellDblClick.Assigned()) FOnCellDblClick(this, Cell, Button, Shift, Handled);
  return Handled;
}

void TgwCustomGridTableView::DoGetCellHeight(TgwCustomGridRecord* Record,
                                             TgwCustomGridTableItem* Item, Integer& Height) {
  if (FOnGetCellHeight.Assigned()) FOnGetCellHeight(this, Record, Item, Height);
}

void TgwCustomGridTableView::DoGetDragDropText(TgwCustomGridRecord* Record,
                                               TgwCustomGridTableItem* Item, String& Text) {
  Text.clear();
  if (Record && Item) Record->GetDisplayText(Item->Index(), Text);
  if (FOnGetDragDropText.Assigned()) FOnGetDragDropText(this, Record, Item, Text);
}

void TgwCustomGridTableView::SetTopRecordIndex(Integer Value) {
  if (FTopRecordIndex == Value) return;
  const Integer Distance = Value - FTopRecordIndex;
  FTopRecordIndex = Value;
  if (Value != -1 && CanOffsetRecords(Distance))
    OffsetRecords(Distance, 0, 0);
  else if (Level() && Level()->Count() > 0)
    // The details sites measure again: a detail cut at the bottom has more
    // room once its master row moved up.
    PostSizeChange(!IsDetail(), false);
  else
    PostLayoutChange(true);
}

bool TgwCustomGridTableView::CanOffsetRecords(Integer Distance) const {
  TgwCustomGrid* Grid = Control();
  auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  return Grid && !Grid->ChangesSuspended() && IsViewVisible() && Info &&
         Info->CanOffsetRecords(Distance);
}

void TgwCustomGridTableView::OffsetRecords(Integer Distance, Integer DX, Integer DY) {
  auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  if (!Info) return;
  Info->DoOffset(Distance, DX, DY);
  auto* TablePainter = dynamic_cast<TgwCustomGridTablePainter*>(Painter());
  if (!TablePainter) {
    PostRepaint();
    return;
  }
  if (Distance != 0)
    TablePainter->ScrollRecordsOrRepaint(Distance, 0, 0);
  else
    TablePainter->ScrollRecordsOrRepaint(0, DX, DY);
}

TgwCustomGridPainterClass TgwCustomGridTableView::PainterClass() const {
  return ClassOf<TgwCustomGridTablePainter>();
}

TgwCustomGridViewInfoCacheClass TgwCustomGridTableView::ViewInfoCacheClass() const {
  return ClassOf<TgwCustomGridTableViewInfoCache>();
}

TgwCustomGridRecord* TgwCustomGridTableView::FocusedRecord() const {
  return RecordOfRowIndex(DataController()->GetFocusedRowIndex());
}

TgwCustomGridRecord* TgwCustomGridTableView::RecordOfRowIndex(Integer RowIndex) const {
  return ViewData()->RecordByIndex(RowIndex);
}

// --- Reactions ---

bool TgwCustomGridTableView::DoCanSelectRecord(Integer RowIndex) {
  bool Allow = true;
  if (FOnCanSelectRecord.Assigned()) FOnCanSelectRecord(this, RecordOfRowIndex(RowIndex), Allow);
  return Allow;
}

bool TgwCustomGridTableView::DoCanFocusRecord(TgwCustomGridRecord* Record) {
  bool Allow = true;
  if (FOnCanFocusRecord.Assigned()) FOnCanFocusRecord(this, Record, Allow);
  return Allow;
}

Integer TgwCustomGridTableView::FirstDetailLevelIndex() const {
  TgwGridLevel* Own = Level();
  if (!Own || Own->Count() == 0 ||
      (Control() && Control()->ComponentState().Contains(csDestroying)))
    return -1;
  for (Integer I = 0; I < Own->VisibleCount(); ++I)
    if (Own->VisibleItems(I) == Own->Items(0)) return I;
  return -1;
}

bool TgwCustomGridTableView::RecordHeightDependsOnData() const {
  for (TgwCustomGridTableItem* Item : FItems)
    if (Item->OnGetProperties().Assigned()) return true;
  return false;
}

bool TgwCustomGridTableView::AreRecordHeightsEqual() const {
  auto* Layout = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  return !Layout || !Layout->RecordsViewInfo() || !Layout->RecordsViewInfo()->AutoHeightRecords();
}

void TgwCustomGridTableView::PostEditorValue() {
  if (TgwCustomGridTableController* C = TableController()) C->EditingController()->WriteEditValue();
}

void TgwCustomGridTableView::MakeFocusedRecordVisible() {
  if (TgwCustomGridTableController* C = TableController()) C->MakeFocusedRecordVisible();
}

// --- The editing controller's events ---

bool TgwCustomGridTableView::DoEditing(TgwCustomGridTableItem* Item) {
  bool Allow = true;
  if (FOnEditing.Assigned()) FOnEditing(this, Item, Allow);
  return Allow;
}

void TgwCustomGridTableView::DoInitEdit(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit) {
  if (FOnInitEdit.Assigned()) FOnInitEdit(this, Item, Edit);
}

void TgwCustomGridTableView::DoInitEditValue(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit,
                                             Variant& Value) {
  if (FOnInitEditValue.Assigned()) FOnInitEditValue(this, Item, Edit, Value);
}

void TgwCustomGridTableView::DoEditKeyDown(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit,
                                           Word& Key, TShiftState Shift) {
  if (FOnEditKeyDown.Assigned()) FOnEditKeyDown(this, Item, Edit, Key, Shift);
}

void TgwCustomGridTableView::DoEditKeyUp(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit,
                                         Word& Key, TShiftState Shift) {
  if (FOnEditKeyUp.Assigned()) FOnEditKeyUp(this, Item, Edit, Key, Shift);
}

void TgwCustomGridTableView::DoEditKeyPress(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit,
                                            TKeyChar& Key) {
  if (FOnEditKeyPress.Assigned()) FOnEditKeyPress(this, Item, Edit, Key);
}

void TgwCustomGridTableView::DoEditChanged(TgwCustomGridTableItem* Item) {
  if (FOnEditChanged.Assigned()) FOnEditChanged(this, Item);
}

void TgwCustomGridTableView::DoEditValueChanged(TgwCustomGridTableItem* Item, TgwCustomEdit*) {
  if (FOnEditValueChanged.Assigned()) FOnEditValueChanged(this, Item);
}

namespace {

// Every written value sends exactly a data notice: one compare of classes
// before the walk up the notice's class chain.
TgwDataChangedInfo* DataNoticeOf(TgwUpdateControlInfo* Info) {
  static const TClass DataNotice = TgwDataChangedInfo::StaticClass();
  if (Info && Info->ClassType() == DataNotice) return static_cast<TgwDataChangedInfo*>(Info);
  return AsOrNil<TgwDataChangedInfo>(Info);
}

} // namespace

void TgwCustomGridTableView::DataChanged(TgwUpdateControlInfo* Info) {
  if (IsDestroying() || IsBeingLoaded()) return;
  if (auto* Data = DataNoticeOf(Info)) {
    if (Data->RowsKept && WrittenValuesStayInTheirRow()) {
      // A value written in place: the other rows, the records made and the
      // navigators stay as they are; a record posted in place ends its edit.
      if (Data->Kind == dckRecord) {
        ViewData()->RefreshEditingRecord();
        RefreshNavigators();
      }
      RecordValuesChanged(*Data);
      DataNoticeArrived();
      return;
    }
    DataSetChanged();
  } else if (Is<TgwLayoutChangedInfo>(Info)) {
    LayoutChanged();
  } else if (auto* Focus = dynamic_cast<TgwFocusedRecordChangedInfo*>(Info)) {
    FocusedRecordChanged(Focus->PrevFocusedRowIndex, Focus->FocusedRowIndex,
                         Focus->NewItemRowFocusingChanged);
  } else if (auto* Selection = dynamic_cast<TgwSelectionChangedInfo*>(Info)) {
    SelectionChanged(Selection);
  } else if (auto* Update = dynamic_cast<TgwUpdateRecordInfo*>(Info)) {
    RecordChanged(Update->RecordIndex);
  } else if (Is<TgwGroupingChangingInfo>(Info)) {
    GroupingChanging();
  }
  RefreshNavigators();
  TgwCustomGridView::DataChanged(Info);
}

void TgwCustomGridTableView::DataSetChanged() {
  if (TgwCustomGridTableController* C = TableController()) C->SetDragHighlightedRecord(nullptr);
  for (TgwCustomGridTableItem* Item : FItems)
    Item->InitDefaultValuesProvider();
  PostNewChange<TgwGridDataChange>(this);
}

void TgwCustomGridTableView::RecordValuesChanged(const TgwDataChangedInfo& Info) {
  if (Info.SummariesChanged) {
    LayoutChanged();
    return;
  }
  if (TgwCustomGridRecord* Record = ViewData()->MadeRecordOfDataRecord(Info.RecordIndex))
    Record->Invalidate(nullptr);
}

bool TgwCustomGridTableView::WrittenValuesStayInTheirRow() const {
  if (FWriteAnswerVersion != SettingsVersion()) {
    FWrittenValuesStay = SettingsKeepWrittenValuesInTheirRow();
    FWriteAnswerVersion = SettingsVersion();
  }
  return FWrittenValuesStay;
}

bool TgwCustomGridTableView::SettingsKeepWrittenValuesInTheirRow() const {
  return !OnGetCellHeight().Assigned() && !OptionsView()->CellAutoHeight() &&
         !RecordHeightDependsOnData();
}

// The rows' heights follow the handler from now on.
void TgwCustomGridTableView::SetOnGetCellHeight(const TgwGridGetCellHeightEvent& Value) {
  if (!gwCodeDiffers(FOnGetCellHeight, Value)) return;
  FOnGetCellHeight = Value;
  NotifyChanged(gckSize);
}

void TgwCustomGridTableView::LayoutChanged() {
  ViewData()->RefreshRecordInfos();
  PostSizeChange(false, false);
}

void TgwCustomGridTableView::RecordCountChanged() {
  if (ViewInfoCache()) ViewInfoCache()->SetCount(DataController()->VisibleRowTotal());
  ViewData()->ResetRecords(DataController()->VisibleRowTotal());
}

void TgwCustomGridTableView::FocusedRecordChanged(Integer PreviousRow, Integer FocusedRow,
                                                  bool NewItemRowFocusChanged) {
  TWeakRef<TgwCustomGridView> Self(this);
  if (TgwCustomGridTableController* C = TableController())
    C->FocusedRecordChanged(PreviousRow, FocusedRow, NewItemRowFocusChanged);
  if (!Self) return;
  PostNewChange<TgwGridFocusedRecordChange>(this, PreviousRow, FocusedRow, NewItemRowFocusChanged,
                                            FRecordLayouts);
}

void TgwCustomGridTableView::DoFocusedRecordChanged(Integer PreviousRow, Integer FocusedRow,
                                                    bool NewItemRowFocusChanged) {
  if (!FOnFocusedRecordChanged.Assigned()) return;
  TgwCustomGridTableViewData* Data = ViewData();
  FOnFocusedRecordChanged(this, Data->RecordByIndex(PreviousRow), Data->RecordByIndex(FocusedRow),
                          NewItemRowFocusChanged);
}

void TgwCustomGridTableView::RecordChanged(Integer RecordIndex) {
  ViewData()->RefreshEditingRecord();
  if (RecordHeightDependsOnData()) {
    PostSizeChange(false, false);
    return;
  }
  if (TgwCustomGridRecord* Record = ViewData()->RecordOfDataRecord(RecordIndex))
    Record->Invalidate(nullptr);
  else
    PostLayoutChange(true);
}

void TgwCustomGridTableView::SelectionChanged(TgwSelectionChangedInfo* Info) {
  if (Info->ChangedRowTotal() == 0) {
    PostLayoutChange(true);
    return;
  }
  for (Integer I = 0; I < Info->ChangedRowTotal(); ++I)
    if (TgwCustomGridRecord* Record =
            ViewData()->MadeRecordOfKind(gwGridRecordKindRow, Info->GetRowIndex(I)))
      Record->Invalidate(nullptr);
}

void TgwCustomGridTableView::GroupingChanging() {
  for (TgwCustomGridTableItem* Item : FItems)
    Item->InitGroupingDateRanges();
}

void TgwCustomGridTableView::ItemPropertiesChanged(Integer ItemIndex) {
  if (ItemIndex >= 0 && ItemIndex < ItemCount()) Items(ItemIndex)->ReactToPropertiesChange();
}

void TgwCustomGridTableView::ItemCaptionChanged(TgwCustomGridTableItem* Item) {
  const bool Sized = !Item || Item->IsShown() || Item->GroupIndex() != -1 ||
                     (Item->DataBinding() && Item->DataBinding()->IsFiltered());
  NotifyChanged(Sized ? gckSize : gckProperty);
}

TgwGridItemDataBindingClass TgwCustomGridTableView::ItemDataBindingClass() const {
  IgwGridDataControllerServices* Services = nullptr;
  if (!Supports(DataController(), Services)) return nullptr;
  return Services->ItemDataBindingClass();
}

void TgwCustomGridTableView::RefreshNavigators() {
  RefreshNavigator();
  FNavigatorNotifier->RefreshNavigators();
}

// --- Navigator ---

bool TgwCustomGridTableView::CanAppend() {
  return DataController()->Provider()->CanAppend();
}

bool TgwCustomGridTableView::CanDelete() {
  return DataController()->Provider()->CanDelete() && DataController()->VisibleRowTotal() > 0;
}

bool TgwCustomGridTableView::CanEdit() {
  return DataController()->Provider()->CanModify();
}

bool TgwCustomGridTableView::CanInsert() {
  return DataController()->Provider()->CanInsert();
}

bool TgwCustomGridTableView::IsBof() {
  return DataController()->GetFocusedRowIndex() <= 0;
}

bool TgwCustomGridTableView::IsEof() {
  return DataController()->GetFocusedRowIndex() >= DataController()->VisibleRowTotal() - 1;
}

bool TgwCustomGridTableView::IsBookmarkAvailable() {
  return DataController()->HasBookmark();
}

bool TgwCustomGridTableView::IsEditing() {
  return DataController()->Provider()->IsEditing();
}

void TgwCustomGridTableView::ClearBookmark() {
  DataController()->DropBookmark();
}

// The filter dialog (15) needs the filtering, which is not here yet.
bool TgwCustomGridTableView::IsActionSupported(Integer AButtonIndex) {
  return AButtonIndex >= 0 && AButtonIndex <= 14;
}

// Moves and record operations go through the view's controller, as keys
// do: it posts a pending edit, keeps the selection and scrolls.
void TgwCustomGridTableView::DoAction(Integer AButtonIndex) {
  TgwCustomDataController* Controller = DataController();
  TgwCustomGridTableController* Moves = TableController();
  switch (AButtonIndex) {
  case 0:
    Moves->GoToFirst(true);
    return;
  case 1:
    return Moves->PageUp(true);
  case 2:
    Moves->GoToPrev(true);
    return;
  case 3:
    Moves->GoToNext(true);
    return;
  case 4:
    return Moves->PageDown(true);
  case 5:
    Moves->GoToLast(true);
    return;
  case 6:
  case 7:
    return Moves->InsertRecord(AButtonIndex == 7);
  case 8:
    return Moves->DeleteSelection();
  case 9:
    Controller->Edit();
    if (FFocusedItem) EditItemAt(FFocusedItem->Index());
    return;
  case 10:
    PostEditorValue();
    return Controller->Post();
  case 11:
    return Controller->Cancel();
  case 12:
    return Controller->Refresh();
  case 13:
    return Controller->BookmarkFocused();
  case 14:
    return Controller->GoToBookmarkIfSet();
  default:
    return;
  }
}

// --- Options of table-like views -------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableOptionsBehavior) {
  using T = TgwCustomGridTableOptionsBehavior;
  Class.Property("AlwaysShowEditor", &T::AlwaysShowEditor, &T::SetAlwaysShowEditor).Default(false);
  Class.Property("CellHints", &T::CellHints, &T::SetCellHints).Default(false);
  Class
      .Property("CopyCaptionsToClipboard", &T::CopyCaptionsToClipboard,
                &T::SetCopyCaptionsToClipboard)
      .Default(true);
  Class.Property("DragDropText", &T::DragDropText, &T::SetDragDropText).Default(false);
  Class.Property("DragFocusing", &T::DragFocusing, &T::SetDragFocusing).Default(dfNone);
  Class.Property("DragHighlighting", &T::DragHighlighting, &T::SetDragHighlighting).Default(true);
  Class.Property("DragOpening", &T::DragOpening, &T::SetDragOpening).Default(true);
  Class.Property("DragScrolling", &T::DragScrolling, &T::SetDragScrolling).Default(true);
  Class.Property("FocusCellOnTab", &T::FocusCellOnTab, &T::SetFocusCellOnTab).Default(false);
  Class
      .Property("FocusFirstCellOnNewRecord", &T::FocusFirstCellOnNewRecord,
                &T::SetFocusFirstCellOnNewRecord)
      .Default(false);
  Class.Property("GoToNextCellOnEnter", &T::GoToNextCellOnEnter, &T::SetGoToNextCellOnEnter)
      .Default(false);
  Class.Property("ImmediateEditor", &T::ImmediateEditor, &T::SetImmediateEditor).Default(true);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch).Default(false);
  Class.Property("IncSearchItem", &T::IncSearchItem, &T::SetIncSearchItem);
  Class.Property("NavigatorHints", &T::NavigatorHints, &T::SetNavigatorHints).Default(false);
}

TgwCustomGridTableView* TgwCustomGridTableOptionsBehavior::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableOptionsBehavior::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableOptionsBehavior*>(Source)) {
    SetAlwaysShowEditor(Other->FAlwaysShowEditor);
    SetBestFitMaxRecordCount(Other->FBestFitMaxRecordCount);
    SetCellHints(Other->FCellHints);
    SetCopyCaptionsToClipboard(Other->FCopyCaptionsToClipboard);
    SetDragDropText(Other->FDragDropText);
    SetDragFocusing(Other->FDragFocusing);
    SetDragHighlighting(Other->FDragHighlighting);
    SetDragOpening(Other->FDragOpening);
    SetDragScrolling(Other->FDragScrolling);
    SetFocusCellOnCycle(Other->FFocusCellOnCycle);
    SetFocusCellOnTab(Other->FFocusCellOnTab);
    SetFocusFirstCellOnNewRecord(Other->FFocusFirstCellOnNewRecord);
    SetGoToNextCellOnEnter(Other->FGoToNextCellOnEnter);
    SetImmediateEditor(Other->FImmediateEditor);
    SetIncSearch(Other->FIncSearch);
    // Another view's item means nothing here: the item of the same ID does.
    TgwCustomGridTableItem* Item = Other->FIncSearchItem;
    SetIncSearchItem(Item && TableView() ? TableView()->FindItemByID(Item->ID()) : nullptr);
    SetNavigatorHints(Other->FNavigatorHints);
    SetPullFocusing(Other->FPullFocusing);
  }
  TgwCustomGridOptionsBehavior::Assign(Source);
}

void TgwCustomGridTableOptionsBehavior::ComponentRemoved(TComponent* AComponent,
                                                         TOperation Operation) {
  if (Operation == opRemove && AComponent == FIncSearchItem) FIncSearchItem = nullptr;
}

void TgwCustomGridTableOptionsBehavior::SetFlag(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetAlwaysShowEditor(bool Value) {
  SetFlag(FAlwaysShowEditor, Value);
}

void TgwCustomGridTableOptionsBehavior::SetBestFitMaxRecordCount(Integer Value) {
  Value = std::max(Value, 0);
  if (FBestFitMaxRecordCount == Value) return;
  FBestFitMaxRecordCount = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetCellHints(bool Value) {
  SetFlag(FCellHints, Value);
}

void TgwCustomGridTableOptionsBehavior::SetCopyCaptionsToClipboard(bool Value) {
  SetFlag(FCopyCaptionsToClipboard, Value);
}

void TgwCustomGridTableOptionsBehavior::SetDragDropText(bool Value) {
  SetFlag(FDragDropText, Value);
}

void TgwCustomGridTableOptionsBehavior::SetDragFocusing(TgwGridDragFocusing Value) {
  if (FDragFocusing == Value) return;
  FDragFocusing = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetDragHighlighting(bool Value) {
  SetFlag(FDragHighlighting, Value);
}

void TgwCustomGridTableOptionsBehavior::SetDragOpening(bool Value) {
  SetFlag(FDragOpening, Value);
}

void TgwCustomGridTableOptionsBehavior::SetDragScrolling(bool Value) {
  SetFlag(FDragScrolling, Value);
}

void TgwCustomGridTableOptionsBehavior::SetFocusCellOnCycle(bool Value) {
  SetFlag(FFocusCellOnCycle, Value);
}

void TgwCustomGridTableOptionsBehavior::SetFocusCellOnTab(bool Value) {
  if (FFocusCellOnTab == Value) return;
  FFocusCellOnTab = Value;
  if (TgwCustomGridView* View = GridView(); View && View->Site()) {
    TgwKeyGroups Keys = View->Site()->WantedKeys();
    if (Value)
      Keys.Include(kgTab);
    else
      Keys.Exclude(kgTab);
    View->Site()->SetWantedKeys(Keys);
  }
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetFocusFirstCellOnNewRecord(bool Value) {
  SetFlag(FFocusFirstCellOnNewRecord, Value);
}

void TgwCustomGridTableOptionsBehavior::SetGoToNextCellOnEnter(bool Value) {
  SetFlag(FGoToNextCellOnEnter, Value);
}

void TgwCustomGridTableOptionsBehavior::SetImmediateEditor(bool Value) {
  SetFlag(FImmediateEditor, Value);
}

void TgwCustomGridTableOptionsBehavior::SetIncSearch(bool Value) {
  if (FIncSearch == Value) return;
  if (!Value && TableView()) TableView()->CancelIncSearch();
  FIncSearch = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetIncSearchItem(TgwCustomGridTableItem* Value) {
  if (FIncSearchItem == Value) return;
  FIncSearchItem = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsBehavior::SetNavigatorHints(bool Value) {
  SetFlag(FNavigatorHints, Value);
}

void TgwCustomGridTableOptionsBehavior::SetPullFocusing(bool Value) {
  SetFlag(FPullFocusing, Value);
}

GW_DEFINE_CLASS(TgwCustomGridTableOptionsCustomize) {}

void TgwCustomGridTableOptionsCustomize::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableOptionsCustomize*>(Source)) {
    SetItemFiltering(Other->FItemFiltering);
    SetItemGrouping(Other->FItemGrouping);
    SetItemHiding(Other->FItemHiding);
    SetItemMoving(Other->FItemMoving);
    SetItemSorting(Other->FItemSorting);
    SetItemsQuickCustomization(Other->FItemsQuickCustomization);
    SetItemsQuickCustomizationMaxDropDownCount(Other->FQuickCustomizationMaxCount);
    SetItemsQuickCustomizationReordering(Other->FQuickCustomizationReordering);
  }
  TgwCustomGridOptions::Assign(Source);
}

void TgwCustomGridTableOptionsCustomize::SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  Changed(Kind);
}

void TgwCustomGridTableOptionsCustomize::SetItemFiltering(bool Value) {
  SetFlag(FItemFiltering, Value, gckSize);
}

void TgwCustomGridTableOptionsCustomize::SetItemGrouping(bool Value) {
  SetFlag(FItemGrouping, Value, gckProperty);
}

void TgwCustomGridTableOptionsCustomize::SetItemHiding(bool Value) {
  SetFlag(FItemHiding, Value, gckProperty);
}

void TgwCustomGridTableOptionsCustomize::SetItemMoving(bool Value) {
  SetFlag(FItemMoving, Value, gckProperty);
}

void TgwCustomGridTableOptionsCustomize::SetItemSorting(bool Value) {
  SetFlag(FItemSorting, Value, gckProperty);
}

void TgwCustomGridTableOptionsCustomize::SetItemsQuickCustomization(bool Value) {
  SetFlag(FItemsQuickCustomization, Value, gckSize);
}

void TgwCustomGridTableOptionsCustomize::SetItemsQuickCustomizationMaxDropDownCount(Integer Value) {
  Value = std::max(Value, 0);
  if (FQuickCustomizationMaxCount == Value) return;
  FQuickCustomizationMaxCount = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsCustomize::SetItemsQuickCustomizationReordering(
    TgwGridQuickCustomizationReordering Value) {
  if (FQuickCustomizationReordering == Value) return;
  FQuickCustomizationReordering = Value;
  Changed(gckProperty);
}

bool TgwCustomGridTableOptionsCustomize::AllowsQuickCustomizationReordering() const {
  if (GridView() && GridView()->ComponentState().Contains(csDesigning)) return true;
  return FQuickCustomizationReordering == qcrEnabled ||
         (FQuickCustomizationReordering == qcrDefault && FItemMoving);
}

GW_DEFINE_CLASS(TgwCustomGridTableOptionsData) {
  using T = TgwCustomGridTableOptionsData;
  Class.Property("Appending", &T::Appending, &T::SetAppending).Default(false);
  Class.Property("CancelOnExit", &T::CancelOnExit, &T::SetCancelOnExit).Default(true);
  Class.Property("Deleting", &T::Deleting, &T::SetDeleting).Default(true);
  Class.Property("DeletingConfirmation", &T::DeletingConfirmation, &T::SetDeletingConfirmation)
      .Default(true);
  Class.Property("Editing", &T::Editing, &T::SetEditing).Default(true);
  Class.Property("Inserting", &T::Inserting, &T::SetInserting).Default(true);
}

TgwCustomGridTableView* TgwCustomGridTableOptionsData::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableOptionsData::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableOptionsData*>(Source)) {
    SetAppending(Other->FAppending);
    SetCancelOnExit(Other->FCancelOnExit);
    SetDeleting(Other->FDeleting);
    SetDeletingConfirmation(Other->FDeletingConfirmation);
    SetEditing(Other->FEditing);
    SetInserting(Other->FInserting);
  }
  TgwCustomGridOptionsData::Assign(Source);
}

void TgwCustomGridTableOptionsData::RefreshNavigators() const {
  if (TableView()) TableView()->RefreshNavigators();
}

void TgwCustomGridTableOptionsData::SetAppending(bool Value) {
  if (FAppending == Value) return;
  FAppending = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsData::SetCancelOnExit(bool Value) {
  if (FCancelOnExit == Value) return;
  FCancelOnExit = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsData::SetDeleting(bool Value) {
  if (FDeleting == Value) return;
  FDeleting = Value;
  RefreshNavigators();
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsData::SetDeletingConfirmation(bool Value) {
  if (FDeletingConfirmation == Value) return;
  FDeletingConfirmation = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsData::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  if (!Value && TableView() && TableView()->EditingItem())
    TableView()->StopEditing(TableView()->EditingItem());
  RefreshNavigators();
  Changed(gckLayout);
}

void TgwCustomGridTableOptionsData::SetInserting(bool Value) {
  if (FInserting == Value) return;
  FInserting = Value;
  RefreshNavigators();
  Changed(gckProperty);
}

GW_DEFINE_CLASS(TgwCustomGridTableOptionsSelection) {
  using T = TgwCustomGridTableOptionsSelection;
  Class.Property("CellSelect", &T::CellSelect, &T::SetCellSelect).Default(true);
  Class.Property("HideFocusRectOnExit", &T::HideFocusRectOnExit, &T::SetHideFocusRectOnExit)
      .Default(true);
  Class.Property("HideFocusRect", &T::HideFocusRect, &T::SetHideFocusRect).Stored(false);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(false);
  Class.Property("InvertSelect", &T::InvertSelect, &T::SetInvertSelect).Stored([](T* O) {
    return !O->InvertSelect();
  });
  Class.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Stored([](T* O) {
    return O->MultiSelect();
  });
  Class
      .Property("UnselectFocusedRecordOnExit", &T::UnselectFocusedRecordOnExit,
                &T::SetUnselectFocusedRecordOnExit)
      .Default(true);
}

TgwCustomGridTableView* TgwCustomGridTableOptionsSelection::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableOptionsSelection::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableOptionsSelection*>(Source)) {
    SetCellSelect(Other->CellSelect());
    SetHideFocusRect(Other->HideFocusRect());
    SetHideSelection(Other->HideSelection());
    SetInvertSelect(Other->InvertSelect());
    SetMultiSelect(Other->MultiSelect());
    SetUnselectFocusedRecordOnExit(Other->UnselectFocusedRecordOnExit());
  }
  TgwCustomGridOptionsSelection::Assign(Source);
}

void TgwCustomGridTableOptionsSelection::SetCellSelect(bool Value) {
  if (FCellSelect == Value) return;
  FCellSelect = Value;
  if (TgwCustomGridTableView* View = TableView())
    View->SetFocusedItem(Value ? View->NextFocusableItem(nullptr) : nullptr);
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsSelection::SetHideFocusRectOnExit(bool Value) {
  if (FHideFocusRectOnExit == Value) return;
  FHideFocusRectOnExit = Value;
  Changed(gckLayout);
}

void TgwCustomGridTableOptionsSelection::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Changed(gckLayout);
}

void TgwCustomGridTableOptionsSelection::SetInvertSelect(bool Value) {
  if (FInvertSelect == Value) return;
  FInvertSelect = Value;
  Changed(gckLayout);
}

bool TgwCustomGridTableOptionsSelection::MultiSelect() const {
  TgwCustomGridView* View = GridView();
  return View && View->DataController() && View->DataController()->IsMultiSelect();
}

void TgwCustomGridTableOptionsSelection::SetMultiSelect(bool Value) {
  if (MultiSelect() == Value || !GridView() || !GridView()->DataController()) return;
  GridView()->DataController()->SwitchMultiSelection(Value);
  Changed(gckProperty);
}

void TgwCustomGridTableOptionsSelection::SetUnselectFocusedRecordOnExit(bool Value) {
  if (FUnselectFocusedRecordOnExit == Value) return;
  FUnselectFocusedRecordOnExit = Value;
  Changed(gckProperty);
}

GW_DEFINE_CLASS(TgwCustomGridTableOptionsView) {
  using T = TgwCustomGridTableOptionsView;
  Class.Property("CellEndEllipsis", &T::CellEndEllipsis, &T::SetCellEndEllipsis).Default(false);
  Class.Property("FocusRect", &T::FocusRect, &T::SetFocusRect).Default(true);
  Class.Property("Navigator", &T::Navigator, &T::SetNavigator).Default(false);
  Class.Property("NavigatorOffset", &T::NavigatorOffset, &T::SetNavigatorOffset).Default(50);
  Class
      .Property("NoDataToDisplayInfoText", &T::NoDataToDisplayInfoText,
                &T::SetNoDataToDisplayInfoText)
      .Stored(&T::IsNoDataToDisplayInfoTextStored);
  Class.Property("ShowEditButtons", &T::ShowEditButtons, &T::SetShowEditButtons).Default(gsebNever);
}

TgwCustomGridTableOptionsView::TgwCustomGridTableOptionsView(TgwCustomGridView* AGridView)
    : TgwCustomGridOptionsView(AGridView),
      FNoDataToDisplayInfoText(gwLoadLocalizedString(&sgwGridNoDataToDisplay)) {}

void TgwCustomGridTableOptionsView::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableOptionsView*>(Source)) {
    SetCellAutoHeight(Other->FCellAutoHeight);
    SetCellEndEllipsis(Other->FCellEndEllipsis);
    SetCellTextMaxLineCount(Other->FCellTextMaxLineCount);
    SetFocusRect(Other->FFocusRect);
    SetItemCaptionAutoHeight(Other->FItemCaptionAutoHeight);
    SetItemCaptionEndEllipsis(Other->FItemCaptionEndEllipsis);
    SetNavigator(Other->FNavigator);
    SetNavigatorOffset(Other->FNavigatorOffset);
    SetNoDataToDisplayInfoText(Other->NoDataToDisplayInfoText());
    SetShowEditButtons(Other->FShowEditButtons);
    SetShowItemFilterButtons(Other->FShowItemFilterButtons);
  }
  TgwCustomGridOptionsView::Assign(Source);
}

void TgwCustomGridTableOptionsView::SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  Changed(Kind);
}

void TgwCustomGridTableOptionsView::SetCellAutoHeight(bool Value) {
  SetFlag(FCellAutoHeight, Value, gckSize);
}

void TgwCustomGridTableOptionsView::SetCellEndEllipsis(bool Value) {
  SetFlag(FCellEndEllipsis, Value, gckLayout);
}

void TgwCustomGridTableOptionsView::SetCellTextMaxLineCount(Integer Value) {
  Value = std::max(Value, 0);
  if (FCellTextMaxLineCount == Value) return;
  FCellTextMaxLineCount = Value;
  Changed(gckSize);
}

void TgwCustomGridTableOptionsView::SetFocusRect(bool Value) {
  SetFlag(FFocusRect, Value, gckLayout);
}

void TgwCustomGridTableOptionsView::SetItemCaptionAutoHeight(bool Value) {
  if (FItemCaptionAutoHeight == Value) return;
  FItemCaptionAutoHeight = Value;
  ItemCaptionAutoHeightChanged();
}

void TgwCustomGridTableOptionsView::SetItemCaptionEndEllipsis(bool Value) {
  SetFlag(FItemCaptionEndEllipsis, Value, gckLayout);
}

void TgwCustomGridTableOptionsView::SetNavigator(bool Value) {
  SetFlag(FNavigator, Value, gckSize);
}

void TgwCustomGridTableOptionsView::SetNavigatorOffset(Integer Value) {
  Value = std::max(Value, 0);
  if (FNavigatorOffset == Value) return;
  FNavigatorOffset = Value;
  Changed(gckSize);
}

void TgwCustomGridTableOptionsView::SetNoDataToDisplayInfoText(const String& Value) {
  if (FNoDataToDisplayInfoText == Value) return;
  FNoDataToDisplayInfoText = Value;
  Changed(gckLayout);
}

bool TgwCustomGridTableOptionsView::IsNoDataToDisplayInfoTextStored() const {
  return FNoDataToDisplayInfoText != gwLoadLocalizedString(&sgwGridNoDataToDisplay);
}

String TgwCustomGridTableOptionsView::EffectiveNoDataToDisplayInfoText() const {
  // Read again: a string table replaced meanwhile shows while the property keeps its default.
  return IsNoDataToDisplayInfoTextStored() ? FNoDataToDisplayInfoText
                                           : gwLoadLocalizedString(&sgwGridNoDataToDisplay);
}

void TgwCustomGridTableOptionsView::SetShowEditButtons(TgwGridShowEditButtons Value) {
  if (FShowEditButtons == Value) return;
  FShowEditButtons = Value;
  Changed(gckSize);
}

void TgwCustomGridTableOptionsView::SetShowItemFilterButtons(TgwGridShowItemFilterButtons Value) {
  if (FShowItemFilterButtons == Value) return;
  FShowItemFilterButtons = Value;
  Changed(gckSize);
}

// --- Styles and background bitmaps of table-like views ---------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableViewStyles) {
  using T = TgwCustomGridTableViewStyles;
  Class.Property("Content", &T::Content, &T::SetContent);
  Class.Property("ContentEven", &T::ContentEven, &T::SetContentEven);
  Class.Property("ContentOdd", &T::ContentOdd, &T::SetContentOdd);
  Class.Property("FilterBox", &T::FilterBox, &T::SetFilterBox);
  Class.Property("Inactive", &T::Inactive, &T::SetInactive);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch);
  Class.Property("Selection", &T::Selection, &T::SetSelection);
  Class.Property("OnGetContentStyle", &T::OnGetContentStyle, &T::SetOnGetContentStyle);
}

TgwCustomGridTableView* TgwCustomGridTableViewStyles::TableView() const {
  return AsOrNil<TgwCustomGridTableView>(GridView());
}

void TgwCustomGridTableViewStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableViewStyles*>(Source)) {
    for (Integer Index = gwGridTableStyleContent; Index <= gwGridTableStyleSelection; ++Index)
      SetStyleAt(Index, Other->GetStyleAt(Index));
    SetOnGetContentStyle(Other->FOnGetContentStyle);
  }
  TgwCustomGridViewStyles::Assign(Source);
}

void TgwCustomGridTableViewStyles::SetOnGetContentStyle(const TgwGridGetCellStyleEvent& Value) {
  if (FOnGetContentStyle == Value) return;
  FOnGetContentStyle = Value;
  if (GridView()) GridView()->NotifyChanged(gckProperty);
}

void TgwCustomGridTableViewStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                                        TgwViewParams& AParams) {
  TgwCustomGridViewStyles::DefaultViewParamsFor(Index, AData, AParams);
  const TgwLookAndFeelPainterClass Painter = GridView()
                                                 ? GridView()->LookAndFeelPainter()
                                                 : gwPainterClass<TgwStandardLookAndFeelPainter>();
  auto* Record = AsOrNil<TgwCustomGridRecord>(AData);
  switch (Index) {
  case gwGridTableStyleContent:
    if (Record) {
      DefaultViewParamsFor(Record->Index() % 2 == 0 ? gwGridTableStyleContentEven
                                                    : gwGridTableStyleContentOdd,
                           nullptr, AParams);
      return;
    }
    AParams.Color = Painter->ContentColor();
    AParams.TextColor = Painter->ContentTextColor();
    return;
  case gwGridTableStyleContentEven:
    AParams.Color = Painter->ContentEvenColor();
    AParams.TextColor = Painter->ContentTextColor();
    return;
  case gwGridTableStyleContentOdd:
    AParams.Color = Painter->ContentOddColor();
    AParams.TextColor = Painter->ContentTextColor();
    return;
  case gwGridTableStyleFilterBox:
    AParams.Color = Painter->FilterBoxColor();
    AParams.TextColor = Painter->FilterBoxTextColor();
    return;
  case gwGridTableStyleInactive:
  case gwGridTableStyleSelection: {
    if (auto* Pos = AsOrNil<TgwGridCellPos>(AData))
      GetContentParams(Pos->Record, Pos->Item, AParams);
    const bool Selection = Index == gwGridTableStyleSelection;
    AParams.Color = Selection ? Painter->SelectionColor() : Painter->InactiveColor();
    AParams.TextColor = Selection ? Painter->SelectionTextColor() : Painter->InactiveTextColor();
    return;
  }
  case gwGridTableStyleIncSearch:
    AParams.Color = clDefault;
    AParams.TextColor = clDefault;
    return;
  default:
    return;
  }
}

bool TgwCustomGridTableViewStyles::ContentVariesByRecord(TgwCustomGridTableItem*) const {
  return FOnGetContentStyle.Assigned();
}

bool TgwCustomGridTableViewStyles::ContentVariesByParity() const {
  if (GetStyleAt(gwGridTableStyleContentEven) || GetStyleAt(gwGridTableStyleContentOdd))
    return true;
  const TgwLookAndFeelPainterClass Painter = GridView()
                                                 ? GridView()->LookAndFeelPainter()
                                                 : gwPainterClass<TgwStandardLookAndFeelPainter>();
  return Painter->ContentEvenColor() != Painter->ContentOddColor();
}

TgwCustomStyle* TgwCustomGridTableViewStyles::ContentStyleFromEvent(TgwCustomGridRecord* ARecord,
                                                                    TgwCustomGridTableItem* AItem) {
  TgwCustomStyle* Style = nullptr;
  if (ARecord && FOnGetContentStyle.Assigned())
    FOnGetContentStyle(GridView(), ARecord, AItem, Style);
  return Style;
}

void TgwCustomGridTableViewStyles::GetContentParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                                                    TgwViewParams& AParams) {
  if (AItem && !Is<TgwCustomGridTableItem>(AItem)) return;
  auto* Item = static_cast<TgwCustomGridTableItem*>(AItem);
  TgwCustomStyle* FromEvent = ContentStyleFromEvent(ARecord, Item);
  if (ARecord) {
    const Integer Parity =
        ARecord->Index() % 2 == 0 ? gwGridTableStyleContentEven : gwGridTableStyleContentOdd;
    if (GetStyleAt(Parity)) {
      TgwGridDataCellPos Pos(ARecord, Item);
      ResolveViewParams(Parity, &Pos, FromEvent, AParams);
      return;
    }
  }
  ResolveViewParams(gwGridTableStyleContent, ARecord, FromEvent, AParams);
}

void TgwCustomGridTableViewStyles::GetDataCellParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                                                     TgwViewParams& AParams, bool UseCellState,
                                                     TgwCustomGridCellViewInfo* ACell) {
  TgwCustomGridTableView* View = TableView();
  auto* Item = AsOrNil<TgwCustomGridTableItem>(AItem);
  const bool Selected =
      View && View->DrawsCellSelected(ARecord, Item, UseCellState ? ACell : nullptr);
  if (Selected && View) {
    TgwGridCellPos Pos(ARecord, Item);
    ResolveViewParams(View->DrawsRecordActive(ARecord) ? gwGridTableStyleSelection
                                                       : gwGridTableStyleInactive,
                      &Pos, nullptr, AParams);
    return;
  }
  GetContentParams(ARecord, AItem, AParams);
}

GW_DEFINE_CLASS(TgwCustomGridTableBackgroundBitmaps) {
  using T = TgwCustomGridTableBackgroundBitmaps;
  Class.Property("Content", &T::Content, &T::SetContent).Stored([](T* B) {
    return !B->Content()->Empty();
  });
  Class.Property("FilterBox", &T::FilterBox, &T::SetFilterBox).Stored([](T* B) {
    return !B->FilterBox()->Empty();
  });
}

void TgwCustomGridTableBackgroundBitmaps::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableBackgroundBitmaps*>(Source)) {
    SetContent(Other->Content());
    SetFilterBox(Other->FilterBox());
  }
  TgwCustomGridBackgroundBitmaps::Assign(Source);
}

Integer TgwCustomGridTableBackgroundBitmaps::StyleIndexOf(Integer Index) const {
  switch (Index) {
  case 1:
    return gwGridTableStyleContent;
  case 2:
    return gwGridTableStyleFilterBox;
  default:
    return TgwCustomGridBackgroundBitmaps::StyleIndexOf(Index);
  }
}

// --- Filtering through the filter popup -----------------------------------------------------

void TgwCustomGridTableViewData::AddItemFilter(TgwFilterCriteriaItemList* List,
                                               TgwCustomGridTableItem* Item, bool ReplaceExisting,
                                               const String& DisplayText, const Variant& Value,
                                               Byte ConditionKind) {
  String Text = DisplayText;
  if (Text.empty() && !VarIsNull(Value) && !VarIsArray(Value)) Text = VarToStr(Value);
  Item->DoGetFilterDisplayText(Value, Text);
  TgwDataFilterCriteria* Filter = DataController()->Filter();
  if (ReplaceExisting) Filter->RemoveItemsOfTarget(Item);
  Filter->AppendCondition(List, Item, ConditionKind, Value, Text);
}

std::unique_ptr<TgwGridFilterValueList> TgwCustomGridTableViewData::CreateFilterValueList() {
  return std::unique_ptr<TgwGridFilterValueList>(
      FilterValueListClass().Create(DataController()->Filter()));
}

TClassOf<TgwGridFilterValueList> TgwCustomGridTableViewData::FilterValueListClass() const {
  return ClassOf<TgwGridFilterValueList>();
}

void TgwGridItemDataBinding::AddToFilter(TgwFilterCriteriaItemList* List, Byte ConditionKind,
                                         bool ReplaceExisting, const String& DisplayText,
                                         const Variant& Value) {
  FItem->GridView()->ViewData()->AddItemFilter(List, FItem, ReplaceExisting, DisplayText, Value,
                                               ConditionKind);
}

void TgwGridItemDataBinding::GetFilterDisplayText(const Variant& Value, String& Text) {
  FItem->DoGetFilterDisplayText(Value, Text);
}

void TgwGridItemDataBinding::GetFilterValues(TgwGridFilterValueList* List, bool ValuesOnly,
                                             bool FilteredOnly, bool CompareAsText) {
  List->Load(FItem, CompareAsText, FilteredOnly && FItem->CanShowFilteredItemsList());
  FItem->DoGetFilterValues(List);
  if (ValuesOnly) {
    for (Integer I = List->EntryCount() - 1; I >= 0; --I)
      if (List->EntryAt(I).Kind != fviValue) List->DeleteEntry(I);
    return;
  }
  if (!FItem->CanShowFilterMRUItems()) return;
  for (Integer I = 0; I < FFilterMRUValueItems->EntryCount(); ++I) {
    TgwGridFilterMRUValueItem* Entry = FFilterMRUValueItems->Entry(I);
    List->AddEntry(fviMru, Entry->Value, Entry->DisplayText, false);
  }
}

void TgwGridItemDataBinding::GetFilterStrings(TStrings* Strings, TgwGridFilterValueList* List) {
  GetFilterValues(List, false, true, true);
  Strings->BeginUpdate();
  TryFinally(
      [&] {
        Strings->Clear();
        for (Integer I = 0; I < List->EntryCount(); ++I) {
          const TgwFilterValueItem& Entry = List->EntryAt(I);
          String Text = Entry.DisplayText;
          GetFilterDisplayText(Entry.Value, Text);
          Strings->Add(Text);
        }
      },
      [&] { Strings->EndUpdate(); });
}

void TgwGridItemDataBinding::GetFilterActiveValueIndexes(TgwGridFilterValueList* List,
                                                         std::vector<Integer>& Indexes) {
  Indexes.clear();
  TgwFilterCriteriaItem* Condition = FilterCriteriaItem();
  if (!Condition) return;
  TgwFilterCriteriaItemList* Parent = Condition->Parent();
  std::vector<TgwFilterCriteriaItem*> Looked;
  if (Parent->Junction() == fjAnd) {
    Looked.push_back(Condition);
  } else if (Parent->Junction() == fjOr) {
    for (Integer I = 0; I < Parent->ChildCount(); ++I)
      if (auto* Plain = dynamic_cast<TgwFilterCriteriaItem*>(Parent->ChildAt(I)))
        Looked.push_back(Plain);
  }
  for (TgwFilterCriteriaItem* Each : Looked) {
    if (Each->GetTarget() != FItem) continue;
    const Integer Index = List->IndexOfCriteriaItem(Each);
    if (Index >= 0 && List->EntryAt(Index).Kind != fviCustom) Indexes.push_back(Index);
  }
}

void TgwGridItemDataBinding::ApplyFilterValueIndexes(TgwGridFilterValueList* List,
                                                     const std::vector<Integer>& Indexes) {
  TgwDataFilterCriteria* Filter = DataController()->Filter();
  Filter->HoldChanges();
  TryFinally(
      [&] {
        Filter->RemoveItemsOfTarget(FItem);
        if (Indexes.empty()) return;
        TgwFilterCriteriaItemList* Target = Filter->Root();
        const bool RootTakesThem =
            Target->Junction() == fjOr || (Target->Junction() == fjAnd && Indexes.size() == 1);
        if (!RootTakesThem) Target = Target->AddList(fjOr);
        for (Integer Index : Indexes)
          List->ApplyEntry(FItem, Index, false, false, Target);
      },
      [&] { Filter->ReleaseChanges(); });
}

bool TgwCustomGridTableItem::CanFilterMultiSelect() const {
  return FGridView && FGridView->Filtering()->ItemPopup()->MultiSelect() &&
         FOptions->FilteringPopupMultiSelect();
}

bool TgwCustomGridTableItem::CanShowFilterMRUItems() const {
  return FGridView && FGridView->Filtering()->ItemMRUItemsList() &&
         FOptions->FilteringMRUItemsList() && !CanFilterMultiSelect();
}

bool TgwCustomGridTableItem::CanShowFilteredItemsList() const {
  return FGridView && FGridView->Filtering()->ItemFilteredItemsList() &&
         FOptions->FilteringFilteredItemsList();
}

namespace {

bool IsDateTimeFilterItem(const TgwCustomGridTableItem* Item) {
  const TgwValueTypeClass Type = Item->DataBinding()->ValueTypeClass();
  return dynamic_cast<const TgwDateTimeValueType*>(Type) ||
         dynamic_cast<const TgwSQLTimeStampValueType*>(Type);
}

} // namespace

bool TgwCustomGridTableItem::IgnoresTimeForFiltering() const {
  // Asked for every record a filter reads: the flags before the type.
  return FGridView && FGridView->DateTimeHandling()->IgnoreTimeForFiltering() &&
         FOptions->IgnoreTimeForFiltering() && IsDateTimeFilterItem(this);
}

TgwGridDateTimeFilters TgwCustomGridTableItem::DateTimeFilterKinds() const {
  return FGridView ? FGridView->DateTimeHandling()->Filters() : TgwGridDateTimeFilters();
}

bool TgwCustomGridTableItem::SupportsGroupingDateRanges(bool Events) const {
  // Asked for every comparison of a sort: the ranges before the type.
  if (!FGridView) return false;
  const bool Periods = !FGroupingDateRanges->HasNoRanges() ||
                       (Events && (FOnInitGroupingDateRanges.Assigned() ||
                                   FGridView->OnInitGroupingDateRanges().Assigned()));
  return Periods && IsDateTimeFilterItem(this);
}

bool TgwCustomGridTableItem::SupportsFilteringDateRanges(bool Relative) const {
  if (!FGridView || !IsDateTimeFilterItem(this)) return false;
  const TgwGridDateTimeFilters Kinds = DateTimeFilterKinds();
  if (Relative)
    return Kinds.Contains(dtfRelativeDays) || Kinds.Contains(dtfRelativeDayPeriods) ||
           Kinds.Contains(dtfRelativeWeeks) || Kinds.Contains(dtfRelativeMonths) ||
           Kinds.Contains(dtfRelativeYears) || Kinds.Contains(dtfPastFuture);
  return Kinds.Contains(dtfMonths) || Kinds.Contains(dtfYears) ||
         FOnInitFilteringDateRanges.Assigned() || FGridView->OnInitFilteringDateRanges().Assigned();
}

void TgwCustomGridTableItem::InitFilteringDateRanges() {
  if (!FGridView) return;
  FFilteringDateRanges->FillForFilters(FGridView->DateTimeHandling(), DateTimeFilterKinds());
  DoInitFilteringDateRanges();
}

void TgwCustomGridTableItem::DoInitFilteringDateRanges() {
  TWeakRef<TgwCustomGridTableItem> Alive(this);
  if (FGridView) FGridView->DoInitFilteringDateRanges(this);
  if (Alive && FOnInitFilteringDateRanges.Assigned())
    FOnInitFilteringDateRanges(this, FFilteringDateRanges.get());
}

void TgwCustomGridTableView::DoInitFilteringDateRanges(TgwCustomGridTableItem* Item) {
  if (FOnInitFilteringDateRanges.Assigned())
    FOnInitFilteringDateRanges(Item, Item->FilteringDateRanges());
}

void TgwCustomGridTableItem::DoGetFilterValues(TgwFilterValueList* ValueList) {
  if (FOnGetFilterValues.Assigned()) FOnGetFilterValues(this, ValueList);
}

void TgwCustomGridTableItem::DoUserFiltering(const Variant& Value, const String& DisplayText) {
  if (FOnUserFiltering.Assigned()) FOnUserFiltering(this, Value, DisplayText);
}

// --- Registration ---------------------------------------------------------------------------

// Form descriptions may name the unbound binding class.
TUnit gwGridCustomTableViewUnit() {
  return TUnit{"gwGridCustomTableView",
               [] { RegisterClass(TgwGridItemDataBinding::StaticClass()); },
               [] { UnRegisterClass(TgwGridItemDataBinding::StaticClass()); }};
}
