#pragma once
// The filter of a dataset-bound controller: it may hand its expression to the
// dataset's own filter, tells the application before a change, and brings
// the dataset to browse mode before filtering.

#include "data/gwDataFilter.h"

class TDataSet;
class TgwDBDataFilterCriteria;

using TgwDBDataFilterBeforeChangeEvent =
    TEvent<void(TgwDBDataFilterCriteria*, TDataSet*, const String&)>;
using TgwDBDataFilterFormatFilterTextValueEvent =
    TEvent<void(TgwDBDataFilterCriteria*, const Variant&, String&)>;

class TgwDBDataFilterCriteria : public TgwDataFilterCriteria {
  GW_CLASS(TgwDBDataFilterCriteria, TgwDataFilterCriteria)

public:
  explicit TgwDBDataFilterCriteria(TgwCustomDataController* AController);

  void AssignCriteria(TPersistent* Source, bool IgnoreTargetNames) override;
  void CopyEventHandlers(TgwFilterCriteria* Source) override;
  void ResetSettings() override;
  void CustomizeValueText(TgwFilterCriteriaItem* Condition, const Variant& Value,
                          String& Text) override;
  TgwFilterCriteriaItemClass ConditionClass() override;
  void FireChanged() override;
  bool IsFilteringRecords() override;

  bool AutoDataSetFilter() const { return FAutoDataSetFilter; }
  void SetAutoDataSetFilter(bool Value);
  bool IgnoreOrigin() const { return FIgnoreOrigin; }
  void SetIgnoreOrigin(bool Value);
  // The dataset filters, not the controller.
  bool UsesDataSetFilter() const;

  GW_EVENT_PROPERTY(TgwDBDataFilterBeforeChangeEvent, OnBeforeChange)
  GW_EVENT_PROPERTY(TgwDBDataFilterFormatFilterTextValueEvent, OnFormatFilterTextValue)

private:
  TDataSet* DataSet() const;
  void ApplyToDataSet(TDataSet* DataSet);

  bool FAutoDataSetFilter = false;
  bool FIgnoreOrigin = true;
  TgwDBDataFilterBeforeChangeEvent FOnBeforeChange;
  TgwDBDataFilterFormatFilterTextValueEvent FOnFormatFilterTextValue;
};

class TgwDBDataFilterCriteriaItem : public TgwDataFilterCriteriaItem {
  GW_CLASS(TgwDBDataFilterCriteriaItem, TgwDataFilterCriteriaItem)

public:
  using TgwDataFilterCriteriaItem::TgwDataFilterCriteriaItem;
  TgwFilterOperatorClass ChooseOperatorClass() override;
};
