#pragma once
// The clipboard: text in UTF-8 (CF_TEXT) and UTF-16 (CF_UNICODETEXT) forms,
// each available as the other, plus opaque data of any other format.

#include <string>
#include <vector>

#include "platform/windows/WinMessages.h"

BOOL OpenClipboard(HWND Owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT Format);
UINT RegisterClipboardFormat(LPCSTR Name);
HWND GetClipboardOwner();
// Text in either form; setting one makes both available.
BOOL SetClipboardText(const String& Text);
String GetClipboardText();
BOOL SetClipboardUnicodeText(const std::u16string& Text);
std::u16string GetClipboardUnicodeText();
// Bytes of any other format: CF_BITMAP holds a BMP stream, checked by its reader.
BOOL SetClipboardBytes(UINT Format, const std::vector<Byte>& Data);
std::vector<Byte> GetClipboardBytes(UINT Format);
