#include "pagecontrol/gwPCRows.h"

#include <algorithm>
#include <functional>
#include <map>

// ---- TgwPCPowerSum ----

void TgwPCPowerSum::Add(Integer Exponent) {
  // Binary addition of one bit: carry while the bit is already set.
  while (true) {
    const auto It =
        std::lower_bound(FExponents.begin(), FExponents.end(), Exponent, std::greater<Integer>());
    if (It == FExponents.end() || *It != Exponent) {
      FExponents.insert(It, Exponent);
      return;
    }
    FExponents.erase(It);
    ++Exponent;
  }
}

void TgwPCPowerSum::Subtract(Integer Exponent) {
  // Binary subtraction of one bit: borrow from the lowest set bit at or
  // above it, which leaves the bits from Exponent up to just below it set.
  const auto It = std::partition_point(FExponents.begin(), FExponents.end(),
                                       [&](Integer E) { return E >= Exponent; });
  if (It == FExponents.begin()) return; // below 2^Exponent: not a term of this sum
  const auto Borrowed = It - 1;
  const Integer High = *Borrowed;
  if (High == Exponent) {
    FExponents.erase(Borrowed);
    return;
  }
  *Borrowed = High - 1; // the highest of the bits High - 1 .. Exponent
  auto At = FExponents.insert(Borrowed + 1, size_t(High - 1 - Exponent), 0);
  for (Integer E = High - 2; E >= Exponent; --E)
    *At++ = E;
}

bool operator<(const TgwPCPowerSum& A, const TgwPCPowerSum& B) {
  // The first differing bit from the top decides.
  return std::lexicographical_compare(A.FExponents.begin(), A.FExponents.end(),
                                      B.FExponents.begin(), B.FExponents.end());
}

// ---- Balancing ----

namespace {

class TRowBalancer {
public:
  TRowBalancer(const std::vector<Integer>& Lengths, Integer RowLength, Integer Interval)
      : FStarts(Lengths.size() + 1, 0), FRowLength(RowLength), FInterval(Interval) {
    for (size_t I = 0; I < Lengths.size(); ++I)
      FStarts[I + 1] = FStarts[I] + Lengths[I];
  }

  void Balance(TgwPCLineIndexBoundsArray& Rows) const {
    FSumA.Clear();
    for (const TgwPCTabRowBounds& Row : Rows)
      FSumA.Add(Free(Row));
    while (ComplexPass(Rows) || SimplePass(Rows, 1) || SimplePass(Rows, -1)) {
    }
  }

private:
  // The lengths of tabs First .. Last (0 for an empty row).
  Integer Sum(Integer First, Integer Last) const {
    return Last < First ? 0 : FStarts[size_t(Last + 1)] - FStarts[size_t(First)];
  }
  Integer Used(const TgwPCTabRowBounds& Row) const {
    return Sum(Row.First, Row.Last) + FInterval * (Row.Last - Row.First);
  }
  // The row's weight is 2 to this power.
  Integer Free(const TgwPCTabRowBounds& Row) const { return FRowLength - Used(Row); }

  // The same for two rows that changed from A1, A2 to B1, B2. Two powers of
  // two sum to one power (equal exponents) or to two distinct ones, compared
  // from the highest as any such sums are.
  bool PairBelow(const TgwPCTabRowBounds& A1, const TgwPCTabRowBounds& A2,
                 const TgwPCTabRowBounds& B1, const TgwPCTabRowBounds& B2) const {
    const TPairSum A = PairSum(Free(A1), Free(A2)), B = PairSum(Free(B1), Free(B2));
    if (A.High != B.High) return A.High < B.High;
    if (A.HasLow != B.HasLow) return B.HasLow;
    return A.HasLow && A.Low < B.Low;
  }
  struct TPairSum {
    Integer High, Low;
    bool HasLow;
  };
  static TPairSum PairSum(Integer X, Integer Y) {
    if (X == Y) return {X + 1, 0, false};
    return {std::max(X, Y), std::min(X, Y), true};
  }

  // One tab into row R from the previous row (Direction -1) or the next
  // (+1); kept when row R's weight falls and it still fits. A row gives only
  // a tab it has.
  bool TryMove(TgwPCLineIndexBoundsArray& Rows, size_t R, int Direction) const {
    const size_t Donor = Direction < 0 ? R - 1 : R + 1;
    if ((Direction < 0 && R == 0) || Donor >= Rows.size()) return false;
    if (Rows[Donor].First > Rows[Donor].Last) return false;
    TgwPCTabRowBounds Row = Rows[R], Given = Rows[Donor];
    if (Direction < 0) {
      --Row.First;
      --Given.Last;
    } else {
      ++Row.Last;
      ++Given.First;
    }
    if (Free(Row) >= Free(Rows[R]) || Used(Row) > FRowLength) return false;
    Rows[R] = Row;
    Rows[Donor] = Given;
    return true;
  }

  // Pulls tabs down into each row from the one before, from the last row up.
  // The copy's total follows each move, so that comparing it with the rows'
  // total needs no summing.
  bool ComplexPass(TgwPCLineIndexBoundsArray& Rows) const {
    TgwPCLineIndexBoundsArray Copy = Rows;
    FSumB = FSumA;
    Integer R = Integer(Rows.size()) - 1;
    while (R >= 0) {
      const size_t Row = size_t(R), Donor = R > 0 ? Row - 1 : Row;
      const TgwPCTabRowBounds OldRow = Copy[Row], OldDonor = Copy[Donor];
      const bool Moved = TryMove(Copy, Row, -1);
      if (Moved) {
        FSumB.Subtract(Free(OldRow));
        FSumB.Subtract(Free(OldDonor));
        FSumB.Add(Free(Copy[Row]));
        FSumB.Add(Free(Copy[Donor]));
      }
      // Accepted and the total did not grow: again into the same row.
      if (Moved && !PairBelow(OldRow, OldDonor, Copy[Row], Copy[Donor])) continue;
      if (FSumB < FSumA) {
        Rows = std::move(Copy);
        std::swap(FSumA, FSumB);
        return true;
      }
      --R;
    }
    return false;
  }

  // The first single move in Direction that lowers the total.
  bool SimplePass(TgwPCLineIndexBoundsArray& Rows, int Direction) const {
    for (size_t R = 0; R < Rows.size(); ++R) {
      const size_t Donor = Direction < 0 ? R - 1 : R + 1;
      if ((Direction < 0 && R == 0) || Donor >= Rows.size()) continue;
      const TgwPCTabRowBounds OldRow = Rows[R], OldDonor = Rows[Donor];
      if (!TryMove(Rows, R, Direction)) continue;
      if (PairBelow(Rows[R], Rows[Donor], OldRow, OldDonor)) {
        FSumA.Subtract(Free(OldRow));
        FSumA.Subtract(Free(OldDonor));
        FSumA.Add(Free(Rows[R]));
        FSumA.Add(Free(Rows[Donor]));
        return true;
      }
      Rows[R] = OldRow;
      Rows[Donor] = OldDonor;
    }
    return false;
  }

  // The rows' total, kept up to date through every accepted change, and the
  // total of the copy a complex pass moves tabs in.
  mutable TgwPCPowerSum FSumA, FSumB;
  std::vector<Integer> FStarts; // FStarts[I]: the lengths of the tabs before tab I
  Integer FRowLength;
  Integer FInterval;
};

// The rows of tabs First .. Last from their row numbers.
TgwPCLineIndexBoundsArray RowsOfRun(const std::vector<Integer>& Rows, Integer First, Integer Last) {
  TgwPCLineIndexBoundsArray Result;
  for (Integer I = First; I <= Last; ++I)
    if (Result.empty() || Rows[size_t(I)] != Rows[size_t(I - 1)])
      Result.push_back({I, I});
    else
      Result.back().Last = I;
  return Result;
}

void BalanceRun(TgwPCRowBreak& Break, const std::vector<Integer>& Lengths, Integer RowLength,
                Integer Interval, Integer First, Integer Last) {
  TgwPCLineIndexBoundsArray Rows = RowsOfRun(Break.Rows, First, Last);
  if (Rows.size() < 2) return;
  const Integer FirstRow = Break.Rows[size_t(First)];
  gwPCBalanceRows(Rows, Lengths, RowLength, Interval);
  for (size_t R = 0; R < Rows.size(); ++R)
    for (Integer I = Rows[R].First; I <= Rows[R].Last; ++I)
      Break.Rows[size_t(I)] = FirstRow + Integer(R);
}

} // namespace

void gwPCBalanceRows(TgwPCLineIndexBoundsArray& Rows, const std::vector<Integer>& Lengths,
                     Integer RowLength, Integer Interval) {
  TRowBalancer(Lengths, RowLength, Interval).Balance(Rows);
}

TgwPCRowBreak gwPCBreakIntoRows(const std::vector<Integer>& Lengths, Integer RowLength,
                                Integer Interval, bool Balance) {
  TgwPCRowBreak Result;
  const Integer Count = Integer(Lengths.size());
  Result.Rows.assign(Lengths.size(), 0);
  if (Count == 0) return Result;
  Integer Row = 0, Used = 0, RunStart = 0;
  for (Integer I = 0; I < Count; ++I) {
    const Integer Length = Lengths[size_t(I)];
    if (Length < RowLength) {
      if (RowLength < Used + Length) {
        ++Row;
        Used = Length + Interval;
      } else {
        Used += Length + Interval;
      }
      Result.Rows[size_t(I)] = Row;
      continue;
    }
    // A long tab: a row of its own; the run before it is balanced.
    if (Used != 0) {
      ++Row;
      Used = 0;
    }
    if (Balance && RunStart < I && Result.Rows[size_t(RunStart)] != Result.Rows[size_t(I - 1)])
      BalanceRun(Result, Lengths, RowLength, Interval, RunStart, I - 1);
    Result.Rows[size_t(I)] = Row;
    if (I != Count - 1) ++Row;
    RunStart = I + 1;
  }
  if (Balance && RunStart < Count - 1 &&
      Result.Rows[size_t(RunStart)] != Result.Rows[size_t(Count - 1)])
    BalanceRun(Result, Lengths, RowLength, Interval, RunStart, Count - 1);
  Result.RowCount = Row + 1;
  return Result;
}
