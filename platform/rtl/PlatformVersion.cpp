#include "platform/rtl/PlatformVersion.h"

Integer Win32MajorVersion = 6;
Integer Win32MinorVersion = 1;
