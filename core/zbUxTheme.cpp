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

// The bound entry points: all null until bound, and again once unbound.
struct TEntryPoints {
  TOpenThemeData OpenThemeData = nullptr;
  TCloseThemeData CloseThemeData = nullptr;
  TDrawThemeBackground DrawThemeBackground = nullptr;
  TDrawThemeText DrawThemeText = nullptr;
  TGetThemeBackgroundContentRect GetThemeBackgroundContentRect = nullptr;
  TGetThemePartSize GetThemePartSize = nullptr;
  TGetThemeBackgroundRegion GetThemeBackgroundRegion = nullptr;
  TDrawThemeEdge DrawThemeEdge = nullptr;
  TIsThemeBackgroundPartiallyTransparent IsThemeBackgroundPartiallyTransparent = nullptr;
  TDrawThemeParentBackground DrawThemeParentBackground = nullptr;
  TGetThemeColor GetThemeColor = nullptr;
  TGetCurrentThemeName GetCurrentThemeName = nullptr;
  TIsThemeActive IsThemeActive = nullptr;
};
TEntryPoints Api;

// Only the entry points some caller uses are bound.
template <class F> void Bind(F& Pointer, const char* Name) {
  Pointer = reinterpret_cast<F>(GLibrary->ProcAddress(Name));
}

void BindAll() {
  Bind(Api.CloseThemeData, "CloseThemeData");
  Bind(Api.DrawThemeBackground, "DrawThemeBackground");
  Bind(Api.DrawThemeEdge, "DrawThemeEdge");
  Bind(Api.DrawThemeParentBackground, "DrawThemeParentBackground");
  Bind(Api.DrawThemeText, "DrawThemeText");
  Bind(Api.GetCurrentThemeName, "GetCurrentThemeName");
  Bind(Api.GetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
  Bind(Api.GetThemeBackgroundRegion, "GetThemeBackgroundRegion");
  Bind(Api.GetThemeColor, "GetThemeColor");
  Bind(Api.GetThemePartSize, "GetThemePartSize");
  Bind(Api.IsThemeActive, "IsThemeActive");
  Bind(Api.IsThemeBackgroundPartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
  Bind(Api.OpenThemeData, "OpenThemeData");
}

void UnbindAll() {
  Api = {};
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
  return Api.OpenThemeData ? Api.OpenThemeData(Window, ClassList) : nullptr;
}

HRESULT CloseThemeData(HTHEME Theme) {
  return Api.CloseThemeData ? Api.CloseThemeData(Theme) : E_NOTIMPL;
}

HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                            const RECT* ClipRect) {
  return Api.DrawThemeBackground ? Api.DrawThemeBackground(Theme, DC, Part, State, Rect, ClipRect)
                                 : E_NOTIMPL;
}

HRESULT zbDrawThemeBackgroundRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                  const TRect& Rect, const TRect* ClipRect) {
  return DrawThemeBackground(Theme, DC, Part, State, &Rect, ClipRect);
}

HRESULT DrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State, const WideChar* Text,
                      Integer CharCount, DWORD TextFlags, DWORD TextFlags2, const RECT* Rect) {
  return Api.DrawThemeText ? Api.DrawThemeText(Theme, DC, Part, State, Text, CharCount, TextFlags,
                                               TextFlags2, Rect)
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
  return Api.GetThemeBackgroundContentRect
             ? Api.GetThemeBackgroundContentRect(Theme, DC, Part, State, Bounding, Content)
             : E_NOTIMPL;
}

HRESULT GetThemePartSize(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                         THEMESIZE Kind, SIZE* Size) {
  return Api.GetThemePartSize ? Api.GetThemePartSize(Theme, DC, Part, State, Rect, Kind, Size)
                              : E_NOTIMPL;
}

HRESULT zbGetThemePartSizeNoRect(HTHEME Theme, HDC DC, Integer Part, Integer State, THEMESIZE Kind,
                                 SIZE* Size) {
  return GetThemePartSize(Theme, DC, Part, State, nullptr, Kind, Size);
}

HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                 const RECT* Rect, HRGN* Region) {
  return Api.GetThemeBackgroundRegion
             ? Api.GetThemeBackgroundRegion(Theme, DC, Part, State, Rect, Region)
             : E_NOTIMPL;
}

HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* DestRect,
                      UINT Edge, UINT Flags, RECT* ContentRect) {
  return Api.DrawThemeEdge
             ? Api.DrawThemeEdge(Theme, DC, Part, State, DestRect, Edge, Flags, ContentRect)
             : E_NOTIMPL;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State) {
  return Api.IsThemeBackgroundPartiallyTransparent
             ? Api.IsThemeBackgroundPartiallyTransparent(Theme, Part, State)
             : 0;
}

HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
  if (!Api.DrawThemeParentBackground) return E_NOTIMPL;
  // The parent's painting may select its own font into DC.
  const HGDIOBJ Font = GetCurrentObject(DC, OBJ_FONT);
  const HRESULT Result = Api.DrawThemeParentBackground(Window, DC, Rect);
  if (Font) SelectObject(DC, Font);
  return Result;
}

HRESULT GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId, COLORREF* Color) {
  return Api.GetThemeColor ? Api.GetThemeColor(Theme, Part, State, PropId, Color) : E_NOTIMPL;
}

HRESULT GetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars, WideChar* ColorName,
                            Integer MaxColorChars, WideChar* SizeName, Integer MaxSizeChars) {
  return Api.GetCurrentThemeName ? Api.GetCurrentThemeName(FileName, MaxFileNameChars, ColorName,
                                                           MaxColorChars, SizeName, MaxSizeChars)
                                 : E_NOTIMPL;
}

BOOL IsThemeActive() {
  return Api.IsThemeActive ? Api.IsThemeActive() : 0;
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
