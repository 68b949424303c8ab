#pragma once
// Accelerator characters of captions ("&Файл" answers Alt+Ф): the whole
// character after a single "&", compared without case in any script.

#include "platform/controls/Controls.h"

bool IsAccelChar(TKeyChar Key, const String& Caption);
