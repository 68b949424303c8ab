#include "platform/rtl/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/rtl/DateUtils.h"

constinit std::atomic<std::int64_t> FrozenClockMilliseconds = ClockNotFrozen;

namespace {

struct TClock {
  std::mutex Lock;
  bool Frozen = false;
  long double Value = 0;  // the frozen time; long double keeps many small steps exact
  long double Offset = 0; // added to the system time while not frozen

  // With the lock held, after the frozen time moved.
  void Moved() {
    FrozenClockMilliseconds.store(Frozen ? std::llround(Value * MSecsPerDay) : ClockNotFrozen,
                                  std::memory_order_release);
  }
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
  C.Moved();
}

void AdvanceClock(TDateTime Delta) {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  if (C.Frozen)
    C.Value += Delta;
  else
    C.Offset += Delta;
  C.Moved();
}

void UseSystemClock() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  C.Frozen = false;
  C.Offset = 0;
  C.Moved();
}

bool ClockFrozen() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  return C.Frozen;
}

std::int64_t RunningClockMilliseconds() {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  return std::llround(NowLocked(C) * MSecsPerDay);
}

void AdvanceClockMilliseconds(std::int64_t Delta) {
  TClock& C = Clock();
  std::lock_guard Guard(C.Lock);
  const long double Days = static_cast<long double>(Delta) / MSecsPerDay;
  if (C.Frozen)
    C.Value += Days;
  else
    C.Offset += Days;
  C.Moved();
}
