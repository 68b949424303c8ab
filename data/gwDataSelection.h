#pragma once
// The selected rows of a data controller, kept sorted by row index, with the
// anchor row that range selection starts from.

#include <functional>
#include <vector>

#include "platform/classes/Objects.h"

class TgwCustomDataController;

// Level: the row's level (the levels count for a data row) or -1 for a group
// row; RecordIndex: the record of a data row or the group index of a group row.
struct TgwSelectionEntry {
  Integer Level;
  Integer RecordIndex;
  Integer RowIndex;
  bool IsDataRow() const { return Level >= 0; }
};

class TgwDataSelection : public TObject {
  GW_CLASS(TgwDataSelection, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwDataSelection(TgwCustomDataController* AController) : FController(AController) {}

  virtual void ResetAnchor() { FAnchorRowIndex = -1; }
  virtual void InsertEntry(Integer Index, Integer RowIndex, Integer RecordIndex, Integer Level);
  virtual void ClearEntries() { FEntries.clear(); }
  virtual void DeleteEntry(Integer Index);
  virtual void SetEntryCount(Integer Count);
  virtual void Add(Integer Index, Integer RowIndex, Integer RecordIndex, Integer Level);
  // Binary search: true and the entry, or false and the insert position.
  virtual bool FindRow(Integer RowIndex, Integer& Index) const;

  void Clear();
  void ClearAll();
  void Delete(Integer Index);
  Integer Count() const { return Integer(FEntries.size()); }
  TgwSelectionEntry& EntryAt(Integer Index) { return FEntries.at(size_t(Index)); }
  const TgwSelectionEntry& EntryAt(Integer Index) const { return FEntries.at(size_t(Index)); }
  bool IsRowSelected(Integer RowIndex) const;
  Integer IndexOfRecordEntry(Integer RecordIndex) const;
  bool IsRecordSelected(Integer RecordIndex) const { return IndexOfRecordEntry(RecordIndex) >= 0; }
  Integer IndexOfGroupEntry(Integer GroupIndex) const;
  void SortByRow();
  // Drops, from the last entry, data-row entries whose record is not listed
  // (InRecordList answers whether a record is in the engine's record list).
  void DropFilteredRecords(const std::function<bool(Integer)>& InRecordList);

  Integer AnchorRowIndex() const { return FAnchorRowIndex; }
  void SetAnchorRowIndex(Integer Value) { FAnchorRowIndex = Value; }
  TgwCustomDataController* Controller() const { return FController; }

  std::function<void()> OnChanged;

protected:
  void Changed() {
    if (OnChanged) OnChanged();
  }

private:
  Integer FAnchorRowIndex = -1;
  TgwCustomDataController* FController;
  std::vector<TgwSelectionEntry> FEntries;
};

using TgwDataSelectionClass = TClassOf<TgwDataSelection>;
