#include "data/gwDataGroups.h"
#include "platform/classes/TypInfo.h"

#include <algorithm>

// --- Sorting list ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwSortingFieldList) {}

void TgwSortingFieldList::ApplySortOrder(TgwCustomDataField* Field, TgwDataSortOrder SortOrder) {
  const Integer Index = FindField(Field);
  if (SortOrder == soNone) {
    if (Index >= 0) DeleteEntry(Index);
  } else if (Index >= 0) {
    ChangeEntryOrder(Index, SortOrder);
  } else {
    AppendEntry(Field, SortOrder);
  }
}

Integer TgwSortingFieldList::FindField(const TgwCustomDataField* Field) const {
  for (size_t I = 0; I < FEntries.size(); ++I)
    if (FEntries[I].Field == Field) return Integer(I);
  return -1;
}

TgwDataSortOrder TgwSortingFieldList::OrderOfField(const TgwCustomDataField* Field) const {
  const Integer Index = FindField(Field);
  return Index < 0 ? soNone : FEntries[size_t(Index)].SortOrder;
}

void TgwSortingFieldList::AppendEntry(TgwCustomDataField* Field, TgwDataSortOrder Order) {
  InsertEntry(GetEntryCount(), Field, Order);
}

void TgwSortingFieldList::InsertEntry(Integer Index, TgwCustomDataField* Field,
                                      TgwDataSortOrder Order) {
  FEntries.insert(FEntries.begin() + Index, {Field, Order});
  Changed();
}

void TgwSortingFieldList::DeleteEntry(Integer Index) {
  FEntries.erase(FEntries.begin() + Index);
  Changed();
}

void TgwSortingFieldList::RemoveField(const TgwCustomDataField* Field) {
  const Integer Index = FindField(Field);
  if (Index >= 0) DeleteEntry(Index);
}

void TgwSortingFieldList::MoveEntry(Integer From, Integer To) {
  if (From == To) return;
  const TgwSortingFieldEntry Entry = FEntries.at(size_t(From));
  FEntries.erase(FEntries.begin() + From);
  FEntries.insert(FEntries.begin() + To, Entry);
  Changed();
}

void TgwSortingFieldList::ChangeEntryOrder(Integer Index, TgwDataSortOrder Order) {
  if (FEntries.at(size_t(Index)).SortOrder == Order) return;
  FEntries[size_t(Index)].SortOrder = Order;
  Changed();
}

void TgwSortingFieldList::RemoveAll() {
  while (!FEntries.empty())
    DeleteEntry(0);
}

void TgwSortingFieldList::AppendMissingFrom(const TgwSortingFieldList& List) {
  for (const TgwSortingFieldEntry& Entry : List.FEntries)
    if (FindField(Entry.Field) < 0) AppendEntry(Entry.Field, Entry.SortOrder);
}

void TgwSortingFieldList::SignalIfListed(const TgwCustomDataField* Field) {
  if (FindField(Field) >= 0) Changed();
}

// --- Grouping list ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGroupingFieldList) {}

void TgwGroupingFieldList::ApplySortOrder(TgwCustomDataField* Field, TgwDataSortOrder SortOrder) {
  TgwSortingFieldList::ApplySortOrder(Field, SortOrder == soNone ? soAscending : SortOrder);
}

void TgwGroupingFieldList::PlaceField(TgwCustomDataField* Field, Integer Level) {
  const Integer Current = FindField(Field);
  if (Level < 0) {
    if (Current >= 0) DeleteEntry(Current);
  } else if (Current < 0) {
    InsertEntry(std::min(Level, GetEntryCount()), Field, soAscending);
  } else {
    MoveEntry(Current, std::min(Level, GetEntryCount() - 1));
  }
}

void TgwGroupingFieldList::TakeSortOrders(const TgwSortingFieldList& SortingList) {
  for (Integer I = 0; I < GetEntryCount(); ++I) {
    const TgwDataSortOrder Order = SortingList.OrderOfField(GetEntry(I).Field);
    ChangeEntryOrder(I, Order == soNone ? soAscending : Order);
  }
}

// --- Data groups -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataGroups) {}

void TgwDataGroups::PutGroupInfo(Integer Index, std::unique_ptr<TgwDataGroupInfo> Info) {
  FInfos.at(size_t(Index)) = std::move(Info);
  ++FGeneration;
}

std::unique_ptr<TgwDataGroupInfo> TgwDataGroups::TakeGroupInfo(Integer Index) {
  ++FGeneration;
  return std::move(FInfos.at(size_t(Index)));
}

TgwDataGroupInfo* TgwDataGroups::AddGroupInfo() {
  FInfos.push_back(std::make_unique<TgwDataGroupInfo>());
  ++FGeneration;
  return FInfos.back().get();
}

void TgwDataGroups::ClearGroups() {
  FLevelFields.clear();
  FInfos.clear();
  ++FGeneration;
}

Integer TgwDataGroups::LevelOfGroup(Integer Index) const {
  return Index >= 0 && Index < GetGroupCount() ? GetGroupInfo(Index)->Level : -1;
}

Integer TgwDataGroups::TopGroupCount() const {
  return Integer(std::count_if(FInfos.begin(), FInfos.end(),
                               [](const auto& Info) { return Info->Level == 0; }));
}

Integer TgwDataGroups::TopGroupIndex(Integer N) const {
  if (N < 0) return -1;
  for (Integer I = 0; I < GetGroupCount(); ++I)
    if (GetGroupInfo(I)->Level == 0 && N-- == 0) return I;
  return -1;
}

Integer TgwDataGroups::ChildCount(Integer Index) const {
  if (Index == -1) return TopGroupCount();
  if (Index < 0 || Index >= GetGroupCount()) return 0;
  const TgwDataGroupInfo* Info = GetGroupInfo(Index);
  if (IsDeepest(Info)) return Info->Last - Info->First + 1;
  Integer Count = 0;
  for (Integer I = Info->First; I <= Info->Last; ++I)
    if (GetGroupInfo(I)->Level == Info->Level + 1) ++Count;
  return Count;
}

Integer TgwDataGroups::ChildGroupIndex(Integer Index, Integer N) const {
  if (Index == -1) return TopGroupIndex(N);
  if (Index < 0 || Index >= GetGroupCount() || N < 0) return -1;
  const TgwDataGroupInfo* Info = GetGroupInfo(Index);
  if (IsDeepest(Info) || N > Info->Last - Info->First) return -1;
  for (Integer I = Info->First; I <= Info->Last; ++I)
    if (GetGroupInfo(I)->Level == Info->Level + 1 && N-- == 0) return I;
  return -1;
}

Integer TgwDataGroups::ChildRecordPosition(Integer Index, Integer N) const {
  if (Index < 0 || Index >= GetGroupCount()) return -1;
  const TgwDataGroupInfo* Info = GetGroupInfo(Index);
  if (!IsDeepest(Info) || N < 0 || N > Info->Last - Info->First) return -1;
  return Info->First + N;
}

Integer TgwDataGroups::DeepestChildIndex(const TgwDataGroupInfo* Info) const {
  while (!IsDeepest(Info))
    Info = GetGroupInfo(Info->First);
  return Info->First;
}

Integer TgwDataGroups::ParentIndex(Integer Index) const {
  const Integer Level = GetGroupInfo(Index)->Level;
  for (Integer I = Index - 1; I >= 0; --I)
    if (GetGroupInfo(I)->Level < Level) return I;
  return -1;
}

Integer TgwDataGroups::FindRowGroup(Integer RowIndex, TgwDataGroupInfo*& Info) const {
  // Row indexes never fall in list order; the first info of a row is its
  // visible group (a collapsed group precedes its hidden descendants).
  const auto It = std::lower_bound(FInfos.begin(), FInfos.end(), RowIndex,
                                   [](const auto& G, Integer Row) { return G->RowIndex < Row; });
  if (It != FInfos.end() && (*It)->RowIndex == RowIndex) {
    Integer Index = Integer(It - FInfos.begin());
    Info = VisibleGroupOfRow(RowIndex, Index);
    return Index;
  }
  Info = It == FInfos.begin() ? nullptr : (It - 1)->get();
  return -1;
}

TgwDataGroupInfo* TgwDataGroups::VisibleGroupOfRow(Integer RowIndex, Integer& Index) const {
  Integer Best = Index;
  Integer BestLevel = -1;
  for (Integer I = Index; I >= 0 && GetGroupInfo(I)->RowIndex == RowIndex; --I) {
    const TgwDataGroupInfo* Info = GetGroupInfo(I);
    if (!Info->Expanded && (BestLevel < 0 || Info->Level < BestLevel)) {
      Best = I;
      BestLevel = Info->Level;
    }
    if (Info->Level == 0) break;
  }
  Index = Best;
  return GetGroupInfo(Best);
}

Integer TgwDataGroups::GroupIndexOfRowAtLevel(Integer RowIndex, Integer Level) const {
  TgwDataGroupInfo* Info = nullptr;
  Integer Index = FindRowGroup(RowIndex, Info);
  if (Index < 0) {
    if (!Info) return -1;
    // A data row: the last info above it is its deepest group.
    const auto It = std::find_if(FInfos.begin(), FInfos.end(),
                                 [Info](const auto& G) { return G.get() == Info; });
    Index = Integer(It - FInfos.begin());
  }
  if (Level == -1) return Index;
  if (GetGroupInfo(Index)->Level < Level) {
    for (Integer I = Index; I < GetGroupCount(); ++I)
      if (GetGroupInfo(I)->Level == Level) return I;
  } else {
    for (Integer I = Index; I >= 0; --I)
      if (GetGroupInfo(I)->Level == Level) return I;
  }
  return -1;
}

Integer TgwDataGroups::DeepestGroupOfPosition(Integer Position) const {
  // Deepest groups hold ascending, disjoint position ranges.
  Integer Lo = 0, Hi = GetGroupCount() - 1, Found = -1;
  while (Lo <= Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    Integer Deep = Mid;
    while (Deep < GetGroupCount() && !IsDeepest(GetGroupInfo(Deep)))
      ++Deep;
    if (Deep >= GetGroupCount()) {
      Hi = Mid - 1;
      continue;
    }
    const TgwDataGroupInfo* Info = GetGroupInfo(Deep);
    if (Position < Info->First) {
      Hi = Mid - 1;
    } else if (Position > Info->Last) {
      Lo = Deep + 1;
    } else {
      Found = Deep;
      break;
    }
  }
  return Found;
}

Integer TgwDataGroups::GroupOfPositionAtLevel(Integer Position, Integer Level) const {
  const Integer Deep = DeepestGroupOfPosition(Position);
  if (Deep < 0) return -1;
  for (Integer I = Deep; I >= 0; --I)
    if (GetGroupInfo(I)->Level == Level) return I;
  return -1;
}

bool TgwDataGroups::IsRowOwner(Integer Index) const {
  return Index == 0 || GetGroupInfo(Index - 1)->RowIndex != GetGroupInfo(Index)->RowIndex;
}

bool TgwDataGroups::IsVisible(Integer Index) const {
  Integer Level = GetGroupInfo(Index)->Level;
  for (Integer I = Index - 1; I >= 0 && Level > 0; --I) {
    const TgwDataGroupInfo* Info = GetGroupInfo(I);
    if (Info->Level < Level) {
      if (!Info->Expanded) return false;
      Level = Info->Level;
    }
  }
  return true;
}

void TgwDataGroups::SetRowExpanded(Integer RowIndex, bool Expanded, bool Recursive) {
  TgwDataGroupInfo* Info = nullptr;
  const Integer Index = FindRowGroup(RowIndex, Info);
  if (Index < 0) return;
  Info->Expanded = Expanded;
  if (Recursive && !IsDeepest(Info))
    for (Integer I = Index + 1; I < GetGroupCount() && GetGroupInfo(I)->Level > Info->Level; ++I)
      GetGroupInfo(I)->Expanded = Expanded;
  LinkGroupLevels();
}

void TgwDataGroups::SetAllExpanded(bool Expanded) {
  for (auto& Info : FInfos)
    Info->Expanded = Expanded;
  LinkGroupLevels();
}

bool TgwDataGroups::ExpandAncestors(Integer Index, bool ExpandSelf) {
  bool Changed = false;
  if (ExpandSelf && !GetGroupInfo(Index)->Expanded) {
    GetGroupInfo(Index)->Expanded = true;
    Changed = true;
  }
  for (Integer Parent = ParentIndex(Index); Parent >= 0; Parent = ParentIndex(Parent)) {
    if (!GetGroupInfo(Parent)->Expanded) {
      GetGroupInfo(Parent)->Expanded = true;
      Changed = true;
    }
  }
  if (Changed) LinkGroupLevels();
  return Changed;
}

Integer TgwDataGroups::RowCount() const {
  if (FInfos.empty()) return 0;
  const Integer R = FInfos.back()->RowIndex;
  Integer Index = GetGroupCount() - 1;
  while (Index > 0 && GetGroupInfo(Index - 1)->RowIndex == R)
    --Index;
  const TgwDataGroupInfo* V = GetGroupInfo(Index);
  if (V->Expanded && IsDeepest(V)) return R + (V->Last - V->First) + 2;
  return R + 1;
}

void TgwDataGroups::ReadRowInfo(Integer RowIndex, bool& Expanded, Integer& Level,
                                Integer& Position) const {
  TgwDataGroupInfo* Info = nullptr;
  if (FindRowGroup(RowIndex, Info) >= 0) {
    Expanded = Info->Expanded;
    Level = Info->Level;
    Position = DeepestChildIndex(Info);
  } else {
    Expanded = false;
    Level = GetLevelCount();
    Position = Info ? RowIndex + Info->First - Info->RowIndex - 1 : -1;
  }
}

void TgwDataGroups::LinkGroupLevels() {
  Integer Index = 0, Row = 0;
  while (Index < GetGroupCount())
    LinkLevel(Index, 0, true, Row);
}

void TgwDataGroups::LinkLevel(Integer& Index, Integer Level, bool Visible, Integer& Row) {
  while (Index < GetGroupCount() && GetGroupInfo(Index)->Level >= Level) {
    TgwDataGroupInfo* Info = GetGroupInfo(Index++);
    Info->RowIndex = Row;
    const bool Deepest = IsDeepest(Info);
    if (!Visible || !Info->Expanded) {
      // Hidden descendants share this row.
      if (!Deepest) LinkLevel(Index, Info->Level + 1, false, Row);
      if (Visible) ++Row;
    } else if (Deepest) {
      Row += 1 + Info->Last - Info->First + 1;
    } else {
      ++Row;
      LinkLevel(Index, Info->Level + 1, true, Row);
    }
  }
}

void TgwDataGroups::ReadPositionRange(Integer Index, Integer& From, Integer& To) const {
  const TgwDataGroupInfo* Info = GetGroupInfo(Index);
  From = DeepestChildIndex(Info);
  // The last descendant of a group is always of the deepest level.
  To = IsDeepest(Info) ? Info->Last : GetGroupInfo(Info->Last)->Last;
}

std::vector<Integer> TgwDataGroups::ChainOfPosition(Integer Position) const {
  std::vector<Integer> Chain(size_t(GetLevelCount()), -1);
  Integer Group = DeepestGroupOfPosition(Position);
  for (Integer L = GetLevelCount() - 1; L >= 0 && Group >= 0; --L) {
    Chain[size_t(L)] = Group;
    Group = L > 0 ? ParentIndex(Group) : -1;
  }
  return Chain;
}

void TgwDataGroups::MoveRecord(const TgwRegroupMove& Move, TgwRegroupResult& Result) {
  const Integer Count = GetGroupCount();
  const Integer Levels = GetLevelCount();
  Result.OldChain = ChainOfPosition(Move.From);
  // The groups it leaves with nothing, from the deepest up.
  std::vector<bool> Gone(size_t(Count), false);
  for (Integer L = Levels - 1; L >= Move.KeptLevels; --L) {
    const Integer Group = Result.OldChain[size_t(L)];
    Integer First, Last;
    ReadPositionRange(Group, First, Last);
    if (First != Last) break;
    Gone[size_t(Group)] = true;
  }
  std::vector<std::unique_ptr<TgwDataGroupInfo>> Infos;
  Infos.reserve(size_t(Count + Levels));
  Result.NewIndexOf.assign(size_t(Count), -1);
  for (Integer I = 0; I <= Count; ++I) {
    if (Move.Join < 0 && I == Move.Before)
      for (Integer L = Move.NewLevel; L < Levels; ++L) {
        auto Made = std::make_unique<TgwDataGroupInfo>();
        Made->Level = L;
        Made->First = Made->Last = Move.To;
        Infos.push_back(std::move(Made));
      }
    if (I == Count) break;
    if (Gone[size_t(I)]) continue;
    TgwDataGroupInfo* Info = GetGroupInfo(I);
    if (IsDeepest(Info)) {
      // Its range without the record, then with it where it lands.
      Integer First = Info->First, Last = Info->Last;
      if (First == Move.From)
        ++First;
      else if (Last == Move.From)
        --Last;
      First -= First > Move.From;
      Last -= Last > Move.From;
      if (I == Move.Join) {
        ++Last;
      } else if (First >= Move.To) {
        ++First;
        ++Last;
      }
      Info->First = First;
      Info->Last = Last;
    }
    Result.NewIndexOf[size_t(I)] = Integer(Infos.size());
    Infos.push_back(std::move(FInfos[size_t(I)]));
  }
  FInfos = std::move(Infos);
  ++FGeneration;
  LinkParents();
  Result.NewChain = ChainOfPosition(Move.To);
}

void TgwDataGroups::LinkParents() {
  std::vector<Integer> Open;
  const Integer Count = GetGroupCount();
  for (Integer I = 0; I <= Count; ++I) {
    const Integer Level = I < Count ? GetGroupInfo(I)->Level : -1;
    while (!Open.empty() && GetGroupInfo(Open.back())->Level >= Level) {
      GetGroupInfo(Open.back())->Last = I - 1;
      Open.pop_back();
    }
    if (I < Count && !IsDeepest(GetGroupInfo(I))) {
      GetGroupInfo(I)->First = I + 1;
      Open.push_back(I);
    }
  }
}

void TgwDataGroups::CollapseHiddenGroups() {
  // The levels of the open ancestors, and how many of them are collapsed.
  std::vector<const TgwDataGroupInfo*> Open;
  Integer Collapsed = 0;
  for (auto& Info : FInfos) {
    while (!Open.empty() && Open.back()->Level >= Info->Level) {
      Collapsed -= !Open.back()->Expanded;
      Open.pop_back();
    }
    if (Collapsed > 0) Info->Expanded = false;
    if (!IsDeepest(Info.get())) {
      Collapsed += !Info->Expanded;
      Open.push_back(Info.get());
    }
  }
}
