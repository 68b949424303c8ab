#pragma once
// An exact sum of doubles. Finite values add up in one wide two's-complement
// integer counted in units of the smallest double, so the sum is rounded
// once, to the nearest double: it does not depend on the order of the
// additions, and subtracting a value undoes adding it exactly. That is what
// lets a summary follow a changed value by its difference and still equal a
// full recalculation. Infinities and NaNs are counted apart: any NaN, or
// both infinities, give NaN; one infinity gives itself.

#include <memory>

#include "platform/rtl/Types.h"

class TgwExactSum {
public:
  TgwExactSum() = default;
  TgwExactSum(const TgwExactSum& Other);
  TgwExactSum& operator=(const TgwExactSum& Other);
  ~TgwExactSum() = default;

  void Add(Double Value);
  // Takes back a value added before (also an infinity or a NaN).
  void Subtract(Double Value);
  // The sum rounded to the nearest double (ties to even).
  Double Value() const;
  void Clear() { *this = TgwExactSum(); }

private:
  // Limbs cover 64 bits each, the lowest at bit 64 * FBase of the integer;
  // the top limb is always a sign limb (0 or all ones), so an addition of
  // less than 2^(64 * (FCount - 1)) cannot overflow.
  static constexpr Integer InlineLimbs = 4;
  UInt64* Limbs() { return FWide ? FWide.get() : FInline; }
  const UInt64* Limbs() const { return FWide ? FWide.get() : FInline; }
  // Makes the limbs cover [Low, High] (indexes from bit 0), with a sign limb
  // above High.
  void Cover(Integer Low, Integer High);
  void Trim();

  UInt64 FInline[InlineLimbs] = {};
  std::unique_ptr<UInt64[]> FWide;
  Integer FCapacity = InlineLimbs;
  Integer FBase = 0;
  Integer FCount = 0;
  Integer FNaNs = 0;
  Integer FPlusInfinities = 0;
  Integer FMinusInfinities = 0;
};
