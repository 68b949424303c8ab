#pragma once
// A table-like view's filtering options: the item filter popups' settings,
// the filters used lately (kept as their own criteria), and the filter box
// that shows the view's filter.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "grid/gwGridCustomView.h"

class TgwCustomGridTableItem;
class TgwCustomGridTableView;
class TgwDataFilterCriteria;
class TgwFilterCriteria;
class TgwCustomGridTableFiltering;

GW_ENUM(TgwGridFilterPosition, fpTop, fpBottom);
GW_ENUM(TgwGridFilterVisible, fvNever, fvNonEmpty, fvAlways);
GW_ENUM(TgwGridItemFilterPopupApplyChangesMode, fpacImmediately, fpacOnButtonClick);

// The item filter popups' settings; every change is a property change.
class TgwGridItemFilterPopupOptions : public TgwCustomGridOptions {
  GW_CLASS(TgwGridItemFilterPopupOptions, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;

  TgwGridItemFilterPopupApplyChangesMode ApplyMultiSelectChanges() const {
    return FApplyMultiSelectChanges;
  }
  void SetApplyMultiSelectChanges(TgwGridItemFilterPopupApplyChangesMode Value);
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer Value);
  Integer MaxDropDownItemCount() const { return FMaxDropDownItemCount; }
  void SetMaxDropDownItemCount(Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);

private:
  TgwGridItemFilterPopupApplyChangesMode FApplyMultiSelectChanges = fpacImmediately;
  Integer FDropDownWidth = 0;
  Integer FMaxDropDownItemCount = 15;
  bool FMultiSelect = true;
};

using TgwGridItemFilterPopupOptionsClass = TClassOf<TgwGridItemFilterPopupOptions>;

// The filter box's settings.
class TgwGridFilterBox : public TgwCustomGridOptions {
  GW_CLASS(TgwGridFilterBox, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;

  bool CustomizeDialog() const { return FCustomizeDialog; }
  void SetCustomizeDialog(bool Value);
  // 0: the drop-down shows as many entries as it needs.
  Integer MRUItemsListDropDownCount() const { return FMRUItemsListDropDownCount; }
  void SetMRUItemsListDropDownCount(Integer Value);
  TgwGridFilterPosition Position() const { return FPosition; }
  void SetPosition(TgwGridFilterPosition Value);
  TgwGridFilterVisible Visible() const { return FVisible; }
  void SetVisible(TgwGridFilterVisible Value);

private:
  bool FCustomizeDialog = true;
  Integer FMRUItemsListDropDownCount = 0;
  TgwGridFilterPosition FPosition = fpBottom;
  TgwGridFilterVisible FVisible = fvNonEmpty;
};

using TgwGridFilterBoxClass = TClassOf<TgwGridFilterBox>;

// A filter used lately, kept as a criteria of its own made by the view's
// data controller. Two entries are equal when their criteria streams are
// the same bytes, so the same conditions in another order differ.
class TgwGridFilterMRUItem : public TgwMRUItem {
  GW_CLASS(TgwGridFilterMRUItem, TgwMRUItem)

public:
  TgwGridFilterMRUItem(TgwCustomDataController* AController, TgwFilterCriteria* ACriteria);
  ~TgwGridFilterMRUItem() override;
  bool IsEqual(const TgwMRUItem* Item) const override;
  bool IsEqualToCriteria(TgwFilterCriteria* ACriteria) const;
  TgwDataFilterCriteria* Criteria() const { return FCriteria.get(); }
  // The criteria's readable text.
  String Caption() const;

private:
  std::unique_ptr<TgwDataFilterCriteria> FCriteria;
};

// The filters used lately, newest first, and those of them the drop-down
// offers: every one but the filter applied now.
class TgwGridFilterMRUItems : public TgwMRUItems {
  GW_CLASS(TgwGridFilterMRUItems, TgwMRUItems)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableFiltering*>;

  explicit TgwGridFilterMRUItems(TgwCustomGridTableFiltering* AFiltering);
  TgwCustomGridTableFiltering* Filtering() const { return FFiltering; }
  TgwGridFilterMRUItem* Entry(Integer Index) const;
  Integer VisibleCount() const { return Integer(FVisibleItems.size()); }
  TgwGridFilterMRUItem* VisibleItems(Integer Index) const {
    return FVisibleItems.at(size_t(Index));
  }
  // Built again from the entries; a changed count is reported to the
  // filtering options.
  void RefreshVisibleItems();
  // Entries left without conditions go (after an item went, or stored
  // filters were read).
  void DeleteEmptyItems();

private:
  TgwCustomGridTableFiltering* FFiltering;
  std::vector<TgwGridFilterMRUItem*> FVisibleItems;
};

using TgwGridFilterMRUItemsClass = TClassOf<TgwGridFilterMRUItems>;

// The view's filtering options. Item... settings are those of the item
// filter popups (a table view publishes them under column names).
class TgwCustomGridTableFiltering : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridTableFiltering, TgwCustomGridOptions)

public:
  explicit TgwCustomGridTableFiltering(TgwCustomGridView* AGridView);
  ~TgwCustomGridTableFiltering() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  TgwCustomGridTableView* TableView() const;

  bool ItemFilteredItemsList() const { return FItemFilteredItemsList; }
  void SetItemFilteredItemsList(bool Value);
  bool ItemMRUItemsList() const { return FItemMRUItemsList; }
  void SetItemMRUItemsList(bool Value);
  Integer ItemMRUItemsListCount() const { return FItemMRUItemsListCount; }
  // Every item's list of recent filter values keeps this many at most.
  void SetItemMRUItemsListCount(Integer Value);
  TgwGridItemFilterPopupOptions* ItemPopup() const { return FItemPopup.get(); }
  void SetItemPopup(TgwGridItemFilterPopupOptions* Value);
  bool MRUItemsList() const { return FMRUItemsList; }
  void SetMRUItemsList(bool Value);
  Integer MRUItemsListCount() const { return FMRUItemsListCount; }
  // 0 keeps none; otherwise one more than the count is kept, since the
  // filter applied now is never offered.
  void SetMRUItemsListCount(Integer Value);

  TgwGridFilterMRUItems* MRUItems() const { return FMRUItems.get(); }
  // Criteria nil: the data controller's filter. An empty filter is never
  // remembered.
  void AddFilterToMRU(TgwFilterCriteria* Criteria = nullptr);
  // The filter builder applied its filter: one with conditions is
  // switched on and remembered.
  void ApplyFilterBuilderResult(TObject* Sender);
  // The "Customize..." button (Item nil) or an item's filter
  // customization.
  void CustomizeFilter(TgwCustomGridTableItem* Item);

  virtual void FilterChanged();
  virtual bool HasVisibleMRUItems() const;
  virtual void VisibleMRUCountChanged(Integer OldCount, Integer NewCount);

protected:
  virtual TgwGridItemFilterPopupOptionsClass ItemPopupOptionsClass() const;
  virtual TgwGridFilterMRUItemsClass MRUItemsClass() const;

private:
  void ReadLegacyCustomizeDialog(TReader& Reader);
  void ReadLegacyDropDownWidth(TReader& Reader);
  void ReadLegacyMaxDropDownCount(TReader& Reader);
  void ReadLegacyMRUItemsListDropDownCount(TReader& Reader);
  void ReadLegacyPosition(TReader& Reader);
  void ReadLegacyVisible(TReader& Reader);
  void ApplyMRUMaxCount();

  bool FItemFilteredItemsList = false;
  bool FItemMRUItemsList = true;
  Integer FItemMRUItemsListCount = 5;
  bool FMRUItemsList = true;
  Integer FMRUItemsListCount = 10;
  std::unique_ptr<TgwGridItemFilterPopupOptions> FItemPopup;
  std::unique_ptr<TgwGridFilterMRUItems> FMRUItems;
};

using TgwCustomGridTableFilteringClass = TClassOf<TgwCustomGridTableFiltering>;

// The table view's filtering options: the item popup settings under
// column names, and the legacy names of two popup settings.
class TgwGridTableFiltering : public TgwCustomGridTableFiltering {
  GW_CLASS(TgwGridTableFiltering, TgwCustomGridTableFiltering)

public:
  using TgwCustomGridTableFiltering::TgwCustomGridTableFiltering;
  void DefineProperties(TFiler* Filer) override;
};
