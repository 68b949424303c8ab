#pragma once
// The whole window system in one include.

#include "platform/windows/BackEnd.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBoxes.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/Painting.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowTree.h"
