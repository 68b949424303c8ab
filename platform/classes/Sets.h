#pragma once
// The platform's small sets: a set of up to 64 elements of an enumeration,
// one bit per ordinal, so that published set properties map to one integer.

#include <initializer_list>
#include <type_traits>

#include "platform/rtl/Types.h"

template <class E> class TSet {
  static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "a set holds enumeration values");

public:
  using Element = E;
  static constexpr Integer MaxElements = 64;

  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Elements) {
    for (E Each : Elements)
      Include(Each);
  }
  static constexpr TSet FromBits(UInt64 Bits) {
    TSet Result;
    Result.FBits = Bits;
    return Result;
  }
  constexpr UInt64 Bits() const { return FBits; }

  constexpr bool Contains(E Value) const { return InRange(Value) && (FBits & Bit(Value)) != 0; }
  constexpr TSet& Include(E Value) {
    if (InRange(Value)) FBits |= Bit(Value);
    return *this;
  }
  constexpr TSet& Exclude(E Value) {
    if (InRange(Value)) FBits &= ~Bit(Value);
    return *this;
  }
  constexpr TSet& operator<<(E Value) { return Include(Value); }
  constexpr TSet& operator>>(E Value) { return Exclude(Value); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr void Clear() { FBits = 0; }

  friend constexpr TSet operator+(TSet A, TSet B) { return FromBits(A.FBits | B.FBits); }
  friend constexpr TSet operator-(TSet A, TSet B) { return FromBits(A.FBits & ~B.FBits); }
  friend constexpr TSet operator*(TSet A, TSet B) { return FromBits(A.FBits & B.FBits); }
  constexpr TSet& operator+=(TSet B) { return *this = *this + B; }
  constexpr TSet& operator-=(TSet B) { return *this = *this - B; }
  constexpr TSet& operator*=(TSet B) { return *this = *this * B; }
  // A <= B: every element of A is in B.
  friend constexpr bool operator<=(TSet A, TSet B) { return (A.FBits & ~B.FBits) == 0; }
  friend constexpr bool operator==(TSet, TSet) = default;

private:
  static constexpr bool InRange(E Value) { return Int64(Value) >= 0 && Int64(Value) < MaxElements; }
  static constexpr UInt64 Bit(E Value) { return UInt64(1) << Int64(Value); }

  UInt64 FBits = 0;
};

template <class T> struct IsSetType : std::false_type {};
template <class E> struct IsSetType<TSet<E>> : std::true_type {};
