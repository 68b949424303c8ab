#pragma once
// The platform version the library branches on (visual styles from 5.1,
// desktop composition from 6). Ours answers 6.1; tests may set other values.

#include "platform/rtl/Types.h"

extern Integer Win32MajorVersion;
extern Integer Win32MinorVersion;
