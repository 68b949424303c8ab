#pragma once
// Sorting a record list by the stored values of its sort entries, read from
// the storage's columns once per sort. Integer and float keys become ordered
// codes (nulls first, a descending key inverted) and strings a 16-byte
// prefix with their length, so that most comparisons read the sort items
// alone; ties go by record index, as the engine's record comparison has it.
// Where a key can order values only partly (a float key holding a NaN,
// which compares equal to everything), the library's quicksort sorts, as it
// sorts by any other comparison. The items stay for comparisons of sorted
// positions (the grouping, the summaries) until Finish, which lets their
// memory go: kept, they would hold more than the values they sort.

#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

class TgwDataStorage;
class TgwValueDef;
struct TgwStoredSortState;

// The codes a sort keys stored integer and float values on: they order as
// the values do (-0 as 0, no NaN), and none is 0, which stands for a null.
UInt64 gwSortCodeOfInteger(Integer Value);
UInt64 gwSortCodeOfFloat(Double Value);

struct TgwStoredSortEntry {
  TgwValueDef* Def;
  bool Descending;
};

// The codes a sort keyed one definition's values on, in the sorted order:
// Count items of Stride bytes from First, each with its record index at
// RecordOffset and the code at CodeOffset (a descending entry's inverted).
// Empty (no First) where the last sort did not code that definition.
struct TgwSortedCodes {
  const Byte* First = nullptr;
  size_t Count = 0, Stride = 0, RecordOffset = 0, CodeOffset = 0;
  bool Descending = false;
  bool Float = false;

  Integer RecordAt(size_t Position) const;
  // The value at a position: false for a record without one. A float zero
  // reads as +0 whatever its sign.
  bool IntegerAt(size_t Position, Integer& Value) const;
  bool FloatAt(size_t Position, Double& Value) const;

private:
  UInt64 CodeAt(size_t Position) const;
};

class TgwStoredSort {
public:
  TgwStoredSort();
  ~TgwStoredSort();
  TgwStoredSort(const TgwStoredSort&) = delete;
  TgwStoredSort& operator=(const TgwStoredSort&) = delete;

  // Sorts Records (data record indexes, each once) by the entries' main
  // definitions.
  void Sort(const TgwDataStorage& Storage, const std::vector<TgwStoredSortEntry>& Entries,
            std::vector<Integer>& Records);
  // Whether a sort ran since Finish.
  bool Sorted() const { return FSorted; }
  // Whether the keys of the last sort ordered their values totally (no
  // float key held a NaN), so that the sorted list orders its records by one
  // comparison and a record can find its place in it.
  bool OrderedTotally() const { return FTotal; }
  // Entry E of the records at two positions of the sorted list: negative,
  // zero or positive, as the storage compares them (descending negated).
  Integer CompareAt(Integer PositionA, Integer PositionB, size_t Entry) const;
  // The codes of Def's values where the sort since Finish coded them, so
  // that passes over the sorted list read them in order.
  TgwSortedCodes CodesOf(const TgwValueDef* Def) const;
  void Finish();

private:
  std::unique_ptr<TgwStoredSortState> FState;
  bool FSorted = false;
  bool FTotal = false;
};
