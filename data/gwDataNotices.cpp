#include "data/gwDataNotices.h"

#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwUpdateControlInfo) {}
GW_DEFINE_CLASS(TgwDataChangedInfo) {}
GW_DEFINE_CLASS(TgwLayoutChangedInfo) {}
GW_DEFINE_CLASS(TgwUpdateRecordInfo) {}
GW_DEFINE_CLASS(TgwFocusedRowChangedInfo) {}
GW_DEFINE_CLASS(TgwFocusedRecordChangedInfo) {}
GW_DEFINE_CLASS(TgwSelectionChangedInfo) {}
GW_DEFINE_CLASS(TgwSearchChangedInfo) {}
GW_DEFINE_CLASS(TgwBookmarkChangedInfo) {}
GW_DEFINE_CLASS(TgwGroupingChangingInfo) {}

TgwSelectionChangedInfo::TgwSelectionChangedInfo(Integer Row1, Integer Row2) {
  if (Row1 != -1) FRowIndexes.push_back(Row1);
  if (Row2 != -1 && Row2 != Row1) FRowIndexes.push_back(Row2);
}

// --- Locate objects --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataControllerLocateObject) {}

TgwDataControllerLocateObject::~TgwDataControllerLocateObject() {
  TgwDataControllerLocateObject::Clear();
}

void TgwDataControllerLocateObject::Clear() {
  if (FRecordIndex != 0) FController->DataStorage()->FreeInternalRecord(FRecordIndex);
  FRecordIndex = 0;
}

void TgwDataControllerLocateObject::ReadValues(TgwValueDefReader* Reader) {
  if (FRecordIndex == 0) FRecordIndex = FController->DataStorage()->NewInternalRecord();
  FController->DataStorage()->FillRecord(FRecordIndex, Reader);
}

GW_DEFINE_CLASS(TgwDataControllerKeyLocateObject) {}

Integer TgwDataControllerKeyLocateObject::FindRecordIndex() {
  if (InternalRecordIndex() == 0) return -1;
  if (FLikelyRecord >= 0 &&
      Controller()->RecordHasValues(FLikelyRecord, InternalRecordIndex(), FKeyFields))
    return FLikelyRecord;
  return Controller()->FindRecordByValues(InternalRecordIndex(), FKeyFields);
}

GW_DEFINE_CLASS(TgwDataControllerGroupLocateObject) {}

TgwDataControllerGroupLocateObject::TgwDataControllerGroupLocateObject(
    TgwCustomDataController* AController)
    : TgwDataControllerLocateObject(AController) {
  const TgwGroupingFieldList* Grouping = AController->Info()->GroupingFieldList();
  for (Integer L = 0; L < Grouping->GetEntryCount(); ++L) {
    FGroupingFields.push_back(Grouping->GetEntry(L).Field);
    if (AController->IsSortByDisplayText(Grouping->GetEntry(L).Field)) FBinarySearch = false;
  }
}

void TgwDataControllerGroupLocateObject::SetLevel(Integer Value) {
  if (FLevel == Value) return;
  FLevel = Value;
  FFindFields.assign(FGroupingFields.begin(),
                     FGroupingFields.begin() +
                         std::min<size_t>(size_t(Value + 1), FGroupingFields.size()));
}

Integer TgwDataControllerGroupLocateObject::FindRecordIndex() {
  if (InternalRecordIndex() == 0) return -1;
  if (FBinarySearch)
    return Controller()->FindRecordByGroupValues(InternalRecordIndex(), FLevel + 1);
  Controller()->SetInternalFind(true);
  Integer Result;
  TryFinally([&] { Result = Controller()->FindRecordByValues(InternalRecordIndex(), FFindFields); },
             [&] { Controller()->SetInternalFind(false); });
  return Result;
}

// --- Readers ---------------------------------------------------------------------------

TgwCustomDataField* gwFieldOfValueDef(TgwValueDef* Def) {
  return dynamic_cast<TgwCustomDataField*>(Def->LinkedObject());
}

GW_DEFINE_CLASS(TgwValueDefUnboundReader) {}

Variant TgwValueDefUnboundReader::ValueFor(TgwValueDef* Def) {
  if (auto* Internal = dynamic_cast<TgwInternalValueDef*>(Def)) Def = Internal->MainDef();
  for (size_t I = 0; I < FDefs.size() && I < FValues.size(); ++I)
    if (FDefs[I] == Def) return VarIsEmpty(FValues[I]) ? Null() : FValues[I];
  return Null();
}

bool TgwValueDefUnboundReader::SkipsDef(TgwValueDef* Def) {
  const TgwCustomDataField* Field = gwFieldOfValueDef(Def);
  return Field && Field->IsInternalField();
}

void TgwValueDefUnboundReader::SetValue(TgwValueDef* Def, const Variant& Value) {
  size_t Index = 0;
  while (Index < FDefs.size() && FDefs[Index] != Def)
    ++Index;
  if (Index == FDefs.size()) FDefs.push_back(Def);
  if (FValues.size() < FDefs.size()) FValues.resize(FDefs.size());
  FValues[Index] = Value;
}

void TgwValueDefUnboundReader::Truncate(Integer Count) {
  if (Integer(FValues.size()) > Count) FValues.resize(size_t(std::max<Integer>(Count, 0)));
}

GW_DEFINE_CLASS(TgwValueDefRecordReader) {}

String TgwValueDefRecordReader::TextFor(TgwValueDef* Def) {
  TgwCustomDataField* Field = gwFieldOfValueDef(Def);
  if (!Field || Field->IsInternalField()) return String();
  return FController->FetchProviderText(FRecordIndex, Field);
}

Variant TgwValueDefRecordReader::ValueFor(TgwValueDef* Def) {
  TgwCustomDataField* Field = gwFieldOfValueDef(Def);
  return Field ? FController->ReadFieldValue(FRecordIndex, Field) : Null();
}

bool TgwValueDefRecordReader::SkipsDef(TgwValueDef* Def) {
  const TgwCustomDataField* Field = gwFieldOfValueDef(Def);
  return !Field || Field->IsInternalField();
}

// --- Notifier --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataControllerNotifier) {}

void TgwDataControllerNotifier::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != this)
    FController->Fields()->NotifyEachField(AComponent);
}
