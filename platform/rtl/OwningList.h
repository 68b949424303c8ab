#pragma once
// A list that owns its items, for parts that also go on their own.
//
// The list frees the items it still holds when it goes (or on Clear and
// Delete), the last first. An item freed on its own leaves the list: its
// destructor calls Extract on the list that holds it, so the list never holds
// a freed item. The list also frees items that never call back (plain records
// it owns outright); an item's destructor may take itself off, nothing more.

#include <algorithm>
#include <vector>

#include "platform/rtl/Types.h"

// Raises EListError("List index out of bounds (%d)").
[[noreturn]] void RaiseOwningListIndexError(Integer Index);

template <class T> class TOwningList {
public:
  TOwningList() = default;
  TOwningList(const TOwningList&) = delete;
  TOwningList& operator=(const TOwningList&) = delete;
  ~TOwningList() { Clear(); }

  Integer Count() const { return Integer(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError outside 0..Count-1.
  T* Items(Integer Index) const {
    CheckIndex(Index);
    return FItems[size_t(Index)];
  }
  T* operator[](Integer Index) const { return Items(Index); }
  // -1 when the item is not in the list.
  Integer IndexOf(const T* Item) const {
    const auto Found = std::find(FItems.begin(), FItems.end(), Item);
    return Found == FItems.end() ? -1 : Integer(Found - FItems.begin());
  }
  auto begin() const { return FItems.cbegin(); }
  auto end() const { return FItems.cend(); }

  // Takes the item over, at the end.
  void Add(T* Item) { FItems.push_back(Item); }
  // Takes the item over at Index (0..Count); raises EListError elsewhere.
  void Insert(Integer Index, T* Item) {
    if (Index < 0 || Index > Count()) RaiseOwningListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Item);
  }
  // Takes the item off without freeing it; false when it is not in the list.
  bool Extract(const T* Item) {
    const Integer Index = IndexOf(Item);
    if (Index < 0) return false;
    FItems.erase(FItems.begin() + Index);
    return true;
  }
  // Frees the item at Index; raises EListError outside 0..Count-1.
  void Delete(Integer Index) {
    CheckIndex(Index);
    const size_t Held = FItems.size();
    delete FItems[size_t(Index)];
    // An item that did not take itself off is still in its place.
    if (FItems.size() == Held) FItems.erase(FItems.begin() + Index);
  }
  // Frees every item, the last first.
  void Clear() {
    while (!FItems.empty())
      Delete(Count() - 1);
  }
  // Moves the item at From to To (both 0..Count-1).
  void Move(Integer From, Integer To) {
    CheckIndex(From);
    CheckIndex(To);
    T* Item = FItems[size_t(From)];
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, Item);
  }
  // The items in place, for a sort of the caller's choice: a permutation
  // leaves what the list owns unchanged.
  T** Data() { return FItems.data(); }

private:
  void CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) RaiseOwningListIndexError(Index);
  }

  std::vector<T*> FItems;
};
