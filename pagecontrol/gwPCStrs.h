#pragma once
// The page-control library's one string table: every user-visible text of
// the tab control, its painters and its image list is a line here. New texts
// take the next free identifier (the library uses 65100..65149).

#include "platform/rtl/ResStrings.h"

#define GW_PC_RESOURCE_STRINGS(X, T)                                                               \
  X(T, sgwPCNoTabs, 65100, "Tabs.Count = 0")                                                       \
  X(T, sgwPCTabIndexOutOfBounds, 65101, "Tab's index (%d) out of bounds")                          \
  X(T, sgwPCVisibleIndexOutOfBounds, 65102, "TabVisibleIndex (%d) must be between 0 and %d")       \
  X(T, sgwPCNoVisibleTabs, 65103, "There are no visible tabs")                                     \
  X(T, sgwPCStyleCannotRotate, 65104, "%s style does not support rotation of tabs")                \
  X(T, sgwPCNoStylesRegistered, 65105, "There are no styles registered")                           \
  X(T, sgwPCPainterClassNil, 65106, "PCPainterClass is nil")                                       \
  X(T, sgwPCBaseImagesNotAssigned, 65107, "BaseImages is not assigned")                            \
  X(T, sgwPCImageIndexOutOfBounds, 65108, "Index (%d) must be between 0 and %d")                   \
  X(T, sgwPCInvalidPageIndex, 65109,                                                               \
    "%d is an invalid PageIndex value.  PageIndex must be between 0 and %d")

GW_DECLARE_RESOURCE_STRINGS(gwPCStrings, GW_PC_RESOURCE_STRINGS)
