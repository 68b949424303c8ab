#pragma once
// The one clock behind Now, Date, Time, tick counts and timers. Tests freeze
// it and advance it by hand; the headless window system runs on it.

#include <cstdint>

#include "platform/rtl/Types.h"

TDateTime ClockNow();
void SetClock(TDateTime Value); // freezes the clock at Value
void AdvanceClock(TDateTime Delta);
void UseSystemClock();
bool ClockFrozen();

// Milliseconds on the same clock (whole, rounded): what tick counts, timers
// and double-click times are measured in. Never goes back while the clock
// only advances.
std::int64_t ClockMilliseconds();
void AdvanceClockMilliseconds(std::int64_t Delta);
