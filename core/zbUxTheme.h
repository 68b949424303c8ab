#pragma once
// The platform's visual styles, bound by name at start-up. Every entry point
// is optional: without the library (or before version 5.1) nothing is bound
// and the library draws with its own painters. A wrapper whose entry point is
// not bound answers failure (E_NOTIMPL, a null handle or false).

#include "platform/classes/UnitRegistry.h"
#include "platform/themes/UxThemeTypes.h"

// The platform version supports visual styles (5.1 or later).
bool zbUxThemeGlobalValue();
// "UxTheme.dll" was loaded.
bool zbUxThemeLoaded();

HTHEME OpenThemeData(HWND Window, const WideChar* ClassList);
HRESULT CloseThemeData(HTHEME Theme);
HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                            const RECT* ClipRect);
HRESULT zbDrawThemeBackgroundRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                  const TRect& Rect, const TRect* ClipRect = nullptr);
HRESULT DrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State, const WideChar* Text,
                      Integer CharCount, DWORD TextFlags, DWORD TextFlags2, const RECT* Rect);
// Draws an 8-bit (UTF-8) text.
HRESULT zbDrawThemeTextAnsi(HTHEME Theme, HDC DC, Integer Part, Integer State, const String& Text,
                            DWORD TextFlags, DWORD TextFlags2, const TRect& Rect);
HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                      const RECT* Bounding, RECT* Content);
HRESULT GetThemePartSize(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                         THEMESIZE Kind, SIZE* Size);
HRESULT zbGetThemePartSizeNoRect(HTHEME Theme, HDC DC, Integer Part, Integer State, THEMESIZE Kind,
                                 SIZE* Size);
HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                 const RECT* Rect, HRGN* Region);
HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* DestRect,
                      UINT Edge, UINT Flags, RECT* ContentRect);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State);
// Keeps the font selected in DC across the call.
HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect);
HRESULT GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId, COLORREF* Color);
HRESULT GetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars, WideChar* ColorName,
                            Integer MaxColorChars, WideChar* SizeName, Integer MaxSizeChars);
BOOL IsThemeActive();

// The current theme's file, colour and size names, read with buffers of
// 1,024 characters each; false when they cannot be read.
bool zbGetCurrentThemeNames(WideString& FileName, WideString& ColorName, WideString& SizeName);
// The file-name part of a theme file path (after the last '\', '/' or ':').
WideString zbThemeFileNamePart(const WideString& Path);

// Binds at initialisation, frees the library at finalisation.
TUnit zbUxThemeUnit();
