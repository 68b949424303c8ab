#include "editors/gwDBLookupEdit.h"

#include "core/gwClasses.h"
#include "data/gwDBDataController.h"
#include "data/gwDBFilter.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "editors/gwDBEdit.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DB.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"

namespace {

// A key that cannot be compared or located counts as not found.
template <class F> void SwallowingLookupErrors(F ABody) {
  try {
    ABody();
  } catch (const EVariantError&) {
  } catch (const EConvertError&) {
  } catch (const EDatabaseError&) {
  }
}

Variant NullArray(Integer ACount) {
  Variant Result = VarArrayCreate({0, ACount - 1}, varVariant);
  for (Integer I = 0; I < ACount; ++I)
    VarArrayPut(Result, Null(), I);
  return Result;
}

} // namespace

bool gwIsDataSourceUpstream(TDataSource* ASource, TDataSet* ADataSet) {
  for (TDataSet* DataSet = ADataSet; DataSet;) {
    TDataSet* Fed = ASource->DataSet();
    if (Fed == DataSet) return true;
    if (TField* Nest = DataSet->DataSetField(); Nest && Fed == Nest->DataSet()) return true;
    TDataSource* Master = DataSet->DataSource();
    DataSet = Master ? Master->DataSet() : nullptr;
  }
  return false;
}

// --- Lookup data -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDBLookupEditLookupData) {}

void TgwCustomDBLookupEditLookupData::SetCurrentKeyFromRecord(Integer ARecordIndex) {
  TgwCustomDataController* C = DataController();
  Variant Key = Null();
  if (C && ARecordIndex != -1) C->FetchRecordKey(ARecordIndex, Key);
  SetKey(Key);
}

void TgwCustomDBLookupEditLookupData::FocusKeyRecord() {
  auto* P = static_cast<TgwCustomDBLookupEditProperties*>(LookupProperties());
  TgwDBDataController* C = P->ListDBDataController();
  if (!C) return;
  P->LockListData();
  TryFinally([&] { SwallowingLookupErrors([&] { C->LocateByKey(Key()); }); },
             [&] { P->UnlockListData(); });
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDBLookupEditProperties) {}

TgwCustomDBLookupEditProperties::TgwCustomDBLookupEditProperties(TPersistent* AOwner)
    : TgwCustomLookupEditProperties(AOwner) {}

TgwCustomDBLookupEditProperties::~TgwCustomDBLookupEditProperties() {
  BeginDestruction();
}

void TgwCustomDBLookupEditProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomDBLookupEditProperties*>(Source);
  TgwCustomLookupEditProperties::Assign(Source);
  if (!From) return;
  FCaseSensitiveSearch = From->FCaseSensitiveSearch;
  if (!IsBoundToLookupField()) SetKeyFieldNames(From->KeyFieldNames());
}

void TgwCustomDBLookupEditProperties::SetCaseSensitiveSearch(bool Value) {
  if (Value == FCaseSensitiveSearch) return;
  FCaseSensitiveSearch = Value;
  RaiseChanged();
}

void TgwCustomDBLookupEditProperties::SetGridMode(bool Value) {
  if (Value == GridMode()) return;
  if (Value)
    FCache = std::make_unique<TgwLookupList>();
  else
    FCache.reset();
  RaiseChanged();
}

String TgwCustomDBLookupEditProperties::KeyFieldNames() const {
  TgwDBDataController* C = ListDBDataController();
  return C ? C->KeyFieldNames() : String();
}

void TgwCustomDBLookupEditProperties::SetKeyFieldNames(const String& Value) {
  CheckNotDefinedByLookupField();
  if (TgwDBDataController* C = ListDBDataController()) C->SetKeyFieldNames(Value);
}

String TgwCustomDBLookupEditProperties::ListFieldNames() const {
  String Names;
  for (Integer I = 0; I < ListColumnCount(); ++I) {
    String Name;
    ListColumnFieldName(I, Name);
    Names += (I ? ";" : "") + Name;
  }
  return Names;
}

void TgwCustomDBLookupEditProperties::SetListFieldNames(const String& Value) {
  const bool Differs = Value != ListFieldNames();
  // The list's own data notices are not the properties' change.
  BeginLock();
  BeginListColumnsUpdate();
  TryFinally(
      [&] {
        SetListColumnsFromNames(Value);
        EnsureResultFieldColumn();
        ReclampDisplayColumn();
      },
      [&] {
        EndListColumnsUpdate();
        EndLock();
      });
  if (Differs) RaiseChanged();
}

void TgwCustomDBLookupEditProperties::ReclampDisplayColumn() {
  if (!HasLookupField())
    StoreDisplayColumnIndex(std::max(0, std::min(DisplayColumnIndex(), ListColumnCount() - 1)));
}

TField* TgwCustomDBLookupEditProperties::BoundField() const {
  // Asked for every cell shown: the cast only where a field can be behind it.
  IgwEditDefaultValuesProvider* Values = ValuesProvider();
  if (!Values || !Values->IsDataAware()) return nullptr;
  auto* Provider = dynamic_cast<TgwCustomDBEditDefaultValuesProvider*>(Values);
  return Provider ? Provider->Field() : nullptr;
}

TField* TgwCustomDBLookupEditProperties::BoundLookupField() const {
  TField* Field = BoundField();
  return Field && Field->Lookup() && !Field->ComponentState().Contains(csDestroying) ? Field
                                                                                     : nullptr;
}

TField* TgwCustomDBLookupEditProperties::DisplayField() const {
  const Integer Index = EffectiveDisplayColumnIndex();
  return Index == -1 ? nullptr : ListColumnField(Index);
}

TDataSet* TgwCustomDBLookupEditProperties::ListDataSet() const {
  TgwDBDataController* C = ListDBDataController();
  return C ? C->GetDataSet() : nullptr;
}

bool TgwCustomDBLookupEditProperties::KeyFieldIsDisplayField() const {
  // The controller's key is bound to the dataset field of the key's name.
  TgwDBDataController* C = ListDBDataController();
  TgwDBDataField* KeyField = C ? C->KeyField() : nullptr;
  if (!KeyField || KeyField->SubFieldCount() != 0) return false;
  TField* Key = KeyField->DataSetField();
  return Key && Key == DisplayField() &&
         (DropDownListStyle() == lsEditList || Is<TStringField>(Key));
}

void TgwCustomDBLookupEditProperties::ResetListCache() {
  if (FCache) FCache->DropAllEntries();
  if (TgwDBDataController* C = ListDBDataController())
    C->DataModeController()->SetGridMode(GridMode());
}

void TgwCustomDBLookupEditProperties::CheckCircularListSource(TDataSource* ASource) const {
  TField* Field = BoundField();
  if (ASource && Field && gwIsDataSourceUpstream(ASource, Field->DataSet()))
    DatabaseError(LoadResString(&SCircularDataLink));
}

void TgwCustomDBLookupEditProperties::CheckNotDefinedByLookupField() const {
  if (HasLookupField() && !FInternalBinding)
    DatabaseError(gwLoadLocalizedString(&sgwPropertyDefinedByLookupField));
}

void TgwCustomDBLookupEditProperties::AttachLookupField(TField* AField) {
  if (AField == FLookupField) return;
  // The watch stays: it may be the one telling that the old field goes.
  if (FFieldWatch && FLookupField) FFieldWatch->Unwatch(FLookupField);
  FLookupField = AField;
  if (!AField) {
    FInternalSource.reset();
    return;
  }
  if (!FInternalSource) FInternalSource = std::make_unique<TDataSource>(nullptr);
  if (!FFieldWatch) {
    FFieldWatch = std::make_unique<TgwFreeNotificator>();
    FFieldWatch->OnFreeNotification =
        TgwFreeNotificationEvent(this, &TgwCustomDBLookupEditProperties::LookupFieldFreed);
  }
  FFieldWatch->Watch(AField);
  FInternalSource->SetDataSet(AField->LookupDataSet());
  TgwDBDataController* C = ListDBDataController();
  if (!C) return;
  TgwFlagGuard Binding(this, FInternalBinding);
  C->SetDataSource(FInternalSource.get());
  if (FindListColumn(AField->LookupResultField()) == -1)
    SetListFieldNames(AField->LookupResultField());
  SetKeyFieldNames(AField->LookupKeyFields());
  SetListFieldIndex(0);
}

void TgwCustomDBLookupEditProperties::BindToLookupField() {
  AttachLookupField(BoundLookupField());
  TgwDBDataController* C = ListDBDataController();
  if (FLookupField && C && C->DataSource()) CheckCircularListSource(C->DataSource());
}

void TgwCustomDBLookupEditProperties::EnsureResultFieldColumn() {
  if (TField* Field = BoundLookupField()) EnsureListColumn(Field->LookupResultField());
}

void TgwCustomDBLookupEditProperties::LookupFieldFreed(TComponent*) {
  BindToLookupField();
}

void TgwCustomDBLookupEditProperties::RaiseChanged() {
  ResetListCache();
  BindToLookupField();
  EnsureResultFieldColumn();
  TgwCustomLookupEditProperties::RaiseChanged();
}

void TgwCustomDBLookupEditProperties::DropValuesProvider() {
  TgwCustomLookupEditProperties::DropValuesProvider();
  gwInUpdateBatch(this, [&] { RaiseChanged(); });
}

TAlignment TgwCustomDBLookupEditProperties::EffectiveHorzAlignment() const {
  TField* Field = DisplayField();
  return Field ? Field->Alignment() : TgwCustomLookupEditProperties::EffectiveHorzAlignment();
}

Integer TgwCustomDBLookupEditProperties::DefaultMaxLength() const {
  TField* Field = DisplayField();
  return Field ? Field->Size() : TgwCustomLookupEditProperties::DefaultMaxLength();
}

TgwEditValueSource TgwCustomDBLookupEditProperties::IsRawTextEditing(bool AFlag) const {
  if (HasLookupField()) return AFlag ? TgwEditValueSource::LookupKeys : TgwEditValueSource::Text;
  return TgwCustomLookupEditProperties::IsRawTextEditing(AFlag);
}

TgwKeyShowing TgwCustomDBLookupEditProperties::KeyShowing(bool AEditing) const {
  if (!KeyFieldIsDisplayField()) return HasLookupField() && !AEditing ? ksConverted : ksListText;
  if (DropDownListStyle() == lsEditList) return ksConverted;
  return AEditing ? ksListText : ksKey;
}

Integer TgwCustomDBLookupEditProperties::DisplayColumnIndex() const {
  if (TField* Field = BoundLookupField()) return FindListColumn(Field->LookupResultField());
  return TgwCustomLookupEditProperties::DisplayColumnIndex();
}

bool TgwCustomDBLookupEditProperties::UsesIncrementalFiltering() const {
  return !GridMode() && IncrementalFiltering();
}

void TgwCustomDBLookupEditProperties::EmptyKeyValue(Variant& AValue) const {
  const String Keys = KeyFieldNames();
  AValue = gwHasSeveralFieldNames(Keys) ? NullArray(gwCountFieldNames(Keys)) : Null();
}

bool TgwCustomDBLookupEditProperties::KeyIsListText() const {
  return DropDownListStyle() == lsEditList && KeyFieldIsDisplayField();
}

void TgwCustomDBLookupEditProperties::LockListData() {
  TgwCustomLookupEditProperties::LockListData();
  TgwDBDataController* C = ListDBDataController();
  if (!C || !C->IsGridMode()) return;
  ++FLocateModeCount;
  C->EnterLocateMode();
}

void TgwCustomDBLookupEditProperties::UnlockListData() {
  TgwDBDataController* C = ListDBDataController();
  if (C && FLocateModeCount > 0) {
    --FLocateModeCount;
    C->LeaveLocateMode();
  }
  TgwCustomLookupEditProperties::UnlockListData();
}

void TgwCustomDBLookupEditProperties::SetDisplayColumnIndex(Integer AIndex) {
  CheckNotDefinedByLookupField();
  if (FInternalBinding)
    StoreDisplayColumnIndex(AIndex);
  else
    TgwCustomLookupEditProperties::SetDisplayColumnIndex(AIndex);
}

Integer TgwCustomDBLookupEditProperties::LocateRecordByText(Integer AItemIndex, const String& AText,
                                                            bool APartial) {
  if (!GridMode())
    return TgwCustomLookupEditProperties::LocateRecordByText(AItemIndex, AText, APartial);
  TgwDBDataController* C = ListDBDataController();
  TDataSet* DataSet = ListDataSet();
  if (!C || !DataSet || !DataSet->Active() || AItemIndex == -1) return -1;
  Integer Record = -1;
  LockListData();
  TryFinally(
      [&] {
        SwallowingLookupErrors([&] {
          TField* Field = ListColumnField(AItemIndex);
          String Name;
          ListColumnFieldName(AItemIndex, Name);
          const Variant Value = AText.empty() && !Is<TStringField>(Field) ? Null() : Variant(AText);
          TLocateOptions Options;
          if (APartial) Options.Include(loPartialKey);
          if (!FCaseSensitiveSearch) Options.Include(loCaseInsensitive);
          if (DataSet->Locate(Name, Value, Options)) Record = C->GetFocusedRecordIndex();
        });
      },
      [&] { UnlockListData(); });
  return Record;
}

String TgwCustomDBLookupEditProperties::LocateKeyText(const Variant& AKey) {
  String Text;
  TDataSet* DataSet = ListDataSet();
  TField* Field = DisplayField();
  LockListData();
  TryFinally(
      [&] {
        SwallowingLookupErrors([&] {
          if (DataSet && DataSet->Active() && Field &&
              ListDBDataController()->KeyValuesFitFields(AKey) &&
              DataSet->Locate(KeyFieldNames(), AKey, TLocateOptions()))
            Text = Field->AsString();
        });
      },
      [&] { UnlockListData(); });
  return Text;
}

void TgwCustomDBLookupEditProperties::DisplayTextOfKey(const Variant& AKey, String& AText) {
  AText.clear();
  TgwDBDataController* C = ListDBDataController();
  const Integer Column = EffectiveDisplayColumnIndex();
  if (Column == -1 || !C) return;
  if (FCache) {
    Integer Index = -1;
    bool Cached = false;
    SwallowingLookupErrors([&] { Cached = FCache->LocateValue(AKey, Index); });
    if (Cached) {
      AText = FCache->EntryAt(Index)->Text;
      return;
    }
    // A key the cached keys cannot be compared with is not looked up.
    if (Index == -1) return;
    AText = LocateKeyText(AKey);
    if (FCache) FCache->InsertEntry(Index, AKey, AText);
    return;
  }
  Integer Record = -1;
  SwallowingLookupErrors([&] { Record = C->FindRecordIndexByKey(AKey); });
  if (Record != -1) C->ReadCellText(Record, Column, AText);
}

TClassOf<TgwCustomEdit> TgwCustomDBLookupEditProperties::EditorType() const {
  return TgwCustomDBLookupEdit::StaticClass();
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDBLookupEdit) {}

TgwCustomDBLookupEdit::TgwCustomDBLookupEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpDBLookupEdit();
}

void TgwCustomDBLookupEdit::SetUpDBLookupEdit() {
  SetUpLookupEdit();
  ReplaceLookupData(std::make_unique<TgwCustomDBLookupEditLookupData>(this));
}

void TgwCustomDBLookupEdit::MakeEmptyEditValue(Variant& AValue) const {
  TgwCustomDBLookupEditProperties* P = ActiveProperties();
  const String Keys = P->KeyFieldNames();
  auto* Self = const_cast<TgwCustomDBLookupEdit*>(this);
  TDataSource* Source = P->BoundLookupField() ? P->ListDBDataController()->DataSource() : nullptr;
  if (P->IsRawTextEditing(gwEditCanStartEditing(Self)) == TgwEditValueSource::LookupKeys &&
      Keys.find(';') != String::npos && Source && Source->DataSet()) {
    std::vector<TField*> Fields;
    Source->DataSet()->GetFieldList(Fields, Keys);
    AValue = NullArray(Integer(Fields.size()));
    return;
  }
  TgwCustomLookupEdit::MakeEmptyEditValue(AValue);
}

bool TgwCustomDBLookupEdit::IsCharValid(TKeyChar AChar) const {
  TField* Field = ActiveProperties()->DisplayField();
  return !Field || Field->IsValidChar(AChar);
}

void TgwCustomDBLookupEdit::FormatDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                                               bool AEditing) {
  TgwCustomDBLookupEditProperties* P = ActiveProperties();
  if (P->DropDownListStyle() != lsEditList && !Focused() && P->KeyFieldIsDisplayField())
    ADisplayValue = VarToStr(AEditValue);
  else
    P->ConvertToDisplayValue(AEditValue, ADisplayValue, AEditing);
}

void TgwCustomDBLookupEdit::ItemIndexToValue(Integer AIndex, Variant& AValue) {
  TgwCustomDataController* C = ActiveProperties()->ListDataController();
  AValue = Null();
  if (C && AIndex != -1) C->FetchRecordKey(AIndex, AValue);
}

Integer TgwCustomDBLookupEdit::IsEmptyVariant(const Variant& AValue) const {
  TgwDBDataController* C = ActiveProperties()->ListDBDataController();
  Integer Record = -1;
  if (C) SwallowingLookupErrors([&] { Record = C->FindRecordIndexByKey(AValue); });
  return Record;
}

void TgwCustomDBLookupEdit::HandlePopupClosed() {
  TWeakRef<TgwCustomDBLookupEdit> Self(this);
  TgwCustomLookupEdit::HandlePopupClosed();
  if (!Self) return;
  TgwDBDataController* C = ActiveProperties()->ListDBDataController();
  if (C && C->DataModeController()->SyncMode()) LookupEditData()->AssignCurrentKey(EditValue());
}
