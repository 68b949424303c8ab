#include "data/gwDBDataProvider.h"

#include <algorithm>

#include "data/gwDBDataController.h"
#include "data/gwDBFilter.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataRelations.h"
#include "data/gwDataUtils.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"

namespace {

std::vector<TgwDBDataProvider*>& ProviderList() {
  // Never freed: providers of statics freed at exit (a default editor's
  // list) still leave it.
  static auto* List = new std::vector<TgwDBDataProvider*>;
  return *List;
}

// Runs Body with the dataset's controls disabled. Enabling them tells the
// links and may throw, so it is a cleanup step and no destructor.
template <class F> void WithControlsDisabled(TDataSet* DataSet, F&& Body) {
  DataSet->DisableControls();
  TryFinally(std::forward<F>(Body), [&] { DataSet->EnableControls(); });
}

TField* DataSetFieldOf(TgwCustomDataField* Field) {
  auto* DBField = dynamic_cast<TgwDBDataField*>(Field);
  return DBField ? DBField->DataSetField() : nullptr;
}

// A date and time field takes a number as a date, not as a variant of its own.
void AssignFieldValue(TField* Field, const Variant& Value) {
  if (dynamic_cast<TDateTimeField*>(Field) && VarType(Value) == varDouble)
    Field->SetAsDateTime(Value.AsDouble());
  else
    Field->SetAsVariant(Value);
}

bool HasLookupKeys(TField* Field) {
  return Field->Lookup() && !Field->KeyFields().empty();
}

} // namespace

// --- Data link -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataLink) {}

TgwDBDataLink::TgwDBDataLink(TgwDBDataProvider* AProvider) : FProvider(AProvider) {
  SetVisualControl(true);
}

void TgwDBDataLink::ActiveChanged() {
  TgwDBDataController* C = FProvider->GetController();
  if (C->DBDestroying()) return;
  FProvider->ReportActivation(Active());
  if (C->IsOwnerLoading()) C->MarkLoaded();
  TDataSet* DataSet = FProvider->GetDataSet();
  FProvider->FInSetDataSource = DataSet && DataSet->State() == dsInsert;
  if (!Active()) FLayoutChanged = false;
}

void TgwDBDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
  TDataLink::DataEvent(Event, Info);
  if (Event == deDisabledStateChange && Info == 0) FLayoutChanged = true;
}

void TgwDBDataLink::LayoutChanged() {
  TDataSet* DataSet = FProvider->GetDataSet();
  // Cleared first: handled as a data-set change while inserting, the flag
  // would send that change straight back here.
  FLayoutChanged = false;
  if ((DataSet && DataSet->State() == dsInsert) ||
      (FProvider->UsesSmartRefresh() && FPreventLayoutChanged)) {
    DataSetChanged();
    return;
  }
  FProvider->NotifyLayoutChanged(TgwLayoutChangeKind::DataSet);
}

void TgwDBDataLink::DataSetChanged() {
  if (FLayoutChanged) {
    LayoutChanged();
    return;
  }
  if (FProvider->MustRequeryFirst() || FProvider->DeferToBusyProvider()) return;
  if (FProvider->IsDataSetBusy()) {
    DataSetScrolled(0);
    return;
  }
  if (FProvider->IsGridMode()) {
    RereadGridModeBuffer();
    return;
  }
  TDataSet* DataSet = FProvider->GetDataSet();
  const TDataSetState State = DataSet ? DataSet->State() : dsInactive;
  if (!dsEditModes.Contains(State)) {
    if (FProvider->UsesSmartRefresh())
      FProvider->SmartRefresh();
    else
      FProvider->NotifyDataChanged(dckAll, -1, -1);
    DataSetScrolled(0);
    FProvider->ResetUpdatingState();
  } else if (State == dsInsert && !FProvider->Inserting() && InsertsSync() &&
             !FProvider->FInInsertingRecord && !FProvider->IsDetailAwayFromDataSet()) {
    NewRecordFromDataSet();
  }
}

bool TgwDBDataLink::InsertsSync() const {
  return FProvider->SyncsInserts();
}

void TgwDBDataLink::RereadGridModeBuffer() {
  TgwDBDataController* C = FProvider->GetController();
  TDataSet* DataSet = FProvider->GetDataSet();
  TgwFlagGuard Updating(FProvider, FProvider->FInUpdateGridMode);
  C->BeginBulkUpdate();
  TryFinally(
      [&] {
        FProvider->RereadBuffer();
        if (C->IsMultiSelect()) C->DBSelection()->DropInvalidBookmarks();
        C->DropBookmarkOfRecord(-1);
        if (DataSet && DataSet->State() == dsInsert) NewRecordFromDataSet();
      },
      [&] { C->EndBulkUpdate(); });
}

void TgwDBDataLink::DataSetScrolled(Integer Distance) {
  FProvider->NotifyDataScrolled(Distance);
}

void TgwDBDataLink::EditingChanged() {
  if (!FProvider->IsSyncMode()) return;
  TgwDBDataController* C = FProvider->GetController();
  TDataSet* DataSet = FProvider->GetDataSet();
  const TDataSetState State = DataSet ? DataSet->State() : dsInactive;
  if (Active() && dsEditModes.Contains(State)) {
    if (State == dsEdit) {
      C->WhileCopyingIntoStorage([&] { FProvider->BeginRecordEditing(); });
    } else if (State == dsInsert && !DataSet->ControlsDisabled() &&
               (FProvider->FInSetDataSource || C->InUpdatingBufferCount()) &&
               FProvider->IsGridMode() && !FProvider->InInsertStep()) {
      NewRecordFromDataSet();
    }
  } else {
    if (FProvider->UsesSmartRefresh() && FProvider->EditingRecordIndex() != gwNoRecord &&
        FProvider->EditingRecordIndex() == C->NewItemRecordIndex() &&
        FProvider->FUpdatingRecordIsInserting) {
      C->WhileCopyingIntoStorage([&] {
        FProvider->FUpdatingNewRecord = C->AppendSourceRecord();
        C->LoadRecordValues(C->NewItemRecordIndex(), FProvider->FUpdatingNewRecord);
      });
    }
    FProvider->ResetEditing();
  }
  FProvider->FInSetDataSource = false;
}

void TgwDBDataLink::FocusControl(TField** Field) {
  if (!Field || !*Field) return;
  TgwDBDataController* C = FProvider->GetController();
  for (Integer I = 0; I < C->GetItemCount(); ++I) {
    if (C->FieldOfItem(I) != *Field) continue;
    bool Handled = false;
    C->AskViewFlag(I, Handled);
    if (Handled) *Field = nullptr;
    return;
  }
}

void TgwDBDataLink::RecordChanged(TField* Field) {
  FProvider->HandleRecordChanged(Field);
}

void TgwDBDataLink::UpdateData() {
  FProvider->FlushEditorData();
  RecordChanged(nullptr);
  FProvider->EndChanging();
}

void TgwDBDataLink::NewRecordFromDataSet() {
  TDataSet* DataSet = FProvider->GetDataSet();
  FProvider->FInInsertingRecord = true;
  TryFinally([&] { FProvider->CreateNewRecord(DataSet->Eof() && !FProvider->FInsertOperation); },
             [&] { FProvider->FInInsertingRecord = false; });
}

// --- Assigned fields -------------------------------------------------------------------

void TgwDBDataAssignedFields::AddField(TField* Field) {
  if (Field && !Contains(Field)) FFields.push_back(Field);
}

void TgwDBDataAssignedFields::AddFields(const std::vector<TField*>& Fields) {
  for (TField* Field : Fields)
    AddField(Field);
}

void TgwDBDataAssignedFields::AddFieldsByNames(TDataSet* DataSet, const String& FieldNames) {
  std::vector<TField*> Fields;
  DataSet->GetFieldList(Fields, FieldNames);
  AddFields(Fields);
}

bool TgwDBDataAssignedFields::Contains(TField* Field) const {
  return std::find(FFields.begin(), FFields.end(), Field) != FFields.end();
}

// --- Provider --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataProvider) {}

TgwDBDataProvider::TgwDBDataProvider(TgwCustomDataController* AController)
    : TgwCustomDataProvider(AController), FDataLink(std::make_unique<TgwDBDataLink>(this)) {
  ProviderList().push_back(this);
}

TgwDBDataProvider::~TgwDBDataProvider() {
  auto& List = ProviderList();
  List.erase(std::remove(List.begin(), List.end(), this), List.end());
  for (TgwDBDataProvider* Other : List)
    Other->RemoveListener(this);
  FDataLink->SetDataSource(nullptr);
}

std::vector<TgwDBDataProvider*> TgwDBDataProvider::ProvidersOf(TDataSet* DataSet) {
  std::vector<TgwDBDataProvider*> Result;
  for (TgwDBDataProvider* P : ProviderList())
    if (!DataSet || P->GetDataSet() == DataSet) Result.push_back(P);
  return Result;
}

TDataSet* TgwDBDataProvider::GetDataSet() const {
  return FDataLink->DataSource() ? FDataLink->DataSource()->DataSet() : nullptr;
}

void TgwDBDataProvider::SetDataSource(TDataSource* Value) {
  if (FDataLink->DataSource() != Value) FDataLink->SetDataSource(Value);
}

TgwDBDataController* TgwDBDataProvider::GetController() const {
  return static_cast<TgwDBDataController*>(DataController());
}

bool TgwDBDataProvider::InEditModes() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && dsEditModes.Contains(DataSet->State());
}

bool TgwDBDataProvider::IsUnidirectional() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->IsUniDirectional();
}

bool TgwDBDataProvider::IsGridMode() const {
  const TgwDBDataController* C = GetController();
  return C->DataModeController() && C->DataModeController()->GridMode() && !IsUnidirectional() &&
         !FLoadAllNeeded && !C->IsPatternController();
}

bool TgwDBDataProvider::HasActiveState() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->State() != dsInactive;
}

bool TgwDBDataProvider::IsOtherInserting() const {
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet()))
    if (P != this && P->FInInsert) return true;
  return false;
}

bool TgwDBDataProvider::IsSyncMode() const {
  TDataSet* DataSet = GetDataSet();
  const TgwDBDataController* C = GetController();
  if (!DataSet || !DataSet->Active() || IsUnidirectional()) return false;
  if (!IsGridMode() && !C->DataModeController()->SyncMode()) return false;
  if (C->IsDetailOfKey()) {
    const TgwDBDataModeController* Mode = C->DataModeController();
    if (!Mode->DetailSync()) return false;
    if (Mode->DetailInSQLMode() && !IsDataSetCurrent()) return false;
    if (!C->UsesKeyNavigation() && !IsGridMode()) return false;
  }
  return true;
}

bool TgwDBDataProvider::IsDataSetCurrent() const {
  const TgwDBDataController* C = GetController();
  if (!C->IsDetailOfKey() || C->DataModeController()->DetailInSQLMode() || !IsSyncMode())
    return FDataSetCurrent;
  if (FInCanInitEditing) return true;
  // All clones of a located detail share one dataset: a clone without a row
  // of its own, or while another one inserts, is not where the dataset is.
  const bool NoOwnRow =
      !FInInsert && ((C->GetFocusedRowIndex() < 0 && !FDataSetCurrent) || IsOtherInserting());
  const bool NotOnNewItemRow =
      !C->UseNewItemRowForEditing() || !C->IsNewItemRowEditing() || IsInserting();
  if (NoOwnRow && NotOnNewItemRow) return false;
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet()))
    if (P != this && P->FInCanInitEditing) return false;
  return true;
}

void TgwDBDataProvider::SetDataSetCurrent(bool Current) {
  if (FDataSetCurrent == Current) return;
  TgwDBDataController* C = GetController();
  if (Current) C->ForEachOtherClone([](TgwDBDataController* Other) { Other->ReleaseDataSet(); });
  FDataSetCurrent = Current;
  C->DataSetCurrentToggled(Current);
}

bool TgwDBDataProvider::IsDetailAwayFromDataSet() const {
  return GetController()->IsDetailOfKey() && !IsDataSetCurrent();
}

bool TgwDBDataProvider::MustRequeryFirst() const {
  const TgwDBDataController* C = GetController();
  const TgwDBDataModeController* Mode = C->DataModeController();
  if (!C->IsDetailOfKey() || !Mode->DetailInSQLMode()) return false;
  if (!Mode->DetailSync()) return true;
  return !FDataSetCurrent &&
         gwCompareVariants(CurrentDetailKeyValues(), C->MasterDetailKeyValues()) != 0;
}

Variant TgwDBDataProvider::CurrentDetailKeyValues() const {
  TDataSet* DataSet = GetDataSet();
  std::vector<TField*> Fields;
  DataSet->GetFieldList(Fields, GetController()->DetailKeyFieldNames());
  Variant Values;
  gwReadKeyValues(DataSet, Fields, Values);
  return Values;
}

bool TgwDBDataProvider::IsDataAvailable() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->Active() && !DataSet->ControlsDisabled();
}

bool TgwDBDataProvider::HasFieldDefinitions() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->FieldCount() > 0 && (DataSet->Active() || !DataSet->DefaultFields());
}

bool TgwDBDataProvider::IsAtFirst() const {
  TDataSet* DataSet = GetDataSet();
  return !FDataLink->Active() || !DataSet || DataSet->Bof();
}

bool TgwDBDataProvider::IsEditing() const {
  if (IsReadOnly() && !InEditModes()) return TgwCustomDataProvider::IsEditing();
  return InEditModes();
}

bool TgwDBDataProvider::IsAtLast() const {
  TDataSet* DataSet = GetDataSet();
  if (!FDataLink->Active() || !DataSet) return true;
  const TgwDBDataController* C = GetController();
  if (!C->IsDetailOfKey() || IsGridMode()) return DataSet->Eof();
  if (DataSet->Eof()) return true;
  if (InEditModes()) return false;
  return gwCompareVariants(CurrentDetailKeyValues(), C->MasterDetailKeyValues()) != 0;
}

bool TgwDBDataProvider::IsInserting() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->State() == dsInsert;
}

bool TgwDBDataProvider::IsModified() const {
  return TgwCustomDataProvider::IsModified() || IsDataSetModified();
}

void TgwDBDataProvider::MatchSavedPosition(Integer RecordIndex) {
  if (GetController()->UsesKeyNavigation() || FSavedBookmark.empty()) return;
  TDataSet* DataSet = GetDataSet();
  if (DataSet->CompareBookmarks(DataSet->Bookmark(), FSavedBookmark) == 0)
    FRecordIndex = RecordIndex;
}

void TgwDBDataProvider::GoFirst() {
  TgwCustomDataProvider::GoFirst();
  TDataSet* DataSet = GetDataSet();
  if (!DataSet || !DataSet->Active()) return;
  TgwFlagGuard First(this, FInFirst);
  TgwDBDataController* C = GetController();
  if (C->IsDetailOfKey() && !IsGridMode()) {
    // Positioned on the first detail row; none leaves the dataset where it
    // was, on another key, which ends the load at once.
    bool Reopened = false;
    C->DataModeController()->MoveDetailToFirst(C->DetailKeyFieldNames(), C->MasterDetailKeyValues(),
                                               Reopened);
    if (Reopened) SavePosition();
    SetDataSetCurrent(true);
    // A re-open made new fields: the other clones lost theirs with the old.
    if (FieldsRecreated())
      C->ForEachOtherClone([](TgwDBDataController* Other) {
        Other->ResolveFieldReferences();
        Other->AddChanges(gwccData);
      });
    return;
  }
  DataSet->First();
}

bool TgwDBDataProvider::SourceDetailHasChildren(Integer RecordIndex, Integer RelationIndex) {
  TgwDBDataController* C = GetController();
  TgwCustomDataRelation* Relation = C->GetRelations()->RelationAt(RelationIndex);
  auto* Pattern = dynamic_cast<TgwDBDataController*>(Relation->DetailDataController());
  auto* DBRelation = dynamic_cast<TgwDBDataRelation*>(Relation);
  if (!Pattern || !DBRelation)
    return TgwCustomDataProvider::SourceDetailHasChildren(RecordIndex, RelationIndex);
  bool HasChildren = true;
  Variant Values;
  DBRelation->GetMasterKeyValues(RecordIndex, Values);
  const String Names = Pattern->MasterDetailKeyFieldNames();
  if (C->OnDetailHasChildren().Assigned()) {
    C->OnDetailHasChildren()(C, RecordIndex, RelationIndex, Names, Values, HasChildren);
    return HasChildren;
  }
  // A detail that re-queries per master cannot look ahead without a query.
  if (Pattern->Provider()->IsGridMode() || Pattern->DataModeController()->DetailInSQLMode())
    return HasChildren;
  TDataSet* DataSet = Pattern->GetDataSet();
  if (!DataSet || !DataSet->Active()) return false;
  // Looking ahead must leave the pattern's dataset where it stood.
  TgwCustomDataProvider* PatternProvider = Pattern->Provider();
  PatternProvider->LockData();
  TryFinally(
      [&] {
        PatternProvider->SavePosition();
        TryFinally([&] { HasChildren = DataSet->Locate(Names, Values, TLocateOptions()); },
                   [&] { PatternProvider->RestorePosition(); });
      },
      [&] { PatternProvider->UnlockData(); });
  Pattern->NotifyMasterDetailLayout();
  return HasChildren;
}

void TgwDBDataProvider::GoPrior() {
  if (TDataSet* DataSet = GetDataSet()) DataSet->Prior();
}

void TgwDBDataProvider::GoNext() {
  if (TDataSet* DataSet = GetDataSet()) DataSet->Next();
}

void TgwDBDataProvider::GoLast() {
  TDataSet* DataSet = GetDataSet();
  if (DataSet && DataSet->Active()) DataSet->Last();
}

void TgwDBDataProvider::GoBy(Integer Distance) {
  if (TDataSet* DataSet = GetDataSet()) DataSet->MoveBy(Distance);
}

void TgwDBDataProvider::ScrollBuffer(Integer Distance) {
  if (!IsGridMode() || Distance == 0 || !IsDataAvailable()) return;
  const Integer Active = FDataLink->ActiveRecord();
  if (Distance < 0)
    Distance -= Active;
  else
    Distance += FDataLink->RecordCount() - Active - 1;
  GetDataSet()->MoveBy(Distance);
  GetController()->SetFocusedSelected(true);
}

void TgwDBDataProvider::SavePosition() {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return;
  FSavedBookmark = DataSet->Active() ? DataSet->Bookmark() : TBookmark();
  FSavedActiveRecord = FDataLink->Active() ? FDataLink->ActiveRecord() : 0;
  FSavedBof = DataSet->Bof();
  FSavedEof = DataSet->Eof();
}

void TgwDBDataProvider::RestorePosition() {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet || FSavedBookmark.empty() || !DataSet->BookmarkValid(FSavedBookmark)) return;
  try {
    DataSet->GotoBookmark(FSavedBookmark);
    const Integer Active = FDataLink->ActiveRecord();
    const Integer Buffer = FDataLink->BufferCount();
    if (Active > FSavedActiveRecord) {
      DataSet->MoveBy(Buffer - 1 - FSavedActiveRecord);
      DataSet->MoveBy(FSavedActiveRecord - Buffer + 1);
    } else if (Active < FSavedActiveRecord) {
      DataSet->MoveBy(-FSavedActiveRecord);
      DataSet->MoveBy(FSavedActiveRecord);
    }
    if (FSavedBof && !DataSet->Bof()) DataSet->Prior();
    if (FSavedEof && !DataSet->Eof()) DataSet->Next();
  } catch (const EDatabaseError&) {
  }
}

bool TgwDBDataProvider::CanDelete() const {
  TDataSet* DataSet = GetDataSet();
  return CanModify() && !DataSet->IsEmpty();
}

bool TgwDBDataProvider::CanModify() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->Active() && DataSet->CanModify() && IsSyncMode();
}

bool TgwDBDataProvider::PrepareEditing(Integer RecordIndex) {
  if (IsReadOnly()) return TgwCustomDataProvider::PrepareEditing(RecordIndex);
  TgwDBDataController* C = GetController();
  bool Result;
  {
    TgwFlagGuard Preparing(this, FInCanInitEditing);
    if (C->UseNewItemRowForEditing() && C->IsNewItemRowEditing() && !IsInserting()) {
      InsertNewRecord();
      Result = true;
    } else {
      Result = FDataLink->Edit();
    }
  }
  if (Result) {
    BeginChanging();
    if (C->UseNewItemRowForEditing() && C->IsNewItemRowEditing()) C->AddChanges(gwccRecord);
  }
  return Result;
}

void TgwDBDataProvider::Edit() {
  if (IsReadOnly()) {
    TgwCustomDataProvider::Edit();
    return;
  }
  GetDataSet()->Edit();
}

void TgwDBDataProvider::RunInsertStep(bool AInsert) {
  TDataSet* DataSet = GetDataSet();
  TgwDBDataController* C = GetController();
  TgwFlagGuard Inserting(this, FInInsert);
  TgwFlagGuard Step(this, FInInsertStep);
  auto Operation = [&] {
    if (AInsert) {
      TgwFlagGuard InsertOp(this, FInsertOperation);
      DataSet->Insert();
    } else {
      DataSet->Append();
    }
  };
  if (!InEditModes()) {
    Operation();
    return;
  }
  if (!UsesSmartRefresh() && DataSet->State() == dsInsert) C->EnsureBrowseMode();
  if (InEditModes()) UpdateRecord();
  if (UsesSmartRefresh()) {
    WithControlsDisabled(DataSet, [&] {
      DataSet->CheckBrowseMode();
      SmartRefresh();
    });
    ResetUpdatingState();
    ResetEditing();
  }
  Operation();
}

void TgwDBDataProvider::Append() {
  RunInsertStep(false);
}

void TgwDBDataProvider::InsertNewRecord() {
  RunInsertStep(true);
}

void TgwDBDataProvider::Cancel() {
  if (IsReadOnly() && !InEditModes()) {
    TgwCustomDataProvider::Cancel();
    return;
  }
  if (UsesSmartRefresh()) {
    GetController()->WhileCopyingIntoStorage([&] { TgwCustomDataProvider::Cancel(); });
  }
  CancelDataSet();
}

void TgwDBDataProvider::CancelDataSet() {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return;
  TgwDBDataController* C = GetController();
  const Integer Rows = C->VisibleRowTotal();
  if (C->IsDetailOfKey() && DataSet->State() == dsInsert && C->GetFocusedRowIndex() == Rows - 1 &&
      Rows >= 2 && !C->KeyFieldNames().empty()) {
    // Cancelling an insert at the end of the detail rows would leave the
    // dataset on the next master's rows: return to the last detail row.
    Variant Key;
    C->FetchRecordKey(C->RowInfoAt(Rows - 2).RecordIndex, Key);
    WithControlsDisabled(DataSet, [&] {
      DataSet->Cancel();
      DataSet->Locate(C->KeyFieldNames(), Key, TLocateOptions());
    });
    return;
  }
  DataSet->Cancel();
}

void TgwDBDataProvider::Post() {
  if (IsReadOnly() && !InEditModes()) {
    TgwCustomDataProvider::Post();
    return;
  }
  TDataSet* DataSet = GetDataSet();
  if (UsesSmartRefresh()) {
    DataSet->CheckBrowseMode();
    return;
  }
  TgwDBDataController* C = GetController();
  C->BeginBulkUpdate();
  TryFinally([&] { DataSet->CheckBrowseMode(); }, [&] { C->EndBulkUpdate(); });
}

void TgwDBDataProvider::UpdateRecord() {
  if (FDataLink->Active()) FDataLink->UpdateData();
}

bool TgwDBDataProvider::PutEditingValue(Integer RecordIndex, TgwCustomDataField* Field,
                                        const Variant& Value, TgwEditValueSource Source) {
  TField* DataSetField = DataSetFieldOf(Field);
  if (!DataSetField) {
    if (!Field->CanHoldValues()) return false;
    return TgwCustomDataProvider::PutEditingValue(RecordIndex, Field, Value, Source);
  }
  if (Source == TgwEditValueSource::Text || DataSetField->OnSetText().Assigned()) {
    DataSetField->SetText(VarToStr(Value));
  } else if (Source == TgwEditValueSource::LookupKeys && HasLookupKeys(DataSetField)) {
    DataSetField->DataSet()->SetFieldValues(DataSetField->KeyFields(), Value);
  } else {
    AssignFieldValue(DataSetField, Value);
  }
  return true;
}

bool TgwDBDataProvider::ReadEditValue(Integer RecordIndex, TgwCustomDataField* Field,
                                      TgwEditValueSource Source, Variant& Value) {
  Value = Null();
  TField* DataSetField = DataSetFieldOf(Field);
  if (!DataSetField) {
    if (!Field->CanHoldValues()) return true;
    return TgwCustomDataProvider::ReadEditValue(RecordIndex, Field, Source, Value);
  }
  if (Source == TgwEditValueSource::Text) {
    if (!DataSetField->IsNull() || DataSetField->OnGetText().Assigned())
      Value = DataSetField->Text();
  } else if (Source == TgwEditValueSource::LookupKeys && HasLookupKeys(DataSetField)) {
    Value = DataSetField->DataSet()->FieldValues(DataSetField->KeyFields());
  } else if (!DataSetField->IsNull()) {
    Value = DataSetField->Value();
  }
  return true;
}

void TgwDBDataProvider::WriteFieldValue(Integer, TgwCustomDataField* Field, const Variant& Value) {
  TField* DataSetField = DataSetFieldOf(Field);
  if (!DataSetField) return;
  if (HasLookupKeys(DataSetField)) {
    DataSetField->DataSet()->SetFieldValues(DataSetField->KeyFields(), Value);
    FAssignedFields.AddFieldsByNames(DataSetField->DataSet(), DataSetField->KeyFields());
  } else {
    DataSetField->SetValue(Value);
    FAssignedFields.AddField(DataSetField);
  }
}

void TgwDBDataProvider::AssignDefaultValues(Integer RecordIndex,
                                            const std::vector<Variant>& GroupingValues) {
  TgwDBDataController* C = GetController();
  if (FInInsert || FInCanInitEditing || IsOtherInserting()) {
    FAssignedFields.Clear();
    TgwCustomDataProvider::AssignDefaultValues(RecordIndex, GroupingValues);
    if ((C->Options() & dcoAssignMasterDetailKeys) && C->IsDetailOfKey()) {
      TDataSet* DataSet = GetDataSet();
      std::vector<TField*> Fields;
      DataSet->GetFieldList(Fields, C->DetailKeyFieldNames());
      gwWriteKeyValues(DataSet, Fields, C->MasterDetailKeyValues());
      FAssignedFields.AddFields(Fields);
    }
    C->NewRecordPrepared(RecordIndex);
  }
  C->RereadEditingRecord();
}

void TgwDBDataProvider::DeleteFocused() {
  TgwDBDataController* C = GetController();
  const Integer Focused = C->GetFocusedRecordIndex();
  if (Focused < 0) return;
  const bool Smart = UsesSmartRefresh();
  if (Smart) FUpdatingPrevFocusedRecord = Focused;
  TDataSet* DataSet = GetDataSet();
  WithControlsDisabled(DataSet, [&] {
    TryFinally(
        [&] {
          DataSet->Delete();
          FDataLink->SetPreventLayoutChanged(true);
          const Integer Nearest = C->NearestRecordIndex();
          if (Nearest >= 0 && Nearest < C->StoredRecordTotal()) C->MoveDataSetToRecord(Nearest);
        },
        [&] { FDataLink->SetPreventLayoutChanged(false); });
  });
  if (Smart && FUpdatingPrevFocusedRecord >= 0 &&
      FUpdatingPrevFocusedRecord < C->StoredRecordTotal()) {
    C->DeleteRecord(FUpdatingPrevFocusedRecord);
    FUpdatingPrevFocusedRecord = -1;
    C->RequestFocusCheck();
  }
}

void TgwDBDataProvider::DeleteRecords(const std::vector<Integer>& RecordList) {
  TgwDBDataController* C = GetController();
  TDataSet* DataSet = GetDataSet();
  WithControlsDisabled(DataSet, [&] {
    if (C->UsesKeyNavigation())
      DeleteRecordsByKey(RecordList);
    else
      DeleteRecordsInOrder(RecordList);
  });
}

void TgwDBDataProvider::DeleteRecordsByKey(const std::vector<Integer>& RecordList) {
  TgwDBDataController* C = GetController();
  TDataSet* DataSet = GetDataSet();
  const bool Smart = UsesSmartRefresh();
  std::vector<Variant> Keys(RecordList.size());
  for (size_t I = 0; I < RecordList.size(); ++I)
    C->FetchRecordKey(RecordList[I], Keys[I]);
  if (!Smart) {
    for (size_t I = Keys.size(); I-- > 0;)
      if (DataSet->Locate(C->KeyFieldNames(), Keys[I], TLocateOptions())) DataSet->Delete();
    return;
  }
  C->BeginBulkUpdate();
  TryFinally(
      [&] {
        for (size_t I = Keys.size(); I-- > 0;) {
          if (!DataSet->Locate(C->KeyFieldNames(), Keys[I], TLocateOptions())) continue;
          const Integer Stored = C->FindRecordByDataSetKey();
          if (Stored < 0) continue;
          DataSet->Delete();
          C->DeleteRecord(Stored);
        }
        if (C->InDeleteSelection()) C->ClearSelection();
      },
      [&] { C->EndBulkUpdate(); });
  C->RequestFocusCheck();
}

void TgwDBDataProvider::DeleteRecordsInOrder(const std::vector<Integer>& RecordList) {
  TgwDBDataController* C = GetController();
  TDataSet* DataSet = GetDataSet();
  if (RecordList.empty() || !C->PostBeforeFocusChange(RecordList.back())) return;
  // The store holds the dataset's records in its order: from the last listed
  // record back, each is reached from the dataset's current record.
  for (size_t I = RecordList.size(); I-- > 0;) {
    const Integer Step = RecordList[I] - (DataSet->RecNo() - 1);
    if (Step != 0) DataSet->MoveBy(Step);
    DataSet->Delete();
  }
  C->ClearSelection();
}

void TgwDBDataProvider::DeleteSelection() {
  if (!IsGridMode()) {
    TgwCustomDataProvider::DeleteSelection();
    return;
  }
  TgwDBDataController* C = GetController();
  TDataSet* DataSet = GetDataSet();
  TgwDBDataSelection* Selection = C->DBSelection();
  WithControlsDisabled(DataSet, [&] {
    for (Integer I = Selection->BookmarkCount() - 1; I >= 0; --I) {
      DataSet->GotoBookmark(Selection->BookmarkAt(I));
      DataSet->Delete();
      Selection->Delete(I);
    }
  });
}

void TgwDBDataProvider::ClearNearestRecord() {
  TgwDBDataController* C = GetController();
  const Integer Nearest = C->NearestRecordIndex();
  if (Nearest >= 0 && Nearest < C->StoredRecordTotal()) C->FocusRecord(Nearest);
  TgwCustomDataProvider::ClearNearestRecord();
}

void TgwDBDataProvider::EnterLocate() {
  TgwCustomDataProvider::EnterLocate();
  if (!InEditModes()) return;
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet()))
    if (!P->GetController()->IsPatternController()) P->FPostLocate = true;
}

void TgwDBDataProvider::LockData() {
  TgwCustomDataProvider::LockData();
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return;
  DataSet->DisableControls();
  if (DataSet->Active() && InEditModes()) {
    for (TgwDBDataProvider* P : ProvidersOf(DataSet))
      if (!P->GetController()->IsPatternController()) P->FPostLocate = true;
    // What the user typed is posted, not thrown away.
    DataSet->CheckBrowseMode();
    ResetEditing();
  }
}

void TgwDBDataProvider::UnlockData() {
  if (TDataSet* DataSet = GetDataSet()) DataSet->EnableControls();
  TgwCustomDataProvider::UnlockData();
}

Variant TgwDBDataProvider::GetBoundValue(Integer RecordIndex, TgwCustomDataField* Field) {
  TField* DataSetField = DataSetFieldOf(Field);
  if (!DataSetField) return TgwCustomDataProvider::GetBoundValue(RecordIndex, Field);
  auto ReadCurrent = [&] {
    Variant Value;
    gwReadFieldValue(DataSetField, Value);
    return Value;
  };
  if (RecordIndex >= 0 && RecordIndex < FDataLink->RecordCount()) {
    const Integer Old = FDataLink->ActiveRecord();
    FDataLink->SetActiveRecord(RecordIndex);
    return TryFinally(ReadCurrent, [&] { FDataLink->SetActiveRecord(Old); });
  }
  if (IsInserting()) return ReadCurrent();
  return Null();
}

String TgwDBDataProvider::GetBoundDisplayText(Integer RecordIndex, TgwCustomDataField* Field) {
  TField* DataSetField = DataSetFieldOf(Field);
  if (!DataSetField) return TgwCustomDataProvider::GetBoundDisplayText(RecordIndex, Field);
  if (RecordIndex >= 0 && RecordIndex < FDataLink->RecordCount()) {
    const Integer Old = FDataLink->ActiveRecord();
    FDataLink->SetActiveRecord(RecordIndex);
    return TryFinally([&] { return DataSetField->DisplayText(); },
                      [&] { FDataLink->SetActiveRecord(Old); });
  }
  if (IsInserting()) return DataSetField->DisplayText();
  return String();
}

Integer TgwDBDataProvider::GetActiveEditRecord() const {
  const TgwDBDataController* C = GetController();
  if (!FInUpdateGridMode && IsInserting()) return EditingRecordIndex();
  if (FInUpdateGridMode && IsInserting() && C->IsNewItemRowEditing())
    return C->NewItemRecordIndex();
  return FRecordIndex;
}

TClassOf<TgwValueDefReader> TgwDBDataProvider::GetValueDefReaderClass() const {
  return TClassOf<TgwValueDefReader>(TgwValueDefDBReader::StaticClass());
}

void TgwDBDataProvider::RefreshBuffer() {
  if (!FDataLink->Active() || !IsGridMode()) return;
  FDataLink->SetBufferCount(GetBufferCount());
  TgwDataStorage* Storage = GetController()->DataStorage();
  Storage->ResizeRecords(0);
  Storage->ResizeRecords(FDataLink->RecordCount());
  FRecordIndex = FDataLink->ActiveRecord();
}

Integer TgwDBDataProvider::GetBufferCount() const {
  const TgwDBDataController* C = GetController();
  const Integer Count = C->DataModeController()->GridModeBufferCount();
  return Count != 0 ? Count : std::max<Integer>(C->AutoBufferCount(), 1);
}

void TgwDBDataProvider::RereadBuffer() {
  if (!FDataLink->Active() || !IsGridMode()) return;
  TgwDBDataController* C = GetController();
  const Integer Old = C->StoredRecordTotal();
  FDataLink->SetBufferCount(GetBufferCount());
  FRecordIndex = FDataLink->ActiveRecord();
  if (Old != FDataLink->RecordCount() || IsInserting()) {
    NotifyDataChanged(dckAll, -1, -1);
    if (C->InUpdatingBufferCount() && InEditModes() && !FDataLink->ReadOnly())
      FDataLink->EditingChanged();
  } else {
    NotifyDataChanged(dckRecord, -1, -1);
    C->RequestFocusCheck();
  }
}

void TgwDBDataProvider::NotifyActiveChanged(bool Active) {
  TgwCustomDataProvider::NotifyActiveChanged(Active);
  // A dataset that goes away (its fields may be gone first) leaves no records.
  if (!Active && GetController()->StoredRecordTotal() > 0) GetController()->UpdateFields(true);
  TDataSet* DataSet = GetDataSet();
  if (DataSet && !DataSet->Active() && DataSet->DefaultFields())
    GetController()->ResetDataSetFields();
}

void TgwDBDataProvider::NotifyDataChanged(TgwDataChangeKind Kind, Integer ItemIndex,
                                          Integer RecordIndex) {
  TgwDBDataController* C = GetController();
  C->BeginBulkUpdate();
  TryFinally([&] { TgwCustomDataProvider::NotifyDataChanged(Kind, ItemIndex, RecordIndex); },
             [&] { C->EndBulkUpdate(); });
}

void TgwDBDataProvider::NotifyDataScrolled(Integer Distance) {
  TgwDBDataController* C = GetController();
  TDataSet* DataSet = GetDataSet();
  if (IsGridMode()) {
    FRecordIndex = FDataLink->ActiveRecord();
    if (Distance != 0) {
      C->LockChanges();
      C->NotifyBufferShifted();
      C->UnlockChanges();
    }
  } else if (DataSet && DataSet->IsSequenced() && DataSet->State() == dsBrowse &&
             !C->IsDetailOfKey()) {
    // The store holds the dataset's records in its order.
    FRecordIndex = DataSet->RecNo() - 1;
  } else {
    FRecordIndex += Distance;
  }
  TgwCustomDataProvider::NotifyDataScrolled(Distance);
  if (IsGridMode() && DataSet && DataSet->IsSequenced()) C->NotifySequencedScroll();
}

void TgwDBDataProvider::NotifyLayoutChanged(TgwLayoutChangeKind Kind) {
  TgwDBDataController* C = GetController();
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet()))
    if (P->LockCount() > 0 && C->IsDetailOfKey()) {
      if (IsDataAvailable()) C->ResolveFieldReferences();
      return;
    }
  TgwCustomDataProvider::NotifyLayoutChanged(Kind);
}

bool TgwDBDataProvider::IsDataSetModified() const {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return false;
  bool Modified = DataSet->Modified();
  if (Modified && !FAssignedFields.IsEmpty()) {
    Modified = false;
    for (Integer I = 0; I < DataSet->FieldCount() && !Modified; ++I) {
      TField* Field = DataSet->Fields()->Fields(I);
      // Values the dataset gives itself (record ids, counters) are no edit.
      if (FAssignedFields.Contains(Field) || Field->FieldKind() != fkData ||
          Field->DataType() == ftAutoInc || !Field->CanModify())
        continue;
      Variant Value;
      gwReadFieldValue(Field, Value);
      Modified = !VarIsNull(Value);
    }
  }
  return Modified;
}

bool TgwDBDataProvider::IsBookmarkValid(const TBookmark& Bookmark) const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->BookmarkValid(Bookmark);
}

Integer TgwDBDataProvider::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  if (!FDataLink->Active()) return -1;
  return GetDataSet()->CompareBookmarks(A, B);
}

void TgwDBDataProvider::HandleRecordChanged(TField*) {
  TgwDBDataController* C = GetController();
  const bool WaitsForOwnKey = C->DataModeController()->DetailSync() && IsDetailAwayFromDataSet();
  if (IsEditing() && !WaitsForOwnKey) C->RereadEditingRecord();
  EndChanging();
}

bool TgwDBDataProvider::UsesSmartRefresh() const {
  const TgwDBDataController* C = GetController();
  return C->UsesKeyNavigation() && !IsGridMode() && C->DataModeController()->SmartRefresh();
}

bool TgwDBDataProvider::SyncsInserts() const {
  const TgwDBDataController* C = GetController();
  return !C->IsPatternController() && C->DataModeController()->InsertSync() && IsSyncMode();
}

bool TgwDBDataProvider::IsDataSetBusy() const {
  const TgwDBDataController* C = GetController();
  const bool ByLocate = C->UsesKeyNavigation() || IsGridMode();
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet())) {
    if (P->LockCount() == 0 && !P->FInNotify && !(ByLocate && P->IsLocating())) continue;
    if (P->FInNotify) return !FPostLocate;
    if (FPostLocate) return false;
    if (IsGridMode()) return LocateCount() == 0;
    return true;
  }
  return false;
}

bool TgwDBDataProvider::DeferToBusyProvider() {
  const bool ByKeys = GetController()->UsesKeyNavigation();
  for (TgwDBDataProvider* P : ProvidersOf(GetDataSet())) {
    if (P == this || !(P->LockCount() > 0 || (ByKeys && P->IsLocating()))) continue;
    if (P->GetController()->LocateModeCount() == 0) P->AddListener(this);
    return true;
  }
  return false;
}

void TgwDBDataProvider::AddListener(TgwDBDataProvider* Provider) {
  if (std::find(FListeners.begin(), FListeners.end(), Provider) == FListeners.end())
    FListeners.push_back(Provider);
}

void TgwDBDataProvider::RemoveListener(TgwDBDataProvider* Provider) {
  FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Provider), FListeners.end());
}

void TgwDBDataProvider::ReplayListeners() {
  if (FInNotify) return;
  // A reload may free this provider's controller or another listener's.
  TWeakRef<TgwDBDataProvider> Self(this);
  FInNotify = true;
  TryFinally(
      [&] {
        ForEachListed(
            FListeners,
            [&](TgwDBDataProvider* Listener) {
              RemoveListener(Listener);
              Listener->FDataLink->DataSetChanged();
              return Self.Alive();
            },
            TWalkOrder::LastToFirst);
      },
      [&] {
        if (Self) FInNotify = false;
      });
}

void TgwDBDataProvider::SmartRefresh() {
  TgwDBDataController* C = GetController();
  if (FUpdatingRecord != gwNoUpdatingRecord) {
    Integer R = C->GetFocusedRecordIndex();
    if (R < 0 && C->IsNewItemRowEditing()) R = C->NewItemRecordIndex();
    if (R == FUpdatingRecord) {
      if (R < 0 && FUpdatingNewRecord != -1) R = FUpdatingNewRecord;
      if (R < 0) {
        // A posted new-item row becomes a stored record of its own.
        FUpdatingNewRecord = C->AppendSourceRecord();
        C->LoadRecordValues(R, FUpdatingNewRecord);
        R = FUpdatingNewRecord;
        C->RereadRecord(R);
      } else {
        Variant V1, V2;
        C->FetchRecordKey(R, V1);
        C->ReadDataSetKeyValues(V2);
        const Integer Owner = gwCompareVariants(V1, V2) == 0 || FUpdatingRecordIsInserting
                                  ? R
                                  : C->FindRecordByDataSetKey();
        if (Owner >= 0 && Owner != R) {
          // Its key now names another stored record: this one is gone.
          C->DeleteRecord(R);
          C->RequestFocusCheck();
          R = -1;
        } else {
          // Same key, a generated key, or an edited key: re-read in place.
          C->RereadRecord(R);
        }
      }
      if (R >= 0) C->HandleDataChange(dckRecord, -1, R);
    }
  }
  C->ApplyFilterChange();
  C->HandleSummaryChange(false);
  FPostLocate = false;
}

void TgwDBDataProvider::FollowGrouping() {
  FLoadAllNeeded = GetController()->Info()->GroupingFieldList()->GetEntryCount() > 0;
}

void TgwDBDataProvider::MarkUpdatingRecord(Integer RecordIndex) {
  FUpdatingRecord = RecordIndex;
  FUpdatingRecordIsInserting = IsInserting();
}

void TgwDBDataProvider::ResetUpdatingState() {
  FUpdatingRecord = gwNoUpdatingRecord;
  FUpdatingRecordIsInserting = false;
  FUpdatingNewRecord = -1;
}

bool TgwDBDataProvider::LocateByText(Integer ItemIndex, const String& Text, bool Forward,
                                     bool FindNext) {
  TDataSet* DataSet = GetDataSet();
  TgwDBDataController* C = GetController();
  if (!DataSet || IsEditing() || !DataSet->Active() || DataSet->IsEmpty()) return false;
  TField* Field = C->FieldOfItem(ItemIndex);
  if (!Field) return false;
  auto Matches = [&] { return gwSameTextOrPrefix(Field->DisplayText(), Text, true); };
  if (!FindNext && Matches()) {
    C->RequestFocusCheck();
    return true;
  }
  bool Found = false;
  LockData();
  TryFinally(
      [&] {
        SavePosition();
        const TBookmark Start = DataSet->Bookmark();
        auto Step = [&] { Forward ? DataSet->Next() : DataSet->Prior(); };
        auto AtEnd = [&] { return Forward ? DataSet->Eof() : DataSet->Bof(); };
        bool Wrapped = false;
        if (FindNext) Step();
        while (true) {
          if (AtEnd()) {
            if (FindNext || Wrapped) break;
            Wrapped = true;
            Forward ? DataSet->First() : DataSet->Last();
          }
          if (Wrapped && DataSet->CompareBookmarks(DataSet->Bookmark(), Start) == 0) {
            Found = Matches();
            break;
          }
          if (Matches()) {
            Found = true;
            break;
          }
          Step();
        }
        if (!Found) RestorePosition();
      },
      [&] { UnlockData(); });
  if (Found) C->AddChanges(gwccLayout);
  ReplayListeners();
  return Found;
}
