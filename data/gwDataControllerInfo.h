#pragma once
// The recalculation engine of a data controller: the filtered and sorted
// record list, the group rows built from it, the focused row and the
// selection. Changes collect as bits and are applied in one pass as soon as
// no update lock is held.

#include <memory>
#include <vector>

#include "data/gwDataGroups.h"
#include "data/gwDataSelection.h"
#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwCustomDataControllerInfo;
class TgwValueDef;
class TgwStoredSort;
struct TgwRegroupResult;

// Engine change bits.
enum : Word {
  gwdcRefilter = 1,
  gwdcRegroup = 2,
  gwdcResort = 4,
  gwdcFocus = 8,
  gwdcRedraw = 16,
  gwdcExpanding = 32,
  gwdcFocusCheck = 64,
  gwdcSelection = 128,
  gwdcSummary = 256,
  gwdcPrevFocus = 512,
  // The summaries follow noted value changes (no full calculation).
  gwdcSummaryChange = 1024,
  // A record whose sorted value changed moves to its place (no full sort).
  gwdcMove = 2048,
  // A value written in place: the pass only settles; the controller reports it.
  gwdcValue = 4096,
};

// The quicksort of the library: tolerates comparisons that are not strict
// weak orderings (such as the variant comparison), unlike std::sort.
template <class T, class TCompare>
void gwSortPointerArray(T* Items, Integer L, Integer R, TCompare&& Compare) {
  if (R <= L) return;
  Integer I;
  do {
    I = L;
    Integer J = R;
    const T Pivot = Items[Integer((Cardinal(L) + Cardinal(R)) >> 1)];
    do {
      while (Compare(Items[I], Pivot) < 0)
        ++I;
      while (Compare(Items[J], Pivot) > 0)
        --J;
      if (I <= J) {
        if (I != J) std::swap(Items[I], Items[J]);
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) gwSortPointerArray(Items, L, J, Compare);
    L = I;
  } while (I < R);
}

class TgwDataFocusingInfo {
public:
  explicit TgwDataFocusingInfo(TgwCustomDataControllerInfo* AInfo) : FInfo(AInfo) {}
  void Assign(const TgwDataFocusingInfo& Source);
  void Clear() { Level = RecordIndex = RowIndex = -1; }
  bool SameAs(const TgwDataFocusingInfo& Other) const;
  void FocusEditRecord();
  void RefreshFromRow();

  bool Changed = false;
  Integer Level = -1;
  bool PrevNewItemRowFocused = false;
  Integer PrevRecordIndex = -1;
  Integer RecordIndex = -1;
  Integer RowIndex = -1;

private:
  TgwCustomDataControllerInfo* FInfo;
};

struct TgwDataExpandingInfo {
  Integer Level;
  Variant Value;
  Byte State; // 1 expanded, 2 selected
};

class TgwDataExpandingInfos {
public:
  void Clear() {
    FFields.clear();
    FItems.clear();
  }
  std::vector<TgwCustomDataField*> FFields;
  std::vector<TgwDataExpandingInfo> FItems;
  Byte SaveStates = 0; // 1 expanded groups, 2 selected rows
  bool ListsField(const TgwCustomDataField* Field) const;
};

class TgwCustomDataControllerInfo : public TObject {
  GW_CLASS(TgwCustomDataControllerInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwCustomDataControllerInfo(TgwCustomDataController* AController);
  ~TgwCustomDataControllerInfo() override;

  virtual void ValidateSelection();
  virtual void RunRecalculation();

  TgwCustomDataController* DataController() const { return FController; }
  TgwDataGroups* DataGroups() const { return FGroups.get(); }
  TgwDataSelection* Selection() const { return FSelection.get(); }
  TgwSortingFieldList* SortingFieldList() const { return FSorting.get(); }
  TgwGroupingFieldList* GroupingFieldList() const { return FGrouping.get(); }
  TgwSortingFieldList* TotalSortingFieldList() const { return FTotalSorting.get(); }
  TgwDataFocusingInfo& FocusingInfo() { return FFocusingInfo; }
  TgwDataFocusingInfo& PrevFocusingInfo() { return FPrevFocusingInfo; }
  Word ChangeBits() const { return FChanges; }
  bool InCalculation() const { return FInCalculation; }
  bool InCanFocus() const { return FInCanFocus; }
  bool Focusing() const { return FFocusing; }
  Integer LockCount() const { return FLockCount; }
  bool IsGrouped() const { return FGrouping->GetEntryCount() > 0; }
  const std::vector<Integer>& RecordList() const { return FRecordList; }
  // The sort of this recalculation by stored keys (its codes until it ends).
  const TgwStoredSort& StoredSort() const { return *FStoredSort; }

  // --- Locks and marks ---
  void LockRecalculation() { ++FLockCount; }
  void UnlockRecalculation();
  void FlushChanges();
  void AddChange(Word Bits) { FChanges |= Bits; }
  void MarkForRefresh();
  // A value changed in one field: a full refresh only when the field decides
  // which records show or where they go.
  void MarkValueChanged(TgwCustomDataField* Field, Integer RecordIndex);
  // A stored value of Field is about to be written in a record: where a
  // sorted or grouped value moves it from is noted while its values still
  // find it.
  void NoteRecordBeforeWrite(Integer RecordIndex, const TgwCustomDataField* Field);
  // A summed stored value of Field (Def) written in RecordIndex outside any
  // pass or batch: where nothing else waits, the record keeps its place and
  // rows (Field neither sorts, groups nor filters) and the summaries follow
  // the field natively, the value is written and the summaries take its
  // difference, no pass; false (nothing written) otherwise. Then
  // FinishLoneSummedWrite fires OnAfterSummary and hands the controller the
  // pass's change bits.
  bool WriteSummedValueAlone(TgwCustomDataField* Field, TgwValueDef* Def, Integer RecordIndex,
                             const Variant& Value);
  void FinishLoneSummedWrite();
  void MarkFocusingChanged();
  void MarkSummaryChanged(bool RedrawOnly);
  void MarkExpandingChanged();
  // Keeps group rows by their values for the next pass; Mode: 1 expanded
  // groups, 2 selected rows.
  void SaveExpandingIn(Byte Mode);
  void MarkPreviousFocusChanged(bool Changed);

  // --- Sorting and grouping ---
  void ChangeSortOrder(TgwCustomDataField* Field, TgwDataSortOrder Order);
  void MoveSortingField(TgwCustomDataField* Field, Integer Index);
  void ClearSorting(bool KeepGrouped);
  void ChangeGrouping(TgwCustomDataField* Field, Integer Level);
  void ClearGrouping();
  void ForgetField(TgwCustomDataField* Field);
  void RecheckField(TgwCustomDataField* Field);
  bool GroupsSortedBySummary() const;
  void SortGroupsBySummary();

  // --- Expansion ---
  void ChangeRowExpanded(Integer RowIndex, bool Expanded, bool Recursive);
  void CollapseAll();
  void ExpandAll();

  // --- Rows ---
  Integer RowCount() const;
  void ReadRowInfo(Integer RowIndex, bool& Expanded, Integer& Level, Integer& RecordIndex) const;
  Integer RowIndexOfRecord(Integer RecordIndex, bool MakeVisible);
  Integer RowIndexOfPosition(Integer Position, bool MakeVisible);
  Integer RecordIndexAt(Integer Position) const { return FRecordList.at(size_t(Position)); }
  Integer PositionOfRecord(Integer RecordIndex) const;
  // Whether the record shows in the list, and its deepest group (-1 when
  // not grouped): found by its grouped values while the list holds every
  // stored record, else by its position.
  bool LocateRecordGroup(Integer RecordIndex, Integer& DeepestGroup) const;
  Integer NearestRowFor(Integer RowIndex) const;
  Integer RowLevel(Integer RowIndex) const;
  Integer RecordOfRow(Integer RowIndex) const;

  // --- Focus ---
  void ChangeFocusedRow(Integer RowIndex, bool Force);
  void FocusRowFresh(Integer RowIndex);
  Integer FocusedRowIndex() const { return FFocusingInfo.RowIndex; }
  Integer FocusedRecordIndex() const;
  Integer FindFocusedRow(bool Expand);

  // --- Selection ---
  void ChangeRowSelected(Integer RowIndex, bool Selected);
  void ClearSelection();
  void ResetSelectionAnchor();
  Integer SelectedRowCount() const { return FSelection->Count(); }
  Integer SelectedRowAt(Integer Index) const { return FSelection->EntryAt(Index).RowIndex; }
  bool IsRowSelected(Integer RowIndex) const;
  void RemapSelection();

  // --- Comparators ---
  Integer CompareGroupLevel(Integer RecordIndex1, Integer RecordIndex2, Integer Level) const;
  Integer CompareRecordsForSort(Integer RecordIndex1, Integer RecordIndex2) const;
  // Compare modes for the total sorting list's fields, 0 again on reset.
  void PrepareCompareModes();
  void ResetCompareModes();
  void CheckRowIndex(Integer RowIndex) const;

private:
  void BuildRecordList();
  void FilterRecords();
  void SortRecords();
  void SortByStoredKeys();
  // Whether a changed value of the sorted or grouped Field can move its
  // record (alone, or again) instead of a full sort.
  bool CanMoveRecord(TgwCustomDataField* Field, Integer RecordIndex) const;
  // The one record whose values changed goes to its place: within its group
  // when no grouped value changed, else to its new groups.
  bool MoveChangedRecord(Integer RecordIndex);
  bool MoveRecord(Integer RecordIndex);
  bool RegroupRecord(Integer RecordIndex, Integer KeptLevels);
  void ShiftRecord(Integer From, Integer To);
  // Where the changed record stood (noted before its write when it was).
  Integer PositionBeforeChange(Integer RecordIndex) const;
  // The first record of a group that still holds the group's values: one
  // whose grouped value changed since the groups were built does not; -1
  // when none.
  Integer RecordStandingFor(Integer Group) const;
  void BuildGroups();
  void FocusTopRowAfterSorting();
  void SaveExpanding();
  void RestoreExpanding();
  void FixFocusAndSelection();
  void TranslateChanges();
  void Refocus();
  void RemapSelectionAfterRestore();

  TgwCustomDataController* FController;
  Word FChanges = 0;
  std::unique_ptr<TgwDataGroups> FGroups;
  TgwDataExpandingInfos FExpandingInfos;
  bool FExpanding = false;
  bool FFocusing = false;
  TgwDataFocusingInfo FFocusingInfo;
  std::unique_ptr<TgwGroupingFieldList> FGrouping;
  bool FInCanFocus = false;
  bool FInCalculation = false;
  Integer FLockCount = 0;
  TgwDataFocusingInfo FPrevFocusingInfo;
  std::vector<Integer> FRecordList;
  std::unique_ptr<TgwDataSelection> FSelection;
  std::unique_ptr<TgwSortingFieldList> FSorting;
  std::unique_ptr<TgwSortingFieldList> FTotalSorting;
  // Record index -> record-list position (-1 filtered out), rebuilt lazily.
  // Sorts by stored values; its items serve the grouping and summaries of
  // the same pass and are let go at its end.
  std::unique_ptr<TgwStoredSort> FStoredSort;
  // The record list is sorted by stored integer, float and string keys that
  // order their values totally.
  bool FSortedTotally = false;
  std::vector<Integer> FMovedRecords; // to move at the next pass
  // Records whose grouped value changed before the next pass, with the
  // level of that value.
  struct TgwRegroupedRecord {
    Integer Record;
    Integer Level;
  };
  std::vector<TgwRegroupedRecord> FRegroupedRecords;
  Integer FNotedRecord = -1;
  Integer FNotedPosition = -1;
  // Each record's position, built at a look-up that cannot search the
  // sorted list, or after a few searches since the list changed.
  mutable std::vector<Integer> FPositions;
  mutable bool FPositionsValid = false;
  mutable Integer FSearchesWithoutPositions = 0;
  // The deepest groups in list order with their first records, so the
  // search for a record's group reads one flat array. Rebuilt with the
  // groups and after a regroup, kept in step by moves; an entry is checked
  // against its group before it is believed.
  struct TgwGroupStart {
    Integer Record;
    Integer Group;
  };
  std::vector<TgwGroupStart> FGroupStarts;
  // Where every grouped value is a stored integer or float of a total
  // order: each entry's values as sort codes (a descending level's
  // inverted), FGroups' level count per entry, so that the search reads no
  // record but the one it looks for.
  std::vector<UInt64> FGroupCodes;
  // Each stored record's deepest group (-1: not listed), made with the
  // groups (a resort keeps every record in its group) and followed by a
  // regroup that keeps every group's index; it answers only while the
  // groups are those of FRecordGroupsGeneration (every change of the
  // groups moves it on).
  std::vector<Integer> FRecordGroups;
  Cardinal FRecordGroupsGeneration = 0;

  // Stored values alone order the list: no record being edited or added,
  // no buffer of a source.
  bool OrdersByStoredValues(Integer RecordIndex) const;
  Integer SearchSortedList(Integer RecordIndex) const;
  // Each group's values in list order: a binary search over the deepest
  // groups, -1 when no group holds the record's values.
  Integer SearchGroupOfValues(Integer RecordIndex) const;
  void KeepGroupStarts();
  void KeepRecordGroups();
  bool RecordGroupsKept(Integer RecordIndex) const;
  void FollowRecordGroups(Integer RecordIndex, const TgwRegroupResult& Move, bool WereKept);
  void KeepGroupStartOf(Integer Group);
  void FollowGroupStarts(const TgwRegroupResult& Move);
  bool GroupStartHolds(const TgwGroupStart& Start) const;
  bool GroupCodeOf(Integer Level, Integer RecordIndex, UInt64& Code) const;
  Integer SearchGroupOfCodes(const UInt64* Codes) const;
  // The focused record's position: where its row still shows it, without
  // a look-up.
  Integer FocusedRecordPosition() const;
  void ForgetPositions();
};
