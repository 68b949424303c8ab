#include "data/gwStoredSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataStorage.h"

// A signed integer with its sign bit flipped, a double by its bits
// (negative ones inverted, -0 as 0); no value is 0, so a null code of 0
// comes first.
UInt64 gwSortCodeOfInteger(Integer Value) {
  return UInt64(Int64(Value)) ^ (UInt64(1) << 63);
}

UInt64 gwSortCodeOfFloat(Double Value) {
  if (Value == 0) Value = 0;
  const UInt64 Bits = std::bit_cast<UInt64>(Value);
  return Bits >> 63 ? ~Bits : Bits | (UInt64(1) << 63);
}

namespace {

enum TKeyKind : Byte { kGeneric, kInteger, kFloat, kString };

Integer CompareSign(int X) {
  return X < 0 ? -1 : (X > 0 ? 1 : 0);
}

template <class T> T Load(const Byte* Part) {
  T Value;
  std::memcpy(&Value, Part, sizeof Value);
  return Value;
}

// One entry, compared by record index straight from its column, as the
// storage compares two records.
struct TKey {
  TKeyKind Kind = kGeneric;
  const TgwValueDef* Def = nullptr;
  TgwValueTypeClass Type = nullptr;
  bool Descending = false;
  const TgwValueColumn* Column = nullptr;

  bool IsNull(Integer Record) const { return !Column || !Column->HasValue(Record); }

  Integer Compare(Integer A, Integer B) const {
    const bool ANull = IsNull(A), BNull = IsNull(B);
    Integer Result;
    if (ANull || BNull) {
      Result = ANull == BNull ? 0 : (ANull ? -1 : 1);
    } else {
      const Byte* X = Column->Part(A);
      const Byte* Y = Column->Part(B);
      switch (Kind) {
      case kInteger: {
        const Integer U = Load<Integer>(X), V = Load<Integer>(Y);
        Result = U < V ? -1 : (U > V ? 1 : 0);
        break;
      }
      case kFloat: {
        const Double U = Load<Double>(X), V = Load<Double>(Y);
        Result = (U == V || U != U || V != V) ? 0 : (U >= V ? 1 : -1);
        break;
      }
      case kString:
        Result = CompareSign(gwStringPartBytes(X).compare(gwStringPartBytes(Y)));
        break;
      default:
        Result = Type->CompareStored(X, Y);
        break;
      }
    }
    return Descending ? -Result : Result;
  }
};

template <size_t N> struct TCodedItem {
  UInt64 Code[N];
  Integer Record;
};

// A string key: its first 16 bytes (big-endian, zero-padded) and its length
// decide unless both texts are longer.
struct TTextItem {
  UInt64 Prefix[2];
  Cardinal Length;
  Integer Record;
  bool Null;
};

constexpr Cardinal PrefixBytes = 16;

// Below this many items a comparison sort is as fast as the radix sort's
// passes and counts.
constexpr size_t RadixFrom = 256;

} // namespace

struct TgwStoredSortState {
  enum TPath : Byte { pCoded1, pCoded2, pText, pRecords } Path = pRecords;
  std::vector<TKey> Keys;
  std::vector<TCodedItem<1>> Coded1, Spare1;
  std::vector<TCodedItem<2>> Coded2, Spare2;
  std::vector<TTextItem> Texts;
  const std::vector<Integer>* Records = nullptr;

  // The first entry of two text items: nulls first, then the bytes.
  Integer CompareTexts(const TTextItem& A, const TTextItem& B) const {
    Integer Result;
    if (A.Null || B.Null) {
      Result = A.Null == B.Null ? 0 : (A.Null ? -1 : 1);
    } else if (A.Prefix[0] != B.Prefix[0]) {
      Result = A.Prefix[0] < B.Prefix[0] ? -1 : 1;
    } else if (A.Prefix[1] != B.Prefix[1]) {
      Result = A.Prefix[1] < B.Prefix[1] ? -1 : 1;
    } else if (A.Length > PrefixBytes && B.Length > PrefixBytes) {
      const TgwValueColumn* Column = Keys[0].Column;
      Result =
          CompareSign(gwStringPartBytes(Column->Part(A.Record))
                          .substr(PrefixBytes)
                          .compare(gwStringPartBytes(Column->Part(B.Record)).substr(PrefixBytes)));
    } else {
      // Equal padded prefixes: the shorter text is the start of the longer.
      Result = A.Length < B.Length ? -1 : (A.Length > B.Length ? 1 : 0);
    }
    return Keys[0].Descending ? -Result : Result;
  }

  // The entries from First on, then the record order.
  bool LessFrom(size_t First, Integer A, Integer B) const {
    for (size_t E = First; E < Keys.size(); ++E)
      if (const Integer Result = Keys[E].Compare(A, B)) return Result < 0;
    return A < B;
  }
};

namespace {

// Byte D of an item's sort key, from the least significant: the record
// index (4 bytes), then the codes from the last entry's on.
template <size_t N> Byte DigitOf(const TCodedItem<N>& Item, size_t D) {
  if (D < 4) return Byte(Cardinal(Item.Record) >> (8 * D));
  D -= 4;
  return Byte(Item.Code[N - 1 - D / 8] >> (8 * (D % 8)));
}

// A least-significant-byte-first radix sort by the codes and then the record
// index, skipping the bytes every item shares (the record bytes altogether
// where the items come in record order, since each pass keeps the order of
// equal bytes). Spare is its second buffer.
template <size_t N>
void RadixSort(std::vector<TCodedItem<N>>& Items, std::vector<TCodedItem<N>>& Spare,
               bool InRecordOrder) {
  constexpr size_t Digits = 4 + 8 * N;
  std::vector<std::array<size_t, 256>> Counts(Digits, std::array<size_t, 256>{});
  for (const TCodedItem<N>& Item : Items) {
    for (size_t D = 0; D < 4; ++D)
      ++Counts[D][Byte(Cardinal(Item.Record) >> (8 * D))];
    for (size_t E = 0; E < N; ++E)
      for (size_t B = 0; B < 8; ++B)
        ++Counts[4 + 8 * (N - 1 - E) + B][Byte(Item.Code[E] >> (8 * B))];
  }
  Spare.resize(Items.size());
  for (size_t D = InRecordOrder ? 4 : 0; D < Digits; ++D) {
    std::array<size_t, 256>& Count = Counts[D];
    if (Count[DigitOf(Items[0], D)] == Items.size()) continue;
    size_t Next = 0;
    for (size_t& Each : Count)
      Next += std::exchange(Each, Next);
    for (const TCodedItem<N>& Item : Items)
      Spare[Count[DigitOf(Item, D)]++] = Item;
    Items.swap(Spare);
  }
}

template <size_t N>
void SortCoded(TgwStoredSortState& State, std::vector<TCodedItem<N>>& Items,
               std::vector<TCodedItem<N>>& Spare, std::vector<Integer>& Records) {
  Items.resize(Records.size());
  for (size_t P = 0; P < Records.size(); ++P) {
    TCodedItem<N>& Item = Items[P];
    Item.Record = Records[P];
    for (size_t E = 0; E < N; ++E) {
      const TKey& Key = State.Keys[E];
      UInt64 Code = 0;
      if (!Key.IsNull(Item.Record)) {
        const Byte* Part = Key.Column->Part(Item.Record);
        Code = Key.Kind == kInteger ? gwSortCodeOfInteger(Load<Integer>(Part))
                                    : gwSortCodeOfFloat(Load<Double>(Part));
      }
      Item.Code[E] = Key.Descending ? ~Code : Code;
    }
  }
  if (State.Keys.size() == N && Items.size() >= RadixFrom) {
    // The codes and the record index decide alone.
    RadixSort(Items, Spare, std::is_sorted(Records.begin(), Records.end()));
  } else {
    std::sort(Items.begin(), Items.end(), [&State](const TCodedItem<N>& A, const TCodedItem<N>& B) {
      for (size_t E = 0; E < N; ++E)
        if (A.Code[E] != B.Code[E]) return A.Code[E] < B.Code[E];
      return State.LessFrom(N, A.Record, B.Record);
    });
  }
  for (size_t P = 0; P < Items.size(); ++P)
    Records[P] = Items[P].Record;
}

void SortTexts(TgwStoredSortState& State, std::vector<Integer>& Records) {
  std::vector<TTextItem>& Items = State.Texts;
  Items.resize(Records.size());
  const TKey& Key = State.Keys[0];
  for (size_t P = 0; P < Records.size(); ++P) {
    TTextItem& Item = Items[P];
    Item.Record = Records[P];
    Item.Null = Key.IsNull(Item.Record);
    Item.Prefix[0] = Item.Prefix[1] = 0;
    Item.Length = 0;
    if (Item.Null) continue;
    const std::string_view Text = gwStringPartBytes(Key.Column->Part(Item.Record));
    Item.Length = Cardinal(Text.size());
    for (size_t I = 0; I < PrefixBytes; ++I)
      Item.Prefix[I / 8] = (Item.Prefix[I / 8] << 8) | (I < Text.size() ? Byte(Text[I]) : 0);
  }
  std::sort(Items.begin(), Items.end(), [&State](const TTextItem& A, const TTextItem& B) {
    if (const Integer Result = State.CompareTexts(A, B)) return Result < 0;
    return State.LessFrom(1, A.Record, B.Record);
  });
  for (size_t P = 0; P < Items.size(); ++P)
    Records[P] = Items[P].Record;
}

template <class T> void Release(std::vector<T>& Items) {
  std::vector<T>().swap(Items);
}

bool IsCoded(const TKey& Key) {
  return Key.Kind == kInteger || Key.Kind == kFloat;
}

} // namespace

TgwStoredSort::TgwStoredSort() : FState(std::make_unique<TgwStoredSortState>()) {}

TgwStoredSort::~TgwStoredSort() = default;

void TgwStoredSort::Sort(const TgwDataStorage& Storage,
                         const std::vector<TgwStoredSortEntry>& Entries,
                         std::vector<Integer>& Records) {
  TgwStoredSortState& State = *FState;
  State.Records = &Records;
  State.Keys.assign(Entries.size(), TKey());
  // Every key orders its values totally unless a float key holds a NaN.
  bool Total = true;
  for (size_t E = 0; E < Entries.size(); ++E) {
    TKey& Key = State.Keys[E];
    Key.Def = Entries[E].Def;
    Key.Type = Entries[E].Def->ValueTypeClass();
    Key.Descending = Entries[E].Descending;
    Key.Column = Storage.ColumnOf(Entries[E].Def);
    if (Key.Type == TgwIntegerValueType::Class())
      Key.Kind = kInteger;
    else if (Key.Type == TgwFloatValueType::Class())
      Key.Kind = kFloat;
    else if (Key.Type == TgwStringValueType::Class())
      Key.Kind = kString;
    if (Key.Kind == kFloat && Key.Column)
      for (size_t P = 0; Total && P < Records.size(); ++P)
        Total = Key.IsNull(Records[P]) || !std::isnan(Load<Double>(Key.Column->Part(Records[P])));
  }
  FSorted = true;
  FTotal = Total;
  const std::vector<TKey>& Keys = State.Keys;
  if (Total && IsCoded(Keys[0]) && Keys.size() > 1 && IsCoded(Keys[1])) {
    State.Path = TgwStoredSortState::pCoded2;
    SortCoded(State, State.Coded2, State.Spare2, Records);
  } else if (Total && IsCoded(Keys[0])) {
    State.Path = TgwStoredSortState::pCoded1;
    SortCoded(State, State.Coded1, State.Spare1, Records);
  } else if (Total && Keys[0].Kind == kString) {
    State.Path = TgwStoredSortState::pText;
    SortTexts(State, Records);
  } else {
    // Not a total order: the library's quicksort, which copes with that.
    State.Path = TgwStoredSortState::pRecords;
    if (Records.size() > 1)
      gwSortPointerArray(Records.data(), 0, Integer(Records.size()) - 1,
                         [&State](Integer A, Integer B) -> Integer {
                           if (A == B) return 0;
                           for (const TKey& Key : State.Keys)
                             if (const Integer Result = Key.Compare(A, B)) return Result;
                           return A - B;
                         });
  }
}

void TgwStoredSort::Finish() {
  FSorted = false;
  TgwStoredSortState& State = *FState;
  Release(State.Coded1);
  Release(State.Spare1);
  Release(State.Coded2);
  Release(State.Spare2);
  Release(State.Texts);
}

Integer TgwStoredSort::CompareAt(Integer PositionA, Integer PositionB, size_t Entry) const {
  const TgwStoredSortState& State = *FState;
  auto Codes = [&](const auto& Items, size_t N) -> Integer {
    const auto& A = Items[size_t(PositionA)];
    const auto& B = Items[size_t(PositionB)];
    if (Entry >= N) return State.Keys[Entry].Compare(A.Record, B.Record);
    return A.Code[Entry] < B.Code[Entry] ? -1 : (A.Code[Entry] > B.Code[Entry] ? 1 : 0);
  };
  switch (State.Path) {
  case TgwStoredSortState::pCoded1:
    return Codes(State.Coded1, 1);
  case TgwStoredSortState::pCoded2:
    return Codes(State.Coded2, 2);
  case TgwStoredSortState::pText: {
    const TTextItem& A = State.Texts[size_t(PositionA)];
    const TTextItem& B = State.Texts[size_t(PositionB)];
    return Entry == 0 ? State.CompareTexts(A, B) : State.Keys[Entry].Compare(A.Record, B.Record);
  }
  default:
    return State.Keys[Entry].Compare((*State.Records)[size_t(PositionA)],
                                     (*State.Records)[size_t(PositionB)]);
  }
}

TgwSortedCodes TgwStoredSort::CodesOf(const TgwValueDef* Def) const {
  const TgwStoredSortState& State = *FState;
  TgwSortedCodes Codes;
  auto From = [&](const auto& Items, size_t N) {
    using TItem = std::decay_t<decltype(Items[0])>;
    for (size_t E = 0; E < N; ++E) {
      if (State.Keys[E].Def != Def) continue;
      Codes.First = reinterpret_cast<const Byte*>(Items.data());
      Codes.Count = Items.size();
      Codes.Stride = sizeof(TItem);
      Codes.RecordOffset = offsetof(TItem, Record);
      Codes.CodeOffset = offsetof(TItem, Code) + E * sizeof(UInt64);
      Codes.Descending = State.Keys[E].Descending;
      Codes.Float = State.Keys[E].Kind == kFloat;
      return;
    }
  };
  if (FSorted && State.Path == TgwStoredSortState::pCoded1) From(State.Coded1, 1);
  if (FSorted && State.Path == TgwStoredSortState::pCoded2) From(State.Coded2, 2);
  return Codes;
}

Integer TgwSortedCodes::RecordAt(size_t Position) const {
  return Load<Integer>(First + Position * Stride + RecordOffset);
}

UInt64 TgwSortedCodes::CodeAt(size_t Position) const {
  const UInt64 Code = Load<UInt64>(First + Position * Stride + CodeOffset);
  return Descending ? ~Code : Code;
}

bool TgwSortedCodes::IntegerAt(size_t Position, Integer& Value) const {
  const UInt64 Code = CodeAt(Position);
  Value = Integer(Int64(Code ^ (UInt64(1) << 63)));
  return Code != 0;
}

bool TgwSortedCodes::FloatAt(size_t Position, Double& Value) const {
  const UInt64 Code = CodeAt(Position);
  Value = std::bit_cast<Double>(Code >> 63 ? Code ^ (UInt64(1) << 63) : ~Code);
  return Code != 0;
}
