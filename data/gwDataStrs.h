#pragma once
// The data controller's one string table: every user-visible text of the data
// library is a line here, read through gwLoadLocalizedString (filter captions
// through gwLoadFilterCaption). New texts take the next free identifier.

#include "platform/rtl/ResStrings.h"

#define GW_DATA_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sgwDataStreamReadError, 65200, "Stream read error")                                         \
  X(T, sgwDataStreamWriteError, 65201, "Stream write error")                                       \
  X(T, sgwFilterOperatorLike, 65210, "like")                                                       \
  X(T, sgwFilterOperatorNotLike, 65211, "not like")                                                \
  X(T, sgwFilterOperatorBeginsWith, 65212, "begins with")                                          \
  X(T, sgwFilterOperatorDoesNotBeginWith, 65213, "does not begin with")                            \
  X(T, sgwFilterOperatorEndsWith, 65214, "ends with")                                              \
  X(T, sgwFilterOperatorDoesNotEndWith, 65215, "does not end with")                                \
  X(T, sgwFilterOperatorContains, 65216, "contains")                                               \
  X(T, sgwFilterOperatorDoesNotContain, 65217, "does not contain")                                 \
  X(T, sgwFilterAndCaption, 65218, "and")                                                          \
  X(T, sgwFilterOrCaption, 65219, "or")                                                            \
  X(T, sgwFilterNotCaption, 65220, "not")                                                          \
  X(T, sgwFilterBlankCaption, 65221, "blank")                                                      \
  X(T, sgwFilterOperatorEqualCaption, 65230, "equals")                                             \
  X(T, sgwFilterOperatorNotEqualCaption, 65231, "does not equal")                                  \
  X(T, sgwFilterOperatorLessCaption, 65232, "is less than")                                        \
  X(T, sgwFilterOperatorLessEqualCaption, 65233, "is less than or equal to")                       \
  X(T, sgwFilterOperatorGreaterCaption, 65234, "is greater than")                                  \
  X(T, sgwFilterOperatorGreaterEqualCaption, 65235, "is greater than or equal to")                 \
  X(T, sgwFilterOperatorBetweenCaption, 65236, "between")                                          \
  X(T, sgwFilterOperatorNotBetweenCaption, 65237, "not between")                                   \
  X(T, sgwFilterOperatorInListCaption, 65238, "in")                                                \
  X(T, sgwFilterOperatorNotInListCaption, 65239, "not in")                                         \
  X(T, sgwFilterOperatorYesterdayCaption, 65240, "is yesterday")                                   \
  X(T, sgwFilterOperatorTodayCaption, 65241, "is today")                                           \
  X(T, sgwFilterOperatorTomorrowCaption, 65242, "is tomorrow")                                     \
  X(T, sgwFilterOperatorLast7DaysCaption, 65243, "is last 7 days")                                 \
  X(T, sgwFilterOperatorLastWeekCaption, 65244, "is last week")                                    \
  X(T, sgwFilterOperatorLast14DaysCaption, 65245, "is last 14 days")                               \
  X(T, sgwFilterOperatorLastTwoWeeksCaption, 65246, "is last two weeks")                           \
  X(T, sgwFilterOperatorLast30DaysCaption, 65247, "is last 30 days")                               \
  X(T, sgwFilterOperatorLastMonthCaption, 65248, "is last month")                                  \
  X(T, sgwFilterOperatorLastYearCaption, 65249, "is last year")                                    \
  X(T, sgwFilterOperatorInPastCaption, 65250, "is past")                                           \
  X(T, sgwFilterOperatorThisWeekCaption, 65251, "is this week")                                    \
  X(T, sgwFilterOperatorThisMonthCaption, 65252, "is this month")                                  \
  X(T, sgwFilterOperatorThisYearCaption, 65253, "is this year")                                    \
  X(T, sgwFilterOperatorNext7DaysCaption, 65254, "is next 7 days")                                 \
  X(T, sgwFilterOperatorNextWeekCaption, 65255, "is next week")                                    \
  X(T, sgwFilterOperatorNext14DaysCaption, 65256, "is next 14 days")                               \
  X(T, sgwFilterOperatorNextTwoWeeksCaption, 65257, "is next two weeks")                           \
  X(T, sgwFilterOperatorNext30DaysCaption, 65258, "is next 30 days")                               \
  X(T, sgwFilterOperatorNextMonthCaption, 65259, "is next month")                                  \
  X(T, sgwFilterOperatorNextYearCaption, 65260, "is next year")                                    \
  X(T, sgwFilterOperatorInFutureCaption, 65261, "is future")                                       \
  X(T, sgwFilterOperatorNullCaption, 65262, "is blank")                                            \
  X(T, sgwFilterOperatorNotNullCaption, 65263, "is not blank")

GW_DECLARE_RESOURCE_STRINGS(gwDataStrings, GW_DATA_RESOURCE_STRINGS)
