#include "platform/themes/FakeVisualStyles.h"

#include <algorithm>

#include "platform/graphics/Regions.h"
#include "platform/rtl/StrUtils.h"

namespace {

TFakeVisualStyles* GInstalled = nullptr;

// The entry points forward to the installed fake; without one they fail as
// a library whose state is gone would.
HTHEME EntryOpenThemeData(HWND Window, const WideChar* ClassList) {
  return GInstalled ? GInstalled->OpenThemeData(Window, ClassList) : nullptr;
}
HRESULT EntryCloseThemeData(HTHEME Theme) {
  return GInstalled ? GInstalled->CloseThemeData(Theme) : E_HANDLE;
}
HRESULT EntryDrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                 const RECT* Rect, const RECT* ClipRect) {
  return GInstalled ? GInstalled->DrawThemeBackground(Theme, DC, Part, State, Rect, ClipRect)
                    : E_HANDLE;
}
HRESULT EntryDrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State, const WideChar* Text,
                           Integer CharCount, DWORD TextFlags, DWORD TextFlags2, const RECT* Rect) {
  return GInstalled ? GInstalled->DrawThemeText(Theme, DC, Part, State, Text, CharCount, TextFlags,
                                                TextFlags2, Rect)
                    : E_HANDLE;
}
HRESULT EntryGetThemeBackgroundContentRect(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                           const RECT* Bounding, RECT* Content) {
  return GInstalled
             ? GInstalled->GetThemeBackgroundContentRect(Theme, DC, Part, State, Bounding, Content)
             : E_HANDLE;
}
HRESULT EntryGetThemePartSize(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* Rect,
                              THEMESIZE Kind, SIZE* Size) {
  return GInstalled ? GInstalled->GetThemePartSize(Theme, DC, Part, State, Rect, Kind, Size)
                    : E_HANDLE;
}
HRESULT EntryGetThemeBackgroundRegion(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                      const RECT* Rect, HRGN* Region) {
  return GInstalled ? GInstalled->GetThemeBackgroundRegion(Theme, DC, Part, State, Rect, Region)
                    : E_HANDLE;
}
HRESULT EntryDrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State, const RECT* DestRect,
                           UINT Edge, UINT Flags, RECT* ContentRect) {
  return GInstalled
             ? GInstalled->DrawThemeEdge(Theme, DC, Part, State, DestRect, Edge, Flags, ContentRect)
             : E_HANDLE;
}
BOOL EntryIsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State) {
  return GInstalled ? GInstalled->IsThemeBackgroundPartiallyTransparent(Theme, Part, State) : 0;
}
HRESULT EntryDrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
  return GInstalled ? GInstalled->DrawThemeParentBackground(Window, DC, Rect) : E_FAIL;
}
HRESULT EntryGetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId,
                           COLORREF* Color) {
  return GInstalled ? GInstalled->GetThemeColor(Theme, Part, State, PropId, Color) : E_HANDLE;
}
HRESULT EntryGetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars, WideChar* ColorName,
                                 Integer MaxColorChars, WideChar* SizeName, Integer MaxSizeChars) {
  return GInstalled ? GInstalled->GetCurrentThemeName(FileName, MaxFileNameChars, ColorName,
                                                      MaxColorChars, SizeName, MaxSizeChars)
                    : E_FAIL;
}
BOOL EntryIsThemeActive() {
  return GInstalled ? GInstalled->IsThemeActive() : 0;
}

String Key(const String& ClassName) {
  return UpperCase(ClassName);
}

// Copies Text with its terminator into a buffer of MaxChars; false when it
// does not fit (the platform's insufficient-buffer failure).
bool CopyName(const WideString& Text, WideChar* Buffer, Integer MaxChars) {
  if (!Buffer) return true;
  if (MaxChars <= 0 || Integer(Text.size()) >= MaxChars) return false;
  std::copy(Text.begin(), Text.end(), Buffer);
  Buffer[Text.size()] = 0;
  return true;
}

} // namespace

TFakeVisualStyles::TFakeVisualStyles() = default;

void TFakeVisualStyles::SetThemeNames(const WideString& FileName, const WideString& ColorName,
                                      const WideString& SizeName) {
  FFileName = FileName;
  FColorName = ColorName;
  FSizeName = SizeName;
}

void TFakeVisualStyles::RefuseClass(const String& ClassName) {
  FRefused.insert(Key(ClassName));
}

void TFakeVisualStyles::SetPartSize(const String& ClassName, Integer Part, Integer State,
                                    THEMESIZE Kind, TSize Size) {
  FPartSizes[{Key(ClassName), Part, State, Integer(Kind)}] = Size;
}

void TFakeVisualStyles::SetContentMargins(const String& ClassName, Integer Part, Integer State,
                                          TRect Margins) {
  FContentMargins[{Key(ClassName), Part, State}] = Margins;
}

void TFakeVisualStyles::SetColor(const String& ClassName, Integer Part, Integer State,
                                 Integer PropId, COLORREF Color) {
  FColors[{Key(ClassName), Part, State, PropId}] = Color;
}

void TFakeVisualStyles::SetPartiallyTransparent(const String& ClassName, Integer Part,
                                                Integer State, bool Value) {
  FPartiallyTransparent[{Key(ClassName), Part, State}] = Value;
}

String TFakeVisualStyles::ClassOfHandle(HTHEME Theme) const {
  const auto It = FHandles.find(Theme);
  return It == FHandles.end() ? String() : It->second;
}

TFakeVisualStyles::TPartKey TFakeVisualStyles::PartKey(HTHEME Theme, Integer Part,
                                                       Integer State) const {
  return {ClassOfHandle(Theme), Part, State};
}

TFakeThemeCall& TFakeVisualStyles::Record(const char* Function, HTHEME Theme, HDC DC, Integer Part,
                                          Integer State) {
  TFakeThemeCall& Call = FCalls.emplace_back();
  Call.Function = Function;
  Call.ClassName = ClassOfHandle(Theme);
  Call.DC = DC;
  Call.Part = Part;
  Call.State = State;
  return Call;
}

HTHEME TFakeVisualStyles::OpenThemeData(HWND, const WideChar* ClassList) {
  const WideString List = ClassList ? WideString(ClassList) : WideString();
  FOpenRequests.push_back(List);
  size_t Start = 0;
  while (Start <= List.size()) {
    size_t End = List.find(u';', Start);
    if (End == WideString::npos) End = List.size();
    const String ClassName = Key(WideToString(List.substr(Start, End - Start)));
    if (!ClassName.empty() && !FRefused.contains(ClassName)) {
      const auto Theme = reinterpret_cast<HTHEME>(FNextHandle++);
      FHandles[Theme] = ClassName;
      return Theme;
    }
    Start = End + 1;
  }
  return nullptr;
}

HRESULT TFakeVisualStyles::CloseThemeData(HTHEME Theme) {
  ++FCloseCount;
  return FHandles.erase(Theme) ? S_OK : E_HANDLE;
}

HRESULT TFakeVisualStyles::DrawThemeBackground(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                               const RECT* Rect, const RECT* ClipRect) {
  if (!FHandles.contains(Theme) || !Rect) return E_HANDLE;
  TFakeThemeCall& Call = Record("DrawThemeBackground", Theme, DC, Part, State);
  Call.Rect = *Rect;
  Call.HasClipRect = ClipRect != nullptr;
  if (ClipRect) Call.ClipRect = *ClipRect;
  return S_OK;
}

HRESULT TFakeVisualStyles::DrawThemeText(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                         const WideChar* Text, Integer CharCount, DWORD TextFlags,
                                         DWORD TextFlags2, const RECT* Rect) {
  if (!FHandles.contains(Theme) || !Rect || !Text) return E_HANDLE;
  TFakeThemeCall& Call = Record("DrawThemeText", Theme, DC, Part, State);
  Call.Text = CharCount < 0 ? WideString(Text) : WideString(Text, size_t(CharCount));
  Call.TextFlags = TextFlags;
  Call.TextFlags2 = TextFlags2;
  Call.Rect = *Rect;
  return S_OK;
}

HRESULT TFakeVisualStyles::GetThemeBackgroundContentRect(HTHEME Theme, HDC, Integer Part,
                                                         Integer State, const RECT* Bounding,
                                                         RECT* Content) {
  if (!FHandles.contains(Theme) || !Bounding || !Content) return E_HANDLE;
  *Content = *Bounding;
  const auto It = FContentMargins.find(PartKey(Theme, Part, State));
  if (It != FContentMargins.end()) {
    Content->Left += It->second.Left;
    Content->Top += It->second.Top;
    Content->Right -= It->second.Right;
    Content->Bottom -= It->second.Bottom;
  }
  return S_OK;
}

HRESULT TFakeVisualStyles::GetThemePartSize(HTHEME Theme, HDC, Integer Part, Integer State,
                                            const RECT*, THEMESIZE Kind, SIZE* Size) {
  if (!FHandles.contains(Theme) || !Size) return E_HANDLE;
  const auto It = FPartSizes.find({ClassOfHandle(Theme), Part, State, Integer(Kind)});
  if (It == FPartSizes.end()) return E_PROP_ID_UNSUPPORTED;
  *Size = It->second;
  return S_OK;
}

HRESULT TFakeVisualStyles::GetThemeBackgroundRegion(HTHEME Theme, HDC, Integer, Integer,
                                                    const RECT* Rect, HRGN* Region) {
  if (!FHandles.contains(Theme) || !Rect || !Region) return E_HANDLE;
  *Region = CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
  return *Region ? S_OK : E_FAIL;
}

HRESULT TFakeVisualStyles::DrawThemeEdge(HTHEME Theme, HDC DC, Integer Part, Integer State,
                                         const RECT* DestRect, UINT Edge, UINT Flags,
                                         RECT* ContentRect) {
  if (!FHandles.contains(Theme) || !DestRect) return E_HANDLE;
  TFakeThemeCall& Call = Record("DrawThemeEdge", Theme, DC, Part, State);
  Call.Rect = *DestRect;
  Call.Edge = Edge;
  Call.EdgeFlags = Flags;
  if (ContentRect) *ContentRect = *DestRect;
  return S_OK;
}

BOOL TFakeVisualStyles::IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part,
                                                              Integer State) {
  const auto It = FPartiallyTransparent.find(PartKey(Theme, Part, State));
  return It != FPartiallyTransparent.end() && It->second ? 1 : 0;
}

HRESULT TFakeVisualStyles::DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
  TFakeThemeCall& Call = Record("DrawThemeParentBackground", nullptr, DC, 0, 0);
  Call.Window = Window;
  Call.HasClipRect = Rect != nullptr;
  if (Rect) Call.ClipRect = *Rect;
  return S_OK;
}

HRESULT TFakeVisualStyles::GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer PropId,
                                         COLORREF* Color) {
  if (!FHandles.contains(Theme) || !Color) return E_HANDLE;
  const auto It = FColors.find({ClassOfHandle(Theme), Part, State, PropId});
  if (It == FColors.end()) return E_PROP_ID_UNSUPPORTED;
  *Color = It->second;
  return S_OK;
}

HRESULT TFakeVisualStyles::GetCurrentThemeName(WideChar* FileName, Integer MaxFileNameChars,
                                               WideChar* ColorName, Integer MaxColorChars,
                                               WideChar* SizeName, Integer MaxSizeChars) {
  if (FThemeNameFails || !FThemeActive) return E_FAIL;
  const bool Fits = CopyName(FFileName, FileName, MaxFileNameChars) &&
                    CopyName(FColorName, ColorName, MaxColorChars) &&
                    CopyName(FSizeName, SizeName, MaxSizeChars);
  return Fits ? S_OK : E_INVALIDARG;
}

BOOL TFakeVisualStyles::IsThemeActive() {
  return FThemeActive ? 1 : 0;
}

std::unique_ptr<TSystemLibrary> TFakeVisualStyles::MakeLibrary() const {
  auto Library = std::make_unique<TSystemLibraryTable>(std::map<String, void*>{
      {"OpenThemeData", reinterpret_cast<void*>(&EntryOpenThemeData)},
      {"CloseThemeData", reinterpret_cast<void*>(&EntryCloseThemeData)},
      {"DrawThemeBackground", reinterpret_cast<void*>(&EntryDrawThemeBackground)},
      {"DrawThemeText", reinterpret_cast<void*>(&EntryDrawThemeText)},
      {"GetThemeBackgroundContentRect",
       reinterpret_cast<void*>(&EntryGetThemeBackgroundContentRect)},
      {"GetThemePartSize", reinterpret_cast<void*>(&EntryGetThemePartSize)},
      {"GetThemeBackgroundRegion", reinterpret_cast<void*>(&EntryGetThemeBackgroundRegion)},
      {"DrawThemeEdge", reinterpret_cast<void*>(&EntryDrawThemeEdge)},
      {"IsThemeBackgroundPartiallyTransparent",
       reinterpret_cast<void*>(&EntryIsThemeBackgroundPartiallyTransparent)},
      {"DrawThemeParentBackground", reinterpret_cast<void*>(&EntryDrawThemeParentBackground)},
      {"GetThemeColor", reinterpret_cast<void*>(&EntryGetThemeColor)},
      {"GetCurrentThemeName", reinterpret_cast<void*>(&EntryGetCurrentThemeName)},
      {"IsThemeActive", reinterpret_cast<void*>(&EntryIsThemeActive)}});
  for (const String& Name : FRemoved)
    Library->Remove(Name);
  return Library;
}

void InstallVisualStyles(TFakeVisualStyles* Fake) {
  GInstalled = Fake;
}

TFakeVisualStyles* InstalledVisualStyles() {
  return GInstalled;
}

std::unique_ptr<TSystemLibrary> LoadInstalledVisualStyles() {
  return GInstalled ? GInstalled->MakeLibrary() : nullptr;
}
