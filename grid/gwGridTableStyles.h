#pragma once
// The table view's summary items and group links, which tie the data
// controller's summaries to columns and store their column by its stored
// name.

#include "data/gwDataSummary.h"
#include "grid/gwGridCustomView.h"

class TgwCustomGridTableItem;
class TgwGridColumn;

// What a footer, a group row or a customization list asks of a summary item
// beyond its kind and format.
class IgwGridSummaryItem : public virtual IInterface {
  GW_INTERFACE("{0C3E2A57-6D0B-4C57-9E5F-2B6A7B1C8D41}")

public:
  virtual String DisplayText() const = 0;
  virtual bool VisibleForCustomization() const = 0;
};

// The view whose data controller holds Controller's summaries; nil for a
// controller of no view.
TgwCustomGridView* gwGridSummaryOwnerView(TgwCustomDataController* Controller);
// The name a layout stores a summary's column by (its stored object name);
// empty without a column.
String gwGridSummaryColumnStoredName(TObject* Column);
// The item of View stored under Name; nil when none is.
TgwCustomGridTableItem* gwGridItemOfStoredName(TgwCustomGridView* View, const String& Name);

// A footer or group summary of one column.
class TgwGridTableSummaryItem : public TgwDataSummaryItem,
                                public IgwGridSummaryItem,
                                public IgwStoredObject {
  GW_CLASS(TgwGridTableSummaryItem, TgwDataSummaryItem)

public:
  using TgwDataSummaryItem::TgwDataSummaryItem;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void Assign(TPersistent* Source) override;

  // A column of another view (or none of this controller) leaves it nil.
  TgwGridColumn* Column() const;
  void SetColumn(TgwGridColumn* Value);
  String DisplayText() const override { return FDisplayText; }
  void SetDisplayText(const String& Value);
  bool VisibleForCustomization() const override { return FVisibleForCustomization; }
  void SetVisibleForCustomization(bool Value);

  // --- IgwStoredObject: the column, by its stored name ---
  void StoredObjectName(String& AName) override { AName.clear(); }
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;

private:
  void ReportPropertyChange();

  String FDisplayText;
  bool FVisibleForCustomization = true;
};

// A summary group's link to the column it groups by.
class TgwGridTableSummaryGroupItemLink : public TgwDataSummaryGroupItemLink,
                                         public IgwStoredObject {
  GW_CLASS(TgwGridTableSummaryGroupItemLink, TgwDataSummaryGroupItemLink)

public:
  using TgwDataSummaryGroupItemLink::TgwDataSummaryGroupItemLink;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TgwGridColumn* Column() const;
  void SetColumn(TgwGridColumn* Value);

  void StoredObjectName(String& AName) override { AName.clear(); }
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;

private:
  TgwCustomDataController* DataController() const;
};
