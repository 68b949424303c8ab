#pragma once
// Breaking a strip of tabs into rows and balancing the rows. A row's weight
// is 2 raised to its free length: a balancing move is kept when it lowers the
// sum of the weights. The sums are compared exactly (as sums of powers of
// two), so free lengths beyond a double's exponent range still count.

#include <vector>

#include "platform/rtl/Types.h"

// The first and last tab index of one row.
struct TgwPCTabRowBounds {
  Integer First = 0;
  Integer Last = 0;
  friend bool operator==(const TgwPCTabRowBounds&, const TgwPCTabRowBounds&) = default;
};
using TgwPCLineIndexBoundsArray = std::vector<TgwPCTabRowBounds>;

// A sum of powers of two, kept as the distinct exponents of its binary form.
class TgwPCPowerSum {
public:
  TgwPCPowerSum() = default;
  void Add(Integer Exponent);
  // Takes away 2^Exponent, a term added before (nothing when the sum is below it).
  void Subtract(Integer Exponent);
  void Clear() { FExponents.clear(); }
  friend bool operator<(const TgwPCPowerSum& A, const TgwPCPowerSum& B);
  friend bool operator==(const TgwPCPowerSum&, const TgwPCPowerSum&) = default;
  // Highest first.
  const std::vector<Integer>& Exponents() const { return FExponents; }

private:
  std::vector<Integer> FExponents; // descending, distinct
};

struct TgwPCRowBreak {
  Integer RowCount = 0;
  std::vector<Integer> Rows; // per tab
};

// Tabs of Lengths in order, rows of RowLength with Interval between the tabs
// of a row: greedy breaking, a tab at least as long as the row in a row of
// its own, and each run of other tabs that spans rows balanced (when
// Balance).
TgwPCRowBreak gwPCBreakIntoRows(const std::vector<Integer>& Lengths, Integer RowLength,
                                Integer Interval, bool Balance);

// Balances the rows of one run in place until no move improves them.
void gwPCBalanceRows(TgwPCLineIndexBoundsArray& Rows, const std::vector<Integer>& Lengths,
                     Integer RowLength, Integer Interval);
