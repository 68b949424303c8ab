#pragma once
// Filter criteria bound to a data controller: conditions target the
// controller's data fields (callers may pass the item instead), record values
// come from the controller, and a change of the main filter refilters it.

#include <vector>

#include "data/gwFilter.h"
#include "data/gwFilterValueList.h"
#include "platform/rtl/OwningList.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwDataFilterValueList;

using TgwDataFilterGetValueListEvent =
    TEvent<void(TgwFilterCriteria*, Integer, TgwDataFilterValueList*)>;

class TgwDataFilterCriteria : public TgwFilterCriteria {
  GW_CLASS(TgwDataFilterCriteria, TgwFilterCriteria)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwDataFilterCriteria(TgwCustomDataController* AController);
  ~TgwDataFilterCriteria() override;

  void DefineProperties(TFiler* Filer) override;
  virtual TgwDataFilterValueList* NewValueList();
  virtual bool IsFilteringRecords();

  Integer TargetToID(TObject* Target) override;
  String TargetToName(TObject* Target) override;
  TObject* TargetFromID(Integer ID) override;
  TObject* TargetFromName(const String& Name) override;
  TgwFilterCriteriaItemClass ConditionClass() override;
  TClassOf<TgwFilterValueList> GetValueListClass() override;
  void FireChanged() override;
  void AssignCriteria(TPersistent* Source, bool IgnoreTargetNames) override;
  void CopyEventHandlers(TgwFilterCriteria* Source) override;
  // An item target is stored as the item's field.
  TgwFilterCriteriaItem* AppendCondition(TgwFilterCriteriaItemList* List, TObject* Target,
                                         Byte Kind, const Variant& Value,
                                         const String& Caption) override;
  TgwFilterCriteriaItem* FindItemOfTarget(TObject* Target) override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool AcceptsRecord(Integer RecordIndex) { return Evaluate(RecordIndex); }
  void RemoveItemsOfField(TgwCustomDataField* Field);
  TgwCustomDataController* DataController() const { return FController; }
  // The field of an item (a field stays itself).
  TObject* FieldOfTarget(TObject* Target) const;
  TObject* ItemOfTarget(TObject* Target) const;

  GW_EVENT_PROPERTY(TgwDataFilterGetValueListEvent, OnGetValueList)

private:
  TgwFilterCriteriaItem* FindFieldCondition(TgwFilterCriteriaItemList* List, TObject* Field);

  TgwCustomDataController* FController;
  bool FDestroying = false;
  TgwDataFilterGetValueListEvent FOnGetValueList;
  bool FActive = false;
};

class TgwDataFilterCriteriaItem : public TgwFilterCriteriaItem {
  GW_CLASS(TgwDataFilterCriteriaItem, TgwFilterCriteriaItem)

public:
  using TgwFilterCriteriaItem::TgwFilterCriteriaItem;

  void FetchRecordValue(Integer RecordIndex, Variant& Value) override;
  String ReadFieldCaption() override;
  String ReadFieldName() override;
  // Users see the field's item; the condition keeps the field.
  TObject* GetTarget() const override;
  void SetTarget(TObject* Value) override;

  TgwCustomDataField* Field() const;
  TgwDataFilterCriteria* DataCriteria() const;
};

class TgwDataFilterValueList : public TgwFilterValueList {
  GW_CLASS(TgwDataFilterValueList, TgwFilterValueList)

public:
  using TgwFilterValueList::TgwFilterValueList;

  virtual void FillValues(Integer ItemIndex, bool UseItemSortRule, bool UseFilteredRecords);
};

// The controller's additional filters: owned, never filtering it.
class TgwDataFilterList {
public:
  void Clear() { FItems.Clear(); }
  void Add(TgwDataFilterCriteria* Criteria) { FItems.Add(Criteria); }
  // A criteria going leaves the list here.
  void Remove(TgwDataFilterCriteria* Criteria) { FItems.Extract(Criteria); }
  bool Contains(const TgwDataFilterCriteria* Criteria) const {
    return FItems.IndexOf(Criteria) >= 0;
  }
  Integer Count() const { return FItems.Count(); }
  TgwDataFilterCriteria* At(Integer Index) const { return FItems[Index]; }
  void RemoveItemsOfField(TgwCustomDataField* Field);

private:
  TOwningList<TgwDataFilterCriteria> FItems;
};
