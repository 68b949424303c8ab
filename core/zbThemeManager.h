#pragma once
// One cached theme handle per themed object type, opened on demand; whether
// visual styles are usable; the platform's two standard theme files; and the
// theme-change notice, which closes every cached handle and then tells the
// registered notificators.
//
// The receiver's hidden window hears the platform's theme-change broadcast and
// calls TzbThemeChangedEventReceiver::ThemeChanged.

#include <cstdint>

#include "platform/classes/Events.h"
#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/themes/UxThemeTypes.h"
#include "platform/windows/WinTypes.h"

enum TzbThemeObjectKind : Integer {
  totButton,
  totClock,
  totComboBox,
  totEdit,
  totExplorerBar,
  totHeader,
  totListBox,
  totListView,
  totMenu,
  totPage,
  totProgress,
  totRebar,
  totScrollBar,
  totSpin,
  totStartPanel,
  totStatus,
  totTab,
  totTaskBand,
  totTaskBar,
  totToolBar,
  totToolTip,
  totTrackBar,
  totTrayNotify,
  totTreeView,
  totWindow
};
inline constexpr Integer zbThemeObjectKindCount = 25;
// As a mask: bit n for ordinal n.
using TzbThemeObjectKinds = TSet<TzbThemeObjectKind>;

// The class list a type's theme is opened by unless a caller gives another.
WideString zbDefaultThemeClassList(TzbThemeObjectKind Kind);

// Themes active and the library loaded; for a non-empty set, also every type
// of the set opens.
bool zbThemesUsable(TzbThemeObjectKinds Kinds = {});
bool zbThemedObjectAvailable(TzbThemeObjectKind Kind);
// The type's cached handle, opened on demand; null when themes are not
// usable or the theme does not open. A ClassList other than the cached one
// (compared without regard to case) closes and reopens.
HTHEME zbOpenThemeHandle(TzbThemeObjectKind Kind, const WideString& ClassList = WideString());
// 1 when themes are not usable, 0 without a cached handle, else the close
// result (the handle and its class list are cleared).
HRESULT zbCloseThemeHandle(TzbThemeObjectKind Kind);
// Closes every cached handle; the class lists stay for the next open.
void zbCloseAllThemeHandles();
// The class list the type's handle was last opened with (empty when none).
WideString zbCachedThemeClassList(TzbThemeObjectKind Kind);
// The current theme file is "LUNA.MSSTYLES" or "ROYALE.MSSTYLES".
bool zbIsStandardXPTheme();

// Tells its event of every theme change while it exists. Registered only
// while the visual-style library is loaded; otherwise it never fires.
class TzbThemeChangedNotificator : public TObject {
  GW_CLASS(TzbThemeChangedNotificator, TObject)

public:
  TzbThemeChangedNotificator();
  ~TzbThemeChangedNotificator() override;

  GW_EVENT_PROPERTY(TEvent<void()>, OnThemeChanged)

private:
  friend class TzbThemeChangedEventReceiver;
  TEvent<void()> FOnThemeChanged;
  // Order of making: one made during a walk may take the address of one freed
  // during it, and must still wait for the next change.
  const std::uint64_t FSerial;
};

// Owns the hidden window that hears WM_THEMECHANGED.
class TzbThemeChangedEventReceiver : public TObject {
  GW_CLASS(TzbThemeChangedEventReceiver, TObject)

public:
  TzbThemeChangedEventReceiver();
  ~TzbThemeChangedEventReceiver() override;
  // Closes every cached handle, reads the active flag again, then calls each
  // registered notificator's event once; one freed by an earlier handler is
  // skipped, one registered meanwhile waits for the next change.
  void ThemeChanged();
  HWND Window() const { return FWindow; }
  void DefaultHandler(TMessage& Message) override;

protected:
  void WMThemeChanged(TMessage& Message);

private:
  HWND FWindow = nullptr;
};

// The receiver; null while the visual-style library is not loaded.
TzbThemeChangedEventReceiver* zbThemeChangedEventReceiver();

// Reads the active flag and makes the receiver when the library is loaded;
// finalisation frees them and closes every handle.
TUnit zbThemeManagerUnit();
