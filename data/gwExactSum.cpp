#include "data/gwExactSum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Finite doubles are multiples of 2^-1074 below 2^1024: with room for the
// carries of 2^64 additions the integer needs fewer than 36 limbs.
constexpr Integer MaxLimbs = 40;

UInt64 SignLimbOf(UInt64 Limb) {
  return (Limb >> 63) ? ~UInt64(0) : 0;
}

bool IsSignLimb(UInt64 Limb) {
  return Limb == 0 || Limb == ~UInt64(0);
}

} // namespace

TgwExactSum::TgwExactSum(const TgwExactSum& Other) {
  *this = Other;
}

TgwExactSum& TgwExactSum::operator=(const TgwExactSum& Other) {
  if (this == &Other) return *this;
  if (Other.FCount > InlineLimbs) {
    FWide = std::make_unique<UInt64[]>(size_t(Other.FCount));
    FCapacity = Other.FCount;
  } else {
    FWide.reset();
    FCapacity = InlineLimbs;
  }
  std::copy(Other.Limbs(), Other.Limbs() + Other.FCount, Limbs());
  FBase = Other.FBase;
  FCount = Other.FCount;
  FNaNs = Other.FNaNs;
  FPlusInfinities = Other.FPlusInfinities;
  FMinusInfinities = Other.FMinusInfinities;
  return *this;
}

void TgwExactSum::Trim() {
  UInt64* A = Limbs();
  while (FCount >= 2 && A[FCount - 1] == A[FCount - 2] && IsSignLimb(A[FCount - 1]))
    --FCount;
  Integer Zeros = 0;
  while (Zeros < FCount - 1 && A[Zeros] == 0)
    ++Zeros;
  if (Zeros > 0) {
    std::memmove(A, A + Zeros, size_t(FCount - Zeros) * sizeof(UInt64));
    FBase += Zeros;
    FCount -= Zeros;
  }
}

void TgwExactSum::Cover(Integer Low, Integer High) {
  if (FCount == 0) {
    FBase = Low;
    FCount = High - Low + 2;
    std::fill(Limbs(), Limbs() + FCount, 0);
    return;
  }
  Integer NewLow = std::min(FBase, Low);
  Integer NewTop = std::max(FBase + FCount - 1, High + 1);
  if (NewLow == FBase && NewTop == FBase + FCount - 1) return;
  if (NewTop - NewLow + 1 > FCapacity) {
    Trim();
    NewLow = std::min(FBase, Low);
    NewTop = std::max(FBase + FCount - 1, High + 1);
  }
  const Integer NewCount = NewTop - NewLow + 1;
  const UInt64 Sign = SignLimbOf(Limbs()[FCount - 1]);
  UInt64* From = Limbs();
  UInt64* To = From;
  std::unique_ptr<UInt64[]> Fresh;
  if (NewCount > FCapacity) {
    FCapacity = std::max(NewCount, 2 * FCapacity);
    Fresh = std::make_unique<UInt64[]>(size_t(FCapacity));
    To = Fresh.get();
  }
  const Integer Shift = FBase - NewLow;
  std::memmove(To + Shift, From, size_t(FCount) * sizeof(UInt64));
  std::fill(To, To + Shift, 0);
  std::fill(To + Shift + FCount, To + NewCount, Sign);
  if (Fresh) FWide = std::move(Fresh);
  FBase = NewLow;
  FCount = NewCount;
}

void TgwExactSum::Add(Double Value) {
  if (std::isnan(Value)) {
    ++FNaNs;
    return;
  }
  if (std::isinf(Value)) {
    ++(Value > 0 ? FPlusInfinities : FMinusInfinities);
    return;
  }
  if (Value == 0) return;
  const UInt64 Bits = std::bit_cast<UInt64>(Value);
  const Integer Exponent = Integer((Bits >> 52) & 0x7FF);
  UInt64 Mantissa = Bits & ((UInt64(1) << 52) - 1);
  // Value = Mantissa * 2^Position units of 2^-1074.
  Integer Position = 0;
  if (Exponent != 0) {
    Mantissa |= UInt64(1) << 52;
    Position = Exponent - 1;
  }
  const Integer Limb = Position >> 6;
  const unsigned __int128 Wide = static_cast<unsigned __int128>(Mantissa) << (Position & 63);
  const UInt64 Low = UInt64(Wide), High = UInt64(Wide >> 64);
  if (FCount == 0 || Limb < FBase || Limb + 2 >= FBase + FCount) Cover(Limb, Limb + 1);
  UInt64* A = Limbs();
  Integer I = Limb - FBase;
  if (!(Bits >> 63)) {
    unsigned __int128 Sum = static_cast<unsigned __int128>(A[I]) + Low;
    A[I] = UInt64(Sum);
    Sum = static_cast<unsigned __int128>(A[I + 1]) + High + UInt64(Sum >> 64);
    A[I + 1] = UInt64(Sum);
    UInt64 Carry = UInt64(Sum >> 64);
    for (I += 2; Carry && I < FCount; ++I)
      Carry = ++A[I] == 0;
  } else {
    UInt64 Borrow = A[I] < Low;
    A[I] -= Low;
    const UInt64 Take = High + Borrow; // at most 2^64 - 1: High < 2^53
    Borrow = A[I + 1] < Take;
    A[I + 1] -= Take;
    for (I += 2; Borrow && I < FCount; ++I)
      Borrow = A[I]-- == 0;
  }
  // The top limb took a carry or borrow: it is a sign limb again one above.
  const UInt64 Top = A[FCount - 1];
  if (!IsSignLimb(Top)) {
    Cover(FBase + FCount - 1, FBase + FCount - 1);
    Limbs()[FCount - 1] = SignLimbOf(Top);
  }
}

void TgwExactSum::Subtract(Double Value) {
  if (std::isnan(Value))
    --FNaNs;
  else if (std::isinf(Value))
    --(Value > 0 ? FPlusInfinities : FMinusInfinities);
  else
    Add(-Value);
}

Double TgwExactSum::Value() const {
  if (FNaNs > 0 || (FPlusInfinities > 0 && FMinusInfinities > 0)) return std::nan("");
  if (FPlusInfinities > 0) return HUGE_VAL;
  if (FMinusInfinities > 0) return -HUGE_VAL;
  if (FCount == 0) return 0;
  UInt64 Stack[MaxLimbs];
  std::vector<UInt64> Heap;
  UInt64* T = Stack;
  if (FCount > MaxLimbs) {
    Heap.resize(size_t(FCount));
    T = Heap.data();
  }
  std::copy(Limbs(), Limbs() + FCount, T);
  const bool Negative = T[FCount - 1] >> 63;
  if (Negative) {
    UInt64 Carry = 1;
    for (Integer I = 0; I < FCount; ++I) {
      T[I] = ~T[I] + Carry;
      Carry = Carry && T[I] == 0;
    }
  }
  Integer H = FCount - 1;
  while (H >= 0 && T[H] == 0)
    --H;
  if (H < 0) return 0;
  // The top 64 bits, the lowest one set when anything below them is.
  const Integer Lead = std::countl_zero(T[H]);
  UInt64 Top = T[H] << Lead;
  bool Sticky = false;
  if (H > 0) {
    if (Lead > 0) Top |= T[H - 1] >> (64 - Lead);
    Sticky = (Lead > 0 ? T[H - 1] << Lead : T[H - 1]) != 0;
    for (Integer I = 0; !Sticky && I < H - 1; ++I)
      Sticky = T[I] != 0;
  }
  if (Sticky) Top |= 1;
  const Double Magnitude = std::ldexp(Double(Top), 64 * (FBase + H) - Lead - 1074);
  return Negative ? -Magnitude : Magnitude;
}
