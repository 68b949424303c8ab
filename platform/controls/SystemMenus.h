#pragma once
// The system menu of a top-level window (restore, move, size, minimise,
// maximise, close), as far as code reads and trims it: the window frame
// draws no menu, but its commands can be looked up and deleted.

#include "platform/windows/WinMessages.h"

inline constexpr UINT MF_BYCOMMAND = 0x00000000;
inline constexpr UINT MF_BYPOSITION = 0x00000400;

// The window's menu (made on first use; Revert restores the full one and
// answers null).
HMENU GetSystemMenu(HWND Window, BOOL Revert);
BOOL DeleteMenu(HMENU Menu, UINT Item, UINT Flags);
Integer GetMenuItemCount(HMENU Menu);
// The command of the item at Position (0xFFFFFFFF when there is none).
UINT GetMenuItemID(HMENU Menu, Integer Position);
// Forgets every system menu (the window system was reset).
void ResetSystemMenus();
