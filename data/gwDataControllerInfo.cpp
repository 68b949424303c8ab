#include "data/gwDataControllerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/gwCompiledFilter.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStrs.h"
#include "data/gwDataSummary.h"
#include "data/gwDataUtils.h"
#include "data/gwSortingBySummary.h"
#include "data/gwStoredSort.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

// --- Focusing info ---------------------------------------------------------------------

void TgwDataFocusingInfo::Assign(const TgwDataFocusingInfo& Source) {
  Level = Source.Level;
  PrevRecordIndex = Source.PrevRecordIndex;
  RecordIndex = Source.RecordIndex;
  RowIndex = Source.RowIndex;
  Changed = false;
  PrevNewItemRowFocused = false;
}

bool TgwDataFocusingInfo::SameAs(const TgwDataFocusingInfo& Other) const {
  return RecordIndex == Other.RecordIndex && Level == Other.Level &&
         (!(FInfo->ChangeBits() & gwdcResort) || RowIndex == Other.RowIndex);
}

void TgwDataFocusingInfo::FocusEditRecord() {
  Level = -1;
  RecordIndex = FInfo->DataController()->GetCurrentEditRecord();
}

void TgwDataFocusingInfo::RefreshFromRow() {
  if (RowIndex >= 0 && RowIndex < FInfo->RowCount()) {
    Level = FInfo->RowLevel(RowIndex);
    RecordIndex = FInfo->RecordOfRow(RowIndex);
  } else {
    Level = -1;
    RecordIndex = -1;
  }
  PrevRecordIndex = RecordIndex;
}

bool TgwDataExpandingInfos::ListsField(const TgwCustomDataField* Field) const {
  return std::find(FFields.begin(), FFields.end(), Field) != FFields.end();
}

// --- Engine ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDataControllerInfo) {}

TgwCustomDataControllerInfo::TgwCustomDataControllerInfo(TgwCustomDataController* AController)
    : FController(AController), FGroups(std::make_unique<TgwDataGroups>()), FFocusingInfo(this),
      FGrouping(std::make_unique<TgwGroupingFieldList>()), FPrevFocusingInfo(this),
      FSorting(std::make_unique<TgwSortingFieldList>()),
      FTotalSorting(std::make_unique<TgwSortingFieldList>()),
      FStoredSort(std::make_unique<TgwStoredSort>()) {
  FGrouping->OnChanged = [this] { FChanges |= gwdcRegroup | gwdcResort | gwdcSummary; };
  FSorting->OnChanged = [this] { FChanges |= gwdcResort; };
  FSelection.reset(AController->GetSelectionClass().Create(AController));
  FSelection->OnChanged = [this] {
    FChanges |= gwdcSelection;
    if (FController->Summary() && FController->Summary()->FollowsSelection())
      FChanges |= gwdcSummary;
  };
}

TgwCustomDataControllerInfo::~TgwCustomDataControllerInfo() = default;

void TgwCustomDataControllerInfo::UnlockRecalculation() {
  --FLockCount;
  FlushChanges();
}

void TgwCustomDataControllerInfo::FlushChanges() {
  if (FChanges == 0 || FLockCount != 0 || FInCalculation) return;
  // Grouping may switch grid mode, which reloads and flushes on its own.
  FController->CheckGridModeSwitch();
  if (FChanges != 0 && FLockCount == 0 && !FInCalculation) RunRecalculation();
}

void TgwCustomDataControllerInfo::MarkForRefresh() {
  FChanges |= gwdcRefilter;
  if (!FController->IsGridModeStructureChanged()) FChanges |= gwdcSummary;
  if (FSorting->GetEntryCount() > 0) FChanges |= gwdcResort;
  if (FGrouping->GetEntryCount() > 0) FChanges |= gwdcRegroup;
}

void TgwCustomDataControllerInfo::MarkValueChanged(TgwCustomDataField* Field, Integer RecordIndex) {
  const Integer GroupLevel = FGrouping->FindField(Field);
  const bool Grouped = GroupLevel >= 0;
  const bool Sorted = FSorting->FindField(Field) >= 0;
  const bool Filtering = FController->HasFilterRecordHandler() ||
                         FController->HasIncrementalFilter() || FController->IsCriteriaFiltering();
  TgwDataSummary* Summary = FController->Summary();
  if (Grouped) FRegroupedRecords.push_back({RecordIndex, GroupLevel});
  if (Filtering || ((Grouped || Sorted) && !CanMoveRecord(Field, RecordIndex))) {
    MarkForRefresh();
    return;
  }
  if (Grouped || Sorted) {
    FMovedRecords.push_back(RecordIndex);
    FChanges |= gwdcMove;
  }
  if (!Summary->UsesField(Field))
    FChanges |= gwdcValue;
  else if (Summary->TakeNotedWrite(Field) && !GroupsSortedBySummary())
    FChanges |= gwdcSummaryChange;
  else
    MarkSummaryChanged(false);
}

void TgwCustomDataControllerInfo::NoteRecordBeforeWrite(Integer RecordIndex,
                                                        const TgwCustomDataField* Field) {
  if (RecordIndex == FNotedRecord || (FChanges & (gwdcRefilter | gwdcResort | gwdcRegroup)) ||
      (FSorting->FindField(Field) < 0 && FGrouping->FindField(Field) < 0))
    return;
  FNotedRecord = RecordIndex;
  FNotedPosition = PositionOfRecord(RecordIndex);
}

bool TgwCustomDataControllerInfo::WriteSummedValueAlone(TgwCustomDataField* Field, TgwValueDef* Def,
                                                        Integer RecordIndex, const Variant& Value) {
  TgwDataSummary* Summary = FController->Summary();
  Integer Group;
  if (FInCalculation || FChanges != 0 || FSorting->FindField(Field) >= 0 ||
      FGrouping->FindField(Field) >= 0 || FController->HasFilterRecordHandler() ||
      FController->HasIncrementalFilter() || FController->IsCriteriaFiltering() ||
      GroupsSortedBySummary() || !Summary->BeginLoneWrite(RecordIndex, Field, Def) ||
      !LocateRecordGroup(RecordIndex, Group))
    return false;
  FController->DataStorage()->WriteValue(RecordIndex, Def, Value);
  Summary->EndLoneWrite(Group);
  return true;
}

void TgwCustomDataControllerInfo::FinishLoneSummedWrite() {
  // What a pass would end with: OnAfterSummary inside it, then the summary
  // change bit for the notices.
  FChanges |= gwdcSummaryChange;
  FInCalculation = true;
  TryFinally([&] { FController->Summary()->FireAfterSummary(); },
             [&] {
               FInCalculation = false;
               TranslateChanges();
             });
}

void TgwCustomDataControllerInfo::MarkFocusingChanged() {
  FChanges |= gwdcFocusCheck;
  FFocusingInfo.FocusEditRecord();
}

void TgwCustomDataControllerInfo::MarkSummaryChanged(bool RedrawOnly) {
  const bool BySummary = GroupsSortedBySummary();
  FChanges |= RedrawOnly && !BySummary ? gwdcRedraw : gwdcSummary;
  if (BySummary) FChanges |= gwdcRegroup;
}

void TgwCustomDataControllerInfo::MarkExpandingChanged() {
  FChanges |= gwdcExpanding;
  FExpanding = true;
}

void TgwCustomDataControllerInfo::MarkPreviousFocusChanged(bool Changed) {
  FChanges |= gwdcPrevFocus;
  if (Changed) FPrevFocusingInfo.Changed = true;
}

bool TgwCustomDataControllerInfo::GroupsSortedBySummary() const {
  const TgwDataSummary* Summary = FController->Summary();
  if (!Summary || Summary->FollowsSelection()) return false;
  for (Integer L = 0; L < FGrouping->GetEntryCount(); ++L)
    if (const TgwDataSummaryItems* Items = Summary->GroupItemsOfLevel(L);
        Items && Items->SortingSummaryItem())
      return true;
  return false;
}

void TgwCustomDataControllerInfo::SortGroupsBySummary() {
  const TgwSortingBySummaryEngineClass EngineClass = FController->GetSortingBySummaryEngineClass();
  if (!EngineClass || FGroups->GetGroupCount() == 0) return;
  std::unique_ptr<TgwSortingBySummaryEngine> Engine(EngineClass.Create(this));
  Engine->SortGroupRows();
}

// --- Sorting and grouping --------------------------------------------------------------

void TgwCustomDataControllerInfo::ChangeSortOrder(TgwCustomDataField* Field,
                                                  TgwDataSortOrder Order) {
  FSorting->ApplySortOrder(Field, Order);
  FGrouping->TakeSortOrders(*FSorting);
  FlushChanges();
}

void TgwCustomDataControllerInfo::MoveSortingField(TgwCustomDataField* Field, Integer Index) {
  const Integer Current = FSorting->FindField(Field);
  if (Current < 0) return;
  Index = std::clamp<Integer>(Index, 0, FSorting->GetEntryCount() - 1);
  if (Index != Current) {
    FController->PostIfEditing();
    FController->ClearEngineFlags();
    FSorting->MoveEntry(Current, Index);
  }
  FlushChanges();
}

void TgwCustomDataControllerInfo::ClearSorting(bool KeepGrouped) {
  const Integer Count = FSorting->GetEntryCount();
  if (KeepGrouped) {
    for (Integer I = Count - 1; I >= 0; --I)
      if (FGrouping->FindField(FSorting->GetEntry(I).Field) < 0) FSorting->DeleteEntry(I);
  } else {
    FSorting->RemoveAll();
  }
  FGrouping->TakeSortOrders(*FSorting);
  if (FSorting->GetEntryCount() != Count) FController->PostIfEditing();
  FlushChanges();
}

void TgwCustomDataControllerInfo::ChangeGrouping(TgwCustomDataField* Field, Integer Level) {
  FGrouping->PlaceField(Field, Level);
  FGrouping->TakeSortOrders(*FSorting);
  FlushChanges();
}

void TgwCustomDataControllerInfo::ClearGrouping() {
  FGrouping->RemoveAll();
  FlushChanges();
}

void TgwCustomDataControllerInfo::ForgetField(TgwCustomDataField* Field) {
  FSorting->RemoveField(Field);
  if (FGrouping->FindField(Field) >= 0) {
    FSelection->ClearAll();
    FGrouping->RemoveField(Field);
  }
  FTotalSorting->RemoveField(Field);
  if (FGroups->GetLevelCount() > 0) {
    for (Integer L = 0; L < FGroups->GetLevelCount(); ++L)
      if (FGroups->LevelField(L) == Field) {
        FGroups->ClearGroups();
        FChanges |= gwdcRegroup;
        break;
      }
  }
  FGrouping->TakeSortOrders(*FSorting);
  if (FExpandingInfos.ListsField(Field)) FExpandingInfos.Clear();
}

void TgwCustomDataControllerInfo::RecheckField(TgwCustomDataField* Field) {
  FChanges |= gwdcRedraw;
  FSorting->SignalIfListed(Field);
  if (FGrouping->FindField(Field) >= 0) {
    FGrouping->SignalIfListed(Field);
    FSelection->ClearAll();
  }
  if (FExpandingInfos.ListsField(Field)) FExpandingInfos.Clear();
  FlushChanges();
}

// --- Expansion -------------------------------------------------------------------------

void TgwCustomDataControllerInfo::ChangeRowExpanded(Integer RowIndex, bool Expanded,
                                                    bool Recursive) {
  CheckRowIndex(RowIndex);
  if (FGroups->GetLevelCount() == 0 || (FController->Options() & dcoGroupsAlwaysExpanded)) return;
  const Integer Focused = FocusedRowIndex();
  if (!Expanded && Focused >= 0) {
    const Integer Group = FGroups->GroupIndexOfRow(RowIndex);
    const Integer FocusedGroup = FGroups->GroupIndexOfRow(Focused);
    const TgwDataGroupInfo* Info = Group >= 0 ? FGroups->GetGroupInfo(Group) : nullptr;
    if (Info && (FocusedGroup == Group ||
                 (FocusedGroup > Group && FocusedGroup <= Info->Last && !FGroups->IsDeepest(Info))))
      FController->EnsureBrowseMode();
  }
  FGroups->SetRowExpanded(RowIndex, Expanded, Recursive);
  MarkExpandingChanged();
  LockRecalculation();
  TryFinally(
      [&] {
        if (!Expanded) Refocus();
      },
      [&] { UnlockRecalculation(); });
}

void TgwCustomDataControllerInfo::CollapseAll() {
  if (FGroups->GetLevelCount() == 0 || (FController->Options() & dcoGroupsAlwaysExpanded)) return;
  FGroups->SetAllExpanded(false);
  MarkExpandingChanged();
  LockRecalculation();
  TryFinally([&] { Refocus(); }, [&] { UnlockRecalculation(); });
}

void TgwCustomDataControllerInfo::ExpandAll() {
  if (FGroups->GetLevelCount() == 0) return;
  FGroups->SetAllExpanded(true);
  MarkExpandingChanged();
  FlushChanges();
}

void TgwCustomDataControllerInfo::Refocus() {
  const Integer Row = FindFocusedRow(true);
  if (Row != FocusedRowIndex()) {
    if (FController->UsesSmartRefresh())
      FocusRowFresh(Row);
    else
      ChangeFocusedRow(Row, false);
  }
}

// --- Rows ------------------------------------------------------------------------------

void TgwCustomDataControllerInfo::CheckRowIndex(Integer RowIndex) const {
  if (RowIndex < 0 || RowIndex >= RowCount())
    throw EgwInvalidDataControllerOperation(LoadResString(&sgwRowIndexOutOfRange));
}

Integer TgwCustomDataControllerInfo::RowCount() const {
  return FGroups->GetLevelCount() > 0 ? FGroups->RowCount() : Integer(FRecordList.size());
}

void TgwCustomDataControllerInfo::ReadRowInfo(Integer RowIndex, bool& Expanded, Integer& Level,
                                              Integer& RecordIndex) const {
  CheckRowIndex(RowIndex);
  if (FGroups->GetLevelCount() > 0) {
    Integer Position;
    FGroups->ReadRowInfo(RowIndex, Expanded, Level, Position);
    RecordIndex = Position >= 0 ? RecordIndexAt(Position) : -1;
  } else {
    Expanded = false;
    Level = 0;
    RecordIndex = FRecordList[size_t(RowIndex)];
  }
}

Integer TgwCustomDataControllerInfo::RowLevel(Integer RowIndex) const {
  bool Expanded;
  Integer Level, Record;
  ReadRowInfo(RowIndex, Expanded, Level, Record);
  return Level;
}

Integer TgwCustomDataControllerInfo::RecordOfRow(Integer RowIndex) const {
  if (RowIndex < 0 || RowIndex >= RowCount()) return -1;
  bool Expanded;
  Integer Level, Record;
  ReadRowInfo(RowIndex, Expanded, Level, Record);
  return Record;
}

namespace {

// Beyond this many look-ups without positions they are all worked out.
constexpr Integer SearchesBeforePositions = 16;
// Grouping levels whose values the group search may compare as codes.
constexpr Integer MaxCodedGroupLevels = 4;

} // namespace

// A look-up or two after a sort (a value changed, its sums to follow) finds
// the record by its sort keys instead of building every record's position;
// only a position found holding the record counts.
bool TgwCustomDataControllerInfo::OrdersByStoredValues(Integer RecordIndex) const {
  return FSortedTotally && FTotalSorting->GetEntryCount() > 0 && !FRecordList.empty() &&
         RecordIndex >= 0 && RecordIndex < FController->StoredRecordTotal() &&
         !FController->IsGridMode() && !FController->IsProviderMode() &&
         FController->Provider()->EditingRecordIndex() == gwNoRecord;
}

Integer TgwCustomDataControllerInfo::SearchSortedList(Integer RecordIndex) const {
  if (!OrdersByStoredValues(RecordIndex)) return -1;
  const Integer Total = FController->StoredRecordTotal();
  Integer Lo = 0, Hi = Integer(FRecordList.size()) - 1;
  while (Lo < Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    const Integer Other = FRecordList[size_t(Mid)];
    if (Other < 0 || Other >= Total) return -1;
    if (CompareRecordsForSort(Other, RecordIndex) < 0)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  return FRecordList[size_t(Lo)] == RecordIndex ? Lo : -1;
}

Integer TgwCustomDataControllerInfo::PositionOfRecord(Integer RecordIndex) const {
  if (!FPositionsValid && FSearchesWithoutPositions < SearchesBeforePositions) {
    ++FSearchesWithoutPositions;
    const Integer Found = SearchSortedList(RecordIndex);
    if (Found >= 0) return Found;
  }
  if (!FPositionsValid) {
    FSearchesWithoutPositions = 0;
    Integer Max = -1;
    for (Integer R : FRecordList)
      Max = std::max(Max, R);
    FPositions.assign(size_t(Max + 1), -1);
    for (size_t P = 0; P < FRecordList.size(); ++P)
      if (FRecordList[P] >= 0) FPositions[size_t(FRecordList[P])] = Integer(P);
    FPositionsValid = true;
  }
  return RecordIndex >= 0 && RecordIndex < Integer(FPositions.size())
             ? FPositions[size_t(RecordIndex)]
             : -1;
}

bool TgwCustomDataControllerInfo::LocateRecordGroup(Integer RecordIndex,
                                                    Integer& DeepestGroup) const {
  if (RecordGroupsKept(RecordIndex)) {
    DeepestGroup = FRecordGroups[size_t(RecordIndex)];
    return DeepestGroup >= 0;
  }
  DeepestGroup = -1;
  // Until positions are worked out, a list as long as the stored records
  // (it holds each of them once) is searched by the record's values.
  if (!FPositionsValid && FSearchesWithoutPositions < SearchesBeforePositions &&
      OrdersByStoredValues(RecordIndex) &&
      Integer(FRecordList.size()) == FController->StoredRecordTotal()) {
    ++FSearchesWithoutPositions;
    if (FGroups->GetLevelCount() == 0) return true;
    DeepestGroup = SearchGroupOfValues(RecordIndex);
    if (DeepestGroup >= 0) return true;
  }
  const Integer Position = PositionOfRecord(RecordIndex);
  if (Position < 0) return false;
  if (FGroups->GetLevelCount() > 0) DeepestGroup = FGroups->DeepestGroupOfPosition(Position);
  return true;
}

Integer TgwCustomDataControllerInfo::SearchGroupOfValues(Integer RecordIndex) const {
  if (GroupsSortedBySummary()) return -1;
  const Integer Levels = FGroups->GetLevelCount();
  if (!FGroupCodes.empty() && Levels <= MaxCodedGroupLevels) {
    UInt64 Codes[MaxCodedGroupLevels];
    bool Coded = true;
    for (Integer L = 0; Coded && L < Levels; ++L)
      Coded = GroupCodeOf(L, RecordIndex, Codes[L]);
    if (Coded) return SearchGroupOfCodes(Codes);
  }
  auto CompareWithGroup = [&](Integer First) {
    for (Integer L = 0; L < Levels; ++L)
      if (const Integer Result = CompareGroupLevel(First, RecordIndex, L); Result != 0)
        return Result;
    return Integer(0);
  };
  size_t Lo = 0, Hi = FGroupStarts.size();
  while (Lo < Hi) {
    const size_t Mid = Lo + (Hi - Lo) / 2;
    const TgwGroupStart& Start = FGroupStarts[Mid];
    const Integer Result = CompareWithGroup(Start.Record);
    if (Result == 0) return GroupStartHolds(Start) ? Start.Group : -1;
    if (Result < 0)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  return -1;
}

Integer TgwCustomDataControllerInfo::SearchGroupOfCodes(const UInt64* Codes) const {
  const size_t Levels = size_t(FGroups->GetLevelCount());
  auto CompareWithGroup = [&](size_t Entry) {
    const UInt64* Group = FGroupCodes.data() + Entry * Levels;
    for (size_t L = 0; L < Levels; ++L)
      if (Group[L] != Codes[L]) return Group[L] < Codes[L] ? -1 : 1;
    return 0;
  };
  size_t Lo = 0, Hi = FGroupStarts.size();
  while (Lo < Hi) {
    const size_t Mid = Lo + (Hi - Lo) / 2;
    const int Result = CompareWithGroup(Mid);
    if (Result < 0) {
      Lo = Mid + 1;
    } else if (Result > 0) {
      Hi = Mid;
    } else {
      // Believed when the entry's record still starts the group and still
      // holds the values it was coded from.
      const TgwGroupStart& Start = FGroupStarts[Mid];
      UInt64 Code;
      for (size_t L = 0; L < Levels; ++L)
        if (!GroupCodeOf(Integer(L), Start.Record, Code) || Code != Codes[L]) return -1;
      return GroupStartHolds(Start) ? Start.Group : -1;
    }
  }
  return -1;
}

// The sort code of a record's value at a grouping level, inverted where the
// level descends; false where the level is not a stored integer or float or
// the value is not a number.
bool TgwCustomDataControllerInfo::GroupCodeOf(Integer Level, Integer RecordIndex,
                                              UInt64& Code) const {
  if (Level >= FTotalSorting->GetEntryCount()) return false;
  const TgwSortingFieldEntry& Entry = FTotalSorting->GetEntry(Level);
  if (Entry.Field != FGroups->LevelField(Level)) return false;
  const TgwValueDef* Def = Entry.Field->ValueDefinition();
  const TgwValueColumn* Column = FController->DataStorage()->ColumnOf(Def);
  if (!Column) return false;
  const bool IsInteger = Def->ValueTypeClass() == TgwIntegerValueType::Class();
  if (!IsInteger && Def->ValueTypeClass() != TgwFloatValueType::Class()) return false;
  Code = 0;
  if (Column->HasValue(RecordIndex)) {
    if (IsInteger) {
      Integer Value;
      std::memcpy(&Value, Column->Part(RecordIndex), sizeof Value);
      Code = gwSortCodeOfInteger(Value);
    } else {
      Double Value;
      std::memcpy(&Value, Column->Part(RecordIndex), sizeof Value);
      if (std::isnan(Value)) return false;
      Code = gwSortCodeOfFloat(Value);
    }
  }
  if (Entry.SortOrder == soDescending) Code = ~Code;
  return true;
}

bool TgwCustomDataControllerInfo::GroupStartHolds(const TgwGroupStart& Start) const {
  if (Start.Group < 0 || Start.Group >= FGroups->GetGroupCount()) return false;
  const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(Start.Group);
  return FGroups->IsDeepest(Info) && Info->First >= 0 &&
         Info->First < Integer(FRecordList.size()) &&
         FRecordList[size_t(Info->First)] == Start.Record;
}

void TgwCustomDataControllerInfo::KeepGroupStarts() {
  FGroupStarts.clear();
  if (FGroups->GetLevelCount() == 0) return;
  for (Integer G = 0; G < FGroups->GetGroupCount(); ++G)
    if (const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(G);
        FGroups->IsDeepest(Info) && Info->First >= 0 && Info->First < Integer(FRecordList.size()))
      FGroupStarts.push_back({FRecordList[size_t(Info->First)], G});
  FGroupCodes.clear();
  const Integer Levels = FGroups->GetLevelCount();
  if (!FSortedTotally || Levels > MaxCodedGroupLevels) return;
  FGroupCodes.resize(FGroupStarts.size() * size_t(Levels));
  UInt64* Code = FGroupCodes.data();
  for (const TgwGroupStart& Start : FGroupStarts)
    for (Integer L = 0; L < Levels; ++L)
      if (!GroupCodeOf(L, Start.Record, *Code++)) {
        FGroupCodes.clear();
        return;
      }
}

void TgwCustomDataControllerInfo::KeepRecordGroups() {
  if (FGroups->GetLevelCount() == 0) {
    std::vector<Integer>().swap(FRecordGroups);
    return;
  }
  const Integer Total = FController->StoredRecordTotal();
  FRecordGroups.assign(size_t(Total), -1);
  for (Integer G = 0; G < FGroups->GetGroupCount(); ++G) {
    const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(G);
    if (!FGroups->IsDeepest(Info)) continue;
    for (Integer P = std::max<Integer>(Info->First, 0);
         P <= Info->Last && P < Integer(FRecordList.size()); ++P)
      if (const Integer Record = FRecordList[size_t(P)]; Record >= 0 && Record < Total)
        FRecordGroups[size_t(Record)] = G;
  }
  FRecordGroupsGeneration = FGroups->Generation();
}

bool TgwCustomDataControllerInfo::RecordGroupsKept(Integer RecordIndex) const {
  return FRecordGroupsGeneration == FGroups->Generation() && RecordIndex >= 0 &&
         RecordIndex < Integer(FRecordGroups.size());
}

// A regroup that leaves every other group its index changes only the
// record's own entry; any other makes the entries wait for the next
// grouping.
void TgwCustomDataControllerInfo::FollowRecordGroups(Integer RecordIndex,
                                                     const TgwRegroupResult& Move, bool WereKept) {
  if (!WereKept || Integer(Move.NewIndexOf.size()) != FGroups->GetGroupCount()) return;
  for (size_t G = 0; G < Move.NewIndexOf.size(); ++G)
    if (Move.NewIndexOf[G] != Integer(G)) return;
  FRecordGroups[size_t(RecordIndex)] = Move.NewChain.back();
  FRecordGroupsGeneration = FGroups->Generation();
}

// After a record's move to other groups: the entries of the groups that
// stay take their new indexes, those of groups that went go, the record's
// new deepest group gets an entry if it is new, and the entries of the
// groups it left and joined take their first records again.
void TgwCustomDataControllerInfo::FollowGroupStarts(const TgwRegroupResult& Move) {
  const size_t Levels = size_t(FGroups->GetLevelCount());
  const bool Coded = !FGroupCodes.empty();
  size_t Kept = 0;
  for (size_t I = 0; I < FGroupStarts.size(); ++I) {
    const Integer Former = FGroupStarts[I].Group;
    const Integer Now = Former >= 0 && Former < Integer(Move.NewIndexOf.size())
                            ? Move.NewIndexOf[size_t(Former)]
                            : -1;
    if (Now < 0) continue;
    FGroupStarts[Kept] = {FGroupStarts[I].Record, Now};
    if (Coded)
      std::copy_n(FGroupCodes.begin() + std::ptrdiff_t(I * Levels), Levels,
                  FGroupCodes.begin() + std::ptrdiff_t(Kept * Levels));
    ++Kept;
  }
  FGroupStarts.resize(Kept);
  if (Coded) FGroupCodes.resize(Kept * Levels);
  if (Move.NewChain.size() != Levels || Levels == 0) return;
  const Integer Joined = Move.NewChain.back();
  const auto Place = std::lower_bound(
      FGroupStarts.begin(), FGroupStarts.end(), Joined,
      [](const TgwGroupStart& Each, Integer Wanted) { return Each.Group < Wanted; });
  if (Place == FGroupStarts.end() || Place->Group != Joined) {
    const size_t Index = size_t(Place - FGroupStarts.begin());
    const Integer First = FRecordList[size_t(FGroups->GetGroupInfo(Joined)->First)];
    FGroupStarts.insert(Place, {First, Joined});
    if (Coded) {
      std::vector<UInt64> Codes(Levels);
      for (size_t L = 0; L < Levels; ++L)
        if (!GroupCodeOf(Integer(L), First, Codes[L])) {
          FGroupCodes.clear();
          break;
        }
      if (!FGroupCodes.empty())
        FGroupCodes.insert(FGroupCodes.begin() + std::ptrdiff_t(Index * Levels), Codes.begin(),
                           Codes.end());
    }
  }
  KeepGroupStartOf(Joined);
  if (Move.OldChain.size() == Levels) {
    const Integer Left = Move.OldChain.back();
    if (Left >= 0 && Left < Integer(Move.NewIndexOf.size()) && Move.NewIndexOf[size_t(Left)] >= 0)
      KeepGroupStartOf(Move.NewIndexOf[size_t(Left)]);
  }
}

void TgwCustomDataControllerInfo::KeepGroupStartOf(Integer Group) {
  const auto Start = std::lower_bound(
      FGroupStarts.begin(), FGroupStarts.end(), Group,
      [](const TgwGroupStart& Each, Integer Wanted) { return Each.Group < Wanted; });
  if (Start != FGroupStarts.end() && Start->Group == Group)
    Start->Record = FRecordList[size_t(FGroups->GetGroupInfo(Group)->First)];
}

Integer TgwCustomDataControllerInfo::RowIndexOfRecord(Integer RecordIndex, bool MakeVisible) {
  const Integer Position = PositionOfRecord(RecordIndex);
  return Position < 0 ? -1 : RowIndexOfPosition(Position, MakeVisible);
}

Integer TgwCustomDataControllerInfo::RowIndexOfPosition(Integer Position, bool MakeVisible) {
  if (FGroups->GetLevelCount() == 0) return Position;
  const Integer Group = FGroups->DeepestGroupOfPosition(Position);
  if (Group < 0) return -1;
  const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(Group);
  if (!(Info->Expanded && FGroups->IsVisible(Group))) {
    if (!MakeVisible) return -1;
    if (FGroups->ExpandAncestors(Group, true)) {
      MarkExpandingChanged();
      FlushChanges();
    }
  }
  return Info->RowIndex + 1 + Position - Info->First;
}

Integer TgwCustomDataControllerInfo::NearestRowFor(Integer RowIndex) const {
  CheckRowIndex(RowIndex);
  const Integer Last = RowCount() - 1;
  if (FGroups->GetLevelCount() == 0) return RowIndex == Last ? RowIndex - 1 : RowIndex + 1;
  const Integer Level = RowLevel(RowIndex);
  if (RowIndex < Last && RowLevel(RowIndex + 1) == Level) return RowIndex + 1;
  if (RowIndex > 0 && RowLevel(RowIndex - 1) == Level) return RowIndex - 1;
  if (RowIndex == Last) return RowIndex - 1 < 0 ? RowIndex : RowIndex - 1;
  return RowIndex + 1;
}

// --- Focus -----------------------------------------------------------------------------

Integer TgwCustomDataControllerInfo::FocusedRecordIndex() const {
  return RecordOfRow(FocusedRowIndex());
}

void TgwCustomDataControllerInfo::FocusRowFresh(Integer RowIndex) {
  FFocusingInfo.Clear();
  ChangeFocusedRow(RowIndex, false);
}

void TgwCustomDataControllerInfo::ChangeFocusedRow(Integer RowIndex, bool Force) {
  RowIndex = std::clamp<Integer>(RowIndex, -1, RowCount() - 1);
  if (RowIndex == FocusedRowIndex()) return;
  FFocusing = true;
  if (!(FChanges & gwdcFocus)) FPrevFocusingInfo.Assign(FFocusingInfo);
  bool Allowed = Force;
  auto Finish = [&] {
    const Integer Rows = RowCount();
    if (FFocusingInfo.RowIndex >= Rows) FFocusingInfo.RowIndex = -1;
    if (FPrevFocusingInfo.RowIndex >= Rows) FPrevFocusingInfo.RowIndex = -1;
    if (Allowed || FPrevFocusingInfo.RowIndex >= 0) FFocusingInfo.RefreshFromRow();
    if (!FFocusingInfo.SameAs(FPrevFocusingInfo) ||
        FFocusingInfo.RowIndex != FPrevFocusingInfo.RowIndex) {
      FChanges |= gwdcFocus | gwdcPrevFocus;
      if (FController->IsSingleSelection() && FController->Summary() &&
          FController->Summary()->FollowsSelection())
        FChanges |= gwdcSummary;
      if (FController->NewItemRowFocused()) {
        FPrevFocusingInfo.Changed = true;
        FController->LeaveNewItemRow();
      }
      FController->ResetProviderCurrent();
      FController->SetFocusedSelected(true);
    }
    FFocusing = false;
  };
  TryFinally(
      [&] {
        if (!Force) {
          FInCanFocus = true;
          const Integer Record = RowIndex >= 0 ? RecordOfRow(RowIndex) : -1;
          Allowed = TryFinally([&] { return FController->PostBeforeFocusChange(Record); },
                               [&] { FInCanFocus = false; });
        }
        if (Allowed) {
          FController->AfterStructureHook(RowIndex);
          FFocusingInfo.RowIndex = std::clamp<Integer>(RowIndex, -1, RowCount() - 1);
        }
      },
      [&] { Finish(); });
}

Integer TgwCustomDataControllerInfo::FocusedRecordPosition() const {
  const Integer Record = FFocusingInfo.RecordIndex;
  if (Record < 0) return -1;
  const Integer Row = FFocusingInfo.RowIndex;
  if (Row >= 0 && Row < RowCount()) {
    Integer Position = Row;
    if (FGroups->GetLevelCount() > 0) {
      bool Expanded;
      Integer Level;
      FGroups->ReadRowInfo(Row, Expanded, Level, Position);
    }
    if (Position >= 0 && Position < Integer(FRecordList.size()) &&
        FRecordList[size_t(Position)] == Record)
      return Position;
  }
  return PositionOfRecord(Record);
}

Integer TgwCustomDataControllerInfo::FindFocusedRow(bool Expand) {
  const Integer Position = FocusedRecordPosition();
  if (Position < 0) return -1;
  const Integer Levels = FGroups->GetLevelCount();
  if (Levels == 0) return Position;
  const Integer G = FGroups->DeepestGroupOfPosition(Position);
  if (G < 0) return -1;
  const Integer L = FFocusingInfo.Level;
  const TgwDataGroupInfo* Deep = FGroups->GetGroupInfo(G);
  auto FirstChildChainTop = [&](Integer StopLevel) {
    Integer Index = G;
    while (FGroups->GetGroupInfo(Index)->Level > StopLevel) {
      const Integer Parent = FGroups->ParentIndex(Index);
      if (Parent < 0 || FGroups->GetGroupInfo(Parent)->First != Index) break;
      Index = Parent;
    }
    return Index;
  };
  if (!Expand) {
    if (L >= 0 && L < Levels && Position == Deep->First) {
      const Integer Top = FirstChildChainTop(L);
      if (FGroups->GetGroupInfo(Top)->Level == L) {
        if (FGroups->ExpandAncestors(Top, false)) MarkExpandingChanged();
        return FGroups->GetGroupInfo(Top)->RowIndex;
      }
    } else if (L == -1 && Position == Deep->First) {
      const Integer Top = FirstChildChainTop(0);
      if (FGroups->ExpandAncestors(Top, false)) MarkExpandingChanged();
      return FGroups->GetGroupInfo(Top)->RowIndex;
    }
    if (FGroups->ExpandAncestors(G, true)) MarkExpandingChanged();
    return Deep->RowIndex + 1 + Position - Deep->First;
  }
  if (L == Levels && Deep->Expanded && FGroups->IsVisible(G))
    return Deep->RowIndex + 1 + Position - Deep->First;
  if (L == -1) return FGroups->IsVisible(G) ? Deep->RowIndex : -1;
  const Integer Target = L == Levels ? Levels - 1 : L;
  for (Integer I = G; I >= 0; --I)
    if (FGroups->GetGroupInfo(I)->Level == Target) return FGroups->GetGroupInfo(I)->RowIndex;
  return -1;
}

// --- Selection -------------------------------------------------------------------------

void TgwCustomDataControllerInfo::ChangeRowSelected(Integer RowIndex, bool Selected) {
  CheckRowIndex(RowIndex);
  Integer Index;
  const bool IsSelected = FSelection->FindRow(RowIndex, Index);
  if (IsSelected && !Selected) {
    FSelection->Delete(Index);
  } else if (!IsSelected && Selected && FController->AcceptsRecord(RowIndex)) {
    bool Expanded;
    Integer Level, Record;
    ReadRowInfo(RowIndex, Expanded, Level, Record);
    if (Level < FGroups->GetLevelCount())
      FSelection->Add(Index, RowIndex, FGroups->GroupIndexOfRow(RowIndex), -1);
    else
      FSelection->Add(Index, RowIndex, Record, Level);
  }
  FlushChanges();
}

void TgwCustomDataControllerInfo::ClearSelection() {
  FSelection->Clear();
  FlushChanges();
}

void TgwCustomDataControllerInfo::ResetSelectionAnchor() {
  FSelection->ResetAnchor();
  FlushChanges();
}

bool TgwCustomDataControllerInfo::IsRowSelected(Integer RowIndex) const {
  CheckRowIndex(RowIndex);
  return FSelection->IsRowSelected(RowIndex);
}

void TgwCustomDataControllerInfo::ValidateSelection() {
  if (FSelection->Count() == 0) return;
  const Integer Total = FController->StoredRecordTotal();
  if (Total == 0) {
    FSelection->ClearAll();
    return;
  }
  if (FController->InDeleteSelection()) return;
  if (FController->UsesKeyNavigation() && !FController->UsesSmartRefresh()) return;
  // A group-row entry holds a group index, not a record: leave it be.
  bool Changed = false;
  for (Integer I = FSelection->Count() - 1; I >= 0; --I) {
    const TgwSelectionEntry& Entry = FSelection->EntryAt(I);
    if (Entry.IsDataRow() && Entry.RecordIndex >= Total) {
      FSelection->DeleteEntry(I);
      Changed = true;
    }
  }
  if (Changed) FChanges |= gwdcSelection;
}

void TgwCustomDataControllerInfo::RemapSelection() {
  for (Integer I = 0; I < FSelection->Count(); ++I) {
    TgwSelectionEntry& Entry = FSelection->EntryAt(I);
    if (!Entry.IsDataRow()) {
      if (Entry.RecordIndex >= 0 && Entry.RecordIndex < FGroups->GetGroupCount())
        Entry.RowIndex = FGroups->GetGroupInfo(Entry.RecordIndex)->RowIndex;
    } else {
      Entry.RowIndex = RowIndexOfRecord(Entry.RecordIndex, false);
    }
  }
  FSelection->SortByRow();
}

void TgwCustomDataControllerInfo::RemapSelectionAfterRestore() {
  TgwDataSelection& Sel = *FSelection;
  for (Integer I = 0; I < Sel.Count(); ++I) {
    TgwSelectionEntry& Entry = Sel.EntryAt(I);
    Entry.RowIndex = Entry.IsDataRow() ? PositionOfRecord(Entry.RecordIndex) : -1;
  }
  Sel.SortByRow();
  std::vector<bool> Keep(size_t(Sel.Count()), false);
  for (Integer I = 0; I < Sel.Count(); ++I)
    Keep[size_t(I)] = !Sel.EntryAt(I).IsDataRow();
  // Groups come parent first, so whether every group above one is expanded
  // is kept per level in one pass (asking each group walks its siblings back
  // to its parent, quadratic in the groups under one parent).
  std::vector<char> OpenToLevel;
  for (Integer G = 0; G < FGroups->GetGroupCount(); ++G) {
    const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(G);
    const size_t Level = size_t(Info->Level);
    const bool Shown = Level == 0 || (Level <= OpenToLevel.size() && OpenToLevel[Level - 1]);
    if (OpenToLevel.size() <= Level) OpenToLevel.resize(Level + 1);
    OpenToLevel[Level] = Shown && Info->Expanded;
    if (!FGroups->IsDeepest(Info) || !Shown) continue;
    for (Integer I = 0; I < Sel.Count(); ++I) {
      TgwSelectionEntry& Entry = Sel.EntryAt(I);
      if (!Entry.IsDataRow() || Entry.RowIndex < Info->First || Entry.RowIndex > Info->Last)
        continue;
      if (Info->Expanded) {
        Entry.RowIndex = Entry.RowIndex + Info->RowIndex - Info->First + 1;
        Keep[size_t(I)] = true;
      }
    }
  }
  for (Integer I = Sel.Count() - 1; I >= 0; --I)
    if (!Keep[size_t(I)]) Sel.DeleteEntry(I);
  for (Integer I = 0; I < Sel.Count(); ++I) {
    TgwSelectionEntry& Entry = Sel.EntryAt(I);
    if (!Entry.IsDataRow() && Entry.RecordIndex >= 0 &&
        Entry.RecordIndex < FGroups->GetGroupCount())
      Entry.RowIndex = FGroups->GetGroupInfo(Entry.RecordIndex)->RowIndex;
  }
  Sel.SortByRow();
}

// --- Comparators -----------------------------------------------------------------------

Integer TgwCustomDataControllerInfo::CompareRecordsForSort(Integer R1, Integer R2) const {
  if (R1 == R2) return 0;
  const TgwCustomDataProvider* Provider = FController->Provider();
  const Integer Editing = Provider->EditingRecordIndex();
  if (Editing != gwNoRecord &&
      (Provider->RecordBefore() != gwNoRecord || Provider->RecordAfter() != gwNoRecord)) {
    if (R1 == Editing) {
      if (Provider->RecordBefore() != gwNoRecord) return 1;
      if (R2 == Provider->RecordAfter()) return -1;
      R1 = Provider->RecordAfter();
    } else if (R2 == Editing) {
      if (Provider->RecordBefore() != gwNoRecord) return -1;
      if (R1 == Provider->RecordAfter()) return 1;
      R2 = Provider->RecordAfter();
    }
  }
  for (Integer I = 0; I < FTotalSorting->GetEntryCount(); ++I) {
    const Integer Result =
        FController->CompareBySortEntry(R1, R2, FTotalSorting->GetEntry(I), dckSorting);
    if (Result != 0) return Result;
  }
  return FController->CompareRecordOrder(R1, R2);
}

Integer TgwCustomDataControllerInfo::CompareGroupLevel(Integer R1, Integer R2,
                                                       Integer Level) const {
  if (R1 == R2) return 0;
  const TgwCustomDataProvider* Provider = FController->Provider();
  const Integer Editing = Provider->EditingRecordIndex();
  if (Editing != gwNoRecord && (R1 == Editing || R2 == Editing)) {
    Integer Substitute;
    if (Provider->SavedRecordIndex() != 0) {
      Substitute = Provider->SavedRecordIndex();
    } else {
      if (Provider->RecordBefore() != gwNoRecord) return 0;
      Substitute = Provider->RecordAfter();
      if (R1 == Substitute || R2 == Substitute) return 0;
    }
    if (Substitute != gwNoRecord) (R1 == Editing ? R1 : R2) = Substitute;
  }
  return FController->CompareBySortEntry(R1, R2, FTotalSorting->GetEntry(Level), dckGrouping);
}

void TgwCustomDataControllerInfo::PrepareCompareModes() {
  for (Integer I = 0; I < FTotalSorting->GetEntryCount(); ++I) {
    TgwCustomDataField* Field = FTotalSorting->GetEntry(I).Field;
    Field->SetCompareMode(0);
    Integer Mode = -1;
    if (FController->NeedsValueCompare(Field))
      Mode = FController->IsSortByDisplayText(Field) ? 2 : 1;
    Field->SetCompareMode(Mode);
  }
}

void TgwCustomDataControllerInfo::ResetCompareModes() {
  for (Integer I = 0; I < FTotalSorting->GetEntryCount(); ++I)
    FTotalSorting->GetEntry(I).Field->SetCompareMode(0);
}

// --- The pass --------------------------------------------------------------------------

void TgwCustomDataControllerInfo::RunRecalculation() {
  FInCalculation = true;
  // A record whose sorted value changed moves to its place; where it cannot
  // (or more than one moves) the list is built again.
  if ((FChanges & gwdcMove) && !(FChanges & (gwdcRefilter | gwdcResort | gwdcRegroup))) {
    bool Moved =
        !FMovedRecords.empty() && std::all_of(FMovedRecords.begin(), FMovedRecords.end(),
                                              [&](Integer R) { return R == FMovedRecords[0]; });
    if (Moved) {
      PrepareCompareModes();
      Moved = TryFinally([&] { return MoveChangedRecord(FMovedRecords[0]); },
                         [&] { ResetCompareModes(); });
    }
    if (!Moved) MarkForRefresh();
  }
  FMovedRecords.clear();
  const Word Bits = FChanges;
  const bool SummariesPossible =
      !FController->IsOwnerReading() && !FController->IsOwnerDestroying();
  const bool SummariesNeeded = (FChanges & gwdcSummary) && SummariesPossible;
  TgwDataSummary* Summary = FController->Summary();
  // Without a full calculation the summaries follow the noted value changes.
  const bool ChangesNeeded =
      !SummariesNeeded && (FChanges & gwdcSummaryChange) && SummariesPossible;
  if ((FChanges & (gwdcSummary | gwdcSummaryChange)) && !SummariesPossible) Summary->ForgetStates();
  FExpanding = false;
  SaveExpanding();
  auto Close = [&] {
    Summary->DropValueChanges();
    FStoredSort->Finish();
    FExpandingInfos.Clear();
    FExpandingInfos.SaveStates = 0;
    FRegroupedRecords.clear();
    FNotedRecord = -1;
    if (FExpanding) RemapSelection();
    FInCalculation = false;
    TranslateChanges();
  };
  if (FController->SortingBySummaryChanged()) {
    FChanges |= gwdcResort;
    if (!GroupsSortedBySummary()) FChanges |= gwdcSummary | gwdcRegroup;
  }
  TryFinally(
      [&] {
        if (FChanges & gwdcRefilter) {
          BuildRecordList();
          FilterRecords();
        }
        if (SummariesNeeded && !Summary->CountsSelectionOnly()) Summary->RunFooterCalculation();
        if (FChanges & (gwdcRegroup | gwdcResort)) SortRecords();
        if (FChanges & gwdcRegroup) {
          FController->NotifyControlWith(std::make_unique<TgwGroupingChangingInfo>());
          BuildGroups();
        } else if (FChanges & gwdcResort) {
          KeepGroupStarts();
        }
        if (FChanges & (gwdcRegroup | gwdcResort)) FocusTopRowAfterSorting();
        FixFocusAndSelection();
        if (SummariesNeeded) {
          if (Summary->CountsSelectionOnly())
            Summary->RunFullCalculation();
          else
            Summary->RunGroupCalculation();
        } else if (ChangesNeeded) {
          Summary->RunChangeCalculation();
        }
        if ((SummariesNeeded || (Bits & (gwdcRegroup | gwdcResort))) && GroupsSortedBySummary()) {
          SortGroupsBySummary();
          FixFocusAndSelection();
        }
      },
      [&] { Close(); });
}

void TgwCustomDataControllerInfo::TranslateChanges() {
  Word Bits = 0;
  if (FChanges & (gwdcRedraw | gwdcResort)) Bits |= gwccLayout;
  if (FChanges & (gwdcExpanding | gwdcRegroup | gwdcRefilter | gwdcMove)) Bits |= gwccData;
  if (FChanges & (gwdcPrevFocus | gwdcFocusCheck | gwdcFocus)) Bits |= gwccFocus;
  if (FChanges & gwdcSelection) Bits |= gwccSelection;
  if (FChanges & (gwdcSummary | gwdcSummaryChange)) Bits |= gwccSummary;
  if (FController->GroupingChanged()) Bits |= gwccGrouping;
  if (FController->SortingChanged()) Bits |= gwccSorting;
  FChanges = 0;
  FController->ClearEngineFlags();
  FController->AddChanges(Bits);
}

void TgwCustomDataControllerInfo::BuildRecordList() {
  const Integer Count = FController->StoredRecordTotal();
  FRecordList.resize(size_t(Count));
  for (Integer I = 0; I < Count; ++I)
    FRecordList[size_t(I)] = I;
  ForgetPositions();
}

void TgwCustomDataControllerInfo::ForgetPositions() {
  FPositionsValid = false;
  // Searches before the list changed tell nothing about this one.
  FSearchesWithoutPositions = 0;
}

void TgwCustomDataControllerInfo::FilterRecords() {
  const bool ByHandler = FController->HasFilterRecordHandler() && !FController->IsGridMode();
  const bool ByText = FController->HasIncrementalFilter();
  const bool ByCriteria = FController->IsCriteriaFiltering();
  if (!ByHandler && !ByText && !ByCriteria) return;
  const Integer Editing = FController->Provider()->EditingRecordIndex();
  // The criteria are prepared once for the pass.
  std::unique_ptr<TgwCompiledFilter> Criteria;
  if (ByCriteria) Criteria = std::make_unique<TgwCompiledFilter>(FController->Filter());
  const TgwTextMatch TextMatch(FController->GetIncrementalFilterText(), true);
  std::vector<Byte> Keep(FRecordList.size(), 1);
  if (!ByHandler && !ByText && Criteria->TestsStoredValuesOnly()) {
    // Nothing runs that could tell the order: the records go many at once.
    Criteria->AcceptMany(FRecordList.data(), FRecordList.size(), Keep.data());
    for (size_t P = 0; P < FRecordList.size(); ++P)
      if (FRecordList[P] == Editing) Keep[P] = 1;
  } else {
    for (Integer P = Integer(FRecordList.size()) - 1; P >= 0; --P) {
      const Integer Record = FRecordList[size_t(P)];
      if (Record == Editing) continue;
      Keep[size_t(P)] = (!ByHandler || FController->FireFilterRecord(Record)) &&
                        (!ByText || FController->MatchesIncrementalFilter(Record, TextMatch)) &&
                        (!ByCriteria || Criteria->Accepts(Record));
    }
  }
  size_t Out = 0;
  for (size_t P = 0; P < FRecordList.size(); ++P)
    if (Keep[P]) FRecordList[Out++] = FRecordList[P];
  if (Out == FRecordList.size()) return;
  FRecordList.resize(Out);
  ForgetPositions();
  FSelection->DropFilteredRecords([this](Integer R) { return PositionOfRecord(R) >= 0; });
  if (FController->CheckFocusAfterFilter()) {
    FController->SetCheckFocusAfterFilter(false);
    FController->SetFilterChanged(true);
  }
}

void TgwCustomDataControllerInfo::SortRecords() {
  FTotalSorting->RemoveAll();
  for (Integer I = 0; I < FGrouping->GetEntryCount(); ++I)
    FTotalSorting->AppendEntry(FGrouping->GetEntry(I).Field, FGrouping->GetEntry(I).SortOrder);
  for (Integer I = 0; I < FSorting->GetEntryCount(); ++I)
    if (FGrouping->FindField(FSorting->GetEntry(I).Field) < 0)
      FTotalSorting->AppendEntry(FSorting->GetEntry(I).Field, FSorting->GetEntry(I).SortOrder);
  if (FController->IsGridMode() || FRecordList.empty()) return;
  if (FController->IsProviderMode() && FController->Provider()->SourceSortsItself()) {
    FController->Provider()->SortInSource();
    ForgetPositions();
    return;
  }
  PrepareCompareModes();
  TryFinally(
      [&] {
        bool Stored = FController->CanSortByStoredKeys() &&
                      FController->Provider()->EditingRecordIndex() == gwNoRecord;
        for (Integer I = 0; Stored && I < FTotalSorting->GetEntryCount(); ++I) {
          const TgwCustomDataField* Field = FTotalSorting->GetEntry(I).Field;
          Stored = Field->CompareMode() == -1 && Field->ValueDefinition();
        }
        FSortedTotally = false;
        if (Stored) {
          SortByStoredKeys();
          FSortedTotally = FStoredSort->Sorted() && FStoredSort->OrderedTotally();
        } else {
          gwSortPointerArray(FRecordList.data(), 0, Integer(FRecordList.size()) - 1,
                             [this](Integer A, Integer B) { return CompareRecordsForSort(A, B); });
        }
      },
      [&] {
        ResetCompareModes();
        ForgetPositions();
      });
}

bool TgwCustomDataControllerInfo::CanMoveRecord(TgwCustomDataField* Field,
                                                Integer RecordIndex) const {
  const bool Other = std::any_of(FMovedRecords.begin(), FMovedRecords.end(),
                                 [RecordIndex](Integer R) { return R != RecordIndex; });
  if (!FSortedTotally || RecordIndex < 0 || Other || FSelection->Count() > 0 ||
      FController->IsGridMode() || FController->IsProviderMode() ||
      !FController->CanSortByStoredKeys() ||
      FController->Provider()->EditingRecordIndex() != gwNoRecord || GroupsSortedBySummary())
    return false;
  // The list was sorted by these entries (a changed list sorts again anyway),
  // compared as stored integers, floats and strings.
  for (Integer I = 0; I < FTotalSorting->GetEntryCount(); ++I) {
    TgwCustomDataField* Each = FTotalSorting->GetEntry(I).Field;
    const TgwValueDef* Def = Each->ValueDefinition();
    if (!Def || FController->NeedsValueCompare(Each) ||
        !(Def->ValueTypeClass() == TgwIntegerValueType::Class() ||
          Def->ValueTypeClass() == TgwFloatValueType::Class() ||
          Def->ValueTypeClass() == TgwStringValueType::Class()))
      return false;
  }
  // A NaN orders nothing: with one the list sorts again.
  const Variant Value = FController->ReadFieldValue(RecordIndex, Field);
  return !(VarType(Value) == varDouble && std::isnan(Value.AsDouble()));
}

bool TgwCustomDataControllerInfo::MoveChangedRecord(Integer RecordIndex) {
  Integer KeptLevels = FGroups->GetLevelCount();
  for (const TgwRegroupedRecord& Each : FRegroupedRecords)
    if (Each.Record == RecordIndex) KeptLevels = std::min(KeptLevels, Each.Level);
  return KeptLevels < FGroups->GetLevelCount() ? RegroupRecord(RecordIndex, KeptLevels)
                                               : MoveRecord(RecordIndex);
}

Integer TgwCustomDataControllerInfo::PositionBeforeChange(Integer RecordIndex) const {
  const bool Noted = RecordIndex == FNotedRecord && FNotedPosition >= 0 &&
                     FNotedPosition < Integer(FRecordList.size()) &&
                     FRecordList[size_t(FNotedPosition)] == RecordIndex;
  return Noted ? FNotedPosition : PositionOfRecord(RecordIndex);
}

bool TgwCustomDataControllerInfo::MoveRecord(Integer RecordIndex) {
  const Integer Position = PositionBeforeChange(RecordIndex);
  if (Position < 0) return false;
  // Its group (the grouping values did not change), else the whole list.
  Integer From = 0, To = Integer(FRecordList.size()) - 1;
  Integer Group = -1;
  if (FGroups->GetLevelCount() > 0) {
    Group = FGroups->DeepestGroupOfPosition(Position);
    if (Group < 0) return false;
    From = FGroups->GetGroupInfo(Group)->First;
    To = FGroups->GetGroupInfo(Group)->Last;
  }
  // The first of the others that goes after the record.
  auto Other = [&](Integer K) { return FRecordList[size_t(From + K + (From + K >= Position))]; };
  Integer Lo = 0, Hi = To - From;
  while (Lo < Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    if (CompareRecordsForSort(Other(Mid), RecordIndex) < 0)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  ShiftRecord(Position, From + Lo);
  if (Group >= 0) KeepGroupStartOf(Group);
  return true;
}

void TgwCustomDataControllerInfo::ShiftRecord(Integer From, Integer To) {
  if (To == From) return;
  Integer* const List = FRecordList.data();
  const Integer Record = List[From];
  if (To > From)
    std::memmove(List + From, List + From + 1, size_t(To - From) * sizeof(Integer));
  else
    std::memmove(List + To + 1, List + To, size_t(From - To) * sizeof(Integer));
  List[To] = Record;
  if (FPositionsValid)
    for (Integer P = std::min(From, To); P <= std::max(From, To); ++P)
      FPositions[size_t(List[P])] = P;
}

// The record's place among the records of the groups it keeps (the list
// is sorted by the grouped values first); a neighbour that shares all its
// grouped values gives the group it joins, else new groups start at the
// first level neither neighbour shares.
bool TgwCustomDataControllerInfo::RegroupRecord(Integer RecordIndex, Integer KeptLevels) {
  const Integer From = PositionBeforeChange(RecordIndex);
  if (From < 0) return false;
  const Integer Levels = FGroups->GetLevelCount();
  Integer Lo = 0, Hi = Integer(FRecordList.size()) - 1;
  if (KeptLevels > 0)
    FGroups->ReadPositionRange(FGroups->GroupOfPositionAtLevel(From, KeptLevels - 1), Lo, Hi);
  // The others of that range, K-th; and the first of them that goes after the record.
  auto PositionOf = [&](Integer K) { return Lo + K + (Lo + K >= From); };
  auto Other = [&](Integer K) { return FRecordList[size_t(PositionOf(K))]; };
  const Integer Others = Hi - Lo;
  Integer Low = 0, High = Others;
  while (Low < High) {
    const Integer Mid = Low + (High - Low) / 2;
    if (CompareRecordsForSort(Other(Mid), RecordIndex) < 0)
      Low = Mid + 1;
    else
      High = Mid;
  }
  const Integer K = Low;
  auto SharedLevels = [&](Integer Neighbour) {
    Integer L = KeptLevels;
    while (L < Levels && CompareGroupLevel(Other(Neighbour), RecordIndex, L) == 0)
      ++L;
    return L;
  };
  const Integer SharedBefore = K > 0 ? SharedLevels(K - 1) : -1;
  const Integer SharedAfter = K < Others ? SharedLevels(K) : -1;
  TgwRegroupMove Move;
  Move.From = From;
  Move.To = Lo + K;
  Move.KeptLevels = KeptLevels;
  if (SharedBefore == Levels) {
    Move.Join = FGroups->DeepestGroupOfPosition(PositionOf(K - 1));
  } else if (SharedAfter == Levels) {
    Move.Join = FGroups->DeepestGroupOfPosition(PositionOf(K));
  } else {
    Move.NewLevel = std::max({KeptLevels, SharedBefore, SharedAfter});
    if (SharedAfter >= 0 && SharedAfter >= SharedBefore) {
      Move.Before = FGroups->GroupOfPositionAtLevel(PositionOf(K), Move.NewLevel);
    } else if (SharedBefore >= 0) {
      const Integer Group = FGroups->GroupOfPositionAtLevel(PositionOf(K - 1), Move.NewLevel);
      const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(Group);
      Move.Before = (FGroups->IsDeepest(Info) ? Group : Info->Last) + 1;
    } else {
      // Alone in the groups it keeps: the new groups take the place of its old ones.
      Move.Before = FGroups->GroupOfPositionAtLevel(From, KeptLevels);
    }
  }
  FController->NotifyControlWith(std::make_unique<TgwGroupingChangingInfo>());
  const Cardinal Generation = FGroups->Generation();
  const bool RecordGroupsWereKept = RecordGroupsKept(RecordIndex);
  TgwRegroupResult Result;
  FGroups->MoveRecord(Move, Result);
  ShiftRecord(From, Move.To);
  // What a rebuild would keep: expanded groups that show, with the
  // expansion kept; none without.
  if (FController->Options() & dcoSaveExpanding)
    FGroups->CollapseHiddenGroups();
  else
    FGroups->SetAllExpanded(false);
  FGroups->LinkGroupLevels();
  FollowGroupStarts(Result);
  FollowRecordGroups(RecordIndex, Result, RecordGroupsWereKept);
  TgwDataSummary* Summary = FController->Summary();
  if (!(FChanges & gwdcSummary) && !FController->IsOwnerReading() &&
      !FController->IsOwnerDestroying() &&
      Summary->FollowRegroupedRecord(RecordIndex, Result, Generation))
    FChanges |= gwdcSummaryChange;
  else
    FChanges |= gwdcSummary;
  return true;
}

void TgwCustomDataControllerInfo::SortByStoredKeys() {
  if (FTotalSorting->GetEntryCount() == 0) {
    // Record order: the records are distinct indexes below the total, so
    // marking them and reading the marks back sorts them.
    const size_t Total = size_t(FController->StoredRecordTotal());
    if (FRecordList.size() < Total / 16) {
      std::sort(FRecordList.begin(), FRecordList.end());
      return;
    }
    std::vector<bool> Listed(Total, false);
    for (const Integer Record : FRecordList)
      Listed[size_t(Record)] = true;
    size_t Out = 0;
    for (size_t Record = 0; Record < Total; ++Record)
      if (Listed[Record]) FRecordList[Out++] = Integer(Record);
    return;
  }
  std::vector<TgwStoredSortEntry> Entries;
  for (Integer I = 0; I < FTotalSorting->GetEntryCount(); ++I) {
    const TgwSortingFieldEntry& Entry = FTotalSorting->GetEntry(I);
    Entries.push_back({Entry.Field->ValueDefinition(), Entry.SortOrder == soDescending});
  }
  FStoredSort->Sort(*FController->DataStorage(), Entries, FRecordList);
}

void TgwCustomDataControllerInfo::BuildGroups() {
  FGroupStarts.clear();
  FGroups->ClearGroups();
  const Integer Levels = FGrouping->GetEntryCount();
  for (Integer L = 0; L < Levels; ++L)
    FGroups->AddLevelField(FGrouping->GetEntry(L).Field);
  const Integer Count = Integer(FRecordList.size());
  if (Count == 0 || Levels == 0) {
    KeepRecordGroups();
    return;
  }
  std::vector<TgwDataGroupInfo*> Open(static_cast<size_t>(Levels));
  std::vector<Integer> Representative(size_t(Levels), FRecordList[0]);
  std::vector<Integer> RepresentativePosition(size_t(Levels), 0);
  Integer TopCount = 0;
  auto OpenLevel = [&](Integer L, Integer Position) {
    if (L == 0) ++TopCount;
    TgwDataGroupInfo* Info = FGroups->AddGroupInfo();
    Info->Level = L;
    Info->RowIndex = TopCount - 1;
    Info->First = L < Levels - 1 ? FGroups->GetGroupCount() : Position;
    Open[size_t(L)] = Info;
    Representative[size_t(L)] = FRecordList[size_t(Position)];
    RepresentativePosition[size_t(L)] = Position;
  };
  PrepareCompareModes();
  try {
    for (Integer L = 0; L < Levels; ++L)
      OpenLevel(L, 0);
    for (Integer P = 1; P < Count; ++P) {
      const Integer Record = FRecordList[size_t(P)];
      Integer Differs = -1;
      for (Integer L = 0; L < Levels && Differs < 0; ++L)
        if ((FStoredSort->Sorted()
                 ? FStoredSort->CompareAt(RepresentativePosition[size_t(L)], P, size_t(L))
                 : CompareGroupLevel(Representative[size_t(L)], Record, L)) != 0)
          Differs = L;
      if (Differs < 0) continue;
      for (Integer L = Levels - 1; L >= Differs; --L)
        Open[size_t(L)]->Last = L == Levels - 1 ? P - 1 : FGroups->GetGroupCount() - 1;
      for (Integer L = Differs; L < Levels; ++L)
        OpenLevel(L, P);
    }
  } catch (...) {
    ResetCompareModes();
    FGroups->ClearGroups();
    throw;
  }
  ResetCompareModes();
  for (Integer L = 0; L < Levels; ++L)
    Open[size_t(L)]->Last = L == Levels - 1 ? Count - 1 : FGroups->GetGroupCount() - 1;
  KeepGroupStarts();
  KeepRecordGroups();
}

void TgwCustomDataControllerInfo::FocusTopRowAfterSorting() {
  if (!(FController->Options() & dcoFocusTopRowAfterSorting) || FController->InNotify()) return;
  if (!FController->GroupingChanged() && !FController->SortingChanged() &&
      !FController->StorageLoaded())
    return;
  FController->ClearStorageLoaded();
  FFocusingInfo.Clear();
  ChangeFocusedRow(0, false);
  if (FSelection->Count() > 0) FSelection->ClearAll();
}

// --- Keeping expansion and selection ---------------------------------------------------

void TgwCustomDataControllerInfo::SaveExpanding() {
  const bool SaveExpanded = FController->Options() & dcoSaveExpanding;
  const bool Selected = FSelection->Count() > 0;
  Byte Mode = 0;
  if (SaveExpanded && (FChanges & (gwdcRefilter | gwdcRegroup))) Mode |= 1;
  if (Selected && (FChanges & (gwdcRefilter | gwdcRegroup | gwdcResort | gwdcExpanding))) Mode |= 2;
  SaveExpandingIn(Mode);
}

void TgwCustomDataControllerInfo::SaveExpandingIn(Byte Mode) {
  const bool Selected = FSelection->Count() > 0;
  if (Mode == FExpandingInfos.SaveStates) return;
  FExpandingInfos.Clear();
  FExpandingInfos.SaveStates = Mode;
  if (Mode == 0) return;
  const Integer Levels = FGroups->GetLevelCount();
  bool Current = Levels == FGrouping->GetEntryCount() && FController->StoredRecordTotal() > 0;
  for (Integer L = 0; Current && L < Levels; ++L)
    Current = FGroups->LevelField(L) == FGrouping->GetEntry(L).Field;
  if (!Current) return;
  for (Integer L = 0; L < Levels; ++L)
    FExpandingInfos.FFields.push_back(FGroups->LevelField(L));
  if (Levels == 0) return;
  const bool Always = FController->Options() & dcoGroupsAlwaysExpanded;
  std::sort(
      FRegroupedRecords.begin(), FRegroupedRecords.end(),
      [](const TgwRegroupedRecord& A, const TgwRegroupedRecord& B) { return A.Record < B.Record; });
  for (Integer G = 0; G < FGroups->GetGroupCount();) {
    const TgwDataGroupInfo* Info = FGroups->GetGroupInfo(G);
    const bool RowSelected = (Mode & 2) && FSelection->IndexOfGroupEntry(G) >= 0;
    Byte State = 0;
    if (Info->Expanded && !(Always && !Selected)) State |= 1;
    if (RowSelected) State |= 2;
    // A group whose first record was just deleted has no value to keep.
    const Integer Record = State ? RecordStandingFor(G) : -1;
    if (State && Record >= 0 && Record < FController->StoredRecordTotal()) {
      FExpandingInfos.FItems.push_back(
          {Info->Level, FController->GetComparedValue(Record, FGroups->LevelField(Info->Level)),
           State});
    }
    G = Info->Expanded || FGroups->IsDeepest(Info) ? G + 1 : Info->Last + 1;
  }
}

Integer TgwCustomDataControllerInfo::RecordStandingFor(Integer Group) const {
  Integer From, To;
  FGroups->ReadPositionRange(Group, From, To);
  const Integer Level = FGroups->GetGroupInfo(Group)->Level;
  // Sorted by record (SaveExpandingIn sorts them).
  auto Moved = [&](Integer Record) {
    auto It =
        std::lower_bound(FRegroupedRecords.begin(), FRegroupedRecords.end(), Record,
                         [](const TgwRegroupedRecord& Each, Integer R) { return Each.Record < R; });
    for (; It != FRegroupedRecords.end() && It->Record == Record; ++It)
      if (It->Level <= Level) return true;
    return false;
  };
  for (Integer P = From; P <= To; ++P)
    if (!Moved(RecordIndexAt(P))) return RecordIndexAt(P);
  return -1;
}

void TgwCustomDataControllerInfo::RestoreExpanding() {
  const Byte Mode = FExpandingInfos.SaveStates;
  const Integer Levels = FGroups->GetLevelCount();
  bool Same = Integer(FExpandingInfos.FFields.size()) == Levels;
  for (Integer L = 0; Same && L < Levels; ++L)
    Same = FExpandingInfos.FFields[size_t(L)] == FGroups->LevelField(L);
  if (!Same) {
    if (Mode & 2) FSelection->ClearAll();
    return;
  }
  for (Integer I = FSelection->Count() - 1; I >= 0; --I)
    if (FSelection->EntryAt(I).Level != Levels) FSelection->DeleteEntry(I);
  if (Levels > 0) {
    TgwDataControllerGroupLocateObject Locate(FController);
    TgwValueDefUnboundReader Reader;
    for (const TgwDataExpandingInfo& Saved : FExpandingInfos.FItems) {
      Reader.Truncate(Saved.Level);
      TgwValueDef* Def = FGroups->LevelField(Saved.Level)->ValueDefinition();
      if (!Def) continue;
      // The values of levels 0 .. Saved.Level, deeper ones dropped.
      Reader.SetValue(Def, Saved.Value);
      Locate.ReadValues(&Reader);
      Locate.SetLevel(Saved.Level);
      const Integer Record = Locate.FindRecordIndex();
      if (Record < 0) continue;
      const Integer Group = FGroups->GroupOfPositionAtLevel(PositionOfRecord(Record), Saved.Level);
      if (Group < 0) continue;
      if ((Saved.State & 1) && (Mode & 1)) FGroups->GetGroupInfo(Group)->Expanded = true;
      if (Saved.State & 2) FSelection->InsertEntry(-1, 0, Group, -1);
    }
    if (!(FController->Options() & dcoGroupsAlwaysExpanded) && (Mode & 1))
      FGroups->LinkGroupLevels();
    RemapSelectionAfterRestore();
  } else if (Mode & 2) {
    for (Integer I = 0; I < FSelection->Count(); ++I) {
      TgwSelectionEntry& Entry = FSelection->EntryAt(I);
      Entry.RowIndex = PositionOfRecord(Entry.RecordIndex);
    }
    for (Integer I = FSelection->Count() - 1; I >= 0; --I)
      if (FSelection->EntryAt(I).RowIndex < 0) FSelection->DeleteEntry(I);
    FSelection->SortByRow();
  }
  if (FSelection->AnchorRowIndex() >= 0 && !FSelection->IsRowSelected(FSelection->AnchorRowIndex()))
    FSelection->ResetAnchor();
}

void TgwCustomDataControllerInfo::FixFocusAndSelection() {
  if (FGroups->GetLevelCount() > 0 && (FController->Options() & dcoGroupsAlwaysExpanded))
    FGroups->SetAllExpanded(true);
  if (FExpandingInfos.SaveStates) RestoreExpanding();
  const Integer Row = FindFocusedRow(false);
  const Integer Focused = FocusedRowIndex();
  if (Row != Focused &&
      (Focused >= RowCount() || RecordOfRow(Focused) != FFocusingInfo.RecordIndex))
    ChangeFocusedRow(Row, true);
  if ((FChanges & gwdcFocus) && FPrevFocusingInfo.RowIndex >= RowCount())
    FPrevFocusingInfo.RowIndex = -1;
  if (FController->FilterChanged() && FocusedRowIndex() < 0 &&
      !FController->IsNewItemRowEditing()) {
    FController->SetFilterChanged(false);
    if (!FController->Provider()->IsLocating()) ChangeFocusedRow(0, false);
  }
  FController->DropBookmarkOfRecord(-1);
}
