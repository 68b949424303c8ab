#include "platform/rtl/Lists.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

TList::~TList() {
  // Descendants are gone by now, so only TList::Notify could run: skip it.
  FList.clear();
}

void TList::Error(const TResStringRec* Message, Integer Data) {
  throw EListError(Message, {Data});
}

void TList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) Error(&SListIndexError, Index);
}

Integer TList::Add(Pointer Item) {
  const Integer Result = Count();
  FList.push_back(Item);
  if (Item != nullptr) Notify(Item, lnAdded);
  return Result;
}

void TList::Insert(Integer Index, Pointer Item) {
  if (Index < 0 || Index > Count()) Error(&SListIndexError, Index);
  FList.insert(FList.begin() + Index, Item);
  if (Item != nullptr) Notify(Item, lnAdded);
}

void TList::Delete(Integer Index) {
  CheckIndex(Index);
  Pointer Item = FList[Index];
  FList.erase(FList.begin() + Index);
  if (Item != nullptr) Notify(Item, lnDeleted);
}

Integer TList::Remove(Pointer Item) {
  const Integer Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
  return Index;
}

Pointer TList::Extract(Pointer Item) {
  const Integer Index = IndexOf(Item);
  if (Index < 0) return nullptr;
  FList.erase(FList.begin() + Index);
  Notify(Item, lnExtracted);
  return Item;
}

Integer TList::IndexOf(Pointer Item) const {
  for (Integer I = 0; I < Count(); ++I)
    if (FList[I] == Item) return I;
  return -1;
}

Pointer TList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[Index];
}

void TList::Put(Integer Index, Pointer Item) {
  CheckIndex(Index);
  Pointer Old = FList[Index];
  if (Old == Item) return;
  FList[Index] = Item;
  if (Old != nullptr) Notify(Old, lnDeleted);
  if (Item != nullptr) Notify(Item, lnAdded);
}

void TList::SetCount(Integer NewCount) {
  if (NewCount < 0) Error(&SListCountError, NewCount);
  if (NewCount >= Count()) {
    FList.resize(NewCount, nullptr);
    return;
  }
  // One at a time from the end, so each deleted item is notified.
  for (Integer I = Count() - 1; I >= NewCount; --I)
    Delete(I);
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < Count()) Error(&SListCapacityError, NewCapacity);
  if (NewCapacity > Capacity())
    FList.reserve(NewCapacity);
  else
    FList.shrink_to_fit();
}

void TList::Clear() {
  SetCount(0);
  FList.shrink_to_fit();
}

void TList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Pointer Item = FList[CurIndex];
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, Item);
}

void TList::Pack() {
  std::erase(FList, nullptr);
}

void TList::Sort(TListSortCompare Compare) {
  SortBy(Compare);
}

void TList::Notify(Pointer, TListNotification) {}
