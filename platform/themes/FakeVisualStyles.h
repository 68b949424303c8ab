#pragma once
// The recording visual-style implementation for tests. Installed, it makes
// "UxTheme.dll" loadable: the library's entry points answer from the tables
// a test fills (theme names, active flag, part sizes, content margins,
// colours, transparency) and record every drawing call with its arguments.
// Themes open for any class that is not refused; a class list "A;B" opens
// the first class of the list that is not refused.

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "platform/themes/SystemLibraries.h"
#include "platform/themes/UxThemeTypes.h"

// One recorded drawing call.
struct TFakeThemeCall {
  String Function;  // "DrawThemeBackground", "DrawThemeText", ...
  String ClassName; // the class the theme was opened for (upper case)
  HDC DC = nullptr;
  HWND Window = nullptr; // DrawThemeParentBackground
  Integer Part = 0;
  Integer State = 0;
  TRect Rect;
  bool HasClipRect = false;
  TRect ClipRect;
  WideString Text;
  DWORD TextFlags = 0;
  DWORD TextFlags2 = 0;
  UINT Edge = 0;
  UINT EdgeFlags = 0;
};

class TFakeVisualStyles {
public:
  TFakeVisualStyles();
  TFakeVisualStyles(const TFakeVisualStyles&) = delete;
  TFakeVisualStyles& operator=(const TFakeVisualStyles&) = delete;

  // --- What the library answers ---------------------------------------------
  void SetThemeActive(bool Value) { FThemeActive = Value; }
  // GetCurrentThemeName's three names; Fail makes the call fail.
  void SetThemeNames(const WideString& FileName, const WideString& ColorName,
                     const WideString& SizeName);
  void SetThemeNameFails(bool Fail) { FThemeNameFails = Fail; }
  // Classes compare without regard to case.
  void RefuseClass(const String& ClassName);
  void SetPartSize(const String& ClassName, Integer Part, Integer State, THEMESIZE Kind,
                   TSize Size);
  // Content rectangle = bounding rectangle less these margins (none: equal).
  void SetContentMargins(const String& ClassName, Integer Part, Integer State, TRect Margins);
  void SetColor(const String& ClassName, Integer Part, Integer State, Integer PropId,
                COLORREF Color);
  void SetPartiallyTransparent(const String& ClassName, Integer Part, Integer State, bool Value);
  // The library loads without this entry point.
  void RemoveEntryPoint(const String& Name) { FRemoved.insert(Name); }

  // --- What was asked ---------------------------------------------------------
  const std::vector<TFakeThemeCall>& Calls() const { return FCalls; }
  void ClearCalls() { FCalls.clear(); }
  // Class lists passed to OpenThemeData, in order.
  const std::vector<WideString>& OpenRequests() const { return FOpenRequests; }
  Integer CloseCount() const { return FCloseCount; }
  Integer OpenHandleCount() const { return Integer(FHandles.size()); }
  // The upper-cased class of an open handle; empty for a closed or invented one.
  String ClassOfHandle(HTHEME Theme) const;

  // --- The entry points -------------------------------------------------------
  HTHEME OpenThemeData(HWND Window, const WideChar* ClassList);
  HRESULT CloseThemeData(HTHEME Theme);
  HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                              const RECT* ClipRect);
  HRESULT DrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State, const WideChar* Text,
                        Integer CharCount, DWORD TextFlags, DWORD TextFlags2, const RECT* Rect);
  HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                        const RECT* Bounding, RECT* Content);
  HRESULT GetThemePartSize(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                           THEMESIZE Kind, SIZE* Size);
  HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                   const RECT* Rect, HRGN* Region);
  HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* DestRect,
                        UINT Edge, UINT Flags, RECT* ContentRect);
  BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State);
  HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect);
  HRESULT GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId, COLORREF* Color);
  HRESULT GetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars, WideChar* ColorName,
                              Integer MaxColorChars, WideChar* SizeName, Integer MaxSizeChars);
  BOOL IsThemeActive();

  // The library as a table of entry points (less the removed ones).
  std::unique_ptr<TSystemLibrary> MakeLibrary() const;

private:
  using TPartKey = std::tuple<String, Integer, Integer>;
  TPartKey PartKey(HTHEME Theme, Integer Part, Integer State) const;
  TFakeThemeCall& Record(const char* Function, HTHEME Theme, HDC DC, Integer Part, Integer State);

  bool FThemeActive = true;
  bool FThemeNameFails = false;
  WideString FFileName, FColorName, FSizeName;
  std::set<String> FRefused;
  std::set<String> FRemoved;
  std::map<std::tuple<String, Integer, Integer, Integer>, TSize> FPartSizes;
  std::map<TPartKey, TRect> FContentMargins;
  std::map<std::tuple<String, Integer, Integer, Integer>, COLORREF> FColors;
  std::map<TPartKey, bool> FPartiallyTransparent;
  std::map<HTHEME, String> FHandles;
  std::uintptr_t FNextHandle = 1;
  std::vector<TFakeThemeCall> FCalls;
  std::vector<WideString> FOpenRequests;
  Integer FCloseCount = 0;
};

// Installs the fake as the visual-style implementation (null: none, the
// default); "UxTheme.dll" loads afterwards. Entry points bound from an earlier
// load answer failure once their fake is gone. The caller keeps ownership.
void InstallVisualStyles(TFakeVisualStyles* Fake);
TFakeVisualStyles* InstalledVisualStyles();
// The installed implementation's library; null when none is installed.
std::unique_ptr<TSystemLibrary> LoadInstalledVisualStyles();
