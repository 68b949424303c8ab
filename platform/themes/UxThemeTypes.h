#pragma once
// The visual-style interface's vocabulary: the theme handle, results, the
// signatures of the entry points the library binds by name, and the size
// kinds and property numbers its callers pass.

#include "platform/classes/Persistent.h"
#include "platform/graphics/GdiTypes.h"

struct HTHEME__;
using HTHEME = HTHEME__*;

inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
inline constexpr HRESULT E_HANDLE = HRESULT(0x80070006u);
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
// The answer for a property a part does not define.
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = HRESULT(0x80070490u);
inline constexpr bool SUCCEEDED(HRESULT Result) {
  return Result >= 0;
}
inline constexpr bool FAILED(HRESULT Result) {
  return Result < 0;
}

// GetThemePartSize's size kinds.
enum THEMESIZE : Integer { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// Colour properties (GetThemeColor).
inline constexpr Integer TMT_FILLCOLORHINT = 204;
inline constexpr Integer TMT_BORDERCOLOR = 3801;
inline constexpr Integer TMT_FILLCOLOR = 3802;
inline constexpr Integer TMT_TEXTCOLOR = 3803;

// The entry points, with the platform's signatures.
using TOpenThemeData = HTHEME (*)(HWND Window, const WideChar* ClassList);
using TCloseThemeData = HRESULT (*)(HTHEME Theme);
using TDrawThemeBackground = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                         const RECT* Rect, const RECT* ClipRect);
using TDrawThemeText = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                   const WideChar* Text, Integer CharCount, DWORD TextFlags,
                                   DWORD TextFlags2, const RECT* Rect);
using TGetThemeBackgroundContentRect = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part,
                                                   Integer State, const RECT* Bounding,
                                                   RECT* Content);
using TGetThemePartSize = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                      const RECT* Rect, THEMESIZE Kind, SIZE* Size);
using TGetThemeBackgroundRegion = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                              const RECT* Rect, HRGN* Region);
using TDrawThemeEdge = HRESULT (*)(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                   const RECT* DestRect, UINT Edge, UINT Flags, RECT* ContentRect);
using TIsThemeBackgroundPartiallyTransparent = BOOL (*)(HTHEME Theme, Integer Part, Integer State);
using TDrawThemeParentBackground = HRESULT (*)(HWND Window, HDC DC, const RECT* Rect);
using TGetThemeColor = HRESULT (*)(HTHEME Theme, Integer Part, Integer State, Integer PropId,
                                   COLORREF* Color);
using TGetCurrentThemeName = HRESULT (*)(WideChar* FileName, Integer MaxFileNameChars,
                                         WideChar* ColorName, Integer MaxColorChars,
                                         WideChar* SizeName, Integer MaxSizeChars);
using TIsThemeActive = BOOL (*)();

// Desktop composition.
using TDwmIsCompositionEnabled = HRESULT (*)(BOOL* Enabled);
