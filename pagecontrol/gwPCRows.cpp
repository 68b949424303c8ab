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
      : FLengths(Lengths), FRowLength(RowLength), FInterval(Interval) {}

  void Balance(TgwPCLineIndexBoundsArray& Rows) const {
    while (ComplexPass(Rows) || SimplePass(Rows, 1) || SimplePass(Rows, -1)) {
    }
  }

private:
  Integer Used(const TgwPCTabRowBounds& Row) const {
    Integer Result = FInterval * (Row.Last - Row.First);
    for (Integer I = Row.First; I <= Row.Last; ++I)
      Result += FLengths[size_t(I)];
    return Result;
  }
  // The row's weight is 2 to this power.
  Integer Free(const TgwPCTabRowBounds& Row) const { return FRowLength - Used(Row); }

  TgwPCPowerSum Total(const TgwPCLineIndexBoundsArray& Rows) const {
    TgwPCPowerSum Sum;
    for (const TgwPCTabRowBounds& Row : Rows)
      Sum.Add(Free(Row));
    return Sum;
  }

  // One tab into row R from the previous row (Direction -1) or the next
  // (+1); kept when row R's weight falls and it still fits. A row gives only
  // a tab it has.
  bool TryMove(TgwPCLineIndexBoundsArray& Rows, size_t R, int Direction) const {
    const size_t Donor = Direction < 0 ? R - 1 : R + 1;
    if ((Direction < 0 && R == 0) || Donor >= Rows.size()) return false;
    if (Rows[Donor].First > Rows[Donor].Last) return false;
    TgwPCLineIndexBoundsArray Tried = Rows;
    if (Direction < 0) {
      --Tried[R].First;
      --Tried[Donor].Last;
    } else {
      ++Tried[R].Last;
      ++Tried[Donor].First;
    }
    if (Free(Tried[R]) >= Free(Rows[R]) || Used(Tried[R]) > FRowLength) return false;
    Rows = std::move(Tried);
    return true;
  }

  // Pulls tabs down into each row from the one before, from the last row up.
  bool ComplexPass(TgwPCLineIndexBoundsArray& Rows) const {
    const TgwPCPowerSum Start = Total(Rows);
    TgwPCLineIndexBoundsArray Copy = Rows;
    Integer R = Integer(Rows.size()) - 1;
    while (R >= 0) {
      const TgwPCPowerSum Before = Total(Copy);
      if (TryMove(Copy, size_t(R), -1) && !(Before < Total(Copy))) continue;
      if (Total(Copy) < Start) {
        Rows = std::move(Copy);
        return true;
      }
      --R;
    }
    return false;
  }

  // The first single move in Direction that lowers the total.
  bool SimplePass(TgwPCLineIndexBoundsArray& Rows, int Direction) const {
    const TgwPCPowerSum Start = Total(Rows);
    for (size_t R = 0; R < Rows.size(); ++R) {
      TgwPCLineIndexBoundsArray Copy = Rows;
      TryMove(Copy, R, Direction);
      if (Total(Copy) < Start) {
        Rows = std::move(Copy);
        return true;
      }
    }
    return false;
  }

  const std::vector<Integer>& FLengths;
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
