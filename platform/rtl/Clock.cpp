#include "platform/rtl/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

#include "platform/rtl/DateUtils.h"

namespace {

struct TClock {
  std::mutex Lock;
  bool Frozen = false;
  long double Value = 0;  // the frozen time; long double keeps many small steps exact
  long double Offset = 0; // added to the system time while not frozen
  // The frozen time in milliseconds, worked out again only when it moves:
  // every message taken reads it.
  long double MillisecondsOf = std::numeric_limits<long double>::quiet_NaN();
  std::int64_t Milliseconds = 0;
};

TClock& Clock() {
  static TClock Instance;
  return Instance;
}

TDateTime SystemNow() {
  const auto Point = std::chrono::system_clock::now();
  const auto MSecs =
      std::chrono::duration_cast<std::chrono::milliseconds>(Point.time_since_epoch()).count();
  const std::time_t Seconds = static_cast<std::time_t>(MSecs / 1000);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  return EncodeDateTime(static_cast<Word>(Local.tm_year + 1900),
                        static_cast<Word>(Local.tm_mon + 1), static_cast<Word>(Local.tm_mday),
                        static_cast<Word>(Local.tm_hour), static_cast<Word>(Local.tm_min),
                        static_cast<Word>(std::min(Local.tm_sec, 59)),
                        static_cast<Word>(MSecs % 1000));
}

long double NowLocked(const TClock& C) {
  return C.Frozen ? C.Value : SystemNow() + C.Offset;
}

} // namespace

TDateTime ClockNow() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  return static_cast<TDateTime>(NowLocked(C));
}

void SetClock(TDateTime Value) {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  C.Frozen = true;
  C.Value = Value;
}

void AdvanceClock(TDateTime Delta) {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  if (C.Frozen)
    C.Value += Delta;
  else
    C.Offset += Delta;
}

void UseSystemClock() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  C.Frozen = false;
  C.Offset = 0;
}

bool ClockFrozen() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  return C.Frozen;
}

std::int64_t ClockMilliseconds() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  if (!C.Frozen) return std::llround(NowLocked(C) * MSecsPerDay);
  if (!(C.MillisecondsOf == C.Value)) {
    C.MillisecondsOf = C.Value;
    C.Milliseconds = std::llround(C.Value * MSecsPerDay);
  }
  return C.Milliseconds;
}

void AdvanceClockMilliseconds(std::int64_t Delta) {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  const long double Days = static_cast<long double>(Delta) / MSecsPerDay;
  if (C.Frozen)
    C.Value += Days;
  else
    C.Offset += Days;
}
