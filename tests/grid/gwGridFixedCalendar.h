#pragma once
// A frozen platform clock and a chosen first day of the week for tests of
// periods relative to today; both come back when it goes.

#include "data/gwDataUtils.h"
#include "platform/rtl/Clock.h"

class TFixedCalendar {
public:
  TFixedCalendar()
      : FWasFrozen(ClockFrozen()), FSavedClock(ClockNow()),
        FSavedWeekday(gwFirstWeekdayOverride()) {}
  ~TFixedCalendar() {
    gwSetFirstWeekdayOverride(FSavedWeekday);
    if (FWasFrozen)
      SetClock(FSavedClock);
    else
      UseSystemClock();
  }
  TFixedCalendar(const TFixedCalendar&) = delete;
  TFixedCalendar& operator=(const TFixedCalendar&) = delete;

  // FirstWeekday: 0 Sunday .. 6 Saturday.
  void Set(TDateTime Now, Integer FirstWeekday) {
    SetClock(Now);
    gwSetFirstWeekdayOverride(FirstWeekday);
  }

private:
  bool FWasFrozen;
  TDateTime FSavedClock;
  Integer FSavedWeekday;
};
