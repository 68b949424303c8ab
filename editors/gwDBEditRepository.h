#pragma once
// The repository item of the lookup combo box.

#include "editors/gwEditRepositoryItems.h"
#include "editors/gwEditorsFwd.h"

extern template class TgwEditRepositoryItemOf<TgwLookupComboBoxProperties>;

class TgwEditRepositoryLookupComboBoxItem
    : public TgwEditRepositoryItemOf<TgwLookupComboBoxProperties> {
  GW_CLASS(TgwEditRepositoryLookupComboBoxItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

// Registers the item class for streaming, in the class group of TControl.
TUnit gwDBEditRepositoryUnit();
