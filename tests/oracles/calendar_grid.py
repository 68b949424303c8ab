"""Golden vectors for the calendar grid: the weekday of the first day of
every month from January 100 to December 9999 and the length of February,
from Python's calendar module (proleptic Gregorian).

Lines: YEAR, twelve digits (the weekday of each month's first day, 0 Monday
.. 6 Sunday), then February's length.
"""

import calendar

print("# " + __doc__.strip().splitlines()[0])
for year in range(100, 10000):
    weekdays = "".join(str(calendar.monthrange(year, month)[0]) for month in range(1, 13))
    print(year, weekdays, calendar.monthrange(year, 2)[1])
