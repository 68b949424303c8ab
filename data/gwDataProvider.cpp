#include "data/gwDataProvider.h"

#include <algorithm>

#include "data/gwCustomDataSource.h"
#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStrs.h"
#include "data/gwDataSummary.h"
#include "data/gwDataUtils.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwCustomDataProvider) {}

TgwCustomDataProvider::TgwCustomDataProvider(TgwCustomDataController* AController)
    : FDataController(AController) {}

TgwCustomDataProvider::~TgwCustomDataProvider() {
  if (FSavedRecordIndex != 0 && FDataController->DataStorage()) FreeSavedRecord();
  if (FCustomDataSource) FCustomDataSource->RemoveProvider(this);
}

bool TgwCustomDataProvider::CanDelete() const {
  return FDataController->StoredRecordTotal() > 0;
}

bool TgwCustomDataProvider::PrepareEditing(Integer RecordIndex) {
  const bool Stored = RecordIndex >= 0 && RecordIndex < FDataController->StoredRecordTotal();
  if (!Stored && (RecordIndex == 0 || (RecordIndex != FDataController->NewItemRecordIndex() &&
                                       RecordIndex != FSavedRecordIndex)))
    throw EgwInvalidDataControllerOperation(LoadResString(&sgwRecordIndexOutOfRange));
  if (!IsEditing()) EditCurrentRecord();
  if (IsEditing()) BeginChanging();
  return true;
}

void TgwCustomDataProvider::Cancel() {
  FDataController->FireBeforeCancel();
  FDataController->LockChanges();
  TryFinally([&] { DropEditedRecord(); },
             [&] {
               ResetEditing();
               FDataController->UnlockChanges();
             });
  FDataController->FireAfterCancel();
}

void TgwCustomDataProvider::DropEditedRecord() {
  const Integer Editing = FEditingRecordIndex;
  const bool Stored = Editing >= 0 && Editing < FDataController->StoredRecordTotal();
  if (Editing == gwNoRecord || (!Stored && Editing != FDataController->NewItemRecordIndex()))
    return;
  if (FInserting) {
    const Integer Focused = FDataController->GetFocusedRecordIndex();
    if (Stored) FDataController->DeleteRecord(Editing);
    if (!FDataController->InCancel() && Focused >= FDataController->StoredRecordTotal())
      FDataController->FocusLastRow();
  } else if (FSavedRecordIndex != 0) {
    FDataController->LoadRecordValues(FSavedRecordIndex, Editing);
  }
}

void TgwCustomDataProvider::FlushEditorData() {
  if (FInFlush || !IsChanging()) return;
  FInFlush = true;
  TryFinally([&] { FDataController->PushEditorValues(); }, [&] { FInFlush = false; });
}

void TgwCustomDataProvider::DeleteAndRefocus(const std::vector<Integer>& Records) {
  FDataController->BeginBulkUpdate();
  TryFinally(
      [&] {
        for (auto It = Records.rbegin(); It != Records.rend(); ++It) {
          FDataController->FireBeforeDelete(*It);
          FDataController->DeleteRecord(*It);
          FDataController->FireAfterDelete();
        }
        if (FDataController->InDeleteSelection()) FDataController->ClearSelection();
      },
      [&] { FDataController->EndBulkUpdate(); });
  FDataController->RestoreNearestRecord();
}

void TgwCustomDataProvider::DeleteFocused() {
  const Integer Record = FDataController->Info()->FocusedRecordIndex();
  if (Record < 0) return;
  FDataController->FireBeforeDelete(Record);
  const bool ByKeys = FDataController->UsesKeyNavigation();
  if (ByKeys) FDataController->LockStateByKeys();
  TryFinally(
      [&] {
        FDataController->DeleteRecord(Record);
        FDataController->RestoreNearestRecord();
      },
      [&] {
        if (ByKeys) FDataController->UnlockStateByKeys();
      });
  FDataController->FireAfterDelete();
}

void TgwCustomDataProvider::DeleteRecords(const std::vector<Integer>& RecordList) {
  const bool ByKeys = FDataController->UsesKeyNavigation();
  if (ByKeys) FDataController->LockStateByKeys();
  TryFinally([&] { DeleteAndRefocus(RecordList); },
             [&] {
               if (ByKeys) FDataController->UnlockStateByKeys();
             });
}

void TgwCustomDataProvider::DeleteSelection() {
  TgwCustomDataControllerInfo* Info = FDataController->Info();
  std::vector<Integer> Records;
  for (Integer I = 0; I < Info->SelectedRowCount(); ++I) {
    const TgwSelectionEntry& Entry = Info->Selection()->EntryAt(I);
    if (Entry.IsDataRow())
      Records.push_back(Entry.RecordIndex);
    else
      FDataController->CollectGroupRecords(Records, Entry.RecordIndex);
  }
  FDataController->DeleteRecordList(std::move(Records));
}

bool TgwCustomDataProvider::ReadEditValue(Integer RecordIndex, TgwCustomDataField* Field,
                                          TgwEditValueSource, Variant& Value) {
  if (RecordIndex == gwNoRecord) {
    Value = Null();
    throw EgwInvalidDataControllerOperation(LoadResString(&sgwRecordIndexOutOfRange));
  }
  Value = FDataController->ReadFieldValue(RecordIndex, Field);
  return true;
}

void TgwCustomDataProvider::Post() {
  FDataController->BeginBulkUpdate();
  TryFinally(
      [&] {
        FlushEditorData();
        Integer NoticeRecord = -1;
        const bool Inserting = IsInserting();
        const bool Posting = !Inserting || IsModified();
        if (Posting) {
          FDataController->FireBeforePost();
          NoticeRecord = FEditingRecordIndex;
          if (IsInserting() && FDataController->UseNewItemRowForEditing()) {
            const Integer Appended = FDataController->AppendSourceRecord();
            FInsertedRecordIndex = Appended;
            FDataController->LoadRecordValues(FEditingRecordIndex, Appended);
            NoticeRecord = Appended;
          }
          ResetEditing();
        } else {
          Cancel();
        }
        if (Posting && !Inserting)
          FDataController->HandlePostedRecord(NoticeRecord);
        else
          FDataController->HandleDataChange(dckRecord, -1, NoticeRecord);
        if (Posting) FDataController->FireAfterPost();
      },
      [&] { FDataController->EndBulkUpdate(); });
}

void TgwCustomDataProvider::UpdateRecord() {
  FlushEditorData();
  EndChanging();
}

bool TgwCustomDataProvider::PutEditingValue(Integer RecordIndex, TgwCustomDataField* Field,
                                            const Variant& Value, TgwEditValueSource Source) {
  const Integer Item = Field->FieldIndex();
  if (Source == TgwEditValueSource::Text && VarToStr(Value).empty())
    FDataController->WriteCellValue(RecordIndex, Item, Null());
  else
    FDataController->WriteCellValue(RecordIndex, Item, Value);
  MarkModified();
  return true;
}

void TgwCustomDataProvider::ResolveActiveRecord() {
  if (IsGridMode()) return;
  TgwCustomDataControllerInfo* Info = FDataController->Info();
  const Integer Focused = Info->FocusedRowIndex();
  if (Focused < 0) return;
  Integer Row = Focused;
  if (FDataController->IsSingleSelection() || FDataController->IsRowSelected(Focused) ||
      FDataController->GetSelectedCount() == 0)
    Row = Info->NearestRowFor(Focused);
  FDataController->SetNearestRecordIndex(Info->RecordOfRow(Row));
}

void TgwCustomDataProvider::ClearNearestRecord() {
  FDataController->SetNearestRecordIndex(-1);
}

void TgwCustomDataProvider::WriteFieldValue(Integer RecordIndex, TgwCustomDataField* Field,
                                            const Variant& Value) {
  FDataController->WriteCellValue(RecordIndex, Field->FieldIndex(), Value);
}

void TgwCustomDataProvider::AssignDefaultValues(Integer RecordIndex,
                                                const std::vector<Variant>& GroupingValues) {
  TgwGroupingFieldList* Grouping = FDataController->Info()->GroupingFieldList();
  if (Grouping->GetEntryCount() > 0 && (FDataController->Options() & dcoAssignGroupingValues))
    for (Integer L = 0; L < Grouping->GetEntryCount() && L < Integer(GroupingValues.size()); ++L)
      WriteFieldValue(RecordIndex, Grouping->GetEntry(L).Field, GroupingValues[size_t(L)]);
  FDataController->FireNewRecord(RecordIndex);
}

void TgwCustomDataProvider::BeginRecordEditing() {
  if (FDataController->UseNewItemRowForEditing() && FDataController->NewItemRowFocused() &&
      !IsInserting()) {
    InsertNewRecord();
    return;
  }
  FEditingRecordIndex = FDataController->GetFocusedRecordForEdit();
  if (FEditingRecordIndex >= 0) {
    FRecordBefore = FRecordAfter = gwNoRecord;
    TgwCustomDataControllerInfo* Info = FDataController->Info();
    const Integer Row = Info->FocusedRowIndex();
    if (Row >= 0) {
      if (Row < Info->RowCount() - 1)
        FRecordAfter = Info->RecordOfRow(Row + 1);
      else
        FRecordBefore = Info->RecordOfRow(Row > 0 ? Row - 1 : Row);
    }
  }
  if (FEditingRecordIndex == gwNoRecord) return;
  if ((!HasActiveState() || FDataController->UsesSmartRefresh()) && !FInserting)
    SaveEditingRecord(FEditingRecordIndex);
  FDataController->AddChanges(gwccRecord);
}

void TgwCustomDataProvider::CreateNewRecord(bool AAppend) {
  if (!HasActiveState() && IsInserting() && !IsChanging() && !IsModified()) return;
  if (IsEditing() && (IsChanging() || IsModified()) && !HasActiveState()) {
    if (IsChanging()) UpdateRecord();
    Post();
  }
  TgwCustomDataController* C = FDataController;
  C->FireBeforeInsert();
  C->LockChanges();
  TryFinally(
      [&] {
        std::vector<Variant> GroupingValues;
        TgwCustomDataControllerInfo* Info = C->Info();
        if (C->UseNewItemRowForEditing()) {
          Integer Neighbour = C->GetFocusedRecordIndex();
          if (Neighbour < 0 && Info->RowCount() > 0) Neighbour = Info->RecordOfRow(0);
          FEditingRecordIndex = C->GetNewItemRecordIndex();
          C->SetNewItemRowFocused(true);
          C->GetGroupingValues(Neighbour, GroupingValues);
        } else if (AAppend) {
          const Integer Rows = Info->RowCount();
          const Integer Neighbour = Rows > 0 ? Info->RecordOfRow(Rows - 1) : -1;
          C->GetGroupingValues(Neighbour, GroupingValues);
          FEditingRecordIndex = C->AppendSourceRecord();
          FRecordBefore = Neighbour < 0 ? gwNoRecord : Neighbour;
          FRecordAfter = gwNoRecord;
        } else {
          Integer Neighbour = C->GetFocusedRecordIndex();
          if (Neighbour < 0) Neighbour = 0;
          C->GetGroupingValues(Neighbour, GroupingValues);
          C->ClearSelection();
          const Integer Position = std::min(Neighbour, C->StoredRecordTotal());
          FEditingRecordIndex = C->InsertRecord(Position);
          FRecordBefore = gwNoRecord;
          FRecordAfter = Position + 1;
        }
        AssignDefaultValues(FEditingRecordIndex, GroupingValues);
        EndChanging();
        FInserting = true;
      },
      [&] { C->UnlockChanges(); });
  if (FEditingRecordIndex >= 0) C->FocusRecord(FEditingRecordIndex);
  C->FireAfterInsert();
}

void TgwCustomDataProvider::ForgetDeletedRecord(Integer RecordIndex) {
  if (FEditingRecordIndex == RecordIndex) FEditingRecordIndex = gwNoRecord;
}

void TgwCustomDataProvider::ResetEditing() {
  if (FEditingRecordIndex != gwNoRecord && FEditingRecordIndex < 0 &&
      FEditingRecordIndex == FDataController->NewItemRecordIndex()) {
    FDataController->DataStorage()->FreeInternalRecord(FEditingRecordIndex);
    FDataController->ResetNewItemRecord();
  }
  FEditingRecordIndex = FRecordBefore = FRecordAfter = gwNoRecord;
  FInserting = false;
  EndChanging();
  ClearModified();
  FreeSavedRecord();
}

TClassOf<TgwValueDefReader> TgwCustomDataProvider::GetValueDefReaderClass() const {
  return TClassOf<TgwValueDefReader>::Of();
}

void TgwCustomDataProvider::ReportActivation(bool Active) {
  TgwFlagGuard Changing(this, FActiveChanging);
  NotifyActiveChanged(Active);
}

void TgwCustomDataProvider::NotifyActiveChanged(bool Active) {
  FDataController->HandleActiveChange(Active);
  ResetEditing();
}

void TgwCustomDataProvider::NotifyDataChanged(TgwDataChangeKind Kind, Integer ItemIndex,
                                              Integer RecordIndex) {
  if (FLockCount == 0) FDataController->HandleDataChange(Kind, ItemIndex, RecordIndex);
  if (FDataChangedLocked)
    EndChanging();
  else
    ResetEditing();
}

void TgwCustomDataProvider::NotifyDataScrolled(Integer Distance) {
  FDataController->HandleDataScroll(Distance);
  EndChanging();
}

void TgwCustomDataProvider::NotifyLayoutChanged(TgwLayoutChangeKind) {
  FDataController->HandleLayoutChange();
}

void TgwCustomDataProvider::SaveEditingRecord(Integer RecordIndex) {
  if (FSavedRecordIndex == 0)
    FSavedRecordIndex = FDataController->DataStorage()->NewInternalRecord();
  FDataController->LoadRecordValues(RecordIndex, FSavedRecordIndex);
}

void TgwCustomDataProvider::FreeSavedRecord() {
  if (FSavedRecordIndex != 0) FDataController->DataStorage()->FreeInternalRecord(FSavedRecordIndex);
  FSavedRecordIndex = 0;
}

// --- The custom data source ------------------------------------------------------------

TgwCustomDataSource* TgwCustomDataProvider::Source() const {
  if (FCustomDataSource)
    FCustomDataSource->SetCurrentProvider(const_cast<TgwCustomDataProvider*>(this));
  return FCustomDataSource;
}

void TgwCustomDataProvider::SetCustomDataSource(TgwCustomDataSource* Source) {
  if (!IsStorageBacked() || Source == FCustomDataSource) return;
  if (FCustomDataSource) FCustomDataSource->RemoveProvider(this);
  FCustomDataSource = Source;
  if (Source) Source->AddProvider(this);
  if (!FDataController->Destroying()) FDataController->ApplyGridModeChange();
}

void TgwCustomDataProvider::SortInSource() {
  if (TgwCustomDataSource* S = Source()) S->Sort();
}

bool TgwCustomDataProvider::SourceSortsItself() {
  TgwCustomDataSource* S = Source();
  return S && S->SortsItself();
}

bool TgwCustomDataProvider::SourceUsesKeys() {
  TgwCustomDataSource* S = Source();
  return S && S->UsesKeys();
}

bool TgwCustomDataProvider::SourceComparesNatively() {
  TgwCustomDataSource* S = Source();
  return S && S->ComparesNatively();
}

Integer TgwCustomDataProvider::RecordHandleOf(Integer RecordIndex) const {
  TgwCustomDataField* Field = FDataController->RecordHandleField();
  if (!Field) return -1;
  const Variant Value =
      FDataController->DataStorage()->ReadValue(RecordIndex, Field->ValueDefinition());
  return VarIsNull(Value) ? -1 : Value.AsInteger();
}

Integer TgwCustomDataProvider::RecordOfHandle(Integer Handle) const {
  for (Integer R = 0; R < FDataController->StoredRecordTotal(); ++R)
    if (RecordHandleOf(R) == Handle) return R;
  return -1;
}

Integer TgwCustomDataProvider::StoreRecordHandle(Integer Handle) {
  if (!FCustomDataSource) return -1;
  TgwDataStorage* Storage = FDataController->DataStorage();
  const Integer Record = Storage->AddRecordSlot();
  Storage->WriteValue(Record, FDataController->RecordHandleField()->ValueDefinition(), Handle);
  return Record;
}

void TgwCustomDataProvider::LoadSourceRecords() {
  if (TgwCustomDataSource* S = Source()) S->LoadRecords();
}

Integer TgwCustomDataProvider::AddSourceRecord() {
  TgwCustomDataSource* S = Source();
  return S ? StoreRecordHandle(S->AppendRecord()) : -1;
}

void TgwCustomDataProvider::RemoveSourceRecord(Integer RecordIndex) {
  if (TgwCustomDataSource* S = Source()) S->DeleteRecord(RecordHandleOf(RecordIndex));
}

bool TgwCustomDataProvider::SourceDetailHasChildren(Integer RecordIndex, Integer RelationIndex) {
  TgwCustomDataSource* S = Source();
  return S && S->DetailHasChildren(RecordIndex, RelationIndex);
}

String TgwCustomDataProvider::GetSourceDisplayText(Integer RecordIndex, TgwCustomDataField* Field) {
  TgwCustomDataSource* S = Source();
  return S ? S->GetDisplayText(RecordHandleOf(RecordIndex), S->GetItemHandle(Field->FieldIndex()))
           : String();
}

Variant TgwCustomDataProvider::GetSourceRecordId(Integer RecordIndex) {
  TgwCustomDataSource* S = Source();
  return S ? S->GetRecordId(RecordHandleOf(RecordIndex)) : Null();
}

Variant TgwCustomDataProvider::GetSourceValue(Integer RecordIndex, TgwCustomDataField* Field) {
  TgwCustomDataSource* S = Source();
  return S ? S->GetValue(RecordHandleOf(RecordIndex), S->GetItemHandle(Field->FieldIndex()))
           : Null();
}

void TgwCustomDataProvider::SetSourceValue(Integer RecordIndex, TgwCustomDataField* Field,
                                           const Variant& Value) {
  if (TgwCustomDataSource* S = Source())
    S->SetValue(RecordHandleOf(RecordIndex), S->GetItemHandle(Field->FieldIndex()), Value);
}

Integer TgwCustomDataProvider::CompareSourceRecords(Integer RecordIndex1, Integer RecordIndex2,
                                                    TgwCustomDataField* Field) {
  TgwCustomDataSource* S = Source();
  return S ? S->CompareRecords(RecordHandleOf(RecordIndex1), RecordHandleOf(RecordIndex2),
                               S->GetItemHandle(Field->FieldIndex()))
           : 0;
}

void TgwCustomDataProvider::PassToSource(Integer Arg) {
  if (TgwCustomDataSource* S = Source()) S->TakeArgument(Arg);
}
