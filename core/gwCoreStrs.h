#pragma once
// The core library's one string table. Every user-visible text of the core
// is a line here, read through gwLoadLocalizedString; later units append
// their texts with the next free identifier (the library uses 64928..65535).

#include "platform/rtl/ResStrings.h"

#define GW_CORE_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sgwScrollBarOutOfRange, 64880, "Scrollbar property out of range")                           \
  X(T, sgwPNGGraphicsDescription, 64928, "PNG graphics from Quorvantis")                           \
  X(T, sgwLookAndFeelMasterCycle, 64970,                                                           \
    "A look and feel cannot take as its master a look and feel that depends on it")

GW_DECLARE_RESOURCE_STRINGS(gwCoreStrings, GW_CORE_RESOURCE_STRINGS)
