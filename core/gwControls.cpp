#include "core/gwControls.h"

#include <algorithm>
#include <array>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Locale.h"
#include "platform/windows/WinApi.h"

bool gwIsWin9x = false;
bool gwIsW2KOrLater = false;
bool gwIsWXPOrLater = false;
bool gwIsNT4OrLater = false;
bool gwIsVistaOrLater = false;

namespace {

struct TControlsState {
  bool Finalizing = false;
  TgwTimerWindow* TimerWindow = nullptr;
  std::vector<UINT_PTR>* LiveTimers = nullptr;
  TgwMessageWindow* SharedWindow = nullptr;
  std::vector<TMouseTrackingTimer*> Trackers;
  TgwSettingsController* Settings = nullptr;
  Integer BusyCount = 0;
  TCursor SavedCursor = crDefault;
  UINT RegisteredMessage = 0;
};

TControlsState& State() {
  static TControlsState Instance;
  return Instance;
}

void HandleInApplication(TObject* Sender) {
  if (!Application) throw;
  Application->HandleException(Sender);
}

} // namespace

// --- Message windows -------------------------------------------------------

TgwMessageWindow::TgwMessageWindow() {
  FHandle = AllocateHWnd([this](HWND W, UINT M, WPARAM WP, LPARAM LP) {
    TMessage Message{M, WP, LP, 0};
    (void)W;
    WndProc(Message);
    return Message.Result;
  });
}

TgwMessageWindow::~TgwMessageWindow() {
  DeallocateHWnd(FHandle);
}

void TgwMessageWindow::WndProc(TMessage& Message) {
  Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TgwTimerWindow::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) {
    TgwMessageWindow::WndProc(Message);
    return;
  }
  // Only ids still live: a timer freed or stopped after its tick was queued stays silent.
  const auto* Live = gwLiveTimerList();
  if (!Live || std::find(Live->begin(), Live->end(), Message.WParam) == Live->end()) return;
  auto* Timer = reinterpret_cast<TgwTimer*>(Message.WParam);
  try {
    Timer->TimeOut();
  } catch (...) {
    HandleInApplication(Timer);
  }
}

TgwTimerWindow* gwTimerWindow() {
  auto& S = State();
  if (!S.TimerWindow && !S.Finalizing) S.TimerWindow = new TgwTimerWindow;
  return S.TimerWindow;
}

std::vector<UINT_PTR>* gwLiveTimerList() {
  auto& S = State();
  if (!S.LiveTimers && !S.Finalizing) S.LiveTimers = new std::vector<UINT_PTR>;
  return S.LiveTimers;
}

TgwMessageWindow* gwSharedMessageWindow() {
  auto& S = State();
  if (!S.SharedWindow && !S.Finalizing) S.SharedWindow = new TgwMessageWindow;
  return S.SharedWindow;
}

// --- Timer -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTimer) {
  Class.Property("Enabled", &TgwTimer::Enabled, &TgwTimer::SetEnabled).Default(true);
  Class.Property("Interval", &TgwTimer::Interval, &TgwTimer::SetInterval).Default(1000);
  Class.Property("OnTimer", &TgwTimer::OnTimer, &TgwTimer::SetOnTimer);
}

TgwTimer::TgwTimer(TComponent* AOwner) : TComponent(AOwner) {}

TgwTimer::~TgwTimer() {
  KillSystemTimer();
}

void TgwTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TgwTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value || Value == 0) return;
  FInterval = Value;
  UpdateTimer();
}

void TgwTimer::SetOnTimer(const TNotifyEvent& Value) {
  FOnTimer = Value;
  UpdateTimer();
}

void TgwTimer::UpdateTimer() {
  KillSystemTimer();
  StartSystemTimer();
}

void TgwTimer::StartSystemTimer() {
  if (!FEnabled || FTimerOn || !FOnTimer) return;
  TgwTimerWindow* Window = gwTimerWindow();
  if (!Window) return;
  SetTimerOn(SetTimer(Window->Handle(), EventId(), FInterval, nullptr) != 0);
}

void TgwTimer::KillSystemTimer() {
  if (!FTimerOn) return;
  if (State().TimerWindow) KillTimer(State().TimerWindow->Handle(), EventId());
  SetTimerOn(false);
}

void TgwTimer::SetTimerOn(bool Value) {
  FTimerOn = Value;
  auto* Live = State().LiveTimers;
  if (Value) {
    if (auto* List = gwLiveTimerList()) List->push_back(EventId());
  } else if (Live) {
    std::erase(*Live, EventId());
  }
}

void TgwTimer::TimeOut() {
  if (FOnTimer) FOnTimer(this);
}

// --- Mouse tracking ----------------------------------------------------------

GW_DEFINE_CLASS(TMouseTrackingTimer) {}

TMouseTrackingTimer::TMouseTrackingTimer(TWinControl* AControl, const TRect& ABounds,
                                         IgwMouseTrackingCaller* ACaller)
    : TgwTimer(nullptr), FCaller(ACaller), FControl(AControl),
      FControlLink(AControl ? LinkObject(AControl) : nullptr), FBounds(ABounds) {
  SetInterval(10);
  SetOnTimer(TNotifyEvent(this, &TMouseTrackingTimer::Tick));
}

TMouseTrackingTimer::~TMouseTrackingTimer() {
  UnlinkObject(FControlLink);
}

bool TMouseTrackingTimer::StillInside() const {
  TWinControl* Control = FControlLink && FControlLink->Ref ? FControl : nullptr;
  if (auto* Client = dynamic_cast<IgwHoverTrackingClient*>(FCaller)) {
    if (!Control || !Control->HandleAllocated()) return false;
    return Client->StillInside(Control->ScreenToClient(gwCursorPosOrDefault()));
  }
  return PtInRect(&FBounds, gwCursorPosOrDefault());
}

void TMouseTrackingTimer::Tick(TObject*) {
  if (StillInside()) return;
  // The caller may stop the watch (and so free this timer) from MouseLeft.
  IgwMouseTrackingCaller* Caller = FCaller;
  TWinControl* Control = FControlLink && FControlLink->Ref ? FControl : nullptr;
  if (Control && Control->HandleAllocated()) {
    const TRect Client = Control->ClientRect();
    if (!PtInRect(&Client, Control->ScreenToClient(gwCursorPosOrDefault())))
      Control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Control));
  }
  Caller->MouseLeft();
  gwStopHoverWatch(Caller);
}

namespace {
std::vector<TMouseTrackingTimer*>::iterator FindTracker(IgwMouseTrackingCaller* Caller) {
  auto& List = State().Trackers;
  return std::find_if(List.begin(), List.end(),
                      [Caller](TMouseTrackingTimer* T) { return T->Caller() == Caller; });
}
} // namespace

void gwStartHoverWatch(TWinControl* Control, const TRect& Bounds, IgwMouseTrackingCaller* Caller) {
  if (State().Finalizing || !Caller || gwIsHoverWatched(Caller)) return;
  TRect ScreenBounds = Bounds;
  if (Control) {
    const TPoint TopLeft = Control->ClientToScreen(Bounds.TopLeft());
    ScreenBounds = ::Bounds(TopLeft.X, TopLeft.Y, Bounds.Width(), Bounds.Height());
  }
  State().Trackers.push_back(new TMouseTrackingTimer(Control, ScreenBounds, Caller));
}

void gwStopHoverWatch(IgwMouseTrackingCaller* Caller) {
  auto& List = State().Trackers;
  const auto It = FindTracker(Caller);
  if (It == List.end()) return;
  TMouseTrackingTimer* Timer = *It;
  List.erase(It);
  delete Timer;
}

bool gwIsHoverWatched(IgwMouseTrackingCaller* Caller) {
  if (State().Finalizing) return false;
  return FindTracker(Caller) != State().Trackers.end();
}

// --- Settings controller -----------------------------------------------------

TgwSettingsController::~TgwSettingsController() {
  if (FWindow) DeallocateHWnd(FWindow);
}

void TgwSettingsController::AddListener(TWinControl* Control) {
  if (std::find(FListeners.begin(), FListeners.end(), Control) != FListeners.end()) return;
  if (FListeners.empty())
    FWindow = AllocateHWnd(
        [this](HWND W, UINT M, WPARAM WP, LPARAM LP) { return WndProc(W, M, WP, LP); });
  FListeners.push_back(Control);
}

void TgwSettingsController::RemoveListener(TWinControl* Control) {
  const auto It = std::find(FListeners.begin(), FListeners.end(), Control);
  if (It == FListeners.end()) return;
  FListeners.erase(It);
  if (FListeners.empty() && FWindow) {
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
  }
}

LRESULT TgwSettingsController::WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg != WM_SETTINGCHANGE || WParam != SPI_SETNONCLIENTMETRICS)
    return DefWindowProc(Window, Msg, WParam, LParam);
  try {
    for (TWinControl* Control : std::vector<TWinControl*>(FListeners))
      if (Control->HandleAllocated())
        SendNotifyMessage(Control->Handle(), GW_SYSTEM_METRICS_CHANGED, 0, 0);
  } catch (...) {
    HandleInApplication(nullptr);
  }
  return 0;
}

TgwSettingsController* gwSettingsController() {
  auto& S = State();
  if (!S.Settings && !S.Finalizing) S.Settings = new TgwSettingsController;
  return S.Settings;
}

// --- Busy cursor ---------------------------------------------------------------

void gwPushBusyCursor() {
  auto& S = State();
  if (S.BusyCount == 0 && Screen) {
    S.SavedCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
  }
  ++S.BusyCount;
}

void gwPopBusyCursor() {
  auto& S = State();
  if (S.BusyCount == 0) return;
  if (--S.BusyCount == 0 && Screen) Screen->SetCursor(S.SavedCursor);
}

// --- Desktop and window utilities ------------------------------------------------

TRect gwMonitorWorkArea(HMONITOR Monitor) {
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  if (Monitor && GetMonitorInfo(Monitor, &Info)) return Info.rcWork;
  RECT Area{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &Area, 0);
  return Area;
}

TRect gwWorkAreaAtPoint(const TPoint& Point) {
  return gwMonitorWorkArea(MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST));
}

void gwFitRectToDesktop(TRect& Rect, const TPoint& Point) {
  const TRect Area = gwWorkAreaAtPoint(Point);
  if (Rect.Right > Area.Right) OffsetRect(&Rect, Area.Right - Rect.Right, 0);
  if (Rect.Bottom > Area.Bottom) OffsetRect(&Rect, 0, Area.Bottom - Rect.Bottom);
  if (Rect.Left < Area.Left) OffsetRect(&Rect, Area.Left - Rect.Left, 0);
  if (Rect.Top < Area.Top) OffsetRect(&Rect, 0, Area.Top - Rect.Top);
}

TPoint gwMapPointBetweenWindows(HWND From, HWND To, const TPoint& Point) {
  POINT P = Point;
  MapWindowPoints(From, To, &P, 1);
  return P;
}

TRect gwMapRectBetweenWindows(HWND From, HWND To, const TRect& Rect) {
  const TPoint TopLeft = gwMapPointBetweenWindows(From, To, Rect.TopLeft());
  const TPoint BottomRight = gwMapPointBetweenWindows(From, To, Rect.BottomRight());
  return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

TPoint gwCursorPosOrDefault() {
  POINT P{};
  if (!GetCursorPos(&P)) return {-1, -1};
  return P;
}

UINT gwDoubleClickInterval() {
  return GetDoubleClickTime();
}

bool gwIsChildStyleWindow(HWND Window) {
  return (GetWindowLong(Window, GWL_STYLE) & LONG(WS_CHILD)) != 0;
}

bool gwIsSameOrChildWindow(HWND Parent, HWND Window) {
  return Parent && (Window == Parent || IsChild(Parent, Window));
}

bool gwIsCtrlKeyDown() {
  return GetAsyncKeyState(VK_CONTROL) < 0;
}

bool gwWithinDragThreshold(const TPoint& PressPoint, Integer X, Integer Y) {
  const Integer Threshold = Mouse ? Mouse->DragThreshold() : 5;
  return std::abs(PressPoint.X - X) < Threshold && std::abs(PressPoint.Y - Y) < Threshold;
}

bool gwHandleInChain(TWinControl* Control) {
  for (; Control; Control = Control->Parent())
    if (Control->HandleAllocated() || Control->ParentWindow()) return true;
  return false;
}

bool gwIsNumericChar(TKeyChar Character, Integer Kind) {
  if ((Character >= U'0' && Character <= U'9') || Character == U'+' || Character == U'-')
    return true;
  const auto Separator = TKeyChar(static_cast<unsigned char>(FormatSettings.DecimalSeparator));
  if (Kind == 1) return Character == Separator;
  if (Kind == 2) return Character == Separator || Character == U'e' || Character == U'E';
  return false;
}

bool gwIsPrintableChar(TKeyChar Character) {
  return Character >= 32;
}

String gwRemoveHotkeyPrefix(const String& Caption) {
  String Result;
  for (std::size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] != '&') {
      Result += Caption[I];
    } else if (I + 1 == Caption.size()) {
      Result += '_';
    } else if (Caption[I + 1] == '&') {
      Result += '&';
      ++I;
    }
  }
  return Result;
}

WPARAM gwShiftToKeyFlags(TShiftState Shift) {
  WPARAM Flags = 0;
  if (Shift.Contains(ssShift)) Flags |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) Flags |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) Flags |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) Flags |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) Flags |= MK_MBUTTON;
  return Flags;
}

Word gwPassKeyThrough(Word Key) {
  return Key;
}

// --- Unit ----------------------------------------------------------------------

namespace {

// The library's cursors are drawn here: a small outlined square, each with
// its own mark so they differ on screen.
HCURSOR LibraryCursor(LPCSTR Name, Integer Mark) {
  if (HCURSOR Loaded = LoadCursor(nullptr, Name)) return Loaded;
  constexpr Integer Size = 16;
  std::array<Byte, 2 * Size> AndPlane;
  std::array<Byte, 2 * Size> XorPlane{};
  AndPlane.fill(0xFF);
  for (Integer Y = 0; Y < 12; ++Y)
    for (Integer X = 0; X < 12; ++X) {
      const std::size_t Index = std::size_t(Y * 2 + X / 8);
      const auto Bit = Byte(0x80 >> (X % 8));
      AndPlane[Index] = Byte(AndPlane[Index] & ~Bit);
      const bool Edge = X == 0 || Y == 0 || X == 11 || Y == 11;
      if (!Edge && !(X == 1 + Mark % 10 && Y > 1 && Y < 10)) XorPlane[Index] |= Bit;
    }
  HCURSOR Cursor = CreateCursor(nullptr, 0, 0, Size, Size, AndPlane.data(), XorPlane.data());
  RegisterCursorName(Name, Cursor);
  return Cursor;
}

void LoadLibraryCursors() {
  static constexpr std::array<LPCSTR, 15> Names{
      "GW_DRAGCOPYCURSOR", "GW_FULLSCROLLCURSOR",  "GW_HORSCROLLCURSOR",  "GW_VERSCROLLCURSOR",
      "GW_UPSCROLLCURSOR", "GW_RIGHTSCROLLCURSOR", "GW_DOWNSCROLLCURSOR", "GW_LEFTSCROLLCURSOR",
      "GW_REMOVECURSOR",   "GW_VERTSIZECURSOR",    "GW_HORZSIZECURSOR",   "GW_MULTIDRAGCURSOR",
      "GW_NODROPCURSOR",   "GW_DRAGCURSOR",        "GW_COLORPICKERCURSOR"};
  if (!Screen) return;
  for (Integer I = 0; I < Integer(Names.size()); ++I) {
    const TCursor Id = I < 14 ? crgwDragCopy + I : crgwColorPicker;
    Screen->SetCursors(Id, LibraryCursor(Names[std::size_t(I)], I));
  }
  Screen->SetCursors(crgwHandPoint, LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
}

void SetPlatformFlags() {
  const TPlatformVersion V = GetPlatformVersion();
  const bool NT = V.PlatformId == 2;
  gwIsWin9x = V.PlatformId == 0 || V.PlatformId == 1;
  gwIsW2KOrLater = NT && V.Major > 4;
  gwIsWXPOrLater = NT && V.Major > 4 && V.Minor > 0;
  gwIsNT4OrLater = NT && V.Major > 3;
  gwIsVistaOrLater = V.Major > 5;
}

void InitializeControls() {
  State() = TControlsState{};
  SetPlatformFlags();
  LoadLibraryCursors();
  State().RegisteredMessage = RegisterWindowMessage("{B2CE3777-44D8-4998-9701-47BBBC10B656}");
}

void FinalizeControls() {
  auto& S = State();
  S.Finalizing = true;
  // Watches nobody stopped are ended quietly: shutting down must not fail.
  for (TMouseTrackingTimer* Timer : std::exchange(S.Trackers, {}))
    delete Timer;
  delete std::exchange(S.Settings, nullptr);
  delete std::exchange(S.TimerWindow, nullptr);
  delete std::exchange(S.LiveTimers, nullptr);
  delete std::exchange(S.SharedWindow, nullptr);
}

} // namespace

TUnit gwControlsUnit() {
  return {"gwControls", InitializeControls, FinalizeControls};
}
