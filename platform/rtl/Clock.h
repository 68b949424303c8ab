#pragma once
// The one clock behind Now, Date, Time, tick counts and timers. Tests freeze
// it and advance it by hand; the headless window system runs on it.

#include <atomic>
#include <cstdint>
#include <limits>

#include "platform/rtl/Types.h"

TDateTime ClockNow();
void SetClock(TDateTime Value); // freezes the clock at Value
void AdvanceClock(TDateTime Delta);
void UseSystemClock();
bool ClockFrozen();

// The frozen clock's time in whole milliseconds, or ClockNotFrozen: read
// without the lock.
inline constexpr std::int64_t ClockNotFrozen = std::numeric_limits<std::int64_t>::min();
extern std::atomic<std::int64_t> FrozenClockMilliseconds;
// ClockMilliseconds while the clock is not frozen.
std::int64_t RunningClockMilliseconds();
// Milliseconds on the same clock (whole, rounded): what tick counts, timers
// and double-click times are measured in. Never goes back while the clock
// only advances. Every message taken reads it: the frozen clock's is inline.
inline std::int64_t ClockMilliseconds() {
  const std::int64_t Frozen = FrozenClockMilliseconds.load(std::memory_order_acquire);
  return Frozen != ClockNotFrozen ? Frozen : RunningClockMilliseconds();
}
void AdvanceClockMilliseconds(std::int64_t Delta);
