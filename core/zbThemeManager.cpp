#include "core/zbThemeManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/zbUxTheme.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TzbThemeChangedNotificator) {}
GW_DEFINE_CLASS(TzbThemeChangedEventReceiver) {
  Class.Message(WM_THEMECHANGED, &TzbThemeChangedEventReceiver::WMThemeChanged);
}

namespace {

const std::array<const char16_t*, zbThemeObjectKindCount> DefaultClassLists = {
    u"Button",   u"Clock",    u"ComboBox",   u"Edit",     u"ExplorerBar",
    u"Header",   u"ListBox",  u"ListView",   u"Menu",     u"Page",
    u"Progress", u"Rebar",    u"ScrollBar",  u"Spin",     u"StartPanel",
    u"Status",   u"Tab",      u"TaskBand",   u"TaskBar",  u"ToolBar",
    u"ToolTip",  u"TrackBar", u"TrayNotify", u"TreeView", u"Window"};

struct TThemeCacheEntry {
  HTHEME Handle = nullptr;
  WideString ClassList;
};

bool GThemesActive = false;
std::array<TThemeCacheEntry, zbThemeObjectKindCount> GCache;
TzbThemeChangedEventReceiver* GReceiver = nullptr;
std::unique_ptr<std::vector<TzbThemeChangedNotificator*>> GNotificators;
std::uint64_t GNextNotificatorSerial = 0;

TThemeCacheEntry& Entry(TzbThemeObjectKind Kind) {
  return GCache.at(size_t(Kind));
}

bool IsStandardThemeFile(const WideString& FileName) {
  const WideString Name = WideUpperCase(zbThemeFileNamePart(FileName));
  return Name == u"LUNA.MSSTYLES" || Name == u"ROYALE.MSSTYLES";
}

void InitializeThemeManager() {
  if (!zbUxThemeLoaded()) return;
  GThemesActive = IsThemeActive() != 0;
  GReceiver = new TzbThemeChangedEventReceiver;
  GNotificators = std::make_unique<std::vector<TzbThemeChangedNotificator*>>();
}

void FinalizeThemeManager() {
  if (GReceiver) FreeAndNil(GReceiver);
  zbCloseAllThemeHandles();
  for (TThemeCacheEntry& Each : GCache)
    Each.ClassList.clear();
  GNotificators.reset();
  GThemesActive = false;
}

} // namespace

WideString zbDefaultThemeClassList(TzbThemeObjectKind Kind) {
  return DefaultClassLists.at(size_t(Kind));
}

bool zbThemesUsable(TzbThemeObjectKinds Kinds) {
  if (!GThemesActive || !zbUxThemeLoaded()) return false;
  for (Integer Kind = 0; Kind < zbThemeObjectKindCount; ++Kind)
    if (Kinds.Contains(TzbThemeObjectKind(Kind)) && !zbOpenThemeHandle(TzbThemeObjectKind(Kind)))
      return false;
  return true;
}

bool zbThemedObjectAvailable(TzbThemeObjectKind Kind) {
  return zbThemesUsable({Kind});
}

HTHEME zbOpenThemeHandle(TzbThemeObjectKind Kind, const WideString& ClassList) {
  if (!zbThemesUsable()) return nullptr;
  TThemeCacheEntry& Cached = Entry(Kind);
  if (Cached.Handle) {
    if (ClassList.empty() || WideUpperCase(ClassList) == WideUpperCase(Cached.ClassList))
      return Cached.Handle;
    zbCloseThemeHandle(Kind);
  }
  const WideString ToOpen = !ClassList.empty()          ? ClassList
                            : !Cached.ClassList.empty() ? Cached.ClassList
                                                        : zbDefaultThemeClassList(Kind);
  Cached.Handle = OpenThemeData(nullptr, ToOpen.c_str());
  if (Cached.Handle)
    Cached.ClassList = ToOpen;
  else
    Cached.ClassList.clear();
  return Cached.Handle;
}

HRESULT zbCloseThemeHandle(TzbThemeObjectKind Kind) {
  if (!zbThemesUsable()) return 1;
  TThemeCacheEntry& Cached = Entry(Kind);
  if (!Cached.Handle) return 0;
  const HRESULT Result = CloseThemeData(Cached.Handle);
  Cached.Handle = nullptr;
  Cached.ClassList.clear();
  return Result;
}

void zbCloseAllThemeHandles() {
  for (TThemeCacheEntry& Cached : GCache)
    if (Cached.Handle) {
      CloseThemeData(Cached.Handle);
      Cached.Handle = nullptr;
    }
}

WideString zbCachedThemeClassList(TzbThemeObjectKind Kind) {
  return Entry(Kind).ClassList;
}

bool zbIsStandardXPTheme() {
  WideString FileName, ColorName, SizeName;
  return zbThemesUsable() && zbGetCurrentThemeNames(FileName, ColorName, SizeName) &&
         IsStandardThemeFile(FileName);
}

TzbThemeChangedNotificator::TzbThemeChangedNotificator() : FSerial(GNextNotificatorSerial++) {
  if (GNotificators) GNotificators->push_back(this);
}

TzbThemeChangedNotificator::~TzbThemeChangedNotificator() {
  if (GNotificators) std::erase(*GNotificators, this);
}

TzbThemeChangedEventReceiver::TzbThemeChangedEventReceiver() : FWindow(AllocateHWnd(*this)) {}

TzbThemeChangedEventReceiver::~TzbThemeChangedEventReceiver() {
  DeallocateHWnd(FWindow);
  GThemesActive = false;
}

void TzbThemeChangedEventReceiver::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TzbThemeChangedEventReceiver::WMThemeChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  try {
    ThemeChanged();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  Message.Result = 0;
}

void TzbThemeChangedEventReceiver::ThemeChanged() {
  zbCloseAllThemeHandles();
  GThemesActive = IsThemeActive() != 0;
  if (!GNotificators) return;
  const std::uint64_t MadeBefore = GNextNotificatorSerial;
  ForEachListed(*GNotificators, [MadeBefore](TzbThemeChangedNotificator* Each) {
    if (Each->FSerial < MadeBefore && Each->OnThemeChanged()) Each->OnThemeChanged()();
  });
}

TzbThemeChangedEventReceiver* zbThemeChangedEventReceiver() {
  return GReceiver;
}

TUnit zbThemeManagerUnit() {
  return {"zbThemeManager", InitializeThemeManager, FinalizeThemeManager};
}
