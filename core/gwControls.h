#pragma once
// Process-wide window services of the library's controls: hidden message
// windows, timers sharing one hidden window, watching the pointer leave a
// control, the settings controller, a counted busy cursor and small desktop
// and caption utilities.

#include <vector>

#include "platform/classes/Components.h"
#include "platform/classes/Messages.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Controls.h"
#include "platform/windows/WinTypes.h"

// A hidden window whose messages go to WndProc.
struct TObjectLink;

class TgwMessageWindow {
public:
  TgwMessageWindow();
  virtual ~TgwMessageWindow();
  TgwMessageWindow(const TgwMessageWindow&) = delete;
  TgwMessageWindow& operator=(const TgwMessageWindow&) = delete;
  HWND Handle() const { return FHandle; }

protected:
  virtual void WndProc(TMessage& Message);

private:
  HWND FHandle;
};

// The one window that receives the WM_TIMER of every TgwTimer.
class TgwTimerWindow : public TgwMessageWindow {
protected:
  void WndProc(TMessage& Message) override;
};

class TgwTimer : public TComponent {
  GW_CLASS(TgwTimer, TComponent)

public:
  explicit TgwTimer(TComponent* AOwner);
  ~TgwTimer() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);
  // Whether the system timer is running.
  bool TimerOn() const { return FTimerOn; }

protected:
  friend class TgwTimerWindow;
  virtual void TimeOut();

private:
  void UpdateTimer();
  void StartSystemTimer();
  void KillSystemTimer();
  void SetTimerOn(bool Value);
  UINT_PTR EventId() const { return reinterpret_cast<UINT_PTR>(this); }

  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
  bool FTimerOn = false;
};

TgwTimerWindow* gwTimerWindow();
// The event ids of the timers whose system timer is on.
std::vector<UINT_PTR>* gwLiveTimerList();
TgwMessageWindow* gwSharedMessageWindow();

// Told when the pointer has left what it watched.
class IgwMouseTrackingCaller {
public:
  virtual ~IgwMouseTrackingCaller() = default;
  virtual void MouseLeft() = 0;
};

// A caller that decides itself whether the pointer is still inside.
class IgwHoverTrackingClient : public IgwMouseTrackingCaller {
public:
  virtual bool StillInside(const TPoint& ClientPoint) = 0;
};

// Watches one caller every 10 ms until the pointer leaves.
class TMouseTrackingTimer : public TgwTimer {
  GW_CLASS(TMouseTrackingTimer, TgwTimer)

public:
  TMouseTrackingTimer(TWinControl* AControl, const TRect& ABounds, IgwMouseTrackingCaller* ACaller);
  ~TMouseTrackingTimer() override;
  IgwMouseTrackingCaller* Caller() const { return FCaller; }

private:
  void Tick(TObject* Sender);
  bool StillInside() const;

  IgwMouseTrackingCaller* FCaller;
  TWinControl* FControl;
  TObjectLink* FControlLink;
  TRect FBounds;
};

void gwStartHoverWatch(TWinControl* Control, const TRect& Bounds, IgwMouseTrackingCaller* Caller);
void gwStopHoverWatch(IgwMouseTrackingCaller* Caller);
bool gwIsHoverWatched(IgwMouseTrackingCaller* Caller);

// Tells registered controls that the system's non-client metrics changed.
inline constexpr UINT GW_SYSTEM_METRICS_CHANGED = 0x8065;

class TgwSettingsController {
public:
  TgwSettingsController() = default;
  ~TgwSettingsController();
  TgwSettingsController(const TgwSettingsController&) = delete;
  TgwSettingsController& operator=(const TgwSettingsController&) = delete;
  void AddListener(TWinControl* Control);
  void RemoveListener(TWinControl* Control);
  HWND Window() const { return FWindow; }
  Integer ListenerCount() const { return Integer(FListeners.size()); }

private:
  LRESULT WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

  std::vector<TWinControl*> FListeners;
  HWND FWindow = nullptr;
};

TgwSettingsController* gwSettingsController();

void gwPushBusyCursor();
void gwPopBusyCursor();

// Platform flags taken from the platform version at start-up.
extern bool gwIsWin9x;
extern bool gwIsW2KOrLater;
extern bool gwIsWXPOrLater;
extern bool gwIsNT4OrLater;
extern bool gwIsVistaOrLater;

inline constexpr TCursor crgwDragCopy = 2100;
inline constexpr TCursor crgwFullScroll = 2101;
inline constexpr TCursor crgwHorScroll = 2102;
inline constexpr TCursor crgwVerScroll = 2103;
inline constexpr TCursor crgwUpScroll = 2104;
inline constexpr TCursor crgwRightScroll = 2105;
inline constexpr TCursor crgwDownScroll = 2106;
inline constexpr TCursor crgwLeftScroll = 2107;
inline constexpr TCursor crgwRemove = 2108;
inline constexpr TCursor crgwVertSize = 2109;
inline constexpr TCursor crgwHorzSize = 2110;
inline constexpr TCursor crgwMultiDrag = 2111;
inline constexpr TCursor crgwNoDrop = 2112;
inline constexpr TCursor crgwDrag = 2113;
inline constexpr TCursor crgwHandPoint = -2099;
inline constexpr TCursor crgwColorPicker = 2114;

TRect gwWorkAreaAtPoint(const TPoint& Point);
TRect gwMonitorWorkArea(HMONITOR Monitor);
void gwFitRectToDesktop(TRect& Rect, const TPoint& Point);
TPoint gwMapPointBetweenWindows(HWND From, HWND To, const TPoint& Point);
TRect gwMapRectBetweenWindows(HWND From, HWND To, const TRect& Rect);
TPoint gwCursorPosOrDefault();
UINT gwDoubleClickInterval();
bool gwIsChildStyleWindow(HWND Window);
bool gwIsSameOrChildWindow(HWND Parent, HWND Window);
bool gwIsCtrlKeyDown();
bool gwWithinDragThreshold(const TPoint& PressPoint, Integer X, Integer Y);
bool gwHandleInChain(TWinControl* Control);
bool gwIsNumericChar(TKeyChar Character, Integer Kind);
bool gwIsPrintableChar(TKeyChar Character);
String gwRemoveHotkeyPrefix(const String& Caption);
WPARAM gwShiftToKeyFlags(TShiftState Shift);
Word gwPassKeyThrough(Word Key);

TUnit gwControlsUnit();
