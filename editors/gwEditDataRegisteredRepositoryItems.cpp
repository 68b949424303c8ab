#include "editors/gwEditDataRegisteredRepositoryItems.h"

#include <memory>

#include "editors/framework/gwCountedUnit.h"
#include "editors/gwEditRepositoryItems.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwEditDataRegisteredRepositoryItems) {}

TgwRegisteredItemKey gwValueTypeKey(TgwValueTypeClass AValueTypeClass) {
  return reinterpret_cast<TgwRegisteredItemKey>(AValueTypeClass);
}

TgwEditRepositoryItem* TgwEditDataRegisteredRepositoryItems::FindItemForValueType(
    TgwValueTypeClass AValueTypeClass) const {
  return NewestItemFor(gwValueTypeKey(AValueTypeClass));
}

void TgwEditDataRegisteredRepositoryItems::AddItemForValueType(TgwValueTypeClass AValueTypeClass,
                                                               Integer AVersion,
                                                               TgwEditRepositoryItem* AItem) {
  PutItem(gwValueTypeKey(AValueTypeClass), AVersion, AItem);
}

void TgwEditDataRegisteredRepositoryItems::RemoveItemForValueType(TgwValueTypeClass AValueTypeClass,
                                                                  Integer AVersion) {
  DropItem(gwValueTypeKey(AValueTypeClass), AVersion);
}

namespace {

std::unique_ptr<TgwEditDataRegisteredRepositoryItems>& Instance() {
  static std::unique_ptr<TgwEditDataRegisteredRepositoryItems> Registry;
  return Registry;
}

struct TValueTypeDefault {
  TgwValueTypeClass (*ValueType)();
  TClass (*ItemClass)();
};

const TValueTypeDefault ValueTypeDefaults[] = {
    {&TgwBooleanValueType::Class, &TgwEditRepositoryCheckBoxItem::StaticClass},
    {&TgwCurrencyValueType::Class, &TgwEditRepositoryCurrencyItem::StaticClass},
    {&TgwDateTimeValueType::Class, &TgwEditRepositoryDateItem::StaticClass},
    {&TgwFMTBcdValueType::Class, &TgwEditRepositoryCurrencyItem::StaticClass},
    {&TgwSQLTimeStampValueType::Class, &TgwEditRepositoryDateItem::StaticClass},
};

TgwDefaultItemsMade& MadeItems() {
  static TgwDefaultItemsMade Items;
  return Items;
}

void RegisterValueTypeDefaultItems() {
  TgwEditDataRegisteredRepositoryItems* Registry = gwEditDataRepositoryItemsInstance();
  Registry->SetFallbackItem(-1, MadeItems().Add(TgwEditRepositoryTextItem::StaticClass()));
  for (const TValueTypeDefault& Each : ValueTypeDefaults)
    Registry->AddItemForValueType(Each.ValueType(), -1, MadeItems().Add(Each.ItemClass()));
}

void UnregisterValueTypeDefaultItems() {
  if (TgwEditDataRegisteredRepositoryItems* Registry = Instance().get()) {
    Registry->DropFallbackItem(-1);
    for (const TValueTypeDefault& Each : ValueTypeDefaults)
      Registry->RemoveItemForValueType(Each.ValueType(), -1);
  }
  Instance().reset();
  MadeItems().FreeAll();
}

} // namespace

TgwEditDataRegisteredRepositoryItems* gwEditDataRepositoryItemsInstance() {
  if (!Instance()) Instance() = std::make_unique<TgwEditDataRegisteredRepositoryItems>();
  return Instance().get();
}

TUnit gwEditDataRegisteredRepositoryItemsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwEditDataRegisteredRepositoryItems", Counter,
                       RegisterValueTypeDefaultItems, UnregisterValueTypeDefaultItems);
}
