#pragma once
// The platform's basic types under their own names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using String = std::string; // UTF-8: the platform's ANSI code page is UTF-8
using AnsiString = std::string;
using WideString = std::u16string;
using RawByteString = std::string;
using WideChar = char16_t;
using AnsiChar = char;

using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using LongInt = std::int32_t;
using Int64 = std::int64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using LongWord = std::uint32_t;
using UInt64 = std::uint64_t;
using NativeInt = std::intptr_t;
using NativeUInt = std::uintptr_t;
using Single = float;
using Double = double;
using Extended = long double;
using Pointer = void*;
using TBytes = std::vector<Byte>;

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;
using TDate = double;
using TTime = double;

// Fixed point: the value times 10,000 in 64 bits. A distinct type so that
// overloads and variants tell it apart from Int64.
struct Currency {
  Int64 Scaled = 0;

  static constexpr Int64 Scale = 10000;
  static constexpr Currency FromScaled(Int64 v) { return Currency{v}; }
  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency a, Currency b) { return a.Scaled <=> b.Scaled; }
};

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr Integer Width() const { return Right - Left; }
  constexpr Integer Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(Integer X, Integer Y) {
  return {X, Y};
}
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  return {Left, Top, Left + Width, Top + Height};
}
