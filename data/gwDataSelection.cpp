#include "data/gwDataSelection.h"
#include "platform/classes/TypInfo.h"

#include <algorithm>

GW_DEFINE_CLASS(TgwDataSelection) {}

void TgwDataSelection::InsertEntry(Integer Index, Integer RowIndex, Integer RecordIndex,
                                   Integer Level) {
  const TgwSelectionEntry Entry{Level, RecordIndex, RowIndex};
  if (Index < 0)
    FEntries.push_back(Entry);
  else
    FEntries.insert(FEntries.begin() + Index, Entry);
}

void TgwDataSelection::DeleteEntry(Integer Index) {
  if (FEntries.at(size_t(Index)).RowIndex == FAnchorRowIndex) ResetAnchor();
  FEntries.erase(FEntries.begin() + Index);
}

void TgwDataSelection::SetEntryCount(Integer Count) {
  while (this->Count() > Count)
    DeleteEntry(this->Count() - 1);
  while (this->Count() < Count)
    InsertEntry(-1, this->Count(), this->Count(), 0);
}

void TgwDataSelection::Add(Integer Index, Integer RowIndex, Integer RecordIndex, Integer Level) {
  InsertEntry(Index, RowIndex, RecordIndex, Level);
  Changed();
}

bool TgwDataSelection::FindRow(Integer RowIndex, Integer& Index) const {
  const auto It =
      std::lower_bound(FEntries.begin(), FEntries.end(), RowIndex,
                       [](const TgwSelectionEntry& E, Integer Row) { return E.RowIndex < Row; });
  Index = Integer(It - FEntries.begin());
  return It != FEntries.end() && It->RowIndex == RowIndex;
}

void TgwDataSelection::Clear() {
  ClearEntries();
  Changed();
}

void TgwDataSelection::ClearAll() {
  ResetAnchor();
  ClearEntries();
  Changed();
}

void TgwDataSelection::Delete(Integer Index) {
  DeleteEntry(Index);
  Changed();
}

bool TgwDataSelection::IsRowSelected(Integer RowIndex) const {
  Integer Index;
  return FindRow(RowIndex, Index);
}

Integer TgwDataSelection::IndexOfRecordEntry(Integer RecordIndex) const {
  for (Integer I = 0; I < Count(); ++I)
    if (FEntries[size_t(I)].IsDataRow() && FEntries[size_t(I)].RecordIndex == RecordIndex) return I;
  return -1;
}

Integer TgwDataSelection::IndexOfGroupEntry(Integer GroupIndex) const {
  for (Integer I = 0; I < Count(); ++I)
    if (!FEntries[size_t(I)].IsDataRow() && FEntries[size_t(I)].RecordIndex == GroupIndex) return I;
  return -1;
}

void TgwDataSelection::SortByRow() {
  std::stable_sort(FEntries.begin(), FEntries.end(),
                   [](const auto& A, const auto& B) { return A.RowIndex < B.RowIndex; });
}

void TgwDataSelection::DropFilteredRecords(const std::function<bool(Integer)>& InRecordList) {
  for (Integer I = Count() - 1; I >= 0; --I)
    if (FEntries[size_t(I)].IsDataRow() && !InRecordList(FEntries[size_t(I)].RecordIndex))
      DeleteEntry(I);
}
