#pragma once
// The list behind a column's filter drop-down: recently used filters above a
// separator, the special entries, then the column's distinct values sorted.

#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TgwFilterCriteria;
class TgwFilterCriteriaItem;

enum TgwFilterValueItemKind : Byte {
  fviAll = 0,
  fviCustom = 1,
  fviBlanks = 2,
  fviNonBlanks = 3,
  fviUser = 4,
  fviValue = 5,
  fviMru = 6,
  fviMruSeparator = 7,
  fviSpecial = 8
};

struct TgwFilterValueItem {
  Byte Kind = fviValue;
  Variant Value;
  String DisplayText;
};

class TgwFilterValueList : public TObject {
  GW_CLASS(TgwFilterValueList, TObject)

public:
  using TCreateArgs = std::tuple<TgwFilterCriteria*>;

  explicit TgwFilterValueList(TgwFilterCriteria* ACriteria) : FCriteria(ACriteria) {}
  ~TgwFilterValueList() override { DropAllEntries(); }

  virtual Integer CompareEntry(Integer Index, const Variant& Value, const String& DisplayText);
  virtual void AddEntry(Byte Kind, const Variant& Value, const String& DisplayText, bool Append);
  virtual void DropAllEntries() { FEntries.clear(); }
  // True when an equal entry exists; Index is its position or the insert one.
  virtual bool LocateEntry(const Variant& Value, const String& DisplayText, Integer& Index);
  // The entry that stands for Condition (nullptr: no filter), -1 when none.
  virtual Integer IndexOfCriteriaItem(TgwFilterCriteriaItem* Condition);

  Integer IndexOfKind(Byte Kind) const;
  Integer IndexOfKindValue(Byte Kind, const Variant& Value) const;
  Integer IndexOfValue(const Variant& Value);
  Integer IndexOfSeparator() const;
  Integer IndexOfFirstValueEntry() const;
  void DeleteEntry(Integer Index);
  Integer EntryCount() const { return Integer(FEntries.size()); }
  const TgwFilterValueItem& EntryAt(Integer Index) const;
  Integer MaxEntryCount() const;
  TgwFilterCriteria* Criteria() const { return FCriteria; }
  bool SortByDisplayText() const { return FSortByDisplayText; }
  void SetSortByDisplayText(bool Value) { FSortByDisplayText = Value; }

private:
  void Insert(Integer Index, Byte Kind, const Variant& Value, const String& DisplayText);

  TgwFilterCriteria* FCriteria;
  std::vector<TgwFilterValueItem> FEntries;
  bool FSortByDisplayText = false;
};
using TgwFilterValueListClass = TClassOf<TgwFilterValueList>;
