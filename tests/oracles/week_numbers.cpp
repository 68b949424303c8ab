// Week numbers of the week-start days around and through a set of years,
// under each first day of the week and each first-week rule, from ICU's
// proleptic Gregorian calendar. Each line: first day (0 Sunday .. 6
// Saturday), rule (1 the week holding 1 January, 2 the first full week,
// 3 the first week with four days), the first week-start day on or after
// 1 December of the year before (year month day), then the week numbers of
// that day and of every seventh day after it up to 31 January of the year
// after.
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <memory>

int main() {
  const int Years[] = {100,  101,  102,  103,  104,  399,  400,  1582, 1583, 1600, 1752,
                       1899, 1900, 1901, 1999, 2000, 2001, 2002, 2003, 2004, 2005, 2006,
                       2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017,
                       2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028,
                       2100, 2400, 4000, 9995, 9996, 9997, 9998, 9999};
  const int MinimalDays[] = {1, 7, 4};
  UErrorCode Status = U_ZERO_ERROR;
  icu::GregorianCalendar Calendar(icu::TimeZone::getGMT()->clone(), Status);
  Calendar.setGregorianChange(U_DATE_MIN, Status);
  if (U_FAILURE(Status)) return 1;
  std::printf("# first-day rule year month day weeks...\n");
  for (int FirstDay = 0; FirstDay < 7; ++FirstDay)
    for (int Rule = 1; Rule <= 3; ++Rule) {
      Calendar.setFirstDayOfWeek(UCalendarDaysOfWeek(UCAL_SUNDAY + FirstDay));
      Calendar.setMinimalDaysInFirstWeek(uint8_t(MinimalDays[Rule - 1]));
      for (int Year : Years) {
        Calendar.clear();
        Calendar.set(Year - 1, UCAL_DECEMBER, 1);
        while (Calendar.get(UCAL_DAY_OF_WEEK, Status) != UCAL_SUNDAY + FirstDay)
          Calendar.add(UCAL_DATE, 1, Status);
        std::printf("%d %d %d %d %d", FirstDay, Rule, Calendar.get(UCAL_EXTENDED_YEAR, Status),
                    Calendar.get(UCAL_MONTH, Status) + 1, Calendar.get(UCAL_DATE, Status));
        for (;;) {
          const int Y = Calendar.get(UCAL_EXTENDED_YEAR, Status);
          if (Y > Year + 1 || (Y == Year + 1 && Calendar.get(UCAL_MONTH, Status) > UCAL_JANUARY))
            break;
          std::printf(" %d", Calendar.get(UCAL_WEEK_OF_YEAR, Status));
          Calendar.add(UCAL_DATE, 7, Status);
        }
        std::printf("\n");
      }
    }
  return U_FAILURE(Status) ? 1 : 0;
}
