#include "core/zbUxTheme.h"

#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/SystemLibraries.h"

namespace {

constexpr Integer ThemeNameBufferChars = 1024;

bool GVersionSupportsThemes = false;
std::unique_ptr<TSystemLibrary> GLibrary;

TOpenThemeData POpenThemeData = nullptr;
TCloseThemeData PCloseThemeData = nullptr;
TDrawThemeBackground PDrawThemeBackground = nullptr;
TDrawThemeText PDrawThemeText = nullptr;
TGetThemeBackgroundContentRect PGetThemeBackgroundContentRect = nullptr;
TGetThemePartSize PGetThemePartSize = nullptr;
TGetThemeBackgroundRegion PGetThemeBackgroundRegion = nullptr;
TDrawThemeEdge PDrawThemeEdge = nullptr;
TIsThemeBackgroundPartiallyTransparent PIsThemeBackgroundPartiallyTransparent = nullptr;
TDrawThemeParentBackground PDrawThemeParentBackground = nullptr;
TGetThemeColor PGetThemeColor = nullptr;
TGetCurrentThemeName PGetCurrentThemeName = nullptr;
TIsThemeActive PIsThemeActive = nullptr;

// Only the entry points some caller uses are bound.
template <class F> void Bind(F& Pointer, const char* Name) {
  Pointer = reinterpret_cast<F>(GLibrary->ProcAddress(Name));
}

void BindAll() {
  Bind(PCloseThemeData, "CloseThemeData");
  Bind(PDrawThemeBackground, "DrawThemeBackground");
  Bind(PDrawThemeEdge, "DrawThemeEdge");
  Bind(PDrawThemeParentBackground, "DrawThemeParentBackground");
  Bind(PDrawThemeText, "DrawThemeText");
  Bind(PGetCurrentThemeName, "GetCurrentThemeName");
  Bind(PGetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
  Bind(PGetThemeBackgroundRegion, "GetThemeBackgroundRegion");
  Bind(PGetThemeColor, "GetThemeColor");
  Bind(PGetThemePartSize, "GetThemePartSize");
  Bind(PIsThemeActive, "IsThemeActive");
  Bind(PIsThemeBackgroundPartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
  Bind(POpenThemeData, "OpenThemeData");
}

void UnbindAll() {
  POpenThemeData = nullptr;
  PCloseThemeData = nullptr;
  PDrawThemeBackground = nullptr;
  PDrawThemeText = nullptr;
  PGetThemeBackgroundContentRect = nullptr;
  PGetThemePartSize = nullptr;
  PGetThemeBackgroundRegion = nullptr;
  PDrawThemeEdge = nullptr;
  PIsThemeBackgroundPartiallyTransparent = nullptr;
  PDrawThemeParentBackground = nullptr;
  PGetThemeColor = nullptr;
  PGetCurrentThemeName = nullptr;
  PIsThemeActive = nullptr;
}

void InitializeUxTheme() {
  GVersionSupportsThemes =
      Win32MajorVersion > 5 || (Win32MajorVersion == 5 && Win32MinorVersion > 0);
  if (!GVersionSupportsThemes) return;
  GLibrary = LoadSystemLibrary(UxThemeLibraryName);
  if (GLibrary) BindAll();
}

void FinalizeUxTheme() {
  UnbindAll();
  GLibrary.reset();
  GVersionSupportsThemes = false;
}

} // namespace

bool zbUxThemeGlobalValue() {
  return GVersionSupportsThemes;
}

bool zbUxThemeLoaded() {
  return GLibrary != nullptr;
}

HTHEME OpenThemeData(HWND Window, const WideChar* ClassList) {
  return POpenThemeData ? POpenThemeData(Window, ClassList) : nullptr;
}

HRESULT CloseThemeData(HTHEME Theme) {
  return PCloseThemeData ? PCloseThemeData(Theme) : E_NOTIMPL;
}

HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                            const RECT* ClipRect) {
  return PDrawThemeBackground ? PDrawThemeBackground(Theme, DC, Part, State, Rect, ClipRect)
                              : E_NOTIMPL;
}

HRESULT zbDrawThemeBackgroundRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                  const TRect& Rect, const TRect* ClipRect) {
  return DrawThemeBackground(Theme, DC, Part, State, &Rect, ClipRect);
}

HRESULT DrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State, const WideChar* Text,
                      Integer CharCount, DWORD TextFlags, DWORD TextFlags2, const RECT* Rect) {
  return PDrawThemeText
             ? PDrawThemeText(Theme, DC, Part, State, Text, CharCount, TextFlags, TextFlags2, Rect)
             : E_NOTIMPL;
}

HRESULT zbDrawThemeTextAnsi(HTHEME Theme, HDC DC, Integer Part, Integer State, const String& Text,
                            DWORD TextFlags, DWORD TextFlags2, const TRect& Rect) {
  const WideString Wide = StringToWide(Text);
  return DrawThemeText(Theme, DC, Part, State, Wide.c_str(), Integer(Wide.size()), TextFlags,
                       TextFlags2, &Rect);
}

HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                      const RECT* Bounding, RECT* Content) {
  return PGetThemeBackgroundContentRect
             ? PGetThemeBackgroundContentRect(Theme, DC, Part, State, Bounding, Content)
             : E_NOTIMPL;
}

HRESULT GetThemePartSize(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                         THEMESIZE Kind, SIZE* Size) {
  return PGetThemePartSize ? PGetThemePartSize(Theme, DC, Part, State, Rect, Kind, Size)
                           : E_NOTIMPL;
}

HRESULT zbGetThemePartSizeNoRect(HTHEME Theme, HDC DC, Integer Part, Integer State, THEMESIZE Kind,
                                 SIZE* Size) {
  return GetThemePartSize(Theme, DC, Part, State, nullptr, Kind, Size);
}

HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                 const RECT* Rect, HRGN* Region) {
  return PGetThemeBackgroundRegion ? PGetThemeBackgroundRegion(Theme, DC, Part, State, Rect, Region)
                                   : E_NOTIMPL;
}

HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* DestRect,
                      UINT Edge, UINT Flags, RECT* ContentRect) {
  return PDrawThemeEdge ? PDrawThemeEdge(Theme, DC, Part, State, DestRect, Edge, Flags, ContentRect)
                        : E_NOTIMPL;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State) {
  return PIsThemeBackgroundPartiallyTransparent
             ? PIsThemeBackgroundPartiallyTransparent(Theme, Part, State)
             : 0;
}

HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
  if (!PDrawThemeParentBackground) return E_NOTIMPL;
  // The parent's painting may select its own font into DC.
  const HGDIOBJ Font = GetCurrentObject(DC, OBJ_FONT);
  const HRESULT Result = PDrawThemeParentBackground(Window, DC, Rect);
  if (Font) SelectObject(DC, Font);
  return Result;
}

HRESULT GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId, COLORREF* Color) {
  return PGetThemeColor ? PGetThemeColor(Theme, Part, State, PropId, Color) : E_NOTIMPL;
}

HRESULT GetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars, WideChar* ColorName,
                            Integer MaxColorChars, WideChar* SizeName, Integer MaxSizeChars) {
  return PGetCurrentThemeName ? PGetCurrentThemeName(FileName, MaxFileNameChars, ColorName,
                                                     MaxColorChars, SizeName, MaxSizeChars)
                              : E_NOTIMPL;
}

BOOL IsThemeActive() {
  return PIsThemeActive ? PIsThemeActive() : 0;
}

bool zbGetCurrentThemeNames(WideString& FileName, WideString& ColorName, WideString& SizeName) {
  WideChar File[ThemeNameBufferChars]{};
  WideChar Color[ThemeNameBufferChars]{};
  WideChar Size[ThemeNameBufferChars]{};
  if (FAILED(GetCurrentThemeName(File, ThemeNameBufferChars, Color, ThemeNameBufferChars, Size,
                                 ThemeNameBufferChars)))
    return false;
  // A buffer the library filled to the end without a terminator is cut there.
  File[ThemeNameBufferChars - 1] = Color[ThemeNameBufferChars - 1] =
      Size[ThemeNameBufferChars - 1] = 0;
  FileName = File;
  ColorName = Color;
  SizeName = Size;
  return true;
}

WideString zbThemeFileNamePart(const WideString& Path) {
  const size_t Separator = Path.find_last_of(u"\\/:");
  return Separator == WideString::npos ? Path : Path.substr(Separator + 1);
}

TUnit zbUxThemeUnit() {
  return {"zbUxTheme", InitializeUxTheme, FinalizeUxTheme};
}
