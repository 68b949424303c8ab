#pragma once
// The grid library's one string table: every user-visible text of the grid
// is a line here, read through gwLoadLocalizedString. New texts take the
// next free identifier (the library uses 65300..65399).

#include "platform/rtl/ResStrings.h"

#define GW_GRID_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sgwGridYesterday, 65300, "Yesterday")                                                       \
  X(T, sgwGridToday, 65301, "Today")                                                               \
  X(T, sgwGridTomorrow, 65302, "Tomorrow")                                                         \
  X(T, sgwGridLastWeek, 65303, "Last week")                                                        \
  X(T, sgwGridThisWeek, 65304, "This week")                                                        \
  X(T, sgwGridNextWeek, 65305, "Next week")                                                        \
  X(T, sgwGridLastMonth, 65306, "Last month")                                                      \
  X(T, sgwGridThisMonth, 65307, "This month")                                                      \
  X(T, sgwGridNextMonth, 65308, "Next month")                                                      \
  X(T, sgwGridLastYear, 65309, "Last year")                                                        \
  X(T, sgwGridThisYear, 65310, "This year")                                                        \
  X(T, sgwGridNextYear, 65311, "Next year")                                                        \
  X(T, sgwGridMonthFormat, 65312, "mmmm yyyy")                                                     \
  X(T, sgwGridYearFormat, 65313, "yyyy")                                                           \
  X(T, sgwGridNoDataToDisplay, 65314, "<No data to display>")                                      \
  X(T, sgwGridGroupByBoxHint, 65320, "Drag a column header here to group by that column")          \
  X(T, sgwGridFilterRowInfoText, 65330, "Click here to define a filter")                           \
  X(T, sgwGridNewItemRowInfoText, 65331, "Click here to add a new row")                            \
  X(T, sgwGridDeleteRecord, 65340, "Delete record?")                                               \
  X(T, sgwGridDeleteSelectedRecords, 65341, "Delete all selected records?")                        \
  X(T, sgwGridConfirm, 65342, "Confirm")                                                           \
  X(T, sgwGridFilterIsEmpty, 65350, "<Filter is Empty>")                                           \
  X(T, sgwGridFilterCustomizeButtonCaption, 65351, "Customize...")                                 \
  X(T, sgwGridFilterApplyButtonCaption, 65360, "Apply Filter")                                     \
  X(T, sgwGridFilterLast30Days, 65361, "Last 30 days")                                             \
  X(T, sgwGridFilterLast14Days, 65362, "Last 14 days")                                             \
  X(T, sgwGridFilterLast7Days, 65363, "Last 7 days")                                               \
  X(T, sgwGridFilterNext7Days, 65364, "Next 7 days")                                               \
  X(T, sgwGridFilterNext14Days, 65365, "Next 14 days")                                             \
  X(T, sgwGridFilterNext30Days, 65366, "Next 30 days")                                             \
  X(T, sgwGridFilterLastTwoWeeks, 65367, "Last two weeks")                                         \
  X(T, sgwGridFilterNextTwoWeeks, 65368, "Next two weeks")                                         \
  X(T, sgwGridFilterPast, 65369, "Past")                                                           \
  X(T, sgwGridFilterFuture, 65352, "Future")                                                       \
  X(T, sgwGridCustomizationFormCaption, 65370, "Customization")                                    \
  X(T, sgwGridColumnsPageCaption, 65371, "Columns")

GW_DECLARE_RESOURCE_STRINGS(gwGridStrings, GW_GRID_RESOURCE_STRINGS)
