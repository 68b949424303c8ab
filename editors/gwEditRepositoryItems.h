#pragma once
// One repository item class per editor kind: each owns a properties object
// of its kind and publishes it as Properties. Writing Properties copies the
// given settings into the item's own object; the item never takes it over.

#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/UnitRegistry.h"

// The shared part of the item classes: the properties of kind P.
template <class P> class TgwEditRepositoryItemOf : public TgwEditRepositoryItem {
public:
  explicit TgwEditRepositoryItemOf(TComponent* AOwner);
  TgwCustomEditPropertiesClass PropertiesType() const override;
  P* Properties() const;
  void SetProperties(P* Value);
};

extern template class TgwEditRepositoryItemOf<TgwTextEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwButtonEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwImageProperties>;
extern template class TgwEditRepositoryItemOf<TgwComboBoxProperties>;
extern template class TgwEditRepositoryItemOf<TgwMaskEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwPopupEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwCalcEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwDateEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwCurrencyEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwSpinEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwMemoProperties>;
extern template class TgwEditRepositoryItemOf<TgwImageComboBoxProperties>;
extern template class TgwEditRepositoryItemOf<TgwBlobEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwCheckBoxProperties>;
extern template class TgwEditRepositoryItemOf<TgwTimeEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwMRUEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwHyperLinkEditProperties>;
extern template class TgwEditRepositoryItemOf<TgwRadioGroupProperties>;

class TgwEditRepositoryTextItem : public TgwEditRepositoryItemOf<TgwTextEditProperties> {
  GW_CLASS(TgwEditRepositoryTextItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryButtonItem : public TgwEditRepositoryItemOf<TgwButtonEditProperties> {
  GW_CLASS(TgwEditRepositoryButtonItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryImageItem : public TgwEditRepositoryItemOf<TgwImageProperties> {
  GW_CLASS(TgwEditRepositoryImageItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryComboBoxItem : public TgwEditRepositoryItemOf<TgwComboBoxProperties> {
  GW_CLASS(TgwEditRepositoryComboBoxItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryMaskItem : public TgwEditRepositoryItemOf<TgwMaskEditProperties> {
  GW_CLASS(TgwEditRepositoryMaskItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryPopupItem : public TgwEditRepositoryItemOf<TgwPopupEditProperties> {
  GW_CLASS(TgwEditRepositoryPopupItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryCalcItem : public TgwEditRepositoryItemOf<TgwCalcEditProperties> {
  GW_CLASS(TgwEditRepositoryCalcItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryDateItem : public TgwEditRepositoryItemOf<TgwDateEditProperties> {
  GW_CLASS(TgwEditRepositoryDateItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryCurrencyItem : public TgwEditRepositoryItemOf<TgwCurrencyEditProperties> {
  GW_CLASS(TgwEditRepositoryCurrencyItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositorySpinItem : public TgwEditRepositoryItemOf<TgwSpinEditProperties> {
  GW_CLASS(TgwEditRepositorySpinItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryMemoItem : public TgwEditRepositoryItemOf<TgwMemoProperties> {
  GW_CLASS(TgwEditRepositoryMemoItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryImageComboBoxItem
    : public TgwEditRepositoryItemOf<TgwImageComboBoxProperties> {
  GW_CLASS(TgwEditRepositoryImageComboBoxItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryBlobItem : public TgwEditRepositoryItemOf<TgwBlobEditProperties> {
  GW_CLASS(TgwEditRepositoryBlobItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryCheckBoxItem : public TgwEditRepositoryItemOf<TgwCheckBoxProperties> {
  GW_CLASS(TgwEditRepositoryCheckBoxItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryTimeItem : public TgwEditRepositoryItemOf<TgwTimeEditProperties> {
  GW_CLASS(TgwEditRepositoryTimeItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryMRUItem : public TgwEditRepositoryItemOf<TgwMRUEditProperties> {
  GW_CLASS(TgwEditRepositoryMRUItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryHyperLinkItem : public TgwEditRepositoryItemOf<TgwHyperLinkEditProperties> {
  GW_CLASS(TgwEditRepositoryHyperLinkItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

class TgwEditRepositoryRadioGroupItem : public TgwEditRepositoryItemOf<TgwRadioGroupProperties> {
  GW_CLASS(TgwEditRepositoryRadioGroupItem, TgwEditRepositoryItem)

public:
  using TgwEditRepositoryItemOf::TgwEditRepositoryItemOf;
};

// Registers the item classes for streaming by name and groups them with
// TControl.
TUnit gwEditRepositoryItemsUnit();
