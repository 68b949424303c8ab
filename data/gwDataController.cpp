#include "data/gwDataController.h"

#include <algorithm>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataGroups.h"
#include "data/gwDataKeys.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataRelations.h"
#include "data/gwDataSearch.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStrs.h"
#include "data/gwDataSummary.h"
#include "data/gwDataUtils.h"
#include "data/gwSortingBySummary.h"
#include "data/gwVariants.h"
#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

[[noreturn]] void RaiseOperation(const TResStringRec& Message) {
  throw EgwInvalidDataControllerOperation(LoadResString(&Message));
}

} // namespace

GW_DEFINE_CLASS(TgwCustomDataController) {}

TgwDataControllerParts TgwDataControllerParts::Defaults() {
  return {TgwCustomDataProvider::StaticClass(),   TgwDataSelection::StaticClass(),
          TgwDataControllerSearch::StaticClass(), TgwDataSummary::StaticClass(),
          TgwDataFilterCriteria::StaticClass(),   TgwDataSummaryItem::StaticClass(),
          TgwDataSummaryGroup::StaticClass()};
}

TgwCustomDataController::TgwCustomDataController(TComponent* AOwner)
    : TgwCustomDataController(AOwner, TgwDataControllerParts::Defaults()) {}

TgwCustomDataController::TgwCustomDataController(TComponent* AOwner,
                                                 const TgwDataControllerParts& Parts)
    : FOwner(AOwner), FParts(Parts) {
  FStorage = std::make_unique<TgwDataStorage>();
  FFields = std::make_unique<TgwCustomDataFieldList>(this);
  FFilters = std::make_unique<TgwDataFilterList>();
  FFilter.reset(GetFilterCriteriaClass().Create(this));
  FSearch.reset(GetSearchClass().Create(this));
  FSummary.reset(GetSummaryClass().Create(this));
  FProvider.reset(GetProviderClass().Create(this));
  FInfo = std::make_unique<TgwCustomDataControllerInfo>(this);
  FNotifier = std::make_unique<TgwDataControllerNotifier>(this);
  FStorage->SetOnInternalRecordsDropped(
      TNotifyEvent(this, &TgwCustomDataController::InternalRecordsDropped));
  FStorage->SetKeepsRecordIds(QueryDetailMode() && IsUnboundMode());
}

TgwCustomDataController::~TgwCustomDataController() {
  BeginDestruction();
}

// The parts go while the controller is whole, whichever way it ends: they
// reach it, and through it a descendant's overrides, as they let go.
void TgwCustomDataController::BeforeDestruction() {
  FDestroying = true;
  FNotifier.reset();
  // Clones and the pattern let go of this controller's relations while they still exist.
  if (FRelations)
    for (Integer I = 0; I < FRelations->GetRelationCount(); ++I)
      DetachDetailsOfRelation(FRelations->RelationAt(I));
  FRelations.reset();
  if (FMasterRelation) SetMasterRelation(nullptr, -1);
  FInfo.reset();
  FSummary.reset();
  FFilter.reset();
  FFilters->Clear();
  FStorage->ResizeRecords(0);
  FFields.reset();
  FProvider.reset();
  FStorage.reset();
  FSearch.reset();
  FFilters.reset();
  FDataChangedListeners.clear();
  TPersistent::BeforeDestruction();
}

void TgwCustomDataController::InternalRecordsDropped(TObject*) {
  ResetNewItemRecord();
}

TgwCustomDataProviderClass TgwCustomDataController::GetProviderClass() const {
  return TgwCustomDataProviderClass(FParts.ProviderClass);
}

TgwDataSelectionClass TgwCustomDataController::GetSelectionClass() const {
  return TgwDataSelectionClass(FParts.SelectionClass);
}

TgwCustomDataFieldClass TgwCustomDataController::DataFieldClass() const {
  return TgwCustomDataFieldClass::Of();
}

TgwSortingBySummaryEngineClass TgwCustomDataController::GetSortingBySummaryEngineClass() const {
  return nullptr;
}

bool TgwCustomDataController::IsProviderLocked() const {
  return FProvider->LockCount() != 0;
}

bool TgwCustomDataController::IsProviderMode() const {
  return FProvider->CustomDataSource() != nullptr;
}

bool TgwCustomDataController::IsUnboundMode() const {
  return FProvider->IsStorageBacked() && !IsProviderMode();
}

bool TgwCustomDataController::IsGridMode() const {
  return FProvider->IsGridMode();
}

bool TgwCustomDataController::UsesKeyNavigation() const {
  return IsProviderMode() && FProvider->SourceUsesKeys();
}

TClassOf<TgwDataControllerSearch> TgwCustomDataController::GetSearchClass() const {
  return TClassOf<TgwDataControllerSearch>(FParts.SearchClass);
}

TClassOf<TgwDataSummary> TgwCustomDataController::GetSummaryClass() const {
  return TClassOf<TgwDataSummary>(FParts.SummaryClass);
}

TCollectionItemClass TgwCustomDataController::GetSummaryItemClass() const {
  return TCollectionItemClass(FParts.SummaryItemClass);
}

TCollectionItemClass TgwCustomDataController::SummaryGroupClass() const {
  return TCollectionItemClass(FParts.SummaryGroupClass);
}

TCollectionItemClass TgwCustomDataController::GetSummaryGroupItemLinkClass() const {
  return TCollectionItemClass(TgwDataSummaryGroupItemLink::StaticClass());
}

TClassOf<TgwDataFilterCriteria> TgwCustomDataController::GetFilterCriteriaClass() const {
  return TClassOf<TgwDataFilterCriteria>(FParts.FilterClass);
}

bool TgwCustomDataController::IsCriteriaFiltering() const {
  return FFilter->IsFilteringRecords();
}

bool TgwCustomDataController::CriteriaAcceptsRecord(Integer RecordIndex) {
  return FFilter->AcceptsRecord(RecordIndex);
}

TgwDataFilterCriteria* TgwCustomDataController::AddFilterCriteria() {
  TgwDataFilterCriteria* Criteria = GetFilterCriteriaClass().Create(this);
  FFilters->Add(Criteria);
  return Criteria;
}

void TgwCustomDataController::ApplyFilterChange() {
  FCheckFocusAfterPost = true;
  Cancel();
  Refresh();
  DropBookmarkOfRecord(-1);
  FPrevSelectedCount = GetSelectedCount();
  FPrevSelectedRow = FPrevSelectedCount == 1 ? GetSelectedRowIndex(0) : -1;
}

String TgwCustomDataController::GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex) {
  return CellText(RecordIndex, ItemIndex);
}

// --- Items and fields ------------------------------------------------------------------

TgwCustomDataField* TgwCustomDataController::AddInternalField() {
  TgwCustomDataField* Field = DataFieldClass().Create(FFields.get());
  Field->ChangeInternal(true);
  FFields->AddField(Field);
  return Field;
}

TgwCustomDataField* TgwCustomDataController::AddPlainField() {
  TgwCustomDataField* Field = DataFieldClass().Create(FFields.get());
  FFields->AddField(Field);
  return Field;
}

TgwCustomDataField* TgwCustomDataController::LinkItem(TObject* Item) {
  if (FFields->FindFieldOfItem(Item)) RaiseOperation(sgwItemAlreadyExists);
  TgwCustomDataField* Field = AddPlainField();
  Field->SetItem(Item);
  return Field;
}

void TgwCustomDataController::UnlinkItem(TObject* Item) {
  TgwCustomDataField* Field = FFields->FindFieldOfItem(Item);
  if (!Field) return;
  LockChanges();
  TryFinally(
      [&] {
        FInfo->ForgetField(Field);
        FFields->FreeField(Field);
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::UpdateItemIndexes() {
  for (Integer I = 0; I < GetItemCount(); ++I)
    if (TgwCustomDataField* Field = FFields->FindFieldOfItem(GetItemObject(I)))
      Field->MoveToIndex(I);
  AddChanges(gwccLayout);
}

Integer TgwCustomDataController::GetItemCount() const {
  return FFields->ItemFieldCount();
}

String TgwCustomDataController::GetItemName(TObject* Item) const {
  if (auto* Component = dynamic_cast<TComponent*>(Item)) return Component->Name();
  return String();
}

TObject* TgwCustomDataController::FindItemByID(Integer ID) const {
  for (Integer I = 0; I < GetItemCount(); ++I)
    if (GetItemID(GetItemObject(I)) == ID) return GetItemObject(I);
  return nullptr;
}

TObject* TgwCustomDataController::FindItemByName(const String& Name) const {
  for (Integer I = 0; I < GetItemCount(); ++I)
    if (AnsiCompareText(GetItemName(GetItemObject(I)), Name) == 0) return GetItemObject(I);
  return nullptr;
}

TObject* TgwCustomDataController::FindSameItem(TObject* Item,
                                               TgwCustomDataController* Source) const {
  const Integer ID = Source ? Source->GetItemID(Item) : GetItemID(Item);
  if (ID != -1) return FindItemByID(ID);
  // Items without identifiers: the item at the same position.
  if (!Source) return nullptr;
  const TgwCustomDataField* Field = Source->Fields()->FindFieldOfItem(Item);
  const Integer Index = Field ? Field->FieldIndex() : -1;
  return Index >= 0 && Index < GetItemCount() ? GetItemObject(Index) : nullptr;
}

void TgwCustomDataController::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomDataController*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  LockChanges();
  TryFinally(
      [&] {
        SetOptions(Other->Options());
        FFilter->AssignCriteria(Other->Filter(), false);
        FSummary->Assign(Other->Summary());
        FOnAfterCancel = Other->FOnAfterCancel;
        FOnAfterDelete = Other->FOnAfterDelete;
        FOnAfterInsert = Other->FOnAfterInsert;
        FOnAfterPost = Other->FOnAfterPost;
        FOnBeforeCancel = Other->FOnBeforeCancel;
        FOnBeforeDelete = Other->FOnBeforeDelete;
        FOnBeforeInsert = Other->FOnBeforeInsert;
        FOnBeforePost = Other->FOnBeforePost;
        FOnDetailExpanding = Other->FOnDetailExpanding;
        FOnDetailCollapsing = Other->FOnDetailCollapsing;
        FOnDetailExpanded = Other->FOnDetailExpanded;
        FOnDetailCollapsed = Other->FOnDetailCollapsed;
        SetOnFilterRecord(Other->OnFilterRecord());
        FOnNewRecord = Other->FOnNewRecord;
        FOnCompare = Other->FOnCompare;
        FOnDataChanged = Other->FOnDataChanged;
        FOnGroupingChanged = Other->FOnGroupingChanged;
        FOnRecordChanged = Other->FOnRecordChanged;
        FOnSortingChanged = Other->FOnSortingChanged;
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::CheckItemIndex(Integer ItemIndex) const {
  if (ItemIndex < 0 || ItemIndex >= GetItemCount()) RaiseOperation(sgwItemIndexOutOfRange);
}

TgwCustomDataField* TgwCustomDataController::FieldOfItemIndex(Integer ItemIndex) const {
  CheckItemIndex(ItemIndex);
  return FFields->FieldAt(ItemIndex);
}

void TgwCustomDataController::SetItemValueTypeClass(Integer ItemIndex, TgwValueTypeClass AClass) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (Field->ValueTypeClass() == AClass) return;
  Field->ChangeValueTypeClass(AClass);
  FInfo->RecheckField(Field);
  NotifyValueTypeChange(ItemIndex);
}

void TgwCustomDataController::SetItemTextStored(Integer ItemIndex, bool Value) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (Field->IsTextStored() == Value) return;
  Field->ChangeTextStored(Value);
  FInfo->RecheckField(Field);
  NotifyValueTypeChange(ItemIndex);
}

void TgwCustomDataController::SetItemValueFlag(Integer ItemIndex, bool Value) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (Field->ValueFlag() == Value) return;
  Field->SetValueFlag(Value);
  FInfo->RecheckField(Field);
  NotifyValueTypeChange(ItemIndex);
}

bool TgwCustomDataController::GetItemValueFlag(Integer ItemIndex) const {
  return FieldOfItemIndex(ItemIndex)->ValueFlag();
}

bool TgwCustomDataController::IsItemTextStored(Integer ItemIndex) const {
  return FieldOfItemIndex(ItemIndex)->IsTextStored();
}

TgwValueTypeClass TgwCustomDataController::GetItemValueTypeClass(Integer ItemIndex) const {
  return FieldOfItemIndex(ItemIndex)->ValueTypeClass();
}

void TgwCustomDataController::RemoveFieldReferences(TgwCustomDataField* Field) {
  if (FDestroying) return;
  if (FInfo) FInfo->ForgetField(Field);
  if (FSummary) FSummary->RemoveField(Field);
  if (FFilter) FFilter->RemoveItemsOfField(Field);
  if (FFilters) FFilters->RemoveItemsOfField(Field);
  if (FIncrementalFilterField == Field) ClearIncrementalFilter();
  if (FSortingBySummaryField == Field) SetSortingBySummaryItem(-1);
  if (FRelations) FRelations->RemoveField(Field);
  if (FRecordHandleField == Field) FRecordHandleField = nullptr;
  if (FSearch) FSearch->ForgetField(Field);
}

bool TgwCustomDataController::IsLinkedField(TgwCustomDataField* Field) const {
  if (!Field->IsInternalField()) return true;
  return Field->ReferenceField() && !Field->ReferenceField()->IsInternalField();
}

void TgwCustomDataController::CheckRecordIndex(Integer RecordIndex) {
  GetNewItemRecordIndex();
  if ((RecordIndex >= 0 && RecordIndex < StoredRecordTotal()) ||
      (RecordIndex < 0 &&
       (RecordIndex == FNewItemRecordIndex || RecordIndex == FProvider->SavedRecordIndex())))
    return;
  RaiseOperation(sgwRecordIndexOutOfRange);
}

// --- Values and records ----------------------------------------------------------------

Variant TgwCustomDataController::ReadFieldValue(Integer RecordIndex, TgwCustomDataField* Field) {
  if (RecordIndex >= 0 && IsProviderMode() && IsLinkedField(Field))
    return FProvider->GetSourceValue(RecordIndex, Field);
  if (IsLinkedField(Field) && IsGridMode()) return FProvider->GetBoundValue(RecordIndex, Field);
  TgwValueDef* Def = Field->ValueDefinition();
  return Def ? FStorage->ReadValue(RecordIndex, Def) : Null();
}

String TgwCustomDataController::FetchProviderText(Integer RecordIndex, TgwCustomDataField* Field) {
  if (RecordIndex >= 0 && IsProviderMode() && IsLinkedField(Field))
    return FProvider->GetSourceDisplayText(RecordIndex, Field);
  if (IsLinkedField(Field) && IsGridMode())
    return FProvider->GetBoundDisplayText(RecordIndex, Field);
  TgwValueDef* Def = Field->ValueDefinition();
  return Def ? FStorage->ReadText(RecordIndex, Def) : String();
}

void TgwCustomDataController::ReadCellValue(Integer RecordIndex, Integer ItemIndex,
                                            Variant& Value) {
  CheckRecordIndex(RecordIndex);
  Value = ReadFieldValue(RecordIndex, FieldOfItemIndex(ItemIndex));
}

void TgwCustomDataController::ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text) {
  CheckRecordIndex(RecordIndex);
  Text = FetchProviderText(RecordIndex, FieldOfItemIndex(ItemIndex));
}

void TgwCustomDataController::ReadColumnTexts(Integer ItemIndex,
                                              std::span<const Integer> RecordIndexes,
                                              std::span<String> Texts) {
  if (RecordIndexes.empty()) return;
  // Checked as CellText checks each record, all before any is read.
  GetNewItemRecordIndex();
  const Integer Total = StoredRecordTotal();
  for (const Integer RecordIndex : RecordIndexes)
    if (RecordIndex < 0 || RecordIndex >= Total) CheckRecordIndex(RecordIndex);
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  // A source's or a dataset's texts come one by one, in record order.
  if (IsLinkedField(Field) && (IsProviderMode() || IsGridMode()))
    return ReadCellTexts(ItemIndex, RecordIndexes, Texts);
  TgwValueDef* Def = Field->ValueDefinition();
  if (!Def) {
    std::fill(Texts.begin(), Texts.end(), String());
    return;
  }
  FStorage->ReadTexts(Def, RecordIndexes, Texts);
}

void TgwCustomDataController::ReadCellTexts(Integer ItemIndex,
                                            std::span<const Integer> RecordIndexes,
                                            std::span<String> Texts) {
  for (size_t I = 0; I < RecordIndexes.size(); ++I)
    ReadCellText(RecordIndexes[I], ItemIndex, Texts[I]);
}

Variant TgwCustomDataController::CellValue(Integer RecordIndex, Integer ItemIndex) {
  Variant Value;
  ReadCellValue(RecordIndex, ItemIndex, Value);
  return Value;
}

String TgwCustomDataController::CellText(Integer RecordIndex, Integer ItemIndex) {
  String Text;
  ReadCellText(RecordIndex, ItemIndex, Text);
  return Text;
}

void TgwCustomDataController::WriteCellValue(Integer RecordIndex, Integer ItemIndex,
                                             const Variant& Value) {
  if (IsGridMode()) return;
  CheckRecordIndex(RecordIndex);
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  TgwValueDef* Def = Field->ValueDefinition();
  if (IsProviderMode() && RecordIndex >= 0)
    FProvider->SetSourceValue(RecordIndex, Field, Value);
  else if (Def) {
    if (WriteSummedValueAlone(RecordIndex, ItemIndex, Field, Def, Value)) return;
    FInfo->NoteRecordBeforeWrite(RecordIndex, Field);
    FSummary->BeforeValueWrite(RecordIndex, Field);
    FStorage->WriteValue(RecordIndex, Def, Value);
    FSummary->AfterValueWrite();
  } else {
    return;
  }
  HandleDataChange(dckValue, ItemIndex, RecordIndex);
}

bool TgwCustomDataController::WriteSummedValueAlone(Integer RecordIndex, Integer ItemIndex,
                                                    TgwCustomDataField* Field, TgwValueDef* Def,
                                                    const Variant& Value) {
  // Nothing may wait that a pass or a merged notice would take along; a
  // detail's master refreshes through the general path.
  const TPendingDataChange& P = FPendingDataChange;
  if (FInfo->LockCount() != 0 || RecordIndex < 0 || FChanges != 0 || FStructureChanged ||
      P.Merged || P.RecordIndex != -1 || P.ItemIndex != -1 || FUseNewItemRowForEditing ||
      FGroupingChanged || FSortingChanged || FSortingBySummaryChanged || FFilterChanged ||
      FStorageLoaded || HasBookmark() || FMasterRelation || IsOwnerReading() ||
      IsOwnerDestroying() || !FInfo->WriteSummedValueAlone(Field, Def, RecordIndex, Value))
    return false;
  // The notice HandleDataChange leaves for one value, sent as a pass sends it.
  FPendingDataChange = {dckValue, ItemIndex, RecordIndex, true};
  FChanges |= gwccValues;
  FInfo->FinishLoneSummedWrite();
  return true;
}

void TgwCustomDataController::WriteCellText(Integer RecordIndex, Integer ItemIndex,
                                            const String& Text) {
  if (IsGridMode()) return;
  CheckRecordIndex(RecordIndex);
  TgwValueDef* Def = FieldOfItemIndex(ItemIndex)->ValueDefinition();
  if (!Def) return;
  FStorage->WriteText(RecordIndex, Def, Text);
  HandleDataChange(dckValue, ItemIndex, RecordIndex);
}

Integer TgwCustomDataController::StoredRecordTotal() const {
  return FStorage->CountOfRecords();
}

void TgwCustomDataController::SetStoredRecordCount(Integer Count) {
  if (IsGridMode()) return;
  Count = std::max<Integer>(Count, 0);
  const Integer Old = StoredRecordTotal();
  if (Count == Old) return;
  if (IsProviderMode()) {
    FProvider->PassToSource(Count);
    return;
  }
  FStorage->ResizeRecords(Count);
  ValidateAfterDelete(-1);
  ResetEditingAfterDelete(-1);
  HandleDataChange(Count > Old ? dckRecordsAdded : dckRecordsDeleted, -1, -1);
}

void TgwCustomDataController::LoadRecordValues(Integer SourceRecord, Integer RecordIndex) {
  TgwValueDefRecordReader Reader(this, SourceRecord);
  FStorage->FillRecord(RecordIndex, &Reader);
  if (RecordIndex >= 0) HandleDataChange(dckRecord, -1, -1);
}

void TgwCustomDataController::FetchRecordKey(Integer RecordIndex, Variant& Value) {
  if (RecordIndex < 0 || RecordIndex >= StoredRecordTotal())
    RaiseOperation(sgwRecordIndexOutOfRange);
  if (FStorage->KeepsRecordIds())
    Value = FStorage->RecordIdOf(RecordIndex);
  else if (IsProviderMode() && FProvider->SourceUsesKeys())
    Value = FProvider->GetSourceRecordId(RecordIndex);
  else
    Value = Null();
}

void TgwCustomDataController::Refresh() {
  LockChanges();
  FInfo->MarkForRefresh();
  UnlockChanges();
}

Integer TgwCustomDataController::AppendSourceRecord() {
  if (IsProviderMode()) return FProvider->AddSourceRecord();
  const Integer Record = FStorage->AddRecordSlot();
  HandleDataChange(dckRecordsAdded, -1, -1);
  return Record;
}

Integer TgwCustomDataController::InsertRecord(Integer RecordIndex) {
  if (RecordIndex < 0 || RecordIndex > StoredRecordTotal())
    RaiseOperation(sgwRecordIndexOutOfRange);
  if (IsProviderMode()) return FProvider->AddSourceRecord();
  FStorage->InsertRecordSlot(RecordIndex);
  ShiftDetailsAfterInsert(RecordIndex);
  HandleDataChange(dckRecordsAdded, -1, -1);
  return RecordIndex;
}

void TgwCustomDataController::DeleteRecord(Integer RecordIndex) {
  CheckRecordIndex(RecordIndex);
  FProvider->ForgetDeletedRecord(RecordIndex);
  if (IsProviderMode() && RecordIndex >= 0) {
    FProvider->RemoveSourceRecord(RecordIndex);
    return;
  }
  FStorage->RemoveRecord(RecordIndex);
  ShiftDetailsAfterDelete(RecordIndex);
  ValidateAfterDelete(RecordIndex);
  if (FNewItemRecordIndex == RecordIndex) FNewItemRecordIndex = 0;
  HandleDataChange(dckRecordsDeleted, -1, -1);
}

void TgwCustomDataController::ValidateAfterDelete(Integer RecordIndex) {
  FInfo->ValidateSelection();
  DropBookmarkOfRecord(RecordIndex);
}

void TgwCustomDataController::ResetEditingAfterDelete(Integer RecordIndex) {
  const Integer Editing = FProvider->EditingRecordIndex();
  if ((RecordIndex >= 0 && RecordIndex <= Editing) ||
      (Editing != gwNoRecord && Editing >= StoredRecordTotal()))
    FProvider->ResetEditing();
}

void TgwCustomDataController::ResetNewItemRecord() {
  if (FProvider) FProvider->ForgetSavedRecord();
  FNewItemRecordIndex = 0;
}

Integer TgwCustomDataController::GetNewItemRecordIndex() {
  if (FNewItemRecordIndex == 0) FNewItemRecordIndex = FStorage->NewInternalRecord();
  return FNewItemRecordIndex;
}

// --- Rows ------------------------------------------------------------------------------

Integer TgwCustomDataController::VisibleRowTotal() const {
  return FInfo->RowCount();
}

void TgwCustomDataController::CheckRowIndex(Integer RowIndex) const {
  FInfo->CheckRowIndex(RowIndex);
}

void TgwCustomDataController::GetRowInfo(Integer RowIndex, TgwRowInfo& RowInfo) const {
  bool Expanded;
  FInfo->ReadRowInfo(RowIndex, Expanded, RowInfo.Level, RowInfo.RecordIndex);
  RowInfo.GroupIndex = FInfo->DataGroups()->GetLevelCount() > 0
                           ? FInfo->DataGroups()->GroupIndexOfRow(RowIndex)
                           : -1;
}

TgwRowInfo TgwCustomDataController::RowInfoAt(Integer RowIndex) const {
  TgwRowInfo Info;
  GetRowInfo(RowIndex, Info);
  return Info;
}

Integer TgwCustomDataController::RowIndexOfRecord(Integer RecordIndex, bool MakeVisible) {
  return FInfo->RowIndexOfRecord(RecordIndex, MakeVisible);
}

Integer TgwCustomDataController::GroupingLevelCount() const {
  return FInfo->DataGroups()->GetLevelCount();
}

void TgwCustomDataController::GetRowDisplayText(const TgwRowInfo& RowInfo, Integer& ItemIndex,
                                                String& Text) {
  if (RowInfo.Level < GroupingLevelCount() && RowInfo.RecordIndex != FNewItemRecordIndex)
    ItemIndex = FInfo->DataGroups()->LevelField(RowInfo.Level)->FieldIndex();
  ReadCellText(RowInfo.RecordIndex, ItemIndex, Text);
}

void TgwCustomDataController::GetRowValue(const TgwRowInfo& RowInfo, Integer ItemIndex,
                                          Variant& Value) {
  if (RowInfo.Level < GroupingLevelCount() && RowInfo.RecordIndex != FNewItemRecordIndex)
    ItemIndex = FInfo->DataGroups()->LevelField(RowInfo.Level)->FieldIndex();
  ReadCellValue(RowInfo.RecordIndex, ItemIndex, Value);
}

Integer TgwCustomDataController::GetVisibleRecordCount() const {
  return Integer(FInfo->RecordList().size());
}

Integer TgwCustomDataController::GetVisibleRecordIndex(Integer Position) const {
  return FInfo->RecordIndexAt(Position);
}

// --- Locks, change bits and notices ----------------------------------------------------

void TgwCustomDataController::LockChanges() {
  FInfo->LockRecalculation();
}

void TgwCustomDataController::UnlockChanges() {
  // Only the last unlock runs anything that may free the controller; the
  // others stay cheap for loads that write value by value.
  if (FInfo->LockCount() > 1) {
    FInfo->UnlockRecalculation();
    return;
  }
  TWeakRef<TgwCustomDataController> Self(this);
  FInfo->UnlockRecalculation();
  if (Self) SendPendingChanges();
}

Integer TgwCustomDataController::GetInfoLockCount() const {
  return FInfo->LockCount();
}

bool TgwCustomDataController::IsInfoIdle() const {
  return !FInfo->InCalculation();
}

void TgwCustomDataController::EnterLocateMode() {
  ++FLocateCount;
  FProvider->EnterLocate();
}

void TgwCustomDataController::LeaveLocateMode() {
  --FLocateCount;
  FProvider->LeaveLocate();
}

void TgwCustomDataController::AddChanges(Word Bits) {
  FChanges |= Bits;
  SendPendingChanges();
}

void TgwCustomDataController::SendPendingChanges() {
  if (!FInfo || FInfo->LockCount() != 0 || FInfo->InCalculation()) return;
  // A rebuild put off under the lock runs even when nothing else changed:
  // items bound meanwhile would show no values until some later change.
  if (FStructureChanged) {
    FStructureChanged = false;
    HandleLayoutChange();
  }
  if (FChanges == 0) return;
  DispatchChanges();
}

void TgwCustomDataController::DispatchChanges() {
  const Word Bits = FChanges;
  FChanges = 0;
  TWeakRef<TgwCustomDataController> Self(this);
  if (Bits & (gwccData | gwccValues)) {
    // Anything besides values written in place may move, hide or re-lay rows.
    const bool RowsKept = !(Bits & (gwccData | gwccLayout | gwccActiveRelation));
    SendDataChangedNotice(RowsKept, RowsKept && (Bits & gwccSummary));
  } else if (Bits & (gwccLayout | gwccActiveRelation | gwccSummary)) {
    NotifyControlWith(std::make_unique<TgwLayoutChangedInfo>());
  } else if (Bits & gwccRecord) {
    NotifyControlWith(std::make_unique<TgwUpdateRecordInfo>(GetFocusedRecordIndex()));
    if (Self) FSearch->CancelSearch();
  }
  if (!Self) return;
  if (Bits & gwccFocus) {
    TgwDataFocusingInfo& Prev = FInfo->PrevFocusingInfo();
    TgwDataFocusingInfo& Current = FInfo->FocusingInfo();
    if (Current.RowIndex != Prev.RowIndex)
      NotifyControlWith(
          std::make_unique<TgwFocusedRowChangedInfo>(Prev.RowIndex, Current.RowIndex));
    if (!Self) return;
    const Integer PrevRecord = Prev.RowIndex >= 0 ? Prev.RecordIndex : -1;
    const Integer Record = GetFocusedRecordIndex();
    if (PrevRecord >= 0 || Record >= 0 || Prev.Changed) {
      NotifyControlWith(std::make_unique<TgwFocusedRecordChangedInfo>(
          PrevRecord, Record, Prev.RowIndex, Current.RowIndex, Prev.Changed));
      if (!Self) return;
      FSearch->CancelSearch();
    }
    Prev.Assign(Current);
  }
  if (Bits & gwccSelection) SendSelectionNotice();
  if (!Self) return;
  if (Bits & gwccSearch) NotifyControlWith(std::make_unique<TgwSearchChangedInfo>());
  if (!Self) return;
  if (Bits & gwccBookmark) NotifyControlWith(std::make_unique<TgwBookmarkChangedInfo>());
  if (!Self) return;
  if ((Bits & gwccGrouping) && !IsOwnerReading() && FOnGroupingChanged.Assigned())
    FOnGroupingChanged(this);
  if (!Self) return;
  if ((Bits & gwccSorting) && !IsOwnerReading() && !FInSortingChangedEvent &&
      FOnSortingChanged.Assigned()) {
    FInSortingChangedEvent = true;
    TryFinally([&] { FOnSortingChanged(this); },
               [&] {
                 if (Self) FInSortingChangedEvent = false;
               });
  }
}

void TgwCustomDataController::SendSelectionNotice() {
  const Integer Count = GetSelectedCount();
  Integer Row = -1, PrevRow = -1;
  if (Count <= 1 && FPrevSelectedCount <= 1) {
    Row = Count == 1 ? GetSelectedRowIndex(0) : -1;
    PrevRow = FPrevSelectedCount == 1 ? FPrevSelectedRow : -1;
  }
  FPrevSelectedCount = Count;
  FPrevSelectedRow = Count == 1 ? GetSelectedRowIndex(0) : -1;
  if (Row == -1 && PrevRow == -1)
    NotifyControlWith(std::make_unique<TgwSelectionChangedInfo>());
  else
    NotifyControlWith(std::make_unique<TgwSelectionChangedInfo>(PrevRow, Row));
}

void TgwCustomDataController::NotifyControl(TgwUpdateControlInfo* Info) {
  if (FOnUpdateControl.Assigned()) FOnUpdateControl(Info);
}

void TgwCustomDataController::NotifyControlWith(std::unique_ptr<TgwUpdateControlInfo> Info) {
  NotifyControlOf(*Info);
}

void TgwCustomDataController::NotifyControlOf(TgwUpdateControlInfo& Info) {
  TWeakRef<TgwCustomDataController> Self(this);
  FInNotify = true;
  TryFinally([&] { NotifyControl(&Info); },
             [&] {
               if (Self) FInNotify = false;
             });
}

void TgwCustomDataController::HandleDataChange(TgwDataChangeKind Kind, Integer ItemIndex,
                                               Integer RecordIndex) {
  TakeDataChange(Kind, ItemIndex, RecordIndex, true);
}

void TgwCustomDataController::HandlePostedRecord(Integer RecordIndex) {
  // Each value was written into the storage and taken in as it was written;
  // a list in storage order has nothing to sort, group or filter again.
  const bool ValuesTaken = RecordIndex >= 0 && !IsProviderMode() && !IsGridMode() &&
                           FInfo->TotalSortingFieldList()->GetEntryCount() == 0 &&
                           GroupingLevelCount() == 0 && !HasFilterRecordHandler() &&
                           !HasIncrementalFilter() && !IsCriteriaFiltering();
  TakeDataChange(dckRecord, -1, RecordIndex, !ValuesTaken);
}

void TgwCustomDataController::TakeDataChange(TgwDataChangeKind Kind, Integer ItemIndex,
                                             Integer RecordIndex, bool Refresh) {
  TPendingDataChange& P = FPendingDataChange;
  const bool RecordPending =
      P.RecordIndex != -1 || (FUseNewItemRowForEditing && P.RecordIndex == FNewItemRecordIndex &&
                              FNewItemRecordIndex != 0);
  TgwDataChangeKind NewKind;
  if (RecordPending && RecordIndex != P.RecordIndex)
    NewKind = dckAll;
  else if (Kind == dckValue && P.ItemIndex != -1 && ItemIndex != P.ItemIndex)
    NewKind = dckRecord;
  else
    NewKind = Kind;
  // Within one batch a kind never becomes finer: a whole-data change stays
  // one, additions or deletions mixed with anything else become one, and a
  // record change does not shrink back to a single value.
  if (P.Merged) {
    if (P.Kind == dckAll ||
        ((P.Kind == dckRecordsAdded || P.Kind == dckRecordsDeleted) && NewKind != P.Kind))
      NewKind = dckAll;
    else if (P.Kind == dckRecord && NewKind == dckValue)
      NewKind = dckRecord;
  }
  P.Kind = NewKind;
  P.ItemIndex = NewKind == dckValue ? ItemIndex : -1;
  P.RecordIndex = NewKind == dckAll ? -1 : RecordIndex;
  P.Merged = true;
  // A data-changed handler may free the controller; none runs while the
  // changes were locked already and the fields stay.
  const bool Quiet = FInfo->LockCount() > 0 && Kind != dckAll;
  TWeakRef<TgwCustomDataController> Self;
  if (!Quiet) Self.Reset(this);
  LockChanges();
  TryFinally(
      [&] {
        // In provider mode the source is the data side: all of it loads again.
        if (Kind == dckAll) UpdateFields(IsProviderMode());
        if (Kind == dckRecordsAdded || Kind == dckRecordsDeleted) FInfo->MarkFocusingChanged();
        if (Kind == dckValue && ItemIndex >= 0 && ItemIndex < GetItemCount() && RecordIndex >= 0)
          FInfo->MarkValueChanged(FFields->FieldAt(ItemIndex), RecordIndex);
        else if (Refresh)
          FInfo->MarkForRefresh();
        FChanges |= Kind == dckValue || Kind == dckRecord ? gwccValues : gwccData;
      },
      [&] { UnlockChanges(); });
  if (Quiet || Self) NotifyMasterOfDataChange();
}

void TgwCustomDataController::ResetPendingDataChange() {
  FPendingDataChange = TPendingDataChange();
}

void TgwCustomDataController::SendDataChangedNotice(bool RowsKept, bool SummariesChanged) {
  TPendingDataChange P = FPendingDataChange;
  const bool NewItemInUse =
      FUseNewItemRowForEditing && P.RecordIndex == FNewItemRecordIndex && FNewItemRecordIndex != 0;
  if (P.Kind == dckValue && P.ItemIndex == -1) P.Kind = dckRecord;
  if ((P.Kind == dckValue || P.Kind == dckRecord) && P.RecordIndex == -1 && !NewItemInUse)
    P.Kind = dckAll;
  RowsKept = RowsKept && (P.Kind == dckValue || P.Kind == dckRecord);
  TWeakRef<TgwCustomDataController> Self(this);
  TryFinally(
      [&] {
        TgwDataChangedInfo Info(P.Kind, P.ItemIndex, P.RecordIndex, RowsKept,
                                RowsKept && SummariesChanged);
        NotifyControlOf(Info);
        if (Self) FireDataChanged();
      },
      [&] {
        if (Self) ResetPendingDataChange();
      });
}

void TgwCustomDataController::FireDataChanged() {
  if (IsOwnerDestroying()) return;
  if (!FOnDataChanged.Assigned() && !FOnRecordChanged.Assigned() && FDataChangedListeners.empty())
    return;
  if (IsOwnerLoading()) {
    FDataChangedPending = true;
    return;
  }
  FDataChangedPending = false;
  const TPendingDataChange P = FPendingDataChange;
  // Any handler may free the controller, or remove and free another listener.
  TWeakRef<TgwCustomDataController> Self(this);
  // A pattern shows no data of its own: its clones fire these for the records they show.
  if (!IsPatternController()) {
    if ((P.Kind == dckValue || P.Kind == dckRecord) && P.RecordIndex != -1 &&
        FOnRecordChanged.Assigned())
      FOnRecordChanged(this, P.RecordIndex, P.ItemIndex);
    if (!Self) return;
    if (FOnDataChanged.Assigned()) FOnDataChanged(this);
    if (!Self) return;
  }
  // A grid-mode locate walks the dataset through records the listeners need not see.
  if (IsGridMode() && FProvider->IsLocating()) return;
  ForEachListed(FDataChangedListeners, [&](const TListener& Each) {
    Each.Event(this);
    return Self.Alive();
  });
}

void TgwCustomDataController::FlushDeferredNotices() {
  if (FDataChangedPending) FireDataChanged();
  if (FSummary->AfterSummaryPending()) FSummary->FireAfterSummary();
}

void TgwCustomDataController::HandleActiveChange(bool Active) {
  (void)Active;
  UpdateItems();
}

void TgwCustomDataController::HandleLayoutChange() {
  UpdateItems();
}

void TgwCustomDataController::HandleDataScroll(Integer) {
  RequestFocusCheck();
}

void TgwCustomDataController::HandleSummaryChange(bool RedrawOnly) {
  FInfo->MarkSummaryChanged(RedrawOnly);
  FInfo->FlushChanges();
  SendPendingChanges();
}

void TgwCustomDataController::UpdateItems() {
  if (FUpdatingItems) return;
  if (FInfo->LockCount() != 0) {
    FStructureChanged = true;
    return;
  }
  if (CanRebuildFields()) UpdateFields(false);
}

void TgwCustomDataController::UpdateFields(bool Force) {
  FUpdatingItems = true;
  BeginBulkUpdate();
  TryFinally(
      [&] {
        if (CanRebuildFields() && (Force || FProvider->HasFieldDefinitions())) {
          if (FFieldUpdateLockCount > 0) {
            FFieldUpdatePending = true;
          } else {
            ResolveFieldReferences();
            if (!FStructureChanged) RebuildStorage();
          }
        }
        FInfo->MarkForRefresh();
      },
      [&] {
        FUpdatingItems = false;
        EndBulkUpdate();
      });
}

void TgwCustomDataController::ApplyGridModeChange() {
  LockChanges();
  TryFinally(
      [&] {
        if (IsProviderMode() && !FRecordHandleField) {
          FRecordHandleField = AddInternalField();
          FRecordHandleField->ChangeValueTypeClass(TgwIntegerValueType::Class());
        } else if (!IsProviderMode() && FRecordHandleField) {
          FFields->FreeField(std::exchange(FRecordHandleField, nullptr));
        }
        UpdateFields(true);
        FChanges |= gwccData;
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::LockFieldUpdates() {
  ++FFieldUpdateLockCount;
}

void TgwCustomDataController::UnlockFieldUpdates() {
  if (--FFieldUpdateLockCount == 0 && FFieldUpdatePending) {
    FFieldUpdatePending = false;
    HandleLayoutChange();
  }
}

void TgwCustomDataController::ResolveFieldReferences() {
  for (Integer I = 0; I < FFields->FieldCount(); ++I)
    FFields->FieldAt(I)->SetVisited(false);
  bool Done = false;
  while (!Done) {
    Done = true;
    FFields->SetFieldDestroyed(false);
    for (Integer I = 0; I < FFields->FieldCount(); ++I) {
      TgwCustomDataField* Field = FFields->FieldAt(I);
      if (Field->Visited()) continue;
      BindDataField(Field);
      Field->SetVisited(true);
      if (FFields->FieldDestroyed()) {
        Done = false;
        break;
      }
    }
  }
}

void TgwCustomDataController::RebuildStorage() {
  FStorage->ResizeRecords(0);
  if (!FProvider->DataChangedLocked()) FStorage->DropInternalRecords();
  if (FProvider->IsDataAvailable()) {
    LoadAllRecords();
    ValidateAfterDelete(-1);
    RequestFocusCheck();
  }
  FChanges |= gwccData;
}

void TgwCustomDataController::LoadAllRecords() {
  if (FProvider->IsGridMode()) {
    FStorage->PrepareLoad();
    FProvider->RefreshBuffer();
    FStorage->FinishLoad();
    return;
  }
  FProvider->LockData();
  TryFinally(
      [&] {
        FProvider->SavePosition();
        FProvider->GoFirst();
        if (FProvider->FieldsRecreated()) ResolveFieldReferences();
        FStorage->PrepareLoad();
        TryFinally(
            [&] {
              if (IsProviderMode()) {
                FProvider->LoadSourceRecords();
                return;
              }
              std::unique_ptr<TgwValueDefReader> Reader(
                  FProvider->GetValueDefReaderClass().Create());
              while (!FProvider->IsAtLast()) {
                AppendRecordFromReader(Reader.get());
                FProvider->GoNext();
              }
            },
            [&] { FStorage->FinishLoad(); });
        FStorageLoaded = FProvider->ActiveChanging();
        FProvider->RestorePosition();
      },
      [&] { FProvider->UnlockData(); });
}

Integer TgwCustomDataController::AppendRecordFromReader(TgwValueDefReader* Reader) {
  const Integer Record = FStorage->AddRecordSlot();
  FStorage->FillRecord(Record, Reader);
  HandleRecordLoaded(Record);
  return Record;
}

void TgwCustomDataController::HandleRecordLoaded(Integer RecordIndex) {
  FProvider->MatchSavedPosition(RecordIndex);
}

void TgwCustomDataController::AddDataChangedListener(const TNotifyEvent& Listener,
                                                     TObject* Sender) {
  FDataChangedListeners.push_back({Listener, Sender});
}

void TgwCustomDataController::RemoveDataChangedListener(const TNotifyEvent& Listener) {
  const auto It = std::find_if(FDataChangedListeners.begin(), FDataChangedListeners.end(),
                               [&](const TListener& L) { return L.Event == Listener; });
  if (It != FDataChangedListeners.end()) FDataChangedListeners.erase(It);
}

bool TgwCustomDataController::IsOwnerDestroying() const {
  return FDestroying || (FOwner && FOwner->ComponentState().Contains(csDestroying));
}

bool TgwCustomDataController::IsOwnerLoading() const {
  return FOwner && FOwner->ComponentState().Contains(csLoading);
}

bool TgwCustomDataController::IsOwnerReading() const {
  return FOwner && FOwner->ComponentState().Contains(csReading);
}

void TgwCustomDataController::SetOptions(TgwDataControllerOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  Refresh();
}

void TgwCustomDataController::ClearEngineFlags() {
  FGroupingChanged = FSortingChanged = FFilterChanged = FStorageLoaded = false;
  FSortingBySummaryChanged = false;
}

void TgwCustomDataController::SetSortingBySummaryItem(Integer ItemIndex) {
  TgwCustomDataField* Field = ItemIndex == -1 ? nullptr : FieldOfItemIndex(ItemIndex);
  if (Field == FSortingBySummaryField) return;
  FSortingBySummaryField = Field;
  if (!IsOwnerDestroying()) MarkSortingBySummaryChanged();
}

Integer TgwCustomDataController::GetSortingBySummaryItemIndex() const {
  return FSortingBySummaryField ? FSortingBySummaryField->FieldIndex() : -1;
}

void TgwCustomDataController::MarkSortingBySummaryChanged() {
  FSortingBySummaryChanged = true;
  AddChanges(gwccSorting);
  FInfo->AddChange(gwdcResort);
  FInfo->FlushChanges();
  SendPendingChanges();
}

// --- Focus and navigation --------------------------------------------------------------

Integer TgwCustomDataController::GetFocusedRowIndex() const {
  return FInfo->FocusedRowIndex();
}

Integer TgwCustomDataController::GetFocusedRecordIndex() const {
  return FInfo->FocusedRecordIndex();
}

bool TgwCustomDataController::FocusRow(Integer RowIndex) {
  if (FProvider->IsSyncMode() && !FProvider->InOwnInsertStep() &&
      RowIndex != GetFocusedRowIndex() && !CanChangeFocus())
    return false;
  // Details post or cancel before their master moves.
  if (RowIndex != GetFocusedRowIndex()) ResetDetailControllers();
  TWeakRef<TgwCustomDataController> Self(this);
  BeginBulkUpdate();
  TryFinally([&] { FInfo->ChangeFocusedRow(RowIndex, false); }, [&] { EndBulkUpdate(); });
  // A handler of the focus move may free the controller with its view.
  if (Self && FProvider->IsSyncMode() && SyncsDetailFocus()) FocusActiveDetail();
  return true;
}

bool TgwCustomDataController::FocusRecord(Integer RecordIndex) {
  return FocusRow(RowIndexOfRecord(RecordIndex, true));
}

void TgwCustomDataController::FocusFirstRow() {
  if (IsGridMode())
    FProvider->GoFirst();
  else
    FocusRow(0);
}

void TgwCustomDataController::FocusLastRow() {
  if (IsGridMode())
    FProvider->GoLast();
  else
    FocusRow(VisibleRowTotal() - 1);
}

void TgwCustomDataController::FocusNextRow() {
  if (IsGridMode())
    FProvider->GoNext();
  else
    FocusRow(GetFocusedRowIndex() + 1);
}

void TgwCustomDataController::GoToPrior() {
  if (IsGridMode())
    FProvider->GoPrior();
  else
    FocusRow(std::max<Integer>(GetFocusedRowIndex() - 1, 0));
}

void TgwCustomDataController::MoveFocusBy(Integer Distance) {
  if (IsGridMode())
    FProvider->GoBy(Distance);
  else
    FocusRow(std::max<Integer>(GetFocusedRowIndex() + Distance, 0));
}

void TgwCustomDataController::ScrollGridModeBuffer(Integer Distance) {
  if (IsGridMode()) FProvider->ScrollBuffer(Distance);
}

bool TgwCustomDataController::IsFirstRowFocused() const {
  if (IsGridMode()) return FProvider->IsAtFirst();
  return GetFocusedRowIndex() <= 0;
}

bool TgwCustomDataController::IsLastRowFocused() const {
  if (IsGridMode()) return FProvider->IsAtLast();
  return VisibleRowTotal() == 0 || GetFocusedRowIndex() == VisibleRowTotal() - 1;
}

bool TgwCustomDataController::PostBeforeFocusChange(Integer RecordIndex) {
  if (!FProvider->HasActiveState() && RecordIndex != FProvider->EditingRecordIndex()) Post();
  return true;
}

Integer TgwCustomDataController::GetCurrentEditRecord() const {
  if (FProvider->HasActiveState() && FProvider->IsSyncMode())
    return FProvider->GetActiveEditRecord();
  return GetFocusedRecordIndex();
}

Integer TgwCustomDataController::GetFocusedRecordForEdit() {
  if (IsNewItemRowEditing()) return GetNewItemRecordIndex();
  if (GetFocusedRowIndex() < 0) return gwNoRecord;
  return GetFocusedRecordIndex();
}

void TgwCustomDataController::RequestFocusCheck() {
  if (FProvider->IsLocating() && FInfo->Focusing()) return;
  FInfo->MarkFocusingChanged();
  FInfo->FlushChanges();
  SendPendingChanges();
}

void TgwCustomDataController::RestoreNearestRecord() {
  if (FNearestRecordIndex == -1) {
    if (FInfo->LockCount() == 0 && GetFocusedRecordIndex() < 0 && VisibleRowTotal() > 0)
      FocusRow(VisibleRowTotal() - 1);
  } else if (FNearestRecordIndex >= 0 && FNearestRecordIndex < StoredRecordTotal()) {
    FocusRecord(FNearestRecordIndex);
  }
}

// --- Bookmark --------------------------------------------------------------------------

bool TgwCustomDataController::IsBookmarkedRecord(Integer RecordIndex) {
  if (RecordIndex != -1 && RecordIndex == FBookmarkRecordIndex) return true;
  return HasBookmark() && (FBookmarkRecordIndex >= StoredRecordTotal() ||
                           FInfo->PositionOfRecord(FBookmarkRecordIndex) < 0);
}

bool TgwCustomDataController::IsBookmarkedRow(Integer RowIndex) {
  return HasBookmark() && FInfo->RecordOfRow(RowIndex) == FBookmarkRecordIndex;
}

void TgwCustomDataController::DropBookmarkOfRecord(Integer RecordIndex) {
  if (HasBookmark() && IsBookmarkedRecord(RecordIndex)) {
    DropBookmark();
    FChanges |= gwccBookmark;
  }
}

void TgwCustomDataController::GoToBookmark() {
  FocusRecord(FBookmarkRecordIndex);
}

bool TgwCustomDataController::BookmarkFocusedRecord() {
  const Integer Record = GetFocusedRecordIndex();
  if (Record == FBookmarkRecordIndex) return false;
  FBookmarkRecordIndex = Record;
  return true;
}

void TgwCustomDataController::ValidateBookmark() {
  if (!HasBookmark()) return;
  DropBookmark();
  AddChanges(gwccBookmark);
}

void TgwCustomDataController::GoToBookmarkIfSet() {
  if (HasBookmark()) GoToBookmark();
}

void TgwCustomDataController::BookmarkFocused() {
  if (BookmarkFocusedRecord()) AddChanges(gwccBookmark);
}

// --- Selection -------------------------------------------------------------------------

void TgwCustomDataController::SwitchMultiSelection(bool MultiSelect) {
  if (FMultiSelect == MultiSelect) return;
  FMultiSelect = MultiSelect;
  FFocusedSelected = true;
  LockChanges();
  TryFinally(
      [&] {
        if (!MultiSelect)
          FInfo->ClearSelection();
        else if (GetFocusedRowIndex() >= 0)
          SetRowSelected(GetFocusedRowIndex(), true);
        if (FSummary->FollowsSelection()) FInfo->MarkSummaryChanged(false);
      },
      [&] { UnlockChanges(); });
}

Integer TgwCustomDataController::GetSelectedCount() const {
  if (!FMultiSelect) return FFocusedSelected && GetFocusedRowIndex() >= 0 ? 1 : 0;
  return FInfo->SelectedRowCount();
}

Integer TgwCustomDataController::GetSelectedRowIndex(Integer Index) const {
  if (!FMultiSelect) return FFocusedSelected && Index == 0 ? GetFocusedRowIndex() : -1;
  return FInfo->SelectedRowAt(Index);
}

bool TgwCustomDataController::IsRowSelected(Integer RowIndex) const {
  if (!FMultiSelect) return FFocusedSelected && RowIndex == GetFocusedRowIndex() && RowIndex >= 0;
  return FInfo->IsRowSelected(RowIndex);
}

void TgwCustomDataController::SetRowSelected(Integer RowIndex, bool Selected) {
  if (!FMultiSelect) return;
  FInfo->ChangeRowSelected(RowIndex, Selected);
  SendPendingChanges();
}

void TgwCustomDataController::SelectRows(Integer FromRow, Integer ToRow) {
  if (!FMultiSelect) return;
  if (FromRow > ToRow) std::swap(FromRow, ToRow);
  LockChanges();
  TryFinally(
      [&] {
        for (Integer Row = FromRow; Row <= ToRow; ++Row)
          FInfo->ChangeRowSelected(Row, true);
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::SelectAll() {
  if (VisibleRowTotal() > 0) SelectRows(0, VisibleRowTotal() - 1);
}

void TgwCustomDataController::SelectFromAnchor(Integer RowIndex, bool KeepSelection) {
  if (!HasSelectionAnchor()) return;
  LockChanges();
  TryFinally(
      [&] {
        if (!KeepSelection) FInfo->Selection()->Clear();
        SelectRows(GetSelectionAnchorRowIndex(), RowIndex);
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::SetSelectionAnchor(Integer RowIndex) {
  CheckRowIndex(RowIndex);
  FInfo->Selection()->SetAnchorRowIndex(RowIndex);
}

void TgwCustomDataController::ResetSelectionAnchor() {
  FInfo->ResetSelectionAnchor();
}

Integer TgwCustomDataController::GetSelectionAnchorRowIndex() const {
  return FInfo->Selection()->AnchorRowIndex();
}

void TgwCustomDataController::SyncSelectionWithFocus() {
  if (GetFocusedRowIndex() < 0) {
    ClearSelection();
    return;
  }
  SetSelectionAnchor(GetFocusedRowIndex());
  SelectFromAnchor(GetFocusedRowIndex(), false);
}

void TgwCustomDataController::SetFocusedSelected(bool Selected) {
  if (FMultiSelect || FFocusedSelected == Selected) return;
  FFocusedSelected = Selected;
  if (GetFocusedRowIndex() >= 0) {
    FPrevSelectedCount = 1;
    FPrevSelectedRow = GetFocusedRowIndex();
    AddChanges(gwccSelection);
  }
}

void TgwCustomDataController::ClearSelection() {
  FInfo->ClearSelection();
  SendPendingChanges();
}

void TgwCustomDataController::SelectFocusedOnly() {
  if (!FMultiSelect) return;
  LockChanges();
  TryFinally(
      [&] {
        FInfo->Selection()->Clear();
        if (GetFocusedRowIndex() >= 0) FInfo->ChangeRowSelected(GetFocusedRowIndex(), true);
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::ForEachRow(bool SelectedOnly, TgwForEachRowCallback Callback,
                                         void* Data) {
  if (SelectedOnly) {
    for (Integer I = 0; I < GetSelectedCount(); ++I) {
      const Integer Row = GetSelectedRowIndex(I);
      Callback(Data, Row, RowInfoAt(Row));
    }
  } else {
    for (Integer Row = 0; Row < VisibleRowTotal(); ++Row)
      Callback(Data, Row, RowInfoAt(Row));
  }
}

bool TgwCustomDataController::FocusSelectedRow(Integer Index) {
  const Integer Row = GetSelectedRowIndex(Index);
  FocusRow(Row);
  return GetFocusedRowIndex() == Row;
}

// --- Editing ---------------------------------------------------------------------------

void TgwCustomDataController::Edit() {
  if (FProvider->CanModify()) FProvider->Edit();
}

void TgwCustomDataController::InsertNewRecord() {
  if (FProvider->CanInsert()) FProvider->InsertNewRecord();
}

void TgwCustomDataController::Append() {
  if (FProvider->CanAppend()) FProvider->Append();
}

void TgwCustomDataController::Post() {
  TWeakRef<TgwCustomDataController> Self(this);
  TryFinally(
      [&] {
        FCheckFocusAfterPost = true;
        if (FProvider->IsEditing()) FProvider->Post();
      },
      [&] {
        if (Self) FProvider->ForgetInsertedRecord();
      });
}

void TgwCustomDataController::Cancel() {
  if (FInCancel) return;
  FInCancel = true;
  TryFinally(
      [&] {
        Integer Row = GetFocusedRowIndex();
        if (FProvider->IsEditing()) FProvider->Cancel();
        Row = std::min(Row, VisibleRowTotal() - 1);
        if (!FInfo->InCanFocus()) FocusRow(Row);
      },
      [&] { FInCancel = false; });
}

void TgwCustomDataController::DeleteFocusedThroughProvider() {
  const Integer Focused = GetFocusedRecordIndex();
  if (FNearestRecordIndex >= Focused) --FNearestRecordIndex;
  try {
    FProvider->DeleteFocused();
  } catch (...) {
    FNearestRecordIndex = Focused;
    throw;
  }
}

void TgwCustomDataController::DeleteRecordList(std::vector<Integer> Records) {
  std::sort(Records.begin(), Records.end());
  Records.erase(std::unique(Records.begin(), Records.end()), Records.end());
  const Integer Nearest = FNearestRecordIndex;
  for (Integer R : Records)
    if (R <= Nearest) --FNearestRecordIndex;
  try {
    FProvider->DeleteRecords(Records);
  } catch (...) {
    FNearestRecordIndex = GetFocusedRecordIndex();
    throw;
  }
}

void TgwCustomDataController::DeleteFocused() {
  const Integer Row = GetFocusedRowIndex();
  if (Row < 0 || !FProvider->CanDelete()) return;
  FProvider->ResolveActiveRecord();
  TryFinally(
      [&] {
        const TgwRowInfo Info = RowInfoAt(Row);
        if (Info.Level < GroupingLevelCount()) {
          std::vector<Integer> Records;
          CollectGroupRecords(Records, Info.GroupIndex);
          DeleteRecordList(std::move(Records));
        } else {
          DeleteFocusedThroughProvider();
        }
        ClearSelection();
      },
      [&] { FProvider->ClearNearestRecord(); });
}

void TgwCustomDataController::DeleteSelection() {
  if (GetSelectedCount() == 0 || !FProvider->CanDelete()) return;
  FProvider->ResolveActiveRecord();
  FInDeleteSelection = true;
  TryFinally(
      [&] {
        if (IsSingleSelection())
          DeleteFocusedThroughProvider();
        else
          FProvider->DeleteSelection();
      },
      [&] {
        FInDeleteSelection = false;
        FProvider->ClearNearestRecord();
      });
}

bool TgwCustomDataController::CanEditItem(Integer ItemIndex) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (!FProvider->CanModify() && !Field->EditsWithoutProvider()) return false;
  if (!IsItemEditable(ItemIndex) || !Field->CanHoldValues()) return false;
  return FProvider->PrepareEditing(GetEditingRecordIndex());
}

bool TgwCustomDataController::PutEditingValue(Integer ItemIndex, const Variant& Value,
                                              TgwEditValueSource Source) {
  if (!CanEditItem(ItemIndex)) return false;
  const bool Done = FProvider->PutEditingValue(GetEditingRecordIndex(), FFields->FieldAt(ItemIndex),
                                               Value, Source);
  if (Done && NeedsImmediatePost()) Post();
  return Done;
}

void TgwCustomDataController::EditingValueOf(Integer ItemIndex, TgwEditValueSource Source,
                                             Variant& Value) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (FUseNewItemRowForEditing && IsNewItemRowEditing() && !FProvider->IsEditing()) {
    Value = Null();
    return;
  }
  FProvider->ReadEditValue(GetEditingRecordIndex(), Field, Source, Value);
}

void TgwCustomDataController::FlushEditorValues() {
  FProvider->UpdateRecord();
}

Integer TgwCustomDataController::GetEditingRecordIndex() {
  const Integer Editing = FProvider->EditingRecordIndex();
  return Editing != gwNoRecord ? Editing : GetFocusedRecordForEdit();
}

Integer TgwCustomDataController::GetEditingState() const {
  Integer State = 0;
  if (FProvider->IsInserting())
    State = gwesInserting;
  else if (FProvider->IsEditing())
    State = gwesEditing;
  if (State == 0) return 0;
  if (FProvider->IsChanging()) State |= gwesChanging;
  if (FProvider->IsModified()) State |= gwesModified;
  return State;
}

Integer TgwCustomDataController::GetAllowedEditOperations() const {
  Integer Result = 0;
  if (FProvider->CanAppend()) Result |= 1;
  if (FProvider->CanDelete()) Result |= 2;
  if (FProvider->CanModify()) Result |= 4;
  if (FProvider->CanInsert()) Result |= 8;
  if (!FProvider->HasActiveState() || FProvider->IsSyncMode()) Result |= 16;
  return Result;
}

bool TgwCustomDataController::IsEditingRecord() const {
  return (GetEditingState() & (gwesInserting | gwesEditing)) &&
         FProvider->EditingRecordIndex() != gwNoRecord;
}

void TgwCustomDataController::PostIfEditing() {
  if (IsEditingRecord()) Post();
}

bool TgwCustomDataController::NeedsImmediatePost() const {
  return (FOptions & dcoImmediatePost) || FProvider->IsReadOnly();
}

void TgwCustomDataController::SetNewItemRowFocused(bool Focused) {
  if (FNewItemRowFocused == Focused) return;
  LockChanges();
  TryFinally(
      [&] {
        if (!FNewItemRowFocused)
          FocusRow(-1);
        else if (!IsOwnerDestroying())
          Post();
        FInfo->MarkPreviousFocusChanged(true);
        FNewItemRowFocused = Focused;
      },
      [&] { UnlockChanges(); });
  if ((FOptions & dcoInsertOnNewItemRowFocusing) && IsNewItemRowEditing() &&
      !FProvider->IsInserting())
    InsertNewRecord();
}

void TgwCustomDataController::SetUseNewItemRowForEditing(bool Use) {
  if (FUseNewItemRowForEditing == Use) return;
  Cancel();
  ClearSelection();
  FUseNewItemRowForEditing = Use;
  AddChanges(gwccData);
}

bool TgwCustomDataController::IsNewItemRowEditing() const {
  return FNewItemRowFocused && FUseNewItemRowForEditing && GetFocusedRecordIndex() < 0;
}

void TgwCustomDataController::GetGroupingValues(Integer RecordIndex, std::vector<Variant>& Values) {
  TgwGroupingFieldList* Grouping = FInfo->GroupingFieldList();
  Values.assign(size_t(Grouping->GetEntryCount()), Null());
  if (RecordIndex < 0 || RecordIndex >= StoredRecordTotal()) return;
  for (Integer L = 0; L < Grouping->GetEntryCount(); ++L)
    Values[size_t(L)] = GetGroupingValue(RecordIndex, Grouping->GetEntry(L).Field);
}

Variant TgwCustomDataController::GetGroupingValue(Integer RecordIndex, TgwCustomDataField* Field) {
  return ReadFieldValue(RecordIndex, Field);
}

void TgwCustomDataController::FireBeforeDelete(Integer RecordIndex) {
  if (FOnBeforeDelete.Assigned()) FOnBeforeDelete(this, RecordIndex);
}

void TgwCustomDataController::FireNewRecord(Integer RecordIndex) {
  if (FOnNewRecord.Assigned()) FOnNewRecord(this, RecordIndex);
}

// --- Sorting and grouping interface ----------------------------------------------------

TgwDataSortOrder TgwCustomDataController::GetItemSortOrder(Integer ItemIndex) const {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  const TgwDataSortOrder Order = FInfo->SortingFieldList()->OrderOfField(Field);
  return Order != soNone ? Order : FInfo->GroupingFieldList()->OrderOfField(Field);
}

Integer TgwCustomDataController::GetSortingIndex(Integer ItemIndex) const {
  return FInfo->SortingFieldList()->FindField(FieldOfItemIndex(ItemIndex));
}

Integer TgwCustomDataController::GetSortingItemCount() const {
  return FInfo->SortingFieldList()->GetEntryCount();
}

Integer TgwCustomDataController::GetSortingItemIndex(Integer Index) const {
  return FInfo->SortingFieldList()->GetEntry(Index).Field->FieldIndex();
}

void TgwCustomDataController::ChangeSortOrder(Integer ItemIndex, TgwDataSortOrder SortOrder) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (FInfo->SortingFieldList()->OrderOfField(Field) == SortOrder &&
      (SortOrder != soNone || FInfo->SortingFieldList()->FindField(Field) < 0))
    return;
  PostIfEditing();
  FSortingChanged = true;
  FInfo->ChangeSortOrder(Field, SortOrder);
  SendPendingChanges();
}

void TgwCustomDataController::SetItemSortOrder(Integer ItemIndex, Integer SortIndex) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  TgwSortingFieldList* Sorting = FInfo->SortingFieldList();
  if (Sorting->FindField(Field) == SortIndex) return;
  LockChanges();
  TryFinally(
      [&] {
        const TgwDataSortOrder Order = GetItemSortOrder(ItemIndex);
        if (FInfo->GroupingFieldList()->FindField(Field) >= 0 && Order == soAscending &&
            SortIndex == -1) {
          ChangeSortOrder(ItemIndex, soNone);
        } else {
          if (Sorting->FindField(Field) < 0 && Order != soNone) ChangeSortOrder(ItemIndex, Order);
          if (Order != soNone) {
            FSortingChanged = true;
            FInfo->MoveSortingField(Field, SortIndex);
          }
        }
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::ClearSorting(bool KeepGroupedItems) {
  const Integer Count = GetSortingItemCount();
  FInfo->ClearSorting(KeepGroupedItems);
  if (Count != GetSortingItemCount()) FSortingChanged = true;
  FInfo->FlushChanges();
  SendPendingChanges();
}

bool TgwCustomDataController::RefreshIfItemSorted(Integer ItemIndex) {
  const bool Sorted = ItemIndex == -1 || GetItemSortOrder(ItemIndex) != soNone;
  if (Sorted) Refresh();
  return Sorted;
}

void TgwCustomDataController::SetItemGroupIndex(Integer ItemIndex, Integer Level) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  if (FInfo->GroupingFieldList()->LevelOfField(Field) == Level) return;
  PostIfEditing();
  FGroupingChanged = true;
  FInfo->ChangeGrouping(Field, Level);
  SendPendingChanges();
}

Integer TgwCustomDataController::GetItemGroupIndex(Integer ItemIndex) const {
  return FInfo->GroupingFieldList()->LevelOfField(FieldOfItemIndex(ItemIndex));
}

void TgwCustomDataController::ClearGrouping() {
  if (FInfo->GroupingFieldList()->GetEntryCount() > 0) {
    PostIfEditing();
    FGroupingChanged = true;
  }
  FInfo->ClearGrouping();
  SendPendingChanges();
}

void TgwCustomDataController::ChangeRowExpanded(Integer RowIndex, bool Expanded, bool Recursive) {
  FInfo->ChangeRowExpanded(RowIndex, Expanded, Recursive);
  SendPendingChanges();
}

void TgwCustomDataController::ExpandAllGroups() {
  FInfo->ExpandAll();
  SendPendingChanges();
}

void TgwCustomDataController::CollapseAllGroups() {
  FInfo->CollapseAll();
  SendPendingChanges();
}

void TgwCustomDataController::CollectGroupRecords(std::vector<Integer>& List,
                                                  Integer GroupIndex) const {
  const TgwDataGroups* Groups = FInfo->DataGroups();
  if (GroupIndex < 0 || GroupIndex >= Groups->GetGroupCount()) return;
  const TgwDataGroupInfo* Info = Groups->GetGroupInfo(GroupIndex);
  if (Groups->IsDeepest(Info)) {
    for (Integer P = Info->First; P <= Info->Last; ++P)
      List.push_back(FInfo->RecordIndexAt(P));
    return;
  }
  for (Integer I = Info->First; I <= Info->Last; ++I)
    if (Groups->GetGroupInfo(I)->Level == Info->Level + 1) CollectGroupRecords(List, I);
}

// --- Comparing -------------------------------------------------------------------------

Integer TgwCustomDataController::CompareRecordsByField(Integer RecordA, Integer RecordB,
                                                       TgwCustomDataField* Field,
                                                       TgwDataCompareKind) {
  if ((FOnCompare.Assigned() && !Field->IsInternalField()) || NeedsValueCompare(Field)) {
    const Variant V1 = GetComparedValue(RecordA, Field);
    const Variant V2 = GetComparedValue(RecordB, Field);
    if (FOnCompare.Assigned()) {
      Integer Compare = 0;
      FOnCompare(this, RecordA, RecordB, Field->FieldIndex(), V1, V2, Compare);
      return Compare;
    }
    if (VarIsStr(V1) && VarIsStr(V2)) {
      if (FOptions & dcoAnsiSort)
        return FOptions & dcoCaseInsensitive ? AnsiCompareText(V1.AsString(), V2.AsString())
                                             : AnsiCompareStr(V1.AsString(), V2.AsString());
      if (FOptions & dcoCaseInsensitive) {
        const String A = AnsiUpperCase(V1.AsString()), B = AnsiUpperCase(V2.AsString());
        return A < B ? -1 : (A > B ? 1 : 0);
      }
    }
    return gwCompareVariants(V1, V2);
  }
  return CompareStoredValues(RecordA, RecordB, Field);
}

Integer TgwCustomDataController::CompareBySortEntry(Integer RecordA, Integer RecordB,
                                                    const TgwSortingFieldEntry& Entry,
                                                    TgwDataCompareKind Kind) {
  const Integer Result = CompareRecordsByField(RecordA, RecordB, Entry.Field, Kind);
  return Entry.SortOrder == soDescending ? -Result : Result;
}

Variant TgwCustomDataController::GetComparedValue(Integer RecordIndex, TgwCustomDataField* Field) {
  if (Field->CompareMode() == 2) return Variant(FetchProviderText(RecordIndex, Field));
  return ReadFieldValue(RecordIndex, Field);
}

bool TgwCustomDataController::NeedsValueCompare(TgwCustomDataField* Field) {
  if (Field->CompareMode() != 0) return Field->CompareMode() > 0;
  if (Field->ValueFlag() || NeedsStringConversion(Field) || IsSortByDisplayText(Field)) return true;
  return IsProviderMode() && !FProvider->SourceComparesNatively();
}

bool TgwCustomDataController::NeedsStringConversion(TgwCustomDataField* Field) const {
  const TgwValueDef* Def = Field->ValueDefinition();
  return (FOptions & (dcoAnsiSort | dcoCaseInsensitive)) && Def &&
         Def->ValueTypeClass()->HoldsText();
}

bool TgwCustomDataController::IsSortByDisplayText(TgwCustomDataField* Field) const {
  if (FInternalFind || Field->IsInternalField()) return false;
  return GetItemSortByDisplayText(Field->FieldIndex(), FOptions & dcoSortByDisplayText);
}

bool TgwCustomDataController::IsStringCompare(Integer ItemIndex) const {
  if (GetItemSortByDisplayText(ItemIndex, true)) return true;
  const TgwValueDef* Def = FieldOfItemIndex(ItemIndex)->ValueDefinition();
  return (FOptions & dcoAnsiSort) && Def && Def->ValueTypeClass()->HoldsText();
}

Integer TgwCustomDataController::CompareStoredValues(Integer RecordA, Integer RecordB,
                                                     TgwCustomDataField* Field) {
  TgwValueDef* Def = Field->ValueDefinition();
  if (IsProviderMode()) {
    if (RecordA >= 0 && RecordB >= 0 && FProvider->SourceComparesNatively())
      return FProvider->CompareSourceRecords(RecordA, RecordB, Field);
    return gwCompareVariants(ReadFieldValue(RecordA, Field), ReadFieldValue(RecordB, Field));
  }
  return Def ? FStorage->CompareRecordValues(RecordA, RecordB, Def) : 0;
}

// --- Searching and the incremental filter ----------------------------------------------

Integer TgwCustomDataController::FindRecordByText(Integer StartPosition, Integer ItemIndex,
                                                  const String& Text, bool Partial, bool Wrap,
                                                  bool Forward) {
  TgwCustomDataField* Field = FieldOfItemIndex(ItemIndex);
  const Integer Count = GetVisibleRecordCount();
  if (StartPosition < 0 || StartPosition >= Count) return -1;
  const TgwTextMatch Match(Text, Partial);
  auto Scan = [&](Integer From, Integer To) {
    const Integer Step = From <= To ? 1 : -1;
    for (Integer P = From; P != To + Step; P += Step)
      if (Match.Matches(FetchProviderText(FInfo->RecordIndexAt(P), Field))) return P;
    return Integer(-1);
  };
  if (Forward) {
    Integer Found = Scan(StartPosition, Count - 1);
    if (Found < 0 && StartPosition != 0 && Wrap) Found = Scan(0, StartPosition - 1);
    return Found;
  }
  // Backwards the wrap goes from the end, so it is possible unless the start
  // is already the last position.
  Integer Found = Scan(StartPosition, 0);
  if (Found < 0 && StartPosition != Count - 1 && Wrap) Found = Scan(Count - 1, StartPosition + 1);
  return Found;
}

Integer
TgwCustomDataController::FindRecordByValues(Integer SourceRecord,
                                            const std::vector<TgwCustomDataField*>& Fields) {
  if (Fields.empty()) return -1;
  FInfo->PrepareCompareModes();
  Integer Result = -1;
  TryFinally(
      [&] {
        for (Integer R = 0; R < StoredRecordTotal() && Result < 0; ++R)
          if (EqualOnFields(R, SourceRecord, Fields)) Result = R;
      },
      [&] { FInfo->ResetCompareModes(); });
  return Result;
}

bool TgwCustomDataController::RecordHasValues(Integer RecordIndex, Integer SourceRecord,
                                              const std::vector<TgwCustomDataField*>& Fields) {
  if (Fields.empty() || RecordIndex < 0 || RecordIndex >= StoredRecordTotal()) return false;
  FInfo->PrepareCompareModes();
  bool Result = false;
  TryFinally([&] { Result = EqualOnFields(RecordIndex, SourceRecord, Fields); },
             [&] { FInfo->ResetCompareModes(); });
  return Result;
}

bool TgwCustomDataController::EqualOnFields(Integer RecordA, Integer RecordB,
                                            const std::vector<TgwCustomDataField*>& Fields) {
  for (TgwCustomDataField* Field : Fields)
    if (CompareRecordsByField(RecordA, RecordB, Field, dckOther) != 0) return false;
  return true;
}

Integer TgwCustomDataController::FindRecordByGroupValues(Integer SourceRecord, Integer LevelCount) {
  Integer Lo = 0, Hi = GetVisibleRecordCount() - 1;
  while (Lo <= Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    const Integer Record = FInfo->RecordIndexAt(Mid);
    Integer Result = 0;
    for (Integer L = 0; L < LevelCount && Result == 0; ++L)
      Result = FInfo->CompareGroupLevel(Record, SourceRecord, L);
    if (Result == 0) return Record;
    if (Result < 0)
      Lo = Mid + 1;
    else
      Hi = Mid - 1;
  }
  return -1;
}

Integer TgwCustomDataController::SetIncrementalFilter(Integer ItemIndex, const String& Text) {
  FIncrementalFilterField = FieldOfItemIndex(ItemIndex);
  FIncrementalFilterText = Text;
  Refresh();
  return GetVisibleRecordCount() > 0 ? GetVisibleRecordIndex(0) : -1;
}

void TgwCustomDataController::ClearIncrementalFilter() {
  const bool WasActive = HasIncrementalFilter();
  FIncrementalFilterField = nullptr;
  FIncrementalFilterText.clear();
  if (WasActive && !IsOwnerDestroying()) Refresh();
}

bool TgwCustomDataController::HasIncrementalFilter() const {
  return FIncrementalFilterField && !FIncrementalFilterText.empty();
}

bool TgwCustomDataController::ApplyIncrementalFilterText(const String& Text) {
  if (!FIncrementalFilterField || Text == FIncrementalFilterText) return false;
  SetIncrementalFilter(FIncrementalFilterField->FieldIndex(), Text);
  return true;
}

bool TgwCustomDataController::MatchesIncrementalFilter(Integer RecordIndex,
                                                       const TgwTextMatch& Match) {
  return Match.Matches(FetchProviderText(RecordIndex, FIncrementalFilterField));
}

bool TgwCustomDataController::FireFilterRecord(Integer RecordIndex) {
  bool Accept = true;
  if (FOnFilterRecord.Assigned()) FOnFilterRecord(this, RecordIndex, Accept);
  return Accept;
}

void TgwCustomDataController::SetOnFilterRecord(const TgwDataFilterRecordEvent& Value) {
  if (FOnFilterRecord == Value) return;
  FOnFilterRecord = Value;
  FCheckFocusAfterPost = true;
  Refresh();
}

String TgwCustomDataController::GetIncrementalSearchText(Integer RecordIndex, Integer ItemIndex) {
  return CellText(RecordIndex, ItemIndex);
}

Variant TgwCustomDataController::GetFilterDataValue(Integer RecordIndex,
                                                    TgwCustomDataField* Field) {
  return ReadFieldValue(RecordIndex, Field);
}

// --- The unbound controller ------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataController) {}

TgwDataController::TgwDataController(TComponent* AOwner) : TgwCustomDataController(AOwner) {
  HandleActiveChange(true);
}

TgwDataController::TgwDataController(TComponent* AOwner, const TgwDataControllerParts& Parts)
    : TgwCustomDataController(AOwner, Parts) {
  HandleActiveChange(true);
}

// --- Keys ------------------------------------------------------------------------------

void TgwCustomDataController::ReadKeyValues(Integer RecordIndex,
                                            const std::vector<TgwCustomDataField*>& KeyFields,
                                            Variant& Value) {
  if (KeyFields.empty()) {
    Value = IsProviderMode() ? FProvider->GetSourceRecordId(RecordIndex) : Null();
  } else if (KeyFields.size() == 1) {
    Value = ReadFieldValue(RecordIndex, KeyFields[0]);
  } else {
    Value = VarArrayCreate({0, Integer(KeyFields.size()) - 1}, varVariant);
    for (size_t I = 0; I < KeyFields.size(); ++I)
      VarArrayPut(Value, ReadFieldValue(RecordIndex, KeyFields[I]), Integer(I));
  }
}

void TgwCustomDataController::LockStateByKeys() {
  if (FSaveObjectLockCount++ > 0) return;
  BeginBulkUpdate();
  FSaveObject = std::make_unique<TgwSaveObject>();
  FSaveObject->SaveState(this);
}

void TgwCustomDataController::UnlockStateByKeys() {
  if (--FSaveObjectLockCount > 0) return;
  TryFinally([&] { FSaveObject->RestoreState(this); },
             [&] {
               FSaveObject.reset();
               EndBulkUpdate();
             });
}

// --- Detail relations ------------------------------------------------------------------

TgwCustomDataRelationClass TgwCustomDataController::GetRelationClass() const {
  return TgwCustomDataRelationClass::Of();
}

TgwCustomDataRelationList* TgwCustomDataController::GetRelations() {
  if (!FRelations) FRelations = std::make_unique<TgwCustomDataRelationList>(this);
  return FRelations.get();
}

bool TgwCustomDataController::IsDetailExpanded(Integer RecordIndex) {
  const TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
  return Object && Object->Expanded;
}

bool TgwCustomDataController::ChangeDetailExpanding(Integer RecordIndex, bool Expanded) {
  if (RecordIndex >= 0 && RecordIndex < StoredRecordTotal() &&
      IsDetailExpanded(RecordIndex) == Expanded)
    return true;
  TgwFlagGuard Expanding(this, FDetailExpanding);
  TWeakRef<TgwCustomDataController> Self(this);
  EnsureBrowseMode();
  if (!Self || RecordIndex < 0 || RecordIndex >= StoredRecordTotal()) return false;
  TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
  const Integer Total = StoredRecordTotal();
  if (!Object || !FireDetailExpandChange(RecordIndex, Expanded) || !Self) return false;
  // A handler that removed records leaves RecordIndex naming another record.
  if (StoredRecordTotal() != Total) return false;
  Object = GetRelations()->DetailObjectOf(RecordIndex);
  if (!Object) return false;
  Object->Expanded = Expanded;
  AddChanges(gwccActiveRelation);
  if (Expanded)
    FireDetailExpanded(RecordIndex);
  else
    FireDetailCollapsed(RecordIndex);
  return true;
}

bool TgwCustomDataController::FireDetailExpandChange(Integer RecordIndex, bool Expanded) {
  bool Allow = true;
  const TgwDataDetailExpandingEvent& Event = Expanded ? FOnDetailExpanding : FOnDetailCollapsing;
  if (Event.Assigned()) Event(this, RecordIndex, Allow);
  return Allow;
}

void TgwCustomDataController::FireDetailExpanded(Integer RecordIndex) {
  if (FOnDetailExpanded.Assigned()) FOnDetailExpanded(this, RecordIndex);
}

void TgwCustomDataController::FireDetailCollapsed(Integer RecordIndex) {
  if (FOnDetailCollapsed.Assigned()) FOnDetailCollapsed(this, RecordIndex);
}

Integer TgwCustomDataController::GetActiveRelationIndex(Integer RecordIndex) {
  const TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
  return Object ? Object->ActiveRelationIndex : -1;
}

void TgwCustomDataController::ChangeActiveRelationIndex(Integer RecordIndex,
                                                        Integer RelationIndex) {
  TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
  if (!Object || Object->ActiveRelationIndex == RelationIndex) return;
  // Another detail comes into view: what was typed is posted first.
  EnsureBrowseMode();
  Object = GetRelations()->DetailObjectOf(RecordIndex);
  if (!Object) return;
  Object->ActiveRelationIndex = RelationIndex;
  Object->FixActiveRelation(GetRelations());
  AddChanges(gwccActiveRelation);
}

TObject* TgwCustomDataController::GetDetailLinkObjectOf(Integer RecordIndex,
                                                        Integer RelationIndex) {
  for (Integer Try = 0; Try < 2; ++Try) {
    TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
    if (!Object) return nullptr;
    if (TObject* Link = Object->LinkObjectAt(RelationIndex)) return Link;
    TgwCustomDataController* Root = FindRootController();
    if (FCreatingLinkObject || Root->FCreatingLinkObject) return nullptr;
    FCreatingLinkObject = true;
    TObject* Link = TryFinally(
        [&] { return GetDetailLinkObject(GetRelations()->RelationAt(RelationIndex), RecordIndex); },
        [&] {
          FCreatingLinkObject = false;
          FCreatingController = nullptr;
        });
    // The record may have gone while the view made its link object.
    if (RecordIndex >= StoredRecordTotal() ||
        GetRelations()->DetailObjectOf(RecordIndex) != Object) {
      delete Link;
      return nullptr;
    }
    if (Link) {
      Object->SetLinkObject(RelationIndex, Link);
      return Link;
    }
  }
  return nullptr;
}

TgwCustomDataController* TgwCustomDataController::GetDetailDataController(Integer RecordIndex,
                                                                          Integer RelationIndex) {
  TObject* Link = GetDetailLinkObjectOf(RecordIndex, RelationIndex);
  return Link ? GetDetailDataControllerOf(Link) : nullptr;
}

bool TgwCustomDataController::HasDetailObject(Integer RecordIndex, Integer RelationIndex) {
  return GetRelations()->HasLinkObject(RecordIndex, RelationIndex);
}

bool TgwCustomDataController::DetailHasChildren(Integer RecordIndex, Integer RelationIndex) {
  if (HasDetailObject(RecordIndex, RelationIndex)) {
    TgwCustomDataController* Clone = GetDetailDataController(RecordIndex, RelationIndex);
    if (Clone) return Clone->StoredRecordTotal() > 0;
  }
  if (!IsProviderMode() && !FProvider->HasActiveState()) return false;
  TgwDetailObject* Object = GetRelations()->DetailObjectOf(RecordIndex);
  if (!Object) return true;
  TgwDetailInfoObject* Info = Object->InfoFor(RelationIndex);
  if (!Info->HasChildrenAssigned) {
    Info->HasChildren = FProvider->SourceDetailHasChildren(RecordIndex, RelationIndex);
    Info->HasChildrenAssigned = true;
  }
  return Info->HasChildren;
}

void TgwCustomDataController::CollapseAllDetails() {
  EnsureBrowseMode();
  LockChanges();
  TryFinally(
      [&] {
        for (Integer R = 0; R < StoredRecordTotal(); ++R) {
          GetRelations()->ResetDetailInfo(R, -1);
          if (TgwDetailObject* Object = GetRelations()->DetailObjectOf(R)) {
            Object->Expanded = false;
            AddChanges(gwccActiveRelation);
          }
        }
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::ResetActiveRelations(Integer RecordIndex, Integer RelationIndex) {
  if (GetRelations()->ResetDetailInfo(RecordIndex, RelationIndex)) AddChanges(gwccActiveRelation);
}

void TgwCustomDataController::RefreshDetailsOfItem(TObject* Item) {
  if (!FRelations) return;
  if (FRelations->RelationOfItem(Item)) {
    for (Integer R = 0; R < StoredRecordTotal(); ++R)
      ResetActiveRelations(R, -1);
    return;
  }
  for (Integer I = 0; I < FRelations->GetRelationCount(); ++I)
    for (Integer R = 0; R < StoredRecordTotal(); ++R)
      if (FRelations->HasLinkObject(R, I))
        if (auto* Clone = GetDetailDataControllerOf(FRelations->DetailObjectOf(R)->LinkObjectAt(I)))
          Clone->RefreshDetailsOfItem(Item);
}

void TgwCustomDataController::DetachDetailsOfRelation(TgwCustomDataRelation* Relation) {
  if (!FRelations || !FRelations->DetailDataField()) return;
  const Integer Index = Relation->IndexInList();
  if (Index < 0) return;
  for (Integer R = 0; R < StoredRecordTotal(); ++R)
    FRelations->ResetDetailInfo(R, Index);
}

void TgwCustomDataController::ShiftDetailsAfterInsert(Integer RecordIndex) {
  ForEachOwnClone([RecordIndex](TgwCustomDataController* Clone) {
    if (Clone->FMasterRecordIndex >= RecordIndex) ++Clone->FMasterRecordIndex;
  });
}

void TgwCustomDataController::ShiftDetailsAfterDelete(Integer RecordIndex) {
  ResetEditingAfterDelete(RecordIndex);
  if (RecordIndex < 0) return;
  ForEachOwnClone([RecordIndex](TgwCustomDataController* Clone) {
    if (Clone->FMasterRecordIndex > RecordIndex) --Clone->FMasterRecordIndex;
  });
}

void TgwCustomDataController::ForEachOwnClone(
    const std::function<void(TgwCustomDataController*)>& Callback) {
  if (!FRelations || !FRelations->DetailDataField()) return;
  for (Integer R = 0; R < StoredRecordTotal(); ++R)
    for (Integer I = 0; I < FRelations->GetRelationCount(); ++I)
      if (FRelations->HasLinkObject(R, I))
        if (auto* Clone = GetDetailDataControllerOf(FRelations->DetailObjectOf(R)->LinkObjectAt(I)))
          Callback(Clone);
}

void TgwCustomDataController::ResetDetailControllers() {
  ForEachOwnClone([](TgwCustomDataController* Clone) { Clone->EnsureBrowseMode(); });
}

void TgwCustomDataController::FocusActiveDetail() {
  FocusFirstDetailRow(GetFocusedRecordIndex());
}

void TgwCustomDataController::FocusFirstDetailRow(Integer RecordIndex) {
  if (FInFocusDetails || RecordIndex < 0 || RecordIndex >= StoredRecordTotal() || !FRelations ||
      !FRelations->DetailDataField())
    return;
  const Integer Relation = GetActiveRelationIndex(RecordIndex);
  if (Relation < 0 || !FRelations->HasLinkObject(RecordIndex, Relation)) return;
  TgwCustomDataController* Detail = GetDetailDataController(RecordIndex, Relation);
  if (!Detail || Detail->GetFocusedRowIndex() >= 0 || Detail->NewItemRowFocused()) return;
  TgwFlagGuard Focusing(this, FInFocusDetails);
  Detail->FocusRow(0);
}

void TgwCustomDataController::ForEachDetailController(
    TgwCustomDataRelation* Relation,
    const std::function<void(TgwCustomDataController*)>& Callback) {
  ForEachOwnClone([&](TgwCustomDataController* Clone) {
    if (Clone->FMasterRelation == Relation)
      Callback(Clone);
    else
      Clone->ForEachDetailController(Relation, Callback);
  });
}

Integer TgwCustomDataController::GetDetailMode() const {
  if (FMasterRelation) return FMasterRecordIndex == -1 ? 1 : 2;
  return FIsPattern ? 1 : 0;
}

TgwCustomDataController* TgwCustomDataController::GetMasterDataController() const {
  return FMasterRelation ? FMasterRelation->GetMasterController() : nullptr;
}

void TgwCustomDataController::SetMasterRelation(TgwCustomDataRelation* Relation,
                                                Integer MasterRecordIndex) {
  if (!Relation && !FMasterRelation && MasterRecordIndex == -1 && FMasterRecordIndex == -1) return;
  const Integer WasMode = GetDetailMode();
  LockChanges();
  TryFinally(
      [&] {
        if (TgwCustomDataRelation* Old = FMasterRelation) {
          if (Old->DetailDataController() == this && MasterRecordIndex == -1)
            Old->AttachPattern(nullptr);
          else
            FProvider->SetCustomDataSource(nullptr);
          TgwCustomDataController* OldMaster = Old->GetMasterController();
          if (OldMaster && OldMaster->FCreatingController == this)
            OldMaster->FCreatingController = nullptr;
          if (FRelations) FRelations->Changed(nullptr);
        }
        FMasterRelation = Relation;
        if (Relation && MasterRecordIndex == -1) {
          Relation->AttachPattern(this);
          Relation->Changed();
        } else if (Relation) {
          TgwCustomDataController* Pattern = Relation->DetailDataController();
          if (Pattern && Pattern != this && Pattern->FProvider->CustomDataSource())
            FProvider->SetCustomDataSource(Pattern->FProvider->CustomDataSource());
          Relation->GetMasterController()->FCreatingController = this;
        }
        FMasterRecordIndex = MasterRecordIndex;
        // Becoming a pattern drops the rows (a pattern never loads), leaving it reloads.
        if (!FDestroying) {
          if (GetDetailMode() != WasMode && !IsOwnerDestroying())
            ApplyGridModeChange();
          else
            HandleLayoutChange();
        }
      },
      [&] { UnlockChanges(); });
}

void TgwCustomDataController::AttachAsPattern(TgwCustomDataRelation* Relation, bool IsPattern) {
  BeginBulkUpdate();
  TryFinally(
      [&] {
        SetMasterRelation(Relation, -1);
        SetIsPattern(IsPattern);
      },
      [&] { EndBulkUpdate(); });
}

void TgwCustomDataController::SetIsPattern(bool Flag) {
  if (Flag && FMasterRelation && FCloneUseCount != 0) RaiseOperation(sgwPatternHasClones);
  const Integer Was = GetDetailMode();
  FRequestedPattern = Flag;
  if (FCloneUseCount == 0) FIsPattern = Flag;
  if (GetDetailMode() != Was && !IsOwnerDestroying() && !FDestroying) ApplyGridModeChange();
}

TgwCustomDataController* TgwCustomDataController::FindRootController() {
  TgwCustomDataController* Result = this;
  while (TgwCustomDataController* Master = Result->GetMasterDataController())
    Result = Master;
  return Result;
}

TgwCustomDataController* TgwCustomDataController::FindPatternController() {
  if (!FMasterRelation) return this;
  return FMasterRelation->DetailDataController();
}

void TgwCustomDataController::NotifyMasterOfDetail() {
  if (FDestroying) return;
  if (IsPatternController() && FMasterRelation)
    FindRootController()->RefreshDetailsOfItem(FMasterRelation->Item());
  else
    AddChanges(gwccData);
}

void TgwCustomDataController::NotifyMasterDetailLayout() {
  if (GetDetailMode() == 2) AddChanges(gwccDetailFocus);
  PropagateLayoutChange();
}

void TgwCustomDataController::NotifyMasterOfDataChange() {
  TgwCustomDataController* Master = GetMasterDataController();
  if (!Master || StoredRecordTotal() == 0 || FProvider->IsEditing()) return;
  Master->RefreshDetailObjects();
}

void TgwCustomDataController::RefreshDetailObjects() {
  bool Changed = false;
  for (Integer R = 0; R < StoredRecordTotal(); ++R)
    if (TgwDetailObject* Object = GetRelations()->DetailObjectOf(R))
      Changed = Object->ForgetHasChildren() || Changed;
  if (Changed) AddChanges(gwccLayout);
}

// --- Unbound data stream ---------------------------------------------------------------

namespace {

const char* const UnboundSignature = "DataController1";

Integer CompareByFieldIndex(TgwValueDef* A, TgwValueDef* B) {
  const TgwCustomDataField* FieldA = gwFieldOfValueDef(A);
  const TgwCustomDataField* FieldB = gwFieldOfValueDef(B);
  return (FieldA ? FieldA->FieldIndex() : -1) - (FieldB ? FieldB->FieldIndex() : -1);
}

// Body runs while the storage enumerates its definitions in field order.
template <class F> void InStreamOrder(TgwDataStorage* Storage, F&& Body) {
  Storage->OpenStreamOrder(CompareByFieldIndex);
  TryFinally(std::forward<F>(Body), [&] { Storage->CloseStreamOrder(); });
}

[[noreturn]] void RaiseInvalidStream() {
  RaiseOperation(sgwInvalidStreamFormat);
}

} // namespace

void TgwCustomDataController::MarkStreamStored(Integer& Count) {
  Count = 0;
  TgwValueDefs* Defs = FStorage->ValueDefs();
  for (Integer I = 0; I < Defs->DefCount(); ++I) {
    TgwValueDef* Def = Defs->DefAt(I);
    const TgwCustomDataField* Field = gwFieldOfValueDef(Def);
    const bool Stored = Field && !Field->IsInternalField();
    Def->SetStreamStored(Stored);
    if (Stored) ++Count;
  }
}

void TgwCustomDataController::WriteUnboundData(TStream* Stream) {
  TgwWriter Writer(Stream);
  Writer.WriteAnsiString(UnboundSignature);
  Integer Count = 0;
  if (!IsProviderMode()) MarkStreamStored(Count);
  Writer.WriteInt32(Count);
  InStreamOrder(FStorage.get(), [&] {
    TgwValueDefs* Defs = FStorage->ValueDefs();
    for (Integer I = 0; I < Defs->DefCount(); ++I)
      if (Defs->DefAt(I)->StreamStored())
        Writer.WriteAnsiString(Defs->DefAt(I)->ValueTypeClass()->ClassName());
    Writer.WriteInt32(StoredRecordTotal());
    for (Integer R = 0; R < StoredRecordTotal(); ++R)
      FStorage->SaveToStream(R, Stream);
  });
}

void TgwCustomDataController::ReadUnboundData(TStream* Stream) {
  if (IsProviderMode()) RaiseOperation(sgwProviderModeNotSupported);
  TgwReader Reader(Stream);
  Int64 RecordsStart;
  Integer RecordCount;
  {
    try {
      if (Reader.ReadAnsiString() != UnboundSignature) RaiseInvalidStream();
    } catch (const EReadError&) {
      RaiseInvalidStream();
    }
    Integer Count;
    Integer Expected = 0;
    try {
      Count = Reader.ReadInt32();
    } catch (const EReadError&) {
      RaiseInvalidStream();
    }
    MarkStreamStored(Expected);
    if (Count != Expected) RaiseInvalidStream();
    InStreamOrder(FStorage.get(), [&] {
      // Every record is parsed into a scratch storage of the same layout first:
      // a stream that ends early or holds a bad record leaves ours untouched.
      TgwDataStorage Scratch;
      Scratch.SetKeepsRecordIds(FStorage->KeepsRecordIds());
      TgwValueDefs* Defs = FStorage->ValueDefs();
      try {
        for (Integer I = 0; I < Defs->DefCount(); ++I) {
          TgwValueDef* Def = Defs->DefAt(I);
          if (!Def->StreamStored()) continue;
          if (Reader.ReadAnsiString() != Def->ValueTypeClass()->ClassName()) RaiseInvalidStream();
          Scratch.ValueDefs()->AddDef(Def->ValueTypeClass(), true, Def->TextStored(), nullptr);
        }
        RecordsStart = Stream->Position();
        RecordCount = Reader.ReadInt32();
        // Each record takes at least its flag byte; a negative count would
        // read as no records and empty the storage.
        if (RecordCount < 0 || RecordCount > gwBytesLeft(Stream)) RaiseInvalidStream();
        Scratch.ResizeRecords(1);
        for (Integer R = 0; R < RecordCount; ++R)
          Scratch.LoadFromStream(0, Stream);
      } catch (const EStreamError&) {
        RaiseInvalidStream();
      } catch (const EConvertError&) {
        RaiseInvalidStream();
      } catch (const EVariantError&) {
        RaiseInvalidStream();
      }
    });
  }
  Stream->SetPosition(RecordsStart);
  LockChanges();
  TryFinally(
      [&] {
        ClearSelection();
        InStreamOrder(FStorage.get(), [&] {
          Reader.ReadInt32();
          SetStoredRecordCount(RecordCount);
          for (Integer R = 0; R < StoredRecordTotal(); ++R)
            FStorage->LoadFromStream(R, Stream);
        });
        FInfo->MarkForRefresh();
      },
      [&] { UnlockChanges(); });
}
