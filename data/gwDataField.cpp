#include "data/gwDataField.h"

#include <algorithm>

#include "data/gwDataController.h"
#include "data/gwDataNotices.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwCustomDataField) {}

TgwCustomDataField::TgwCustomDataField(TgwCustomDataFieldList* AFieldList)
    : FFieldList(AFieldList) {}

TgwCustomDataField::~TgwCustomDataField() {
  if (FFieldList) FFieldList->RemoveField(this);
  FreeValueDef();
}

TComponent* TgwCustomDataField::ControllerNotifier() const {
  return OwnerController()->Notifier();
}

TgwDataStorage* TgwCustomDataField::Storage() const {
  return OwnerController()->DataStorage();
}

void TgwCustomDataField::TakeOverData(TgwCustomDataField* Source) {
  FReferenceField = nullptr;
  FValueDef = Source->FValueDef;
  FValueTypeClass = Source->FValueTypeClass;
  FTextStored = Source->FTextStored;
  if (FValueDef) FValueDef->LinkTo(this);
  Source->FValueDef = nullptr;
  Source->FValueTypeClass = nullptr;
}

bool TgwCustomDataField::CanHoldValues() const {
  return ValueDefinition() != nullptr || OwnerController()->IsProviderMode();
}

TgwValueDef* TgwCustomDataField::ValueDefinition() const {
  return FReferenceField ? FReferenceField->ValueDefinition() : FValueDef;
}

TgwValueTypeClass TgwCustomDataField::ValueTypeClass() const {
  return FReferenceField ? FReferenceField->ValueTypeClass() : FValueTypeClass;
}

bool TgwCustomDataField::IsTextStored() const {
  return FReferenceField ? FReferenceField->IsTextStored() : FTextStored;
}

Integer TgwCustomDataField::FieldIndex() const {
  return FFieldList ? FFieldList->IndexOf(this) : -1;
}

TgwCustomDataController* TgwCustomDataField::OwnerController() const {
  return FFieldList->Controller();
}

void TgwCustomDataField::MoveToIndex(Integer Index) {
  const Integer Current = FieldIndex();
  if (Current != Index) FFieldList->MoveField(Current, Index);
}

void TgwCustomDataField::ChangeInternal(bool Internal) {
  FInternal = Internal;
  if (FFieldList) FFieldList->CountInternalFields();
}

void TgwCustomDataField::ChangeReferenceField(TgwCustomDataField* Field) {
  if (Field == FReferenceField) return;
  TgwCustomDataField* End = Field;
  while (End && End->FReferenceField)
    End = End->FReferenceField;
  if (End == this) return;
  if (!FReferenceField) ChangeValueTypeClass(nullptr);
  FReferenceField = End;
}

void TgwCustomDataField::ChangeTextStored(bool Stored) {
  if (FReferenceField || FTextStored == Stored) return;
  BeginDataChange();
  FTextStored = Stored;
  EndDataChange();
}

void TgwCustomDataField::ChangeValueTypeClass(TgwValueTypeClass AClass) {
  if (FReferenceField || FValueTypeClass == AClass) return;
  BeginDataChange();
  FValueTypeClass = AClass;
  EndDataChange();
}

void TgwCustomDataField::BeginDataChange() {
  if (FRecreateLock == 0) FreeValueDef();
  ++FRecreateLock;
}

void TgwCustomDataField::EndDataChange() {
  if (--FRecreateLock == 0) CreateValueDef();
}

void TgwCustomDataField::CreateValueDef() {
  if (FReferenceField || !FValueTypeClass) return;
  FreeValueDef();
  FValueDef = Storage()->ValueDefs()->AddDef(FValueTypeClass, true, FTextStored, this);
}

void TgwCustomDataField::FreeValueDef() {
  if (FReferenceField) return;
  delete FValueDef;
  FValueDef = nullptr;
}

// --- Field list ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDataFieldList) {}

TgwCustomDataFieldList::~TgwCustomDataFieldList() {
  FreeAllFields();
}

void TgwCustomDataFieldList::NotifyEachField(TComponent* Arg) {
  for (Integer I = 0; I < FieldCount(); ++I)
    FieldAt(I)->ComponentRemoved(Arg);
}

TgwCustomDataField* TgwCustomDataFieldList::FindFieldOfItem(const TObject* Item) const {
  for (TgwCustomDataField* Field : FFields)
    if (Field->Item() == Item) return Field;
  return nullptr;
}

void TgwCustomDataFieldList::AddField(TgwCustomDataField* Field) {
  if (Field->IsInternalField())
    FFields.Add(Field);
  else
    FFields.Insert(ItemFieldCount(), Field);
  CountInternalFields();
}

void TgwCustomDataFieldList::FreeField(TgwCustomDataField* Field) {
  const Integer Index = IndexOf(Field);
  if (Index >= 0) FFields.Delete(Index);
}

void TgwCustomDataFieldList::RemoveField(TgwCustomDataField* Field) {
  FFieldDestroyed = true;
  HandOverReferences(Field);
  FFields.Extract(Field);
  FController->RemoveFieldReferences(Field);
  Field->FFieldList = nullptr;
  CountInternalFields();
}

void TgwCustomDataFieldList::HandOverReferences(TgwCustomDataField* Field) {
  TgwCustomDataField* Heir = nullptr;
  for (TgwCustomDataField* Other : FFields) {
    if (Other->FReferenceField != Field) continue;
    if (!Heir) {
      Heir = Other;
      Heir->TakeOverData(Field);
    } else {
      Other->FReferenceField = Heir;
    }
  }
}

void TgwCustomDataFieldList::CountInternalFields() {
  FInternalCount = Integer(
      std::count_if(FFields.begin(), FFields.end(), [](auto* F) { return F->IsInternalField(); }));
}

void TgwCustomDataFieldList::MoveField(Integer From, Integer To) {
  FFields.Move(From, std::clamp<Integer>(To, 0, FieldCount() - 1));
}
