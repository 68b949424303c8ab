#pragma once
// The default editor of a dataset field: what a dataset-bound grid column or
// row that names no editor kind edits with. A lookup field gets the lookup
// item, a currency field the currency item, any other field the item of its
// data type, and a type without one the mask item.

#include "editors/gwEditRegisteredRepositoryItems.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DB.h"

class TgwEditDBRegisteredRepositoryItems : public TgwEditRegisteredRepositoryItems {
  GW_CLASS(TgwEditDBRegisteredRepositoryItems, TgwEditRegisteredRepositoryItems)

public:
  ~TgwEditDBRegisteredRepositoryItems() override;
  void BeforeDestruction() override;
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;

  // Nil field: the fallback (mask) item.
  TgwEditRepositoryItem* FindItemForField(TField* AField) const;
  TgwEditRepositoryItem* ItemForFieldType(TFieldType AFieldType) const;
  // The first entry's item, else the fallback item.
  TgwEditRepositoryItem* CurrencyItem() const;
  TgwEditRepositoryItem* LookupItem() const;

  void AddItemForFieldType(TFieldType AFieldType, Integer AVersion, TgwEditRepositoryItem* AItem);
  void RemoveItemForFieldType(TFieldType AFieldType, Integer AVersion);
  // These entries go only with their item or with the registry.
  void AddCurrencyItem(Integer AVersion, TgwEditRepositoryItem* AItem);
  void AddLookupItem(Integer AVersion, TgwEditRepositoryItem* AItem);

  Integer CurrencyCount() const { return Integer(FCurrencyItems.size()); }
  Integer LookupCount() const { return Integer(FLookupItems.size()); }

protected:
  bool HoldsItem(const TgwEditRepositoryItem* AItem) const override;

private:
  TgwRegisteredItemEntries FCurrencyItems;
  TgwRegisteredItemEntries FLookupItems;
};

// Whether AField's class publishes "Currency" and it is a true Boolean.
bool gwIsCurrencyField(TField* AField);
TgwRegisteredItemKey gwFieldTypeKey(TFieldType AFieldType);

// The single registry, made on first use.
TgwEditDBRegisteredRepositoryItems* gwEditDBRepositoryItemsInstance();

// Fills the registry with the default items per field type and empties it
// again.
TUnit gwEditDBRegisteredRepositoryItemsUnit();
