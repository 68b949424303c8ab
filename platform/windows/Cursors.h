#pragma once
// Cursors: the standard shapes by id, cursors made from pixels, the current
// cursor and its icon information.

#include "platform/windows/WinMessages.h"

// Instance is ignored; Name is an IDC_ id (MAKEINTRESOURCE) or a registered name.
HCURSOR LoadCursor(HINSTANCE Instance, LPCSTR Name);
// Monochrome AND/XOR planes, as the platform's.
HCURSOR CreateCursor(HINSTANCE Instance, Integer HotX, Integer HotY, Integer Width, Integer Height,
                     const void* AndPlane, const void* XorPlane);
HICON CreateIconIndirect(const ICONINFO* Info);
BOOL DestroyCursor(HCURSOR Cursor);
BOOL DestroyIcon(HICON Icon);
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
Integer ShowCursor(BOOL Show);
// The caller deletes the returned bitmaps.
BOOL GetIconInfo(HICON Icon, ICONINFO* Info);
// The standard id of a standard cursor (IDC_ARROW ...), 0 for others.
DWORD StandardCursorId(HCURSOR Cursor);
// Registers a cursor under a name for LoadCursor.
void RegisterCursorName(LPCSTR Name, HCURSOR Cursor);
