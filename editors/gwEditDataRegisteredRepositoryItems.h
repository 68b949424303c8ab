#pragma once
// The default editor of a value type: what a grid column or row that names
// no editor kind and is bound to no dataset field edits with. Only the exact
// value type class matches, never an ancestor; the rest get the text item.

#include "data/gwDataStorage.h"
#include "editors/gwEditRegisteredRepositoryItems.h"
#include "platform/classes/UnitRegistry.h"

class TgwEditDataRegisteredRepositoryItems : public TgwEditRegisteredRepositoryItems {
  GW_CLASS(TgwEditDataRegisteredRepositoryItems, TgwEditRegisteredRepositoryItems)

public:
  TgwEditRepositoryItem* FindItemForValueType(TgwValueTypeClass AValueTypeClass) const;
  void AddItemForValueType(TgwValueTypeClass AValueTypeClass, Integer AVersion,
                           TgwEditRepositoryItem* AItem);
  void RemoveItemForValueType(TgwValueTypeClass AValueTypeClass, Integer AVersion);
};

// The key of a value type class: its identity.
TgwRegisteredItemKey gwValueTypeKey(TgwValueTypeClass AValueTypeClass);

// The single registry, made on first use.
TgwEditDataRegisteredRepositoryItems* gwEditDataRepositoryItemsInstance();

// Fills the registry with the default items (the text item as fallback,
// check box, currency and date items) and empties it again.
TUnit gwEditDataRegisteredRepositoryItemsUnit();
