#pragma once
// The platform's pointer list and an owning list of objects.

#include <utility>
#include <vector>

#include "platform/rtl/Types.h"

struct TResStringRec;

enum TListNotification : Byte { lnAdded, lnExtracted, lnDeleted };

using TListSortCompare = Integer (*)(Pointer Item1, Pointer Item2);

// The platform's list quicksort (middle pivot, Hoare partition). The scans are
// bounded, so a comparison that is not a strict weak ordering (one that says
// "less" both ways) leaves a permutation of the items and never reads outside
// [L, R]. It recurses into the smaller part, so the depth stays logarithmic.
// The order of equal items is the platform's.
template <class T, class Compare> void ListQuickSort(T* Items, Integer L, Integer R, Compare Cmp) {
  while (L < R) {
    Integer I = L;
    Integer J = R;
    const T Pivot = Items[L + (R - L) / 2];
    do {
      while (I < R && Cmp(Items[I], Pivot) < 0)
        ++I;
      while (J > L && Cmp(Items[J], Pivot) > 0)
        --J;
      if (I <= J) {
        if (I != J) std::swap(Items[I], Items[J]);
        ++I;
        --J;
      }
    } while (I <= J);
    if (J - L < R - I) {
      if (L < J) ListQuickSort(Items, L, J, Cmp);
      L = I;
    } else {
      if (I < R) ListQuickSort(Items, I, R, Cmp);
      R = J;
    }
  }
}

// Index errors raise EListError("List index out of bounds (%d)").
class TList {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  // Deletes remaining items without notifications reaching descendants
  // (their destructors call Clear themselves).
  virtual ~TList();

  Integer Add(Pointer Item);
  void Insert(Integer Index, Pointer Item);
  void Delete(Integer Index);
  // Index the item had, or -1.
  Integer Remove(Pointer Item);
  // Takes the item out with lnExtracted instead of lnDeleted; null when absent.
  Pointer Extract(Pointer Item);
  Integer IndexOf(Pointer Item) const;
  Pointer Get(Integer Index) const;
  void Put(Integer Index, Pointer Item);
  Pointer Items(Integer Index) const { return Get(Index); }
  void SetItems(Integer Index, Pointer Item) { Put(Index, Item); }
  Pointer operator[](Integer Index) const { return Get(Index); }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // Growing fills with null; shrinking deletes from the end.
  void SetCount(Integer NewCount);
  Integer Capacity() const { return static_cast<Integer>(FList.capacity()); }
  // Raises EListError("List capacity out of bounds (%d)") below Count.
  void SetCapacity(Integer NewCapacity);
  virtual void Clear();
  void Exchange(Integer Index1, Integer Index2);
  void Move(Integer CurIndex, Integer NewIndex);
  // Raise EListError on an empty list, like Get.
  Pointer First() const { return Get(0); }
  Pointer Last() const { return Get(Count() - 1); }
  // Removes the null entries.
  void Pack();
  void Sort(TListSortCompare Compare);
  // Any callable (Pointer, Pointer) -> Integer; same sort as above.
  template <class Compare> void SortBy(Compare Cmp) {
    if (Count() > 1) ListQuickSort(FList.data(), 0, Count() - 1, Cmp);
  }

  Pointer* List() { return FList.data(); }
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

protected:
  // Called after an item entered or left the list (never for null items).
  virtual void Notify(Pointer Ptr, TListNotification Action);
  [[noreturn]] static void Error(const TResStringRec* Message, Integer Data);

private:
  void CheckIndex(Integer Index) const;
  std::vector<Pointer> FList;
};

// A list that deletes its T objects when they are deleted from it (not when
// extracted) while OwnsObjects is on. A template because the rtl has no
// common base object; the class layer can name TObjectListOf<TObject>.
template <class T> class TObjectListOf : public TList {
public:
  explicit TObjectListOf(bool OwnsObjects = true) : FOwnsObjects(OwnsObjects) {}
  ~TObjectListOf() override { Clear(); }

  Integer Add(T* Item) { return TList::Add(Item); }
  void Insert(Integer Index, T* Item) { TList::Insert(Index, Item); }
  Integer Remove(T* Item) { return TList::Remove(Item); }
  T* Extract(T* Item) { return static_cast<T*>(TList::Extract(Item)); }
  Integer IndexOf(const T* Item) const { return TList::IndexOf(const_cast<T*>(Item)); }
  T* Items(Integer Index) const { return static_cast<T*>(Get(Index)); }
  void SetItems(Integer Index, T* Item) { Put(Index, Item); }
  T* operator[](Integer Index) const { return Items(Index); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

protected:
  void Notify(Pointer Ptr, TListNotification Action) override {
    if (FOwnsObjects && Action == lnDeleted) delete static_cast<T*>(Ptr);
    TList::Notify(Ptr, Action);
  }

private:
  bool FOwnsObjects;
};
