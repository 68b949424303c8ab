#pragma once
// The column filter popup: an item's filter values with the special
// entries ("(All)", "(Custom...)", blanks, relative dates, months and
// years), one picked or several checked; and the drop-down of the filters
// used lately, under the filter box.

#include <memory>
#include <vector>

#include "data/gwDataFilter.h"
#include "grid/gwGridPopup.h"

class TStringList;
class TgwButton;
class TgwCustomGridDateRange;
class TgwCustomGridTableItem;
class TgwCustomGridTableView;
class TgwGridFilterPopup;

// The values of an item's filter popup: the data controller's, then the
// relative date entries, month and year ranges of a date item.
class TgwGridFilterValueList : public TgwDataFilterValueList {
  GW_CLASS(TgwGridFilterValueList, TgwDataFilterValueList)

public:
  using TgwDataFilterValueList::TgwDataFilterValueList;

  // A date condition finds its relative entry, a Between its range entry.
  Integer IndexOfCriteriaItem(TgwFilterCriteriaItem* Condition) override;
  // One entry for each value's range in Range, once per range value.
  virtual void AddDateRangeEntries(TgwCustomGridDateRange* Range, bool IgnoreTime);
  virtual void AddItemDateRanges(TgwCustomGridTableItem* Item);
  // "Yesterday" ... "Future" by the item's date-time filter kinds, then a
  // separator.
  virtual void AddRelativeDateEntries(TgwCustomGridTableItem* Item);
  // The relative date conditions (Yesterday .. InFuture).
  virtual bool IsDateConditionKind(Byte Kind) const;
  virtual void Load(TgwCustomGridTableItem* Item, bool CompareAsText, bool FilteredOnly);

  // Applies entry Index to Item's filter in List (the root for nil), in
  // one change of the filter.
  void ApplyEntry(TgwCustomGridTableItem* Item, Integer Index, bool AddToMRU, bool ReplaceExisting,
                  TgwFilterCriteriaItemList* List);
};

using TgwGridFilterValueListClass = TClassOf<TgwGridFilterValueList>;

// The filter popup's lines: separators are two grey lines and never carry
// a check; a click on a checkable line's text picks it alone, a click on
// its check box checks it.
class TgwGridFilterPopupListBox : public TgwGridPopupListBox {
  GW_CLASS(TgwGridFilterPopupListBox, TgwGridPopupListBox)

public:
  explicit TgwGridFilterPopupListBox(TgwGridFilterPopup* APopup);
  TgwGridFilterPopup* FilterPopup() const;

  bool IsCheckable(Integer Index) const override;
  void ItemClicked(Integer Index) override;
  bool FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                    TOwnerDrawState AState) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  bool FClickOnText = false;
};

class TgwGridFilterPopup : public TgwCustomGridPopup {
  GW_CLASS(TgwGridFilterPopup, TgwCustomGridPopup)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwGridFilterPopup(TgwCustomGridView* AGridView);
  ~TgwGridFilterPopup() override;

  TgwCustomGridTableView* TableView() const;
  // Taken from the owner when the popup drops down.
  TgwCustomGridTableItem* Item() const { return FItem; }
  TgwGridFilterPopupListBox* ListBox() const { return FListBox; }
  TgwButton* ApplyButton() const { return FApplyButton; }
  TgwGridFilterValueList* ValueList() const { return FValueList.get(); }
  // A check changed since the popup dropped down.
  bool FilterChangedByCheck() const { return FFilterChangedByCheck; }

  void Popup() override;
  void ClosePopup() override;

  virtual void FillLines();
  virtual void SetupListBox();
  virtual void ApplyCheckedIndexes(const std::vector<Integer>& Indexes);
  // Replaces the item's conditions by the entry and remembers the filter.
  virtual void ApplySingleIndex(Integer Index);
  virtual bool AppliesImmediately() const;
  virtual void GetCheckedIndexes(std::vector<Integer>& Indexes);
  virtual Integer SelectedIndex();
  // The list, the "Apply Filter" button under it when shown, and the popup
  // around them.
  virtual void ArrangeControls();
  virtual void RefreshContent();
  virtual bool ShowsApplyButton() const;
  virtual bool IsCheckableEntry(Integer Index) const;
  virtual bool IsMultiSelect() const;
  virtual void UpdateApplyButton();
  // A line's check changed.
  void CheckChanged();

private:
  void ApplyButtonClick(TObject* Sender);
  void AddFilterToMRU();
  Integer ApplyButtonHeight() const;

  TgwCustomGridTableItem* FItem = nullptr;
  TgwGridFilterPopupListBox* FListBox;
  TgwButton* FApplyButton;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TgwGridFilterValueList> FValueList;
  bool FFilterChangedByCheck = false;
};

using TgwGridFilterPopupClass = TClassOf<TgwGridFilterPopup>;

// The filters used lately, but the one applied now: a click applies one.
class TgwGridFilterMRUItemsPopup : public TgwCustomGridPopup {
  GW_CLASS(TgwGridFilterMRUItemsPopup, TgwCustomGridPopup)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwGridFilterMRUItemsPopup(TgwCustomGridView* AGridView);
  ~TgwGridFilterMRUItemsPopup() override;

  TgwCustomGridTableView* TableView() const;
  TgwGridPopupListBox* ListBox() const { return FListBox; }
  void Popup() override;

  virtual void FillItems(TStrings* Strings);
  // The data controller's filter takes the conditions of the offered
  // filter Index, which moves to the front of the list.
  virtual void ApplyMRUItem(Integer Index);
  // The list's left text margin: the popup's text lines up with the
  // filter box's.
  virtual Integer ItemTextOffset() const;

private:
  void ListItemClicked(TgwGridPopupListBox* Sender, Integer Index);

  TgwGridPopupListBox* FListBox;
  std::unique_ptr<TStringList> FLines;
};

using TgwGridFilterMRUItemsPopupClass = TClassOf<TgwGridFilterMRUItemsPopup>;
