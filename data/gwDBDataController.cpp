#include "data/gwDBDataController.h"

#include <algorithm>
#include <functional>

#include "data/gwDBDataFilter.h"
#include "data/gwDBFilter.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataRelations.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStorage.h"
#include "data/gwDataStrs.h"
#include "data/gwDataUtils.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/classes/WeakLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

namespace {

[[noreturn]] void RaiseDBOperation(const TResStringRec& Message) {
  throw EgwInvalidDataControllerOperation(LoadResString(&Message));
}

TgwValueTypeClass ValueTypeOfField(TField* Field) {
  if (!Field) return TgwStringValueType::Class();
  switch (Field->DataType()) {
  case ftString:
    return TgwStringValueType::Class();
  case ftSmallint:
    return TgwSmallintValueType::Class();
  case ftInteger:
  case ftAutoInc:
    return TgwIntegerValueType::Class();
  case ftWord:
    return TgwWordValueType::Class();
  case ftBoolean:
    return TgwBooleanValueType::Class();
  case ftFloat:
  case ftCurrency:
    return TgwFloatValueType::Class();
  case ftBCD:
    return TgwCurrencyValueType::Class();
  case ftDate:
  case ftTime:
  case ftDateTime:
    return TgwDateTimeValueType::Class();
  case ftWideString:
    return TgwWideStringValueType::Class();
  case ftLargeint:
    return TgwLargeIntValueType::Class();
  case ftTimeStamp:
    return TgwSQLTimeStampValueType::Class();
  case ftFMTBcd:
    return TgwFMTBcdValueType::Class();
  default:
    return TgwVariantValueType::Class();
  }
}

void SplitNames(const String& Names, std::vector<String>& List) {
  size_t Start = 0;
  while (Start <= Names.size()) {
    const size_t End = std::min(Names.find(';', Start), Names.size());
    String Name = Names.substr(Start, End - Start);
    const size_t First = Name.find_first_not_of(' ');
    const size_t Last = Name.find_last_not_of(' ');
    if (First != String::npos) List.push_back(Name.substr(First, Last - First + 1));
    Start = End + 1;
  }
}

} // namespace

// --- Data mode -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataModeController) {
  using M = TgwDBDataModeController;
  Class.Property("DetailInSQLMode", &M::DetailInSQLMode, &M::SetDetailInSQLMode).Default(false);
  Class.Property("GridMode", &M::GridMode, &M::SetGridMode).Default(false);
  Class.Property("GridModeBufferCount", &M::GridModeBufferCount, &M::SetGridModeBufferCount)
      .Default(0);
  Class.Property("SmartRefresh", &M::SmartRefresh, &M::SetSmartRefresh).Default(false);
  Class.Property("SyncMode", &M::SyncMode, &M::SetSyncMode).Default(true);
}

void TgwDBDataModeController::Assign(TPersistent* Source) {
  auto* Mode = dynamic_cast<TgwDBDataModeController*>(Source);
  if (!Mode) {
    TPersistent::Assign(Source);
    return;
  }
  FDetailSync = Mode->FDetailSync;
  FDetailInSQLMode = Mode->FDetailInSQLMode;
  SetGridMode(Mode->FGridMode);
  SetGridModeBufferCount(Mode->FGridModeBufferCount);
  SetSmartRefresh(Mode->FSmartRefresh);
  FInsertSync = Mode->FInsertSync;
  SetSyncMode(Mode->FSyncMode);
  FOnDetailFirst = Mode->FOnDetailFirst;
  FOnDetailIsCurrentQuery = Mode->FOnDetailIsCurrentQuery;
}

String TgwDBDataController::MasterDetailKeyFieldNames() const {
  return FMasterKeyFieldNames.empty() ? String() : FDetailKeyFieldNames;
}

bool TgwDBDataModeController::IsDetailQueryCurrent(const String& Names, const Variant& Values) {
  TDataSet* DataSet = FController->GetDataSet();
  if (FOnDetailIsCurrentQuery.Assigned())
    return FOnDetailIsCurrentQuery(this, DataSet, Names, Values);
  return FController->FindDetailFilterAdapter()->IsCurrentDetail(DataSet, Names, Values);
}

void TgwDBDataModeController::MoveDetailToFirst(const String& Names, const Variant& Values,
                                                bool& Reopened) {
  TDataSet* DataSet = FController->GetDataSet();
  if (FOnDetailFirst.Assigned()) {
    FOnDetailFirst(this, DataSet, Names, Values, Reopened);
    return;
  }
  FController->FindDetailFilterAdapter()->ApplyDetailFilter(DataSet, Names, Values,
                                                            FDetailInSQLMode, Reopened);
}

void TgwDBDataModeController::SetGridMode(bool Value) {
  const bool Was = FController->IsGridMode();
  FGridMode = Value;
  if (FController->IsGridMode() != Was) FController->ApplyGridModeChange();
}

void TgwDBDataModeController::SetGridModeBufferCount(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FGridModeBufferCount) return;
  FGridModeBufferCount = Value;
  FController->ApplyBufferCount();
}

void TgwDBDataModeController::SetSmartRefresh(bool Value) {
  if (Value == FSmartRefresh) return;
  FSmartRefresh = Value;
  if (!FController->IsGridMode()) FController->Provider()->NotifyDataScrolled(0);
}

void TgwDBDataModeController::SetSyncMode(bool Value) {
  if (Value == FSyncMode) return;
  FSyncMode = Value;
  if (FController->Provider()->IsDataAvailable()) FController->Provider()->NotifyDataScrolled(0);
}

// --- Field -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataField) {}

TgwDBDataField::TgwDBDataField(TgwCustomDataFieldList* AFieldList)
    : TgwCustomDataField(AFieldList) {}

TgwDBDataField::~TgwDBDataField() {
  // Fields following this one take over its data set field and sub-fields
  // now: once the base destructor runs, they are gone.
  if (FieldList()) FieldList()->HandOverReferences(this);
  FreeSubFields();
  DropFromParent();
  if (FDataSetField && FieldList()) SetDataSetField(nullptr);
}

void TgwDBDataField::DropFromParent() {
  if (!FParentField) return;
  auto& Subs = FParentField->FSubFields;
  Subs.erase(std::remove(Subs.begin(), Subs.end(), this), Subs.end());
  FParentField = nullptr;
}

void TgwDBDataField::FreeSubFields() {
  const std::vector<TgwDBDataField*> Subs = std::move(FSubFields);
  FSubFields.clear();
  for (TgwDBDataField* Sub : Subs) {
    Sub->FParentField = nullptr;
    if (TgwCustomDataFieldList* List = Sub->FieldList()) List->FreeField(Sub);
  }
}

void TgwDBDataField::AddSubField(TgwDBDataField* Field) {
  if (Field->FParentField) RaiseDBOperation(sgwParentFieldAssigned);
  Field->FParentField = this;
  FSubFields.push_back(Field);
}

Integer TgwDBDataField::SubFieldCount() const {
  if (auto* Ref = dynamic_cast<TgwDBDataField*>(ReferenceField())) return Ref->SubFieldCount();
  return Integer(FSubFields.size());
}

TgwDBDataField* TgwDBDataField::SubField(Integer Index) const {
  if (auto* Ref = dynamic_cast<TgwDBDataField*>(ReferenceField())) return Ref->SubField(Index);
  return FSubFields.at(size_t(Index));
}

void TgwDBDataField::SetDataSetField(TField* Value) {
  if (Value == FDataSetField) return;
  auto* C = static_cast<TgwDBDataController*>(OwnerController());
  if (FDataSetField) FDataSetField->RemoveFreeNotification(C->FieldNotifier());
  FDataSetField = Value;
  if (FDataSetField) FDataSetField->FreeNotification(C->FieldNotifier());
}

void TgwDBDataField::ComponentRemoved(TComponent* Component) {
  if (ReferenceField() || Component != FDataSetField) return;
  auto* Provider = static_cast<TgwDBDataController*>(OwnerController())->GetDBProvider();
  // The dataset re-creates its fields while it re-opens for the first row.
  if (Provider->InFirst() && Provider->DataLink()->Active() && !Provider->GetDataSet()->Active())
    Provider->MarkFieldsRecreated();
  FDataSetField = nullptr;
  if (!IsInternalField()) OwnerController()->NotifyValueTypeChange(FieldIndex());
}

TField* TgwDBDataField::DataSetField() const {
  if (auto* Ref = dynamic_cast<TgwDBDataField*>(ReferenceField())) return Ref->DataSetField();
  return FDataSetField;
}

void TgwDBDataField::CollectDataSetFields(std::vector<TField*>& List) const {
  if (SubFieldCount() == 0) {
    List.push_back(DataSetField());
    return;
  }
  for (Integer I = 0; I < SubFieldCount(); ++I)
    List.push_back(SubField(I)->DataSetField());
}

void TgwDBDataField::TakeOverData(TgwCustomDataField* Source) {
  TgwCustomDataField::TakeOverData(Source);
  auto* From = dynamic_cast<TgwDBDataField*>(Source);
  if (!From) return;
  FDataSetField = From->FDataSetField;
  FSubFields = std::move(From->FSubFields);
  From->FSubFields.clear();
  for (TgwDBDataField* Sub : FSubFields)
    Sub->FParentField = this;
  From->FDataSetField = nullptr;
}

bool TgwDBDataField::CanHoldValues() const {
  if (EditsWithoutProvider()) return TgwCustomDataField::CanHoldValues();
  TField* Field = DataSetField();
  if (!Field) return false;
  return gwFieldTextEditable(Field, false);
}

bool TgwDBDataField::EditsWithoutProvider() const {
  return !IsInternalField() && FFieldName.empty() && !DataSetField() && ValueDefinition();
}

// --- Reader ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwValueDefDBReader) {}

namespace {

TField* BoundFieldOf(TgwValueDef* Def) {
  auto* Field = dynamic_cast<TgwDBDataField*>(gwFieldOfValueDef(Def));
  return Field ? Field->DataSetField() : nullptr;
}

} // namespace

String TgwValueDefDBReader::TextFor(TgwValueDef* Def) {
  TField* Field = BoundFieldOf(Def);
  return Field ? Field->DisplayText() : TgwValueDefReader::TextFor(Def);
}

Variant TgwValueDefDBReader::ValueFor(TgwValueDef* Def) {
  TField* Field = BoundFieldOf(Def);
  if (!Field) return TgwValueDefReader::ValueFor(Def);
  Variant Value;
  gwReadFieldValue(Field, Value);
  return Value;
}

bool TgwValueDefDBReader::SkipsDef(TgwValueDef* Def) {
  auto* Field = dynamic_cast<TgwDBDataField*>(gwFieldOfValueDef(Def));
  if (!Field) return true;
  if (Field->DataSetField()) return false;
  // Unbound items keep their values, except while records are copied.
  auto* C = static_cast<TgwDBDataController*>(Field->OwnerController());
  return !(Field->EditsWithoutProvider() && C->CopyingIntoStorage());
}

// --- Controller ------------------------------------------------------------------------

namespace {

class TFieldFreeNotifier : public TComponent {
public:
  explicit TFieldFreeNotifier(TgwCustomDataController* AController)
      : TComponent(nullptr), FController(AController) {}

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) FController->Fields()->NotifyEachField(AComponent);
  }

private:
  TgwCustomDataController* FController;
};

} // namespace

GW_DEFINE_CLASS(TgwDBDataController) {}

namespace {

TgwDataControllerParts DBParts(TClass SummaryItemClass, TClass SummaryGroupClass) {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  Parts.ProviderClass = TgwDBDataProvider::StaticClass();
  Parts.SelectionClass = TgwDBDataSelection::StaticClass();
  Parts.FilterClass = TgwDBDataFilterCriteria::StaticClass();
  Parts.SummaryItemClass = SummaryItemClass;
  Parts.SummaryGroupClass = SummaryGroupClass;
  return Parts;
}

} // namespace

TgwDBDataController::TgwDBDataController(TComponent* AOwner)
    : TgwDBDataController(AOwner, TgwDBDataSummaryItem::StaticClass(),
                          TgwDataSummaryGroup::StaticClass()) {}

TgwDBDataController::TgwDBDataController(TComponent* AOwner, TClass SummaryItemClass,
                                         TClass SummaryGroupClass)
    : TgwCustomDataController(AOwner, DBParts(SummaryItemClass, SummaryGroupClass)),
      FDataMode(std::make_unique<TgwDBDataModeController>(this)),
      FFieldNotifier(std::make_unique<TFieldFreeNotifier>(this)) {}

TgwDBDataController::~TgwDBDataController() {
  BeginDestruction();
}

void TgwDBDataController::BeforeDestruction() {
  FDestroyingDB = true;
  GetDBProvider()->SetDataSource(nullptr);
  Fields()->FreeField(std::exchange(FKeyField, nullptr));
  // The notifier goes before the fields: they stop listening now.
  for (Integer I = 0; I < Fields()->FieldCount(); ++I)
    if (auto* Field = dynamic_cast<TgwDBDataField*>(Fields()->FieldAt(I)))
      Field->SetDataSetField(nullptr);
  TgwCustomDataController::BeforeDestruction();
}

TgwCustomDataFieldClass TgwDBDataController::DataFieldClass() const {
  return TgwCustomDataFieldClass(TgwDBDataField::StaticClass());
}

TDataSource* TgwDBDataController::DataSource() const {
  return GetDBProvider()->GetDataSource();
}

void TgwDBDataController::SetDataSource(TDataSource* Value) {
  if (DataSource() == Value) return;
  GetDBProvider()->SetDataSource(Value);
}

TDataSet* TgwDBDataController::GetDataSet() const {
  return GetDBProvider()->GetDataSet();
}

TgwDBDataProvider* TgwDBDataController::GetDBProvider() const {
  return static_cast<TgwDBDataProvider*>(Provider());
}

TgwDBDataField* TgwDBDataController::DBFieldOfItem(Integer ItemIndex) const {
  return static_cast<TgwDBDataField*>(FieldOfItemIndex(ItemIndex));
}

// --- Fields and keys -------------------------------------------------------------------

void TgwDBDataController::SetKeyFieldNames(const String& Value) {
  if (Value == FKeyFieldNames) return;
  FKeyFieldNames = Value;
  SetKeyField(Value, FKeyField);
}

void TgwDBDataController::SetKeyField(const String& Names, TgwDBDataField*& Field) {
  if (Names.empty()) {
    Fields()->FreeField(std::exchange(Field, nullptr));
    AddChanges(gwccData);
    return;
  }
  if (!Field) Field = static_cast<TgwDBDataField*>(AddInternalField());
  SetFieldNames(Field, Names, false);
}

void TgwDBDataController::BindItemToField(Integer ItemIndex, const String& FieldName) {
  TgwDBDataField* Field = DBFieldOfItem(ItemIndex);
  if (Field->FieldName() != FieldName) SetFieldNames(Field, FieldName, false);
}

String TgwDBDataController::FieldNameOfItem(Integer ItemIndex) const {
  return DBFieldOfItem(ItemIndex)->FieldName();
}

TField* TgwDBDataController::FieldOfItem(Integer ItemIndex) const {
  return DBFieldOfItem(ItemIndex)->DataSetField();
}

TObject* TgwDBDataController::ItemOfFieldName(const String& FieldName) const {
  for (Integer I = 0; I < GetItemCount(); ++I)
    if (AnsiCompareText(DBFieldOfItem(I)->FieldName(), FieldName) == 0) return GetItemObject(I);
  return nullptr;
}

void TgwDBDataController::SetFieldNames(TgwDBDataField* Field, const String& Names,
                                        bool IsKeyList) {
  Field->FreeSubFields();
  if (!IsKeyList) {
    if (Names != Field->FieldName()) Fields()->HandOverReferences(Field);
    Field->SetFieldName(Names);
  }
  if (IsKeyList || gwHasSeveralFieldNames(Names)) {
    LockChanges();
    TryFinally(
        [&] {
          Field->ChangeReferenceField(nullptr);
          std::vector<String> List;
          SplitNames(Names, List);
          for (const String& Name : List) {
            auto* Sub = static_cast<TgwDBDataField*>(AddInternalField());
            Field->AddSubField(Sub);
            SetFieldNames(Sub, Name, false);
          }
        },
        [&] { UnlockChanges(); });
    return;
  }
  for (Integer I = 0; I < Fields()->FieldCount(); ++I) {
    auto* Other = dynamic_cast<TgwDBDataField*>(Fields()->FieldAt(I));
    if (Other && Other != Field && !Other->ReferenceField() && !Names.empty() &&
        AnsiCompareText(Other->FieldName(), Names) == 0) {
      Field->ChangeReferenceField(Other);
      AddChanges(gwccData);
      return;
    }
  }
  if (Field->ReferenceField()) Field->ChangeReferenceField(nullptr);
  BindToDataSetField(Field);
  if (!FInRebuild && !FInBinding && GetDBProvider()->IsDataAvailable()) HandleLayoutChange();
}

void TgwDBDataController::BindDataField(TgwCustomDataField* Field) {
  auto* DBField = dynamic_cast<TgwDBDataField*>(Field);
  if (!DBField || DBField->SubFieldCount() > 0) return;
  TgwFlagGuard Binding(this, FInBinding);
  BindToDataSetField(DBField);
}

void TgwDBDataController::BindToDataSetField(TgwDBDataField* Field) {
  if (Field->ReferenceField()) return;
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return;
  TField* DataSetField = FResettingDataSetFields || Field->FieldName().empty()
                             ? nullptr
                             : DataSet->FindField(Field->FieldName());
  const Integer Item = Field->IsInternalField() ? -1 : Field->FieldIndex();
  if (!DataSetField) {
    Field->SetDataSetField(nullptr);
    if (Item >= 0) NotifyValueTypeChange(Item);
    return;
  }
  const bool Rebound = Field->DataSetField() != DataSetField;
  Field->SetDataSetField(DataSetField);
  const TgwValueTypeClass Type = ValueTypeOfField(DataSetField);
  const bool TextStored = gwFieldFormatsText(DataSetField, Item >= 0 && IsItemEditable(Item));
  const bool Currency = gwIsPlainCurrencyField(DataSetField);
  const bool Changed = Type != Field->ValueTypeClass() || TextStored != Field->IsTextStored() ||
                       Currency != Field->IsCurrency();
  if (Changed) {
    Field->BeginDataChange();
    Field->ChangeValueTypeClass(Type);
    Field->ChangeTextStored(TextStored);
    Field->SetIsCurrency(Currency);
    Field->EndDataChange();
  }
  if ((Changed || Rebound) && Item >= 0) NotifyValueTypeChange(Item);
  if (DataSetField->Lookup() && !DataSetField->KeyFields().empty())
    SetFieldNames(Field, DataSetField->KeyFields(), true);
}

void TgwDBDataController::ResetDataSetFields() {
  TgwFlagGuard Resetting(this, FResettingDataSetFields);
  ResolveFieldReferences();
}

void TgwDBDataController::GetKeyDataSetFields(std::vector<TField*>& List) const {
  List.clear();
  if (!FKeyField) return;
  FKeyField->CollectDataSetFields(List);
  if (std::find(List.begin(), List.end(), nullptr) != List.end())
    RaiseDBOperation(sgwKeyFieldNotFound);
}

bool TgwDBDataController::KeyFieldsBound() const {
  if (!FKeyField) return false;
  std::vector<TField*> List;
  FKeyField->CollectDataSetFields(List);
  return std::find(List.begin(), List.end(), nullptr) == List.end();
}

void TgwDBDataController::ReadDataSetKeyValues(Variant& Values) const {
  std::vector<TField*> List;
  GetKeyDataSetFields(List);
  gwReadKeyValues(GetDataSet(), List, Values);
}

void TgwDBDataController::CollectKeyFields(std::vector<TgwCustomDataField*>& List) {
  for (Integer I = 0; I < KeyPartFieldCount(); ++I)
    List.push_back(KeyPartField(I));
}

Integer TgwDBDataController::KeyPartFieldCount() const {
  return FKeyField ? std::max<Integer>(1, FKeyField->SubFieldCount()) : 0;
}

TgwDBDataField* TgwDBDataController::KeyPartField(Integer Index) const {
  return FKeyField->SubFieldCount() == 0 ? FKeyField : FKeyField->SubField(Index);
}

bool TgwDBDataController::AreKeyFields(const std::vector<TgwCustomDataField*>& List) const {
  if (!FKeyField) return List.empty();
  const Integer Parts = FKeyField->SubFieldCount();
  if (Parts == 0) return List.size() == 1 && List[0] == FKeyField;
  if (Integer(List.size()) != Parts) return false;
  for (Integer I = 0; I < Parts; ++I)
    if (List[size_t(I)] != FKeyField->SubField(I)) return false;
  return true;
}

void TgwDBDataController::FetchRecordKey(Integer RecordIndex, Variant& Value) {
  CheckRecordIndex(RecordIndex);
  std::vector<TgwCustomDataField*> List;
  CollectKeyFields(List);
  ReadKeyValues(RecordIndex, List, Value);
}

bool TgwDBDataController::IsLinkedField(TgwCustomDataField* Field) const {
  if (auto* DBField = dynamic_cast<TgwDBDataField*>(Field); DBField && DBField->DataSetField())
    return true;
  return TgwCustomDataController::IsLinkedField(Field);
}

bool TgwDBDataController::IsDataSetSequenced() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->IsSequenced();
}

Integer TgwDBDataController::DataSetRecordCount() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->Active() ? DataSet->RecordCount() : 0;
}

Integer TgwDBDataController::DataSetRecNo() const {
  TDataSet* DataSet = GetDataSet();
  return DataSet && DataSet->Active() ? DataSet->RecNo() : -1;
}

void TgwDBDataController::MoveDataSetToRecNo(Integer RecNo) {
  if (TDataSet* DataSet = GetDataSet()) DataSet->SetRecNo(RecNo);
}

TgwDBDataFilterCriteria* TgwDBDataController::DBFilter() const {
  return static_cast<TgwDBDataFilterCriteria*>(Filter());
}

String TgwDBDataController::GetFilterItemName(TObject* Item) {
  const Integer Index = Fields()->IndexOf(Fields()->FindFieldOfItem(Item));
  if (Index < 0) return TgwCustomDataController::GetFilterItemName(Item);
  TgwDBDataField* Field = DBFieldOfItem(Index);
  TField* DataSetField = Field->DataSetField();
  if (!DataSetField) return Field->FieldName();
  if (DataSetField->Lookup() && !DataSetField->KeyFields().empty())
    return DataSetField->KeyFields();
  String Name;
  gwFieldFilterName(DataSetField, DBFilter()->IgnoreOrigin(), Name);
  return Name;
}

bool TgwDBDataController::UsesKeyNavigation() const {
  return FKeyField && !IsGridMode();
}

bool TgwDBDataController::UsesSmartRefresh() const {
  return GetDBProvider()->UsesSmartRefresh();
}

void TgwDBDataController::SetItemValueTypeClass(Integer ItemIndex, TgwValueTypeClass AClass) {
  if (DBFieldOfItem(ItemIndex)->DataSetField()) return;
  TgwCustomDataController::SetItemValueTypeClass(ItemIndex, AClass);
}

namespace {

// Integers of every width compare by value, so they share one class.
TVarType KeyPartClass(TVarType AType) {
  switch (AType) {
  case varShortInt:
  case varByte:
  case varSmallint:
  case varWord:
  case varInteger:
  case varLongWord:
  case varInt64:
  case varUInt64:
    return varInt64;
  default:
    return AType;
  }
}

Integer KeyPartCount(const Variant& Key) {
  return VarIsArray(Key) ? VarArrayHighBound(Key, 1) - VarArrayLowBound(Key, 1) + 1 : 1;
}

const Variant& KeyPart(const Variant& Key, Integer Index) {
  return VarIsArray(Key) ? Key[VarArrayLowBound(Key, 1) + Index] : Key;
}

// The classes whose equality the index knows; others are left to the scan.
bool IsHashableClass(TVarType AClass) {
  switch (AClass) {
  case varNull:
  case varInt64:
  case varDouble:
  case varDate:
  case varCurrency:
  case varBoolean:
  case varString:
    return true;
  default:
    return false;
  }
}

UInt64 IntegerBits(const Variant& Part) {
  switch (VarType(Part)) {
  case varInteger:
    return UInt64(Int64(Part.AsInteger()));
  case varUInt64:
    return Part.AsUInt64();
  default:
    return UInt64(Part.AsInt64());
  }
}

// Equal parts of one hashable class hash alike.
size_t HashKeyPart(const Variant& Part) {
  switch (KeyPartClass(VarType(Part))) {
  case varInt64:
    return std::hash<UInt64>()(IntegerBits(Part));
  case varDouble:
  case varDate: {
    const Double Value = Part.AsDouble();
    return std::hash<Double>()(Value == 0 ? 0.0 : Value); // -0 equals 0
  }
  case varCurrency:
    return std::hash<Int64>()(Part.AsCurrency().Scaled);
  case varBoolean:
    return Part.AsBoolean();
  case varString:
    return std::hash<String>()(Part.AsString());
  default:
    return 0;
  }
}

size_t HashKey(const Variant& Key) {
  if (!VarIsArray(Key)) return HashKeyPart(Key);
  size_t Hash = 0;
  for (Integer I = 0; I < KeyPartCount(Key); ++I)
    Hash = Hash * 31 + HashKeyPart(KeyPart(Key, I));
  return Hash;
}

} // namespace

// Keys whose parts are each of one class and hashable are equal only within
// that class, so a hash table finds what the scan of the records would find
// first (the first record of a key is the one kept). Open addressing: a
// search in a long list reads one stretch of memory, not a bucket and a node.
struct TgwDBKeyIndex {
  struct TSlot {
    Variant Key;
    Integer Record = -1; // -1: empty
  };

  const TgwDataStorage* Storage = nullptr;
  Cardinal ChangeCount = 0;
  Integer RecordCount = -1;
  // The key field object stays when its names change: both are compared.
  String KeyNames;
  std::vector<TgwCustomDataField*> Fields;
  std::vector<TVarType> PartClasses;
  bool Usable = true;
  std::vector<TSlot> Slots;
  Integer Shift = 60;

  // At most half the slots are taken.
  void SizeFor(Integer Count) {
    Integer Bits = 4;
    while ((size_t(1) << Bits) < size_t(Count) * 2)
      ++Bits;
    Slots.assign(size_t(1) << Bits, TSlot());
    Shift = 64 - Bits;
  }
  // The slot of Key, or the empty one where it goes.
  size_t Probe(const Variant& Key) const {
    const size_t Mask = Slots.size() - 1;
    size_t I = size_t((UInt64(HashKey(Key)) * 0x9E3779B97F4A7C15ull) >> Shift);
    while (Slots[I].Record != -1 && gwCompareVariants(Slots[I].Key, Key) != 0)
      I = (I + 1) & Mask;
    return I;
  }
  Integer Find(const Variant& Key) const { return Slots[Probe(Key)].Record; }
  bool IsFreshFor(const TgwDataStorage* AStorage, Integer ARecordCount) const {
    return Storage == AStorage && ChangeCount == AStorage->ChangeCount() &&
           RecordCount == ARecordCount;
  }
  // Null parts fit any class: they equal only Null.
  bool PartFits(size_t Index, const Variant& Part) const {
    const TVarType Class = KeyPartClass(VarType(Part));
    return IsHashableClass(Class) &&
           (PartClasses[Index] == varNull || Class == varNull || PartClasses[Index] == Class);
  }
  bool Fits(const Variant& Key) const {
    if (!Usable || KeyPartCount(Key) != Integer(PartClasses.size())) return false;
    if (!VarIsArray(Key)) return PartFits(0, Key);
    for (size_t I = 0; I < PartClasses.size(); ++I)
      if (!PartFits(I, KeyPart(Key, Integer(I)))) return false;
    return true;
  }
  void Add(Variant&& Key, Integer Record) {
    if (PartClasses.empty()) PartClasses.assign(size_t(KeyPartCount(Key)), varNull);
    Usable = Usable && Fits(Key);
    if (!Usable) return Slots.clear();
    for (size_t I = 0; I < PartClasses.size(); ++I)
      if (PartClasses[I] == varNull)
        PartClasses[I] = KeyPartClass(VarType(KeyPart(Key, Integer(I))));
    TSlot& Slot = Slots[Probe(Key)];
    if (Slot.Record != -1) return;
    Slot.Key = std::move(Key);
    Slot.Record = Record;
  }
};

Integer TgwDBDataController::FindRecordIndexByKey(const Variant& Values) {
  const Integer Parts = KeyPartFieldCount();
  if (Parts == 0) return -1;
  if (Parts == 1 && VarIsArray(Values)) return -1;
  if (Parts > 1 && (!VarIsArray(Values) || VarArrayHighBound(Values, 1) + 1 < Parts)) return -1;
  if (ReadsStoredValues() && KeyIndexFits(Values)) return FKeyIndex->Find(Values);
  std::vector<TgwCustomDataField*> KeyFields;
  CollectKeyFields(KeyFields);
  for (Integer R = 0; R < StoredRecordTotal(); ++R) {
    Variant Key;
    ReadKeyValues(R, KeyFields, Key);
    if (gwCompareVariants(Key, Values) == 0) return R;
  }
  return -1;
}

bool TgwDBDataController::KeyIndexFits(const Variant& Values) {
  const TgwDataStorage* Storage = DataStorage();
  const Integer Count = StoredRecordTotal();
  if (!FKeyIndex || !FKeyIndex->IsFreshFor(Storage, Count) ||
      FKeyIndex->KeyNames != FKeyFieldNames || !AreKeyFields(FKeyIndex->Fields)) {
    FKeyIndex = std::make_unique<TgwDBKeyIndex>();
    FKeyIndex->Storage = Storage;
    FKeyIndex->ChangeCount = Storage->ChangeCount();
    FKeyIndex->RecordCount = Count;
    FKeyIndex->KeyNames = FKeyFieldNames;
    CollectKeyFields(FKeyIndex->Fields);
    FKeyIndex->SizeFor(Count);
    for (Integer R = 0; R < Count && FKeyIndex->Usable; ++R) {
      Variant Key;
      ReadKeyValues(R, FKeyIndex->Fields, Key);
      FKeyIndex->Add(std::move(Key), R);
    }
  }
  return FKeyIndex->Fits(Values);
}

Integer TgwDBDataController::FindRecordByKeys(TgwKeyFieldsCallback Callback, void* Data) {
  TgwDataControllerKeyLocateObject Locate(this);
  Callback(Data, Locate.KeyFields());
  std::unique_ptr<TgwValueDefReader> Reader(Provider()->GetValueDefReaderClass().Create());
  Locate.ReadValues(Reader.get());
  // The dataset's current row is usually the provider's record.
  Locate.SetLikelyRecord(GetDBProvider()->RecordIndex());
  return Locate.FindRecordIndex();
}

Integer TgwDBDataController::FindRecordByDataSetKey() {
  if (!KeyFieldsBound()) return -1;
  return FindRecordByKeys(
      [](void* Data, std::vector<TgwCustomDataField*>& Fields) {
        static_cast<TgwDBDataController*>(Data)->CollectKeyFields(Fields);
      },
      this);
}

bool TgwDBDataController::LocateByKey(const Variant& Values) {
  const Integer R = FindRecordIndexByKey(Values);
  TDataSet* DataSet = GetDataSet();
  if (R == -1 && IsGridMode()) {
    if (!DataSet || !KeyValuesFitFields(Values)) return false;
    EnterLocateMode();
    ++FLocateModeCount;
    bool Found = false;
    TryFinally([&] { Found = DataSet->Locate(FKeyFieldNames, Values, TLocateOptions()); },
               [&] {
                 --FLocateModeCount;
                 LeaveLocateMode();
               });
    if (Found) SetFocusedSelected(true);
    return Found;
  }
  const Integer Row = R < 0 ? -1 : RowIndexOfRecord(R, true);
  FocusRow(Row);
  return Row >= 0;
}

bool TgwDBDataController::KeyValuesFitFields(const Variant& Values) const {
  TDataSet* DataSet = GetDataSet();
  std::vector<String> Names;
  SplitNames(FKeyFieldNames, Names);
  if (!DataSet || Names.empty()) return false;
  const bool Several = Names.size() > 1;
  if (Several != VarIsArray(Values)) return false;
  if (Several && VarArrayHighBound(Values, 1) + 1 != Integer(Names.size())) return false;
  for (size_t I = 0; I < Names.size(); ++I) {
    TField* Field = DataSet->FindField(Names[I]);
    if (!Field) return false;
    const Variant Value = Several ? VarArrayGet(Values, Integer(I)) : Values;
    if (VarIsNull(Value) && Field->DataType() == ftAutoInc) return false;
  }
  return true;
}

bool TgwDBDataController::MoveDataSetToRecord(Integer RecordIndex) {
  if (RecordIndex < 0) return false;
  TgwDBDataProvider* P = GetDBProvider();
  TDataSet* DataSet = GetDataSet();
  if (UsesKeyNavigation()) {
    Variant V1, V2;
    FetchRecordKey(RecordIndex, V1);
    ReadDataSetKeyValues(V2);
    EnsureBrowseMode();
    if (gwCompareVariants(V1, V2) == 0 && RecordIndex == P->RecordIndex()) return true;
    return DataSet->Locate(FKeyFieldNames, V1, TLocateOptions());
  }
  EnsureBrowseMode();
  P->GoBy(RecordIndex - P->RecordIndex());
  return true;
}

// --- Loading ---------------------------------------------------------------------------

void TgwDBDataController::HandleActiveChange(bool Active) {
  if (!FDestroyingDB) TgwCustomDataController::HandleActiveChange(Active);
}

void TgwDBDataController::FlushDeferredNotices() {
  if (!FLoaded && GetDBProvider()->HasFieldDefinitions()) HandleLayoutChange();
  TgwCustomDataController::FlushDeferredNotices();
  FLoaded = true;
}

void TgwDBDataController::RefreshData() {
  if (TDataSet* DataSet = GetDataSet(); DataSet && DataSet->Active()) DataSet->Refresh();
}

void TgwDBDataController::RebuildStorage() {
  if (FInRebuild) return;
  TgwDBDataProvider* P = GetDBProvider();
  TgwFlagGuard Rebuilding(this, FInRebuild);
  BeginBulkUpdate();
  TryFinally(
      [&] {
        // Focus, selection and expansion come back by key after the reload.
        const bool ByKeys = UsesKeyNavigation();
        if (ByKeys) LockStateByKeys();
        TryFinally(
            [&] {
              if (IsPatternController()) {
                DataStorage()->ResizeRecords(0);
                AddChanges(gwccData);
              } else {
                TgwCustomDataController::RebuildStorage();
              }
            },
            [&] {
              if (ByKeys) UnlockStateByKeys();
            });
        P->ClearPostLocate();
        FInRebuild = false;
        RequestFocusCheck();
      },
      [&] { EndBulkUpdate(); });
  P->ReplayListeners();
}

void TgwDBDataController::WhileCopyingIntoStorage(const std::function<void()>& Copy) {
  TgwFlagGuard Copying(this, FCopyingIntoStorage);
  Copy();
}

void TgwDBDataController::RereadEditingRecord() {
  TgwDBDataProvider* P = GetDBProvider();
  const Integer Editing = P->EditingRecordIndex();
  if (Editing == gwNoRecord) return;
  P->MarkUpdatingRecord(Editing);
  RereadRecord(Editing);
}

void TgwDBDataController::RereadRecord(Integer RecordIndex) {
  TgwValueDefDBReader Reader;
  DataStorage()->FillRecord(RecordIndex, &Reader);
  if (RecordIndex >= 0) HandleDataChange(dckRecord, -1, RecordIndex);
  if (!GetDBProvider()->InCanInitEditing()) AddChanges(gwccRecord);
}

void TgwDBDataController::ApplyBufferCount() {
  if (!IsGridMode()) return;
  TgwFlagGuard Updating(this, FInUpdatingBufferCount);
  GetDBProvider()->RereadBuffer();
}

void TgwDBDataController::ApplyGridModeChange() {
  TgwDBDataProvider* P = GetDBProvider();
  // The store is rebuilt: a record being typed is posted first, not dropped.
  EnsureBrowseMode();
  if (!IsGridMode()) P->DataLink()->SetBufferCount(1);
  BeginBulkUpdate();
  TryFinally(
      [&] {
        P->ResetEditing();
        DataStorage()->ResizeRecords(0);
        DropBookmark();
        ValidateAfterDelete(-1);
        DataStorage()->SetValuesKeptOnly(IsGridMode());
        TgwCustomDataController::ApplyGridModeChange();
      },
      [&] { EndBulkUpdate(); });
}

void TgwDBDataController::CheckGridModeSwitch() {
  const bool Was = IsGridMode();
  // The grouping asked for, not the groups built by the last pass.
  GetDBProvider()->FollowGrouping();
  if (IsGridMode() != Was) ApplyGridModeChange();
}

bool TgwDBDataController::IsGridModeStructureChanged() const {
  if (FInUpdatingBufferCount) return true;
  return TgwCustomDataController::IsGridModeStructureChanged();
}

bool TgwDBDataController::IsDataChangeLocked() const {
  if (IsGridMode() && GetDBProvider()->IsInserting()) return true;
  return TgwCustomDataController::IsDataChangeLocked();
}

// --- Focus and browse mode -------------------------------------------------------------

bool TgwDBDataController::PostBeforeFocusChange(Integer RecordIndex) {
  TgwDBDataProvider* P = GetDBProvider();
  if ((P->IsInserting() && RecordIndex == P->EditingRecordIndex()) ||
      (UseNewItemRowForEditing() && RecordIndex < 0)) {
    if (!P->IsInserting() && RecordIndex < 0) Post();
    return true;
  }
  bool Result;
  P->EnterLocate();
  TryFinally(
      [&] {
        const bool Resetting = FInResetDataSetCurrent;
        if (IsDetailOfKey() && FDataMode->DetailSync() && !Resetting) RefreshDetailQuery();
        Result = P->IsSyncMode() && !Resetting
                     ? MoveDataSetToRecord(RecordIndex)
                     : TgwCustomDataController::PostBeforeFocusChange(RecordIndex);
      },
      [&] { P->LeaveLocate(); });
  P->ReplayListeners();
  return Result || RecordIndex < 0;
}

void TgwDBDataController::RefreshDetailSync() {
  RefreshDetailQuery();
}

void TgwDBDataController::RefreshDetailQuery() {
  if (!FDataMode->DetailInSQLMode() || !IsDetailOfKey() ||
      FDataMode->IsDetailQueryCurrent(MasterDetailKeyFieldNames(), FMasterDetailKeyValues))
    return;
  TgwDBDataProvider* P = GetDBProvider();
  P->LockData();
  TryFinally(
      [&] {
        TgwFlagGuard Checking(this, FInCheckCurrentQuery);
        P->GoFirst();
        P->SavePosition();
        P->RestorePosition();
        P->MatchDataSetRow(0);
      },
      [&] { P->UnlockData(); });
}

void TgwDBDataController::EnsureBrowseMode() {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet || FInCheckBrowseMode) return;
  TgwFlagGuard Checking(this, FInCheckBrowseMode);
  if (DataSet->Active()) DataSet->DataEvent(deCheckBrowseMode, 0);
  if (DataSet->State() == dsEdit || DataSet->State() == dsInsert) {
    DataSet->UpdateRecord();
    if (GetDBProvider()->IsDataSetModified()) {
      if (UsesSmartRefresh() || IsGridMode()) {
        DataSet->Post();
      } else {
        DataSet->DisableControls();
        TryFinally([&] { DataSet->Post(); }, [&] { DataSet->EnableControls(); });
      }
    } else {
      Cancel();
    }
  }
}

bool TgwDBDataController::CanChangeFocus() {
  TgwCustomDataController* Master = GetMasterDataController();
  if (FInResetDataSetCurrent || !Master) return true;
  if (!Master->CanChangeFocus()) return false;
  // Posting may free either controller.
  TWeakRef<TgwCustomDataController> Self(this), MasterAlive(Master);
  Master->EnsureBrowseMode();
  if (Self) EnsureBrowseMode();
  return Self && MasterAlive;
}

void TgwDBDataController::ResetProviderCurrent() {
  if (GetFocusedRecordIndex() < 0) return;
  TgwFlagGuard Resetting(this, FInResetDataSetCurrent);
  GetDBProvider()->SetDataSetCurrent(true);
}

void TgwDBDataController::ForEachOtherClone(
    const std::function<void(TgwDBDataController*)>& Action) {
  TgwCustomDataRelation* Relation = GetMasterRelation();
  if (!Relation || GetMasterRecordIndex() < 0) return;
  FindRootController()->ForEachDetailController(Relation, [&](TgwCustomDataController* Clone) {
    if (auto* Other = dynamic_cast<TgwDBDataController*>(Clone); Other && Other != this)
      Action(Other);
  });
}

void TgwDBDataController::ReleaseDataSet() {
  if (FInResetDataSetCurrent) return;
  TgwFlagGuard Resetting(this, FInResetDataSetCurrent);
  GetDBProvider()->SetDataSetCurrent(false);
  FocusRow(-1);
}

void TgwDBDataController::RequestFocusCheck() {
  if (Provider()->IsLocating() && Info()->Focusing()) return;
  LockChanges();
  TryFinally(
      [&] {
        // The focus follows the dataset first, so that the focus notice tells
        // the row it came from.
        if (Provider()->IsSyncMode()) FollowDataSet();
        TgwCustomDataController::RequestFocusCheck();
      },
      [&] { UnlockChanges(); });
}

void TgwDBDataController::FollowDataSet() {
  if (FInFollow || FInRebuild) return;
  TgwFlagGuard Following(this, FInFollow);
  if (IsPatternController()) {
    TgwDBDataProvider* P = GetDBProvider();
    // The providers' own moves of the dataset (loads, locates) are no
    // navigation of the user's.
    if (!FInCheckBrowseMode && !FUpdatingDataSetPosition && !IsOwnerLoading() &&
        !P->ActiveChanging() && !P->IsDataSetBusy())
      FollowMasterChain();
    return;
  }
  FollowDataSetByKey();
}

void TgwDBDataController::FollowDataSetByKey() {
  TgwDBDataProvider* P = GetDBProvider();
  Integer Record = P->RecordIndex();
  if (P->IsInserting() && P->EditingRecordIndex() >= 0) {
    Record = P->EditingRecordIndex();
  } else if (UsesKeyNavigation() && StoredRecordTotal() > 0 && KeyFieldsBound()) {
    Record = FindRecordByDataSetKey();
    if (Record < 0) {
      // A row this store does not hold (another master's detail row): the
      // focus stays, and so does the record the dataset is taken for.
      P->MatchDataSetRow(GetFocusedRecordIndex());
      return;
    }
  }
  if (Record < 0 || Record >= StoredRecordTotal()) return;
  FocusRecordOfDataSet(Record);
}

void TgwDBDataController::FocusRecordOfDataSet(Integer RecordIndex) {
  GetDBProvider()->MatchDataSetRow(RecordIndex);
  const Integer Row = RowIndexOfRecord(RecordIndex, true);
  if (Row >= 0 && Row != GetFocusedRowIndex()) Info()->ChangeFocusedRow(Row, true);
}

namespace {

void ReadDataSetValues(TDataSet* DataSet, const String& Names, Variant& Values) {
  std::vector<TField*> Fields;
  DataSet->GetFieldList(Fields, Names);
  gwReadKeyValues(DataSet, Fields, Values);
}

} // namespace

bool TgwDBDataController::CanMasterChainFollow() const {
  const TgwCustomDataController* Master = GetMasterDataController();
  if (!Provider()->IsSyncMode() || !Master || Master->IsCreatingLinkObject()) return false;
  for (const TgwCustomDataController* C = Master; C; C = C->GetMasterDataController())
    if (!C->Provider()->IsSyncMode() || !C->UsesKeyNavigation() || C->Provider()->IsEditing())
      return false;
  return true;
}

void TgwDBDataController::FollowMasterChain() {
  auto* Relation = dynamic_cast<TgwDBDataRelation*>(GetMasterRelation());
  auto* Master = dynamic_cast<TgwDBDataController*>(GetMasterDataController());
  if (!Relation || !Master || MasterDetailKeyFieldNames().empty() || !CanMasterChainFollow())
    return;
  TDataSet* DetailSet = GetDataSet();
  TDataSet* MasterSet = Master->GetDataSet();
  TgwFlagGuard Updating(Master, Master->FUpdatingDataSetPosition);
  Variant DetailValues, MasterValues;
  ReadDataSetValues(DetailSet, FDetailKeyFieldNames, DetailValues);
  ReadDataSetValues(MasterSet, FMasterKeyFieldNames, MasterValues);
  if (gwCompareVariants(DetailValues, MasterValues) != 0) {
    TgwDBDataProvider* MP = Master->GetDBProvider();
    MP->EnterLocate();
    TryFinally([&] { MasterSet->Locate(FMasterKeyFieldNames, DetailValues, TLocateOptions()); },
               [&] { MP->LeaveLocate(); });
    MP->ReplayListeners();
    ReadDataSetValues(MasterSet, FMasterKeyFieldNames, MasterValues);
    if (gwCompareVariants(DetailValues, MasterValues) != 0) return;
  }
  Master->FollowMasterChain();
  Master->ShowDetailOfDataSet(Relation, DetailSet, DetailValues);
  NotifyMasterDetailLayout();
}

void TgwDBDataController::ShowDetailOfDataSet(TgwDBDataRelation* Relation, TDataSet* DetailSet,
                                              const Variant& DetailValues) {
  const Integer Record = FindRecordByDataSetKey();
  if (Record < 0) return;
  LockChanges();
  TryFinally(
      [&] {
        FocusRecordOfDataSet(Record);
        ChangeDetailExpanding(Record, true);
        const Integer Index = Relation->IndexInList();
        if (GetActiveRelationIndex(Record) != Index &&
            !ActiveCloneShows(Record, DetailSet, DetailValues))
          ChangeActiveRelationIndex(Record, Index);
      },
      [&] { UnlockChanges(); });
}

bool TgwDBDataController::ActiveCloneShows(Integer RecordIndex, TDataSet* DataSet,
                                           const Variant& Values) {
  const Integer Active = GetActiveRelationIndex(RecordIndex);
  if (Active < 0 || !HasDetailObject(RecordIndex, Active)) return false;
  auto* Clone = dynamic_cast<TgwDBDataController*>(GetDetailDataController(RecordIndex, Active));
  return Clone && Clone->GetDataSet() == DataSet &&
         gwCompareVariants(Clone->MasterDetailKeyValues(), Values) == 0;
}

// --- Grid-mode selection and bookmark --------------------------------------------------

TgwDBDataSelection* TgwDBDataController::DBSelection() const {
  return static_cast<TgwDBDataSelection*>(Info()->Selection());
}

void TgwDBDataController::GetSelectedBookmark(Integer Index, TBookmark& Bookmark) const {
  if (!IsGridMode()) RaiseDBOperation(sgwNotInGridMode);
  if (IsSingleSelection())
    Bookmark = GetDataSet()->Bookmark();
  else
    Bookmark = DBSelection()->BookmarkAt(Index);
}

void TgwDBDataController::GetAnchorBookmark(TBookmark& Bookmark) const {
  if (!IsGridMode()) RaiseDBOperation(sgwNotInGridMode);
  Bookmark = DBSelection()->AnchorBookmark();
}

void TgwDBDataController::SelectAllRecords() {
  if (IsGridMode())
    DBSelection()->SelectAllRecords();
  else
    SelectAll();
}

void TgwDBDataController::SetAnchorRow(Integer RowIndex) {
  if (!IsGridMode()) {
    SetSelectionAnchor(RowIndex);
    return;
  }
  if (RowIndex < 0 || RowIndex >= VisibleRowTotal())
    throw EgwInvalidDataControllerOperation(LoadResString(&sgwRowIndexOutOfRange));
  DBSelection()->SetAnchorBookmark(DBSelection()->BookmarkOfRow(RowIndex));
}

void TgwDBDataController::SelectRangeToRow(Integer RowIndex, bool KeepSelection) {
  if (!IsGridMode()) {
    SelectFromAnchor(RowIndex, KeepSelection);
    return;
  }
  if (RowIndex < 0 || RowIndex >= VisibleRowTotal())
    throw EgwInvalidDataControllerOperation(LoadResString(&sgwRowIndexOutOfRange));
  if (DBSelection()->AnchorBookmark().empty()) return;
  DBSelection()->SelectRange(DBSelection()->BookmarkOfRow(RowIndex), KeepSelection);
}

// --- Pattern and detail mode -----------------------------------------------------------

namespace {

std::unique_ptr<TgwDBAdapterList> GDetailFilterAdapters;

} // namespace

TgwDBAdapterList* gwDetailFilterAdapters() {
  return GDetailFilterAdapters.get();
}

TUnit gwDBDataUnit() {
  return {"gwDBData",
          [] {
            GDetailFilterAdapters = std::make_unique<TgwDBAdapterList>();
            GDetailFilterAdapters->RegisterAdapter(
                TDataSet::StaticClass(),
                TgwDBAdapterItemClass(TgwDBProviderDetailFilterAdapter::StaticClass()));
          },
          [] { GDetailFilterAdapters.reset(); }};
}

TgwDBProviderDetailFilterAdapter* TgwDBDataController::FindDetailFilterAdapter() const {
  TDataSet* DataSet = GetDataSet();
  Integer Index = -1;
  if (!DataSet || !GDetailFilterAdapters ||
      !GDetailFilterAdapters->LocateDataSetClass(DataSet->ClassType(), Index))
    RaiseDBOperation(sgwDetailFilterControllerNotFound);
  return static_cast<TgwDBProviderDetailFilterAdapter*>(GDetailFilterAdapters->Items(Index));
}

Integer TgwDBDataController::GetDetailMode() const {
  const Integer Mode = TgwCustomDataController::GetDetailMode();
  return Mode == 0 && !VarIsEmpty(FMasterDetailKeyValues) ? 2 : Mode;
}

void TgwDBDataController::SetMasterKeyFieldNames(const String& Value) {
  if (FMasterKeyFieldNames == Value) return;
  FMasterKeyFieldNames = Value;
  if (GetMasterRelation() && GetMasterRecordIndex() == -1) GetMasterRelation()->Changed();
}

void TgwDBDataController::SetDetailKeyFieldNames(const String& Value) {
  if (FDetailKeyFieldNames == Value) return;
  FDetailKeyFieldNames = Value;
  if (GetMasterRelation() && GetMasterRecordIndex() == -1) GetMasterRelation()->Changed();
}

TgwCustomDataRelationClass TgwDBDataController::GetRelationClass() const {
  return TgwCustomDataRelationClass(TgwDBDataRelation::StaticClass());
}

void TgwDBDataController::SetMasterRelation(TgwCustomDataRelation* Relation,
                                            Integer MasterRecordIndex) {
  TgwCustomDataController::SetMasterRelation(Relation, MasterRecordIndex);
  auto* DBRelation = dynamic_cast<TgwDBDataRelation*>(Relation);
  if (!DBRelation || MasterRecordIndex == -1) return;
  Variant Values;
  DBRelation->GetMasterKeyValues(MasterRecordIndex, Values);
  SetMasterDetailKeyValues(Values);
}

void TgwDBDataController::NotifyMasterOfDetail() {
  TgwCustomDataController::NotifyMasterOfDetail();
  if (Destroying() || FDestroyingDB) return;
  TgwCustomDataRelationList* Relations = GetRelations();
  for (Integer I = 0; I < Relations->GetRelationCount(); ++I)
    if (auto* Relation = dynamic_cast<TgwDBDataRelation*>(Relations->RelationAt(I)))
      Relation->RebuildMasterKeyField();
}

bool TgwDBDataController::IsDetailOfKey() const {
  return !FDetailKeyFieldNames.empty() && !VarIsEmpty(FMasterDetailKeyValues);
}

void TgwDBDataController::SetMasterDetailKeyValues(const Variant& Values) {
  FMasterDetailKeyValues = Values;
  // A new master's rows are not where the dataset stands until loaded.
  GetDBProvider()->SetDataSetCurrent(false);
  HandleLayoutChange();
}

// --- Dataset summary items ------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataSummaryItem) {
  Class.Property("FieldName", &TgwDBDataSummaryItem::FieldName,
                 &TgwDBDataSummaryItem::SetFieldName);
}

TgwDBDataSummaryItem::~TgwDBDataSummaryItem() {
  if (FDataField) DBController()->Fields()->FreeField(std::exchange(FDataField, nullptr));
}

TgwDBDataController* TgwDBDataSummaryItem::DBController() const {
  return static_cast<TgwDBDataController*>(DataController());
}

void TgwDBDataSummaryItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwDBDataSummaryItem*>(Source);
  if (!Other) {
    TgwDataSummaryItem::Assign(Source);
    return;
  }
  Items()->BeginUpdate();
  TryFinally(
      [&] {
        TgwDataSummaryItem::Assign(Source);
        SetFieldName(Other->FFieldName);
      },
      [&] { Items()->EndUpdate(); });
}

void TgwDBDataSummaryItem::SetFieldName(const String& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  DBController()->SetKeyField(Value, FDataField);
  Changed(false);
}

TgwCustomDataField* TgwDBDataSummaryItem::GetSourceField() const {
  return FDataField ? FDataField : TgwDataSummaryItem::GetSourceField();
}

bool TgwDBDataSummaryItem::ForgetField(TgwCustomDataField* Field) {
  const bool Own = Field == FDataField;
  if (Own) FDataField = nullptr;
  return TgwDataSummaryItem::ForgetField(Field) || Own;
}

bool TgwDBDataSummaryItem::IsCurrencyType(TVarType AType) const {
  if (auto* Field = dynamic_cast<TgwDBDataField*>(GetSourceField()); Field && Field->DataSetField())
    return Field->IsCurrency();
  return TgwDataSummaryItem::IsCurrencyType(AType);
}

// --- Dataset relations -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataRelation) {}

TgwDBDataRelation::~TgwDBDataRelation() {
  // Freed with its master's relations, it leaves the field to the master's fields.
  if (TgwDBDataController* Master = MasterDB())
    Master->Fields()->FreeField(std::exchange(FMasterKeyField, nullptr));
}

TgwDBDataController* TgwDBDataRelation::MasterDB() const {
  return static_cast<TgwDBDataController*>(GetMasterController());
}

TgwDBDataController* TgwDBDataRelation::DetailDB() const {
  return dynamic_cast<TgwDBDataController*>(DetailDataController());
}

void TgwDBDataRelation::ForgetField(TgwCustomDataField* Field) {
  if (Field == FMasterKeyField) FMasterKeyField = nullptr;
}

void TgwDBDataRelation::RebuildMasterKeyField() {
  TgwDBDataController* Detail = DetailDB();
  MasterDB()->SetKeyField(Detail ? Detail->MasterKeyFieldNames() : String(), FMasterKeyField);
}

bool TgwDBDataRelation::IsLinked() const {
  return FMasterKeyField && DetailDB() && !DetailDB()->DetailKeyFieldNames().empty();
}

void TgwDBDataRelation::GetMasterKeyValues(Integer RecordIndex, Variant& Values) const {
  MasterDB()->CheckRecordIndex(RecordIndex);
  Values = Variant();
  if (!IsLinked()) return;
  std::vector<TgwCustomDataField*> Fields;
  if (FMasterKeyField->SubFieldCount() == 0)
    Fields.push_back(FMasterKeyField);
  else
    for (Integer I = 0; I < FMasterKeyField->SubFieldCount(); ++I)
      Fields.push_back(FMasterKeyField->SubField(I));
  MasterDB()->ReadKeyValues(RecordIndex, Fields, Values);
}

// --- Grid-mode selection ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwDBDataSelection) {}

TgwDBDataSelection::TgwDBDataSelection(TgwCustomDataController* AController)
    : TgwDataSelection(AController) {}

TgwDBDataController* TgwDBDataSelection::DBController() const {
  return static_cast<TgwDBDataController*>(Controller());
}

TgwDBDataProvider* TgwDBDataSelection::Provider() const {
  return DBController()->GetDBProvider();
}

bool TgwDBDataSelection::GridMode() const {
  return Controller()->IsGridMode();
}

void TgwDBDataSelection::ResetAnchor() {
  TgwDataSelection::ResetAnchor();
  FAnchorBookmark.clear();
}

void TgwDBDataSelection::InsertEntry(Integer Index, Integer RowIndex, Integer RecordIndex,
                                     Integer Level) {
  TgwDataSelection::InsertEntry(Index, RowIndex, RecordIndex, Level);
  if (GridMode() && !FSynchronizing)
    FBookmarks.insert(FBookmarks.begin() + Index, BookmarkOfRow(RowIndex));
}

void TgwDBDataSelection::ClearEntries() {
  TgwDataSelection::ClearEntries();
  FBookmarks.clear();
}

void TgwDBDataSelection::DeleteEntry(Integer Index) {
  TgwDataSelection::DeleteEntry(Index);
  if (!GridMode() || FSynchronizing || Index >= BookmarkCount()) return;
  if (CompareBookmarks(FBookmarks[size_t(Index)], FAnchorBookmark) == 0) ResetAnchor();
  FBookmarks.erase(FBookmarks.begin() + Index);
}

bool TgwDBDataSelection::FindRow(Integer RowIndex, Integer& Index) const {
  if (!GridMode()) return TgwDataSelection::FindRow(RowIndex, Index);
  return FindBookmark(BookmarkOfRow(RowIndex), Index);
}

TBookmark TgwDBDataSelection::BookmarkOfRow(Integer RowIndex) const {
  if (!GridMode()) return TBookmark();
  TDataLink* Link = Provider()->DataLink();
  const Integer Old = Link->ActiveRecord();
  Link->SetActiveRecord(RowIndex);
  TBookmark Result;
  TryFinally([&] { Result = Provider()->GetDataSet()->Bookmark(); },
             [&] { Link->SetActiveRecord(Old); });
  return Result;
}

Integer TgwDBDataSelection::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  return Provider()->CompareBookmarks(A, B);
}

bool TgwDBDataSelection::FindBookmark(const TBookmark& Bookmark, Integer& Index) const {
  return gwBinarySearch(
      BookmarkCount(), [&](Integer I) { return CompareBookmarks(FBookmarks[size_t(I)], Bookmark); },
      Index);
}

void TgwDBDataSelection::SyncEntryCount() {
  TgwFlagGuard Synchronizing(this, FSynchronizing);
  // The entries stand for bookmarks, not for records of the buffer: each
  // names the buffer's first record, which every engine check keeps.
  while (Count() > BookmarkCount())
    DeleteEntry(Count() - 1);
  while (Count() < BookmarkCount())
    InsertEntry(-1, -1, 0, 0);
}

bool TgwDBDataSelection::DropInvalidBookmarks() {
  if (!GridMode() || !Provider()->GetDataSet()) return false;
  bool Dropped = false;
  for (Integer I = BookmarkCount() - 1; I >= 0; --I) {
    const TBookmark& B = FBookmarks[size_t(I)];
    if (!B.empty() && Provider()->IsBookmarkValid(B)) continue;
    Delete(I);
    Dropped = true;
  }
  return Dropped;
}

void TgwDBDataSelection::AppendIfAccepted(const TBookmark& Bookmark) {
  if (Controller()->AcceptsRecord(-1)) FBookmarks.push_back(Bookmark);
}

void TgwDBDataSelection::FinishWalk() {
  TgwDBDataProvider* P = Provider();
  P->UnlockData();
  Changed();
  Controller()->Info()->FlushChanges();
  Controller()->SendPendingChanges();
  P->ReplayListeners();
}

void TgwDBDataSelection::SelectAllRecords() {
  TDataSet* DataSet = Provider()->GetDataSet();
  if (!DataSet) return;
  TgwDBDataProvider* P = Provider();
  P->LockData();
  TryFinally(
      [&] {
        P->SavePosition();
        try {
          P->GoFirst();
          ClearEntries();
          while (!P->IsAtLast()) {
            AppendIfAccepted(DataSet->Bookmark());
            P->GoNext();
          }
          SyncEntryCount();
        } catch (...) {
          FBookmarks.clear();
          SyncEntryCount();
          P->RestorePosition();
          throw;
        }
        P->RestorePosition();
      },
      [&] { FinishWalk(); });
}

bool TgwDBDataSelection::StepRange(const TBookmark& First, const TBookmark& Last, bool Forward) {
  TDataSet* DataSet = Provider()->GetDataSet();
  auto Same = [&](const TBookmark& A, const TBookmark& B) { return CompareBookmarks(A, B) == 0; };
  const Integer Count = BookmarkCount();
  if (Same(First, Last)) {
    FBookmarks.clear();
    AppendIfAccepted(First);
    return true;
  }
  if (Forward) {
    if (Count > 1 && Same(FBookmarks[size_t(Count - 2)], Last))
      return Same(FBookmarks.front(), First) ? (FBookmarks.pop_back(), true) : false;
    DataSet->GotoBookmark(Last);
    DataSet->Prior();
    if (!Same(FBookmarks.back(), DataSet->Bookmark()) || !Same(FBookmarks.front(), First))
      return false;
    DataSet->GotoBookmark(Last);
    AppendIfAccepted(Last);
    return true;
  }
  if (Count > 1 && Same(FBookmarks[1], First))
    return Same(FBookmarks.back(), Last) ? (FBookmarks.erase(FBookmarks.begin()), true) : false;
  DataSet->GotoBookmark(First);
  DataSet->Next();
  if (!Same(FBookmarks.front(), DataSet->Bookmark()) || !Same(FBookmarks.back(), Last))
    return false;
  DataSet->GotoBookmark(First);
  if (Controller()->AcceptsRecord(-1)) FBookmarks.insert(FBookmarks.begin(), First);
  return true;
}

void TgwDBDataSelection::WalkRange(const TBookmark& First, const TBookmark& Last,
                                   bool KeepSelection) {
  TDataSet* DataSet = Provider()->GetDataSet();
  TgwDBDataProvider* P = Provider();
  if (!KeepSelection) FBookmarks.clear();
  bool Merging = !FBookmarks.empty();
  Integer S = 0, E = 0;
  if (Merging) {
    FindBookmark(First, S);
    FindBookmark(Last, E);
    if (S == BookmarkCount()) Merging = false;
  }
  DataSet->GotoBookmark(First);
  while (!P->IsAtLast()) {
    const TBookmark B = DataSet->Bookmark();
    bool Taken = false;
    if (Merging) {
      for (Integer K = S; K <= E && K < BookmarkCount(); ++K) {
        const Integer Order = CompareBookmarks(B, FBookmarks[size_t(K)]);
        if (Order < 0) {
          if (Controller()->AcceptsRecord(-1)) FBookmarks.insert(FBookmarks.begin() + K, B);
          ++S;
          ++E;
          Taken = true;
          break;
        }
        if (Order == 0) {
          ++S;
          Taken = true;
          break;
        }
      }
    }
    if (!Taken) AppendIfAccepted(B);
    if (CompareBookmarks(B, Last) == 0) break;
    P->GoNext();
  }
}

void TgwDBDataSelection::SelectRange(const TBookmark& Bookmark, bool KeepSelection) {
  TDataSet* DataSet = Provider()->GetDataSet();
  if (!DataSet || (DataSet->State() == dsInsert && DataSet->Eof())) return;
  TgwDBDataProvider* P = Provider();
  P->LockData();
  TryFinally(
      [&] {
        P->SavePosition();
        const bool Forward = CompareBookmarks(FAnchorBookmark, Bookmark) < 0;
        const TBookmark First = Forward ? FAnchorBookmark : Bookmark;
        const TBookmark Last = Forward ? Bookmark : FAnchorBookmark;
        try {
          const bool Settled =
              !KeepSelection && !FBookmarks.empty() && StepRange(First, Last, Forward);
          if (!Settled) WalkRange(First, Last, KeepSelection);
          SyncEntryCount();
        } catch (...) {
          FBookmarks.clear();
          SyncEntryCount();
          // The walk moved the dataset: bring it back before passing the failure on.
          P->RestorePosition();
          throw;
        }
        P->RestorePosition();
      },
      [&] { FinishWalk(); });
}
