#pragma once
// Sorting and grouping field lists, and the group rows built from a sorted
// record list: a flat list of group infos in depth-first order that also
// numbers the visible rows (group rows, and data rows under expanded deepest
// groups).

#include <functional>
#include <memory>
#include <vector>

#include "data/gwDataTypes.h"
#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataField;

GW_ENUM_INFO(TgwDataSortOrder, soNone, soAscending, soDescending)

struct TgwSortingFieldEntry {
  TgwCustomDataField* Field;
  TgwDataSortOrder SortOrder;
};

class TgwSortingFieldList : public TObject {
  GW_CLASS(TgwSortingFieldList, TObject)

public:
  TgwSortingFieldList() = default;

  // soNone removes the field's entry; otherwise the entry takes the order or
  // a new entry is appended.
  virtual void ApplySortOrder(TgwCustomDataField* Field, TgwDataSortOrder SortOrder);

  Integer GetEntryCount() const { return Integer(FEntries.size()); }
  const TgwSortingFieldEntry& GetEntry(Integer Index) const { return FEntries.at(size_t(Index)); }
  Integer FindField(const TgwCustomDataField* Field) const;
  TgwDataSortOrder OrderOfField(const TgwCustomDataField* Field) const;
  void AppendEntry(TgwCustomDataField* Field, TgwDataSortOrder Order);
  void InsertEntry(Integer Index, TgwCustomDataField* Field, TgwDataSortOrder Order);
  void DeleteEntry(Integer Index);
  void RemoveField(const TgwCustomDataField* Field);
  void MoveEntry(Integer From, Integer To);
  void ChangeEntryOrder(Integer Index, TgwDataSortOrder Order);
  void RemoveAll();
  void AppendMissingFrom(const TgwSortingFieldList& List);
  void SignalIfListed(const TgwCustomDataField* Field);

  std::function<void()> OnChanged;

protected:
  void Changed() {
    if (OnChanged) OnChanged();
  }

private:
  std::vector<TgwSortingFieldEntry> FEntries;
};

class TgwGroupingFieldList : public TgwSortingFieldList {
  GW_CLASS(TgwGroupingFieldList, TgwSortingFieldList)

public:
  // A grouped field never loses its order: soNone becomes soAscending.
  void ApplySortOrder(TgwCustomDataField* Field, TgwDataSortOrder SortOrder) override;

  // A negative level ungroups; a new field is inserted at Level (clamped to
  // the count), a grouped one moves there (clamped to count - 1).
  void PlaceField(TgwCustomDataField* Field, Integer Level);
  Integer LevelOfField(const TgwCustomDataField* Field) const { return FindField(Field); }
  void TakeSortOrders(const TgwSortingFieldList& SortingList);
};

// One group row. Deepest level: First..Last are record-list positions;
// other levels: First is the next info (the first child), Last the index of
// the last descendant.
struct TgwDataGroupInfo {
  Integer RowIndex = 0;
  bool Expanded = false;
  Integer Level = 0;
  Integer First = 0;
  Integer Last = 0;
  Variant SummaryValues;
};

// A record's move to other groups. It leaves position From and the groups
// of levels KeptLevels and deeper that then hold nothing, and lands at To
// (a position of the list after the move) in the deepest group Join, or
// without one (-1) in new groups of levels NewLevel and deeper, put before
// the group Before (Before may be the group count).
struct TgwRegroupMove {
  Integer From = 0;
  Integer To = 0;
  Integer KeptLevels = 0;
  Integer Join = -1;
  Integer NewLevel = 0;
  Integer Before = 0;
};

// What a move did: each former group's index now (-1 when it went), and
// the record's groups per level before (former indexes) and after.
struct TgwRegroupResult {
  std::vector<Integer> NewIndexOf;
  std::vector<Integer> OldChain;
  std::vector<Integer> NewChain;
};

class TgwDataGroups : public TObject {
  GW_CLASS(TgwDataGroups, TObject)

public:
  TgwDataGroups() = default;

  Integer GetLevelCount() const { return Integer(FLevelFields.size()); }
  TgwCustomDataField* LevelField(Integer Level) const { return FLevelFields.at(size_t(Level)); }
  void AddLevelField(TgwCustomDataField* Field) { FLevelFields.push_back(Field); }
  Integer GetGroupCount() const { return Integer(FInfos.size()); }
  TgwDataGroupInfo* GetGroupInfo(Integer Index) const { return FInfos.at(size_t(Index)).get(); }
  // Replaces the entry (the group reordering of sorting by summary).
  void PutGroupInfo(Integer Index, std::unique_ptr<TgwDataGroupInfo> Info);
  std::unique_ptr<TgwDataGroupInfo> TakeGroupInfo(Integer Index);
  TgwDataGroupInfo* AddGroupInfo();
  void ClearGroups();
  // Changes whenever the list of infos changes (not when an info's fields
  // do): what was computed per group index holds while it stays.
  Cardinal Generation() const { return FGeneration; }

  bool IsDeepest(const TgwDataGroupInfo* Info) const { return Info->Level == GetLevelCount() - 1; }
  Integer LevelOfGroup(Integer Index) const;
  Integer TopGroupCount() const;
  Integer TopGroupIndex(Integer N) const;
  Integer ChildCount(Integer Index) const;
  Integer ChildGroupIndex(Integer Index, Integer N) const;
  Integer ChildRecordPosition(Integer Index, Integer N) const;
  Integer DeepestChildIndex(const TgwDataGroupInfo* Info) const;
  Integer ParentIndex(Integer Index) const;
  Integer FindRowGroup(Integer RowIndex, TgwDataGroupInfo*& Info) const;
  TgwDataGroupInfo* VisibleGroupOfRow(Integer RowIndex, Integer& Index) const;
  Integer GroupIndexOfRow(Integer RowIndex) const { return GroupIndexOfRowAtLevel(RowIndex, -1); }
  Integer GroupIndexOfRowAtLevel(Integer RowIndex, Integer Level) const;
  // The deepest group whose records hold Position, -1 when none.
  Integer DeepestGroupOfPosition(Integer Position) const;
  Integer GroupOfPositionAtLevel(Integer Position, Integer Level) const;
  bool IsRowOwner(Integer Index) const;
  bool IsVisible(Integer Index) const;
  void SetRowExpanded(Integer RowIndex, bool Expanded, bool Recursive);
  void SetAllExpanded(bool Expanded);
  bool ExpandAncestors(Integer Index, bool ExpandSelf);
  Integer RowCount() const;
  // Position: the record-list position of the row (a group row: its first
  // record).
  void ReadRowInfo(Integer RowIndex, bool& Expanded, Integer& Level, Integer& Position) const;
  void LinkGroupLevels();
  // Moves a record between groups in one pass over the infos; the new
  // groups are collapsed and rows are not renumbered.
  void MoveRecord(const TgwRegroupMove& Move, TgwRegroupResult& Result);
  // Records of a group: its first and last record-list positions.
  void ReadPositionRange(Integer Index, Integer& From, Integer& To) const;
  // Groups under a collapsed one collapse too (what a rebuild keeps).
  void CollapseHiddenGroups();

private:
  // The groups holding Position, one per level (-1 where none).
  std::vector<Integer> ChainOfPosition(Integer Position) const;
  // A non-deepest group's First and Last from the order of the infos.
  void LinkParents();
  void LinkLevel(Integer& Index, Integer Level, bool Visible, Integer& Row);

  std::vector<TgwCustomDataField*> FLevelFields;
  std::vector<std::unique_ptr<TgwDataGroupInfo>> FInfos;
  Cardinal FGeneration = 0;
};
