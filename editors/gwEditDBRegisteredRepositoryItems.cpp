#include "editors/gwEditDBRegisteredRepositoryItems.h"

#include <memory>

#include "editors/framework/gwCountedUnit.h"
#include "editors/gwDBEditRepository.h"
#include "editors/gwDBLookupComboBox.h"
#include "editors/gwEditRepositoryItems.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/Fields.h"

GW_DEFINE_CLASS(TgwEditDBRegisteredRepositoryItems) {}

TgwEditDBRegisteredRepositoryItems::~TgwEditDBRegisteredRepositoryItems() {
  BeginDestruction();
}

void TgwEditDBRegisteredRepositoryItems::BeforeDestruction() {
  ClearEntries();
  ClearList(FLookupItems);
  ClearList(FCurrencyItems);
  TgwEditRegisteredRepositoryItems::BeforeDestruction();
}

void TgwEditDBRegisteredRepositoryItems::ItemDestroying(TgwEditRepositoryItem* ASender) {
  TgwEditRegisteredRepositoryItems::ItemDestroying(ASender);
  ForgetItem(FLookupItems, ASender);
  ForgetItem(FCurrencyItems, ASender);
}

bool TgwEditDBRegisteredRepositoryItems::HoldsItem(const TgwEditRepositoryItem* AItem) const {
  return TgwEditRegisteredRepositoryItems::HoldsItem(AItem) || ListHolds(FLookupItems, AItem) ||
         ListHolds(FCurrencyItems, AItem);
}

TgwEditRepositoryItem* TgwEditDBRegisteredRepositoryItems::FindItemForField(TField* AField) const {
  if (!AField) return FallbackItem();
  if (AField->Lookup()) return LookupItem();
  if (Is<TNumericField>(AField) && gwIsCurrencyField(AField)) return CurrencyItem();
  return ItemForFieldType(AField->DataType());
}

TgwEditRepositoryItem*
TgwEditDBRegisteredRepositoryItems::ItemForFieldType(TFieldType AFieldType) const {
  return NewestItemFor(gwFieldTypeKey(AFieldType));
}

TgwEditRepositoryItem* TgwEditDBRegisteredRepositoryItems::CurrencyItem() const {
  return FirstItemOr(FCurrencyItems);
}

TgwEditRepositoryItem* TgwEditDBRegisteredRepositoryItems::LookupItem() const {
  return FirstItemOr(FLookupItems);
}

void TgwEditDBRegisteredRepositoryItems::AddItemForFieldType(TFieldType AFieldType,
                                                             Integer AVersion,
                                                             TgwEditRepositoryItem* AItem) {
  PutItem(gwFieldTypeKey(AFieldType), AVersion, AItem);
}

void TgwEditDBRegisteredRepositoryItems::RemoveItemForFieldType(TFieldType AFieldType,
                                                                Integer AVersion) {
  DropItem(gwFieldTypeKey(AFieldType), AVersion);
}

void TgwEditDBRegisteredRepositoryItems::AddCurrencyItem(Integer AVersion,
                                                         TgwEditRepositoryItem* AItem) {
  StoreEntry(FCurrencyItems, 0, AItem, AVersion);
}

void TgwEditDBRegisteredRepositoryItems::AddLookupItem(Integer AVersion,
                                                       TgwEditRepositoryItem* AItem) {
  StoreEntry(FLookupItems, 0, AItem, AVersion);
}

bool gwIsCurrencyField(TField* AField) {
  if (!AField || !GetPropInfo(AField, "currency")) return false;
  const Variant Value = GetPropValue(AField, "currency", false);
  return VarType(Value) == varBoolean && Value.AsBoolean();
}

TgwRegisteredItemKey gwFieldTypeKey(TFieldType AFieldType) {
  return TgwRegisteredItemKey(AFieldType) % 128;
}

namespace {

std::unique_ptr<TgwEditDBRegisteredRepositoryItems>& DBInstance() {
  static std::unique_ptr<TgwEditDBRegisteredRepositoryItems> Registry;
  return Registry;
}

struct TFieldTypeDefault {
  TFieldType FieldType;
  TClass (*ItemClass)();
};

// In ordinal order; every type gets an item of its own.
const TFieldTypeDefault FieldTypeDefaults[] = {
    {ftBoolean, &TgwEditRepositoryCheckBoxItem::StaticClass},
    {ftDate, &TgwEditRepositoryDateItem::StaticClass},
    {ftTime, &TgwEditRepositoryTimeItem::StaticClass},
    {ftDateTime, &TgwEditRepositoryDateItem::StaticClass},
    {ftBytes, &TgwEditRepositoryBlobItem::StaticClass},
    {ftVarBytes, &TgwEditRepositoryBlobItem::StaticClass},
    {ftBlob, &TgwEditRepositoryBlobItem::StaticClass},
    {ftMemo, &TgwEditRepositoryMemoItem::StaticClass},
    {ftGraphic, &TgwEditRepositoryImageItem::StaticClass},
    {ftFmtMemo, &TgwEditRepositoryBlobItem::StaticClass},
    {ftParadoxOle, &TgwEditRepositoryBlobItem::StaticClass},
    {ftDBaseOle, &TgwEditRepositoryBlobItem::StaticClass},
    {ftTypedBinary, &TgwEditRepositoryBlobItem::StaticClass},
    {ftTimeStamp, &TgwEditRepositoryDateItem::StaticClass},
};

TgwDefaultItemsMade& DBMadeItems() {
  static TgwDefaultItemsMade Items;
  return Items;
}

// A lookup field's list: no lines, no header, a fixed list with typing.
TgwEditRepositoryItem* NewLookupItem() {
  auto* Item = static_cast<TgwEditRepositoryLookupComboBoxItem*>(
      DBMadeItems().Add(TgwEditRepositoryLookupComboBoxItem::StaticClass()));
  TgwLookupComboBoxProperties* P = Item->Properties();
  P->ListOptions()->SetGridLines(glNone);
  P->SetDropDownListStyle(lsEditFixedList);
  P->ListOptions()->SetShowHeader(false);
  return Item;
}

void RegisterFieldTypeDefaultItems() {
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  Registry->SetFallbackItem(-1, DBMadeItems().Add(TgwEditRepositoryMaskItem::StaticClass()));
  Registry->AddCurrencyItem(-1, DBMadeItems().Add(TgwEditRepositoryCurrencyItem::StaticClass()));
  Registry->AddLookupItem(-1, NewLookupItem());
  for (const TFieldTypeDefault& Each : FieldTypeDefaults)
    Registry->AddItemForFieldType(Each.FieldType, -1, DBMadeItems().Add(Each.ItemClass()));
}

void UnregisterFieldTypeDefaultItems() {
  if (TgwEditDBRegisteredRepositoryItems* Registry = DBInstance().get()) {
    Registry->DropFallbackItem(-1);
    for (const TFieldTypeDefault& Each : FieldTypeDefaults)
      Registry->RemoveItemForFieldType(Each.FieldType, -1);
  }
  DBInstance().reset();
  DBMadeItems().FreeAll();
}

} // namespace

TgwEditDBRegisteredRepositoryItems* gwEditDBRepositoryItemsInstance() {
  if (!DBInstance()) DBInstance() = std::make_unique<TgwEditDBRegisteredRepositoryItems>();
  return DBInstance().get();
}

TUnit gwEditDBRegisteredRepositoryItemsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwEditDBRegisteredRepositoryItems", Counter, RegisterFieldTypeDefaultItems,
                       UnregisterFieldTypeDefaultItems);
}
