#include "core/gwControls.h"

#include "core/gwCanvas.h"
#include "core/gwDragImage.h"
#include "core/gwPainterBitmaps.h"
#include "core/gwRegion.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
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

GW_DEFINE_CLASS(TgwMessageWindow) {}

TgwMessageWindow::TgwMessageWindow() {
  FHandle = AllocateHWnd([this](HWND W, UINT M, WPARAM WP, LPARAM LP) {
    FHandle = W; // its creation messages come before AllocateHWnd returns
    TMessage Message{M, WP, LP, 0};
    WndProc(Message);
    return Message.Result;
  });
}

TgwMessageWindow::~TgwMessageWindow() {
  DeallocateHWnd(FHandle);
}

void TgwMessageWindow::WndProc(TMessage& Message) {
  Dispatch(Message);
}

void TgwMessageWindow::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

GW_DEFINE_CLASS(TgwTimerWindow) {
  Class.Message(WM_TIMER, &TgwTimerWindow::WMTimer);
}

void TgwTimerWindow::WMTimer(TWMTimer& Message) {
  // Only ids still live: a timer freed or stopped after its tick was queued stays silent.
  const auto* Live = gwLiveTimerList();
  if (!Live || std::find(Live->begin(), Live->end(), Message.TimerID()) == Live->end()) return;
  TgwTimer* Timer = TgwTimer::FromEventId(Message.TimerID());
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
    : TgwTimer(nullptr), FCaller(ACaller), FControl(AControl), FBounds(ABounds) {
  SetInterval(10);
  SetOnTimer(TNotifyEvent(this, &TMouseTrackingTimer::Tick));
}

bool TMouseTrackingTimer::StillInside() const {
  TWinControl* Control = FControl.Get();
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
  TWinControl* Control = FControl.Get();
  if (Control && Control->HandleAllocated()) {
    const TRect Client = Control->ClientRect();
    if (!PtInRect(&Client, Control->ScreenToClient(gwCursorPosOrDefault())))
      Control->Perform(TCMMouseLeave::Make(CM_MOUSELEAVE, Control));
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

GW_DEFINE_CLASS(TgwSettingsController) {
  Class.Message(WM_SETTINGCHANGE, &TgwSettingsController::WMSettingChange);
}

TgwSettingsController::~TgwSettingsController() {
  if (FWindow) DeallocateHWnd(FWindow);
}

void TgwSettingsController::AddListener(TWinControl* Control) {
  if (std::find(FListeners.begin(), FListeners.end(), Control) != FListeners.end()) return;
  if (FListeners.empty()) FWindow = AllocateHWnd(*this);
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

void TgwSettingsController::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TgwSettingsController::WMSettingChange(TWMSettingChange& Message) {
  if (Message.Flag() != SPI_SETNONCLIENTMETRICS) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  try {
    ForEachListed(FListeners, [](TWinControl* Control) {
      if (Control->HandleAllocated())
        SendNotifyMessage(Control->Handle(), GW_SYSTEM_METRICS_CHANGED, 0, 0);
    });
  } catch (...) {
    HandleInApplication(nullptr);
  }
  Message.SetResult(0);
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
  StartClassGroup(TControl::StaticClass());
  GroupDescendentsWith(TgwControlChildComponent::StaticClass(), TControl::StaticClass());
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

// --- Hosted scroll bars and size grip --------------------------------------------

GW_DEFINE_CLASS(TgwControlScrollBar) {
  Class.Message(CM_DESIGNHITTEST, &TgwControlScrollBar::CMDesignHitTest);
  Class.Message(WM_LBUTTONDOWN, &TgwControlScrollBar::WMLButtonDown);
}

TgwControlScrollBar::TgwControlScrollBar(TComponent* AOwner) : TgwScrollBar(AOwner) {
  SetColor(clBtnFace);
  TControlStyle Style = ControlStyle();
  Style.Exclude(csFramed);
  Style.Include(csNoDesignVisible);
  SetControlStyle(Style);
  SetTabStop(false);
  SetVisible(false);
}

void TgwControlScrollBar::FocusParentOnClick() {
  TWinControl* ParentControl = Parent();
  if (!ParentControl || !ParentControl->HandleAllocated()) return;
  auto* Host = dynamic_cast<TgwControl*>(ParentControl);
  if (!(Host ? Host->TakesFocusFromScrollBar(this) : ParentControl->CanFocus())) return;
  // A press that reaches a hidden or disabled form (a bar holding the
  // capture) focuses nothing there.
  TCustomForm* Form = GetParentForm(ParentControl);
  if (Form && !(Form->CanFocus() && Form->Enabled() && Form->Visible())) return;
  // Really focused, not told so: the form's active control is then the
  // control that has the focus.
  ParentControl->SetFocus();
}

void TgwControlScrollBar::CMDesignHitTest(TCMDesignHitTest& Message) {
  Message.SetResult(1);
}

void TgwControlScrollBar::WMLButtonDown(TWMMouse& Message) {
  TWeakRef<TgwControlScrollBar> Self(this);
  FocusParentOnClick();
  if (Self) DispatchInherited(StaticClass(), Message);
}

GW_DEFINE_CLASS(TgwSizeGrip) {}

TgwSizeGrip::TgwSizeGrip(TComponent* AOwner)
    : TCustomControl(AOwner), FLookAndFeel(std::make_unique<TgwLookAndFeel>(this)) {
  SetColor(clBtnFace);
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
  FLookAndFeel->SetOnChanged(TgwLookAndFeelChangedEvent(this, &TgwSizeGrip::LookAndFeelChanged));
}

TgwSizeGrip::~TgwSizeGrip() {
  BeginDestruction();
}

void TgwSizeGrip::LookAndFeelChanged(TgwLookAndFeel*, TgwLookAndFeelValues) {
  Invalidate();
}

void TgwSizeGrip::Paint() {
  Canvas()->Brush()->SetColor(FLookAndFeel->ActivePainter()->SizeGripFaceColor());
  Canvas()->FillRect(ClientRect());
}

// --- Child components ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwControlChildComponent) {}

TgwControlChildComponent::TgwControlChildComponent(TComponent* AOwner) : TgwComponent(AOwner) {
  PrepareInstance();
}

TgwControlChildComponent::TgwControlChildComponent(TgwControl* AControl, bool OwnedByControlOwner)
    : TgwControlChildComponent(OwnedByControlOwner && AControl ? AControl->Owner() : nullptr) {
  AssignOwnerControl(AControl);
}

TgwControlChildComponent::~TgwControlChildComponent() {
  BeginDestruction();
}

void TgwControlChildComponent::BeforeDestruction() {
  if (TgwControl* Owner = Control()) Owner->ReleaseChildComponent(this);
  TgwComponent::BeforeDestruction();
}

TgwControl* TgwControlChildComponent::Control() const {
  return FControl.Get();
}

void TgwControlChildComponent::AssignOwnerControl(TgwControl* AControl) {
  FControl.Reset(AControl);
}

TComponent* TgwControlChildComponent::GetParentComponent() const {
  return Control();
}

void TgwControlChildComponent::SetParentComponent(TComponent* Value) {
  if (auto* Control = dynamic_cast<TgwControl*>(Value)) Control->AdoptChildComponent(this);
}

// --- Base control ------------------------------------------------------------------

namespace {
// A descendant that keeps needing another bar as room shrinks would never settle.
constexpr Integer MaxParameterRounds = 8;
} // namespace

GW_DEFINE_CLASS(TgwControl) {
  Class.Property("OnFocusChanged", &TgwControl::OnFocusChanged, &TgwControl::SetOnFocusChanged);
  Class.Implements<IgwLookAndFeelHost>();

  Class.Message(WM_PAINT, &TgwControl::WMPaint);
  Class.Message(WM_ERASEBKGND, &TgwControl::WMEraseBkgnd);
  Class.Message(WM_NCCALCSIZE, &TgwControl::WMNCCalcSize);
  Class.Message(GW_SYSTEM_METRICS_CHANGED, &TgwControl::WMSystemMetricsChanged);
  Class.Message(WM_GETDLGCODE, &TgwControl::WMGetDlgCode);
  Class.Message(WM_CONTEXTMENU, &TgwControl::WMContextMenu);
  Class.Message(WM_CANCELMODE, &TgwControl::WMCancelMode);
  Class.Message(WM_SETFOCUS, &TgwControl::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TgwControl::WMKillFocus);
  Class.Message(WM_LBUTTONDOWN, &TgwControl::WMLButtonDown);
  Class.Message(WM_LBUTTONDBLCLK, &TgwControl::WMLButtonDblClk);
  Class.Message(WM_RBUTTONDOWN, &TgwControl::WMRButtonDown);
  Class.Message(WM_RBUTTONUP, &TgwControl::WMRButtonUp);
  Class.Message(WM_MBUTTONDOWN, &TgwControl::WMMButtonDown);
  Class.Message(CN_KEYDOWN, &TgwControl::CNKeyDown);
  Class.Message(CN_SYSKEYDOWN, &TgwControl::CNSysKeyDown);
  Class.Message(CM_COLORCHANGED, &TgwControl::CMColorChanged);
  Class.Message(CM_CURSORCHANGED, &TgwControl::CMCursorChanged);
  Class.Message(CM_FONTCHANGED, &TgwControl::CMFontChanged);
  Class.Message(CM_TEXTCHANGED, &TgwControl::CMTextChanged);
  Class.Message(CM_VISIBLECHANGED, &TgwControl::CMVisibleChanged);
}

namespace {
// A platform drag's image must not be painted into the control's pixels:
// Paint runs with it hidden.
template <class F> void WithDragImageHidden(F&& Paint) {
  const bool Hidden = DragActive();
  if (Hidden) HideDragImage();
  TryFinally(std::forward<F>(Paint), [&] {
    if (Hidden) ShowDragImage();
  });
}
} // namespace

TgwControl::TgwControl(TComponent* AOwner)
    : TCustomControl(AOwner), FCanvas(std::make_unique<TgwCanvas>(Canvas())),
      FDefaultCursor(Cursor()), FLookAndFeel(std::make_unique<TgwLookAndFeel>(this)) {
  FLookAndFeel->SetOnChanged(
      TgwLookAndFeelChangedEvent(this, &TgwControl::LookAndFeelChangedHandler));
  CreateScrollBarObjects();
  SetTabStop(AcceptsFocus());
  SetParentBackground(true);
}

void TgwControl::BeforeDestruction() {
  FDragObject.reset();
  FreeScrollBarObjects();
  FFontListeners.clear();
  TCustomControl::BeforeDestruction();
}

TgwControl::~TgwControl() {
  BeginDestruction();
}

void TgwControl::LookAndFeelChangedHandler(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) {
  LookAndFeelModified(Sender, Values);
}

void TgwControl::SetBorderStyle(TgwControlBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  ReactToResize();
}

void TgwControl::SetLookAndFeel(TgwLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

void TgwControl::SetPopupMenuComponent(TComponent* Value) {
  if (!dynamic_cast<TPopupMenu*>(Value) && !dynamic_cast<IgwPopupMenuProvider*>(Value))
    Value = nullptr;
  if (FPopupMenu == Value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TgwControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TgwControl::SetScrollBarsMode(TScrollStyle Value) {
  if (FScrollBarsMode == Value) return;
  FScrollBarsMode = Value;
  ReactToResize();
}

void TgwControl::CreateScrollBarObjects() {
  if (!UsesScrollBars() || FSizeGrip) return;
  FHScrollBar = std::make_unique<TgwControlScrollBar>(nullptr);
  FHScrollBar->SetKind(sbHorizontal);
  FHScrollBar->SetOnScroll(TScrollEvent(this, &TgwControl::HorzBarScrolled));
  FVScrollBar = std::make_unique<TgwControlScrollBar>(nullptr);
  FVScrollBar->SetKind(sbVertical);
  FVScrollBar->SetOnScroll(TScrollEvent(this, &TgwControl::VertBarScrolled));
  FSizeGrip = std::make_unique<TgwSizeGrip>(nullptr);
  // The control places its bars and grip on its edges itself (alCustom):
  // neither the alignment nor AutoSize fits the control to them, which
  // would move them and fit again.
  for (TControl* Part :
       {static_cast<TControl*>(FHScrollBar.get()), static_cast<TControl*>(FVScrollBar.get()),
        static_cast<TControl*>(FSizeGrip.get())}) {
    Part->SetControlStyle(Part->ControlStyle() + TControlStyle{csReplicatable});
    Part->SetAlign(alCustom);
  }
  FHScrollBar->LookAndFeel()->AttachMaster(FLookAndFeel.get());
  FVScrollBar->LookAndFeel()->AttachMaster(FLookAndFeel.get());
  FSizeGrip->LookAndFeel()->AttachMaster(FLookAndFeel.get());
  if (auto* Settings = gwSettingsController()) Settings->AddListener(this);
}

void TgwControl::FreeScrollBarObjects() {
  if (!FSizeGrip) return;
  if (auto* Settings = gwSettingsController()) Settings->RemoveListener(this);
  FSizeGrip.reset();
  FVScrollBar.reset();
  FHScrollBar.reset();
}

void TgwControl::ParentScrollBarObjects() {
  if (!UsesScrollBars() || !FSizeGrip) return;
  FHScrollBar->SetParent(this);
  FVScrollBar->SetParent(this);
  FSizeGrip->SetParent(this);
}

void TgwControl::RebuildScrollBars() {
  if (UsesScrollBars()) {
    CreateScrollBarObjects();
    if (HandleAllocated()) ParentScrollBarObjects();
  } else {
    FreeScrollBarObjects();
  }
}

void TgwControl::InitializeScrollBars() {
  ParentScrollBarObjects();
}

void TgwControl::HorzBarScrolled(TObject*, TScrollCode Code, Integer& Position) {
  ScrollContent(sbHorizontal, Code, Position);
}

void TgwControl::VertBarScrolled(TObject*, TScrollCode Code, Integer& Position) {
  ScrollContent(sbVertical, Code, Position);
}

bool TgwControl::HasVisibleHorzBar() const {
  if (!UsesScrollBars() || !FHScrollBar) return false;
  return FCalculatingParams ? FHScrollBar->Pending.Visible : FHScrollBar->Visible();
}

bool TgwControl::HasVisibleVertBar() const {
  if (!UsesScrollBars() || !FVScrollBar) return false;
  return FCalculatingParams ? FVScrollBar->Pending.Visible : FVScrollBar->Visible();
}

void TgwControl::DefineScrollBarRange(TScrollBarKind Kind, Integer AMin, Integer AMax,
                                      Integer ASmallChange, Integer APageSize, Integer APosition,
                                      bool AllowShow, bool AllowHide) {
  TgwControlScrollBar* Bar = Kind == sbHorizontal ? FHScrollBar.get() : FVScrollBar.get();
  if (!Bar) return;
  auto& P = Bar->Pending;
  const TScrollStyle Wanted = Kind == sbHorizontal ? ssHorizontal : ssVertical;
  P.AllowShow = AllowShow && (FScrollBarsMode == Wanted || FScrollBarsMode == ssBoth);
  P.AllowHide = AllowHide;
  if (!P.AllowShow) {
    P.Visible = false;
    return;
  }
  // Only a range the bar accepts is stored, so applying it never fails.
  if (AMin <= AMax && APageSize >= 0 && Int64(APageSize) < Int64(AMax) - AMin + 1 &&
      AMin <= APosition) {
    P.Min = AMin;
    P.Max = AMax;
    P.PageSize = APageSize;
    P.Position = APosition;
    P.SmallChange = SmallInt(ASmallChange);
    P.LargeChange = SmallInt(APageSize);
    P.Enabled = true;
    P.Visible = true;
  } else if (AllowHide) {
    P.Visible = false;
  } else {
    P.Enabled = false;
    P.Visible = true;
  }
}

void TgwControl::SuspendScrollBarUpdate() {
  if (FLockCount == 0) FUpdateNeeded = false;
  ++FLockCount;
}

void TgwControl::ResumeScrollBarUpdate() {
  if (FLockCount < 1) return;
  if (--FLockCount == 0 && FUpdateNeeded) RecalculateScrollBars();
}

void TgwControl::RunParameterLoop() {
  FCalculatingParams = true;
  FHScrollBar->Pending.Visible = false;
  FVScrollBar->Pending.Visible = false;
  for (Integer Round = 1;; ++Round) {
    const bool Horz = HasVisibleHorzBar();
    const bool Vert = HasVisibleVertBar();
    SupplyScrollBarParams();
    const bool HorzFlipped = Horz != HasVisibleHorzBar();
    const bool VertFlipped = Vert != HasVisibleVertBar();
    if (!HorzFlipped && !VertFlipped) break;
    if (Round == MaxParameterRounds) {
      // Never settled: the bars that keep flipping stay shown, disabled.
      for (auto [Bar, Flipped] :
           {std::pair{FHScrollBar.get(), HorzFlipped}, {FVScrollBar.get(), VertFlipped}})
        if (Flipped) {
          Bar->Pending.Visible = true;
          Bar->Pending.Enabled = false;
        }
      break;
    }
  }
  CompensateScrollBars();
  FCalculatingParams = false;
}

void TgwControl::CompensateScrollBars() {
  auto& H = FHScrollBar->Pending;
  auto& V = FVScrollBar->Pending;
  if (!(H.Visible && V.Visible && H.Enabled && V.Enabled && H.AllowHide && V.AllowHide)) return;
  const Integer HorzThickness = FHScrollBar->Height();
  const Integer VertThickness = FVScrollBar->Width();
  auto OnlyForOther = [this](TScrollBarKind Kind, const TgwControlScrollBar::TPendingParams& P,
                             Integer OtherThickness) {
    return AllowsScrollBarCompensation(Kind) &&
           Int64(P.PageSize) + OtherThickness >= Int64(P.Max) - P.Min + 1;
  };
  if (!OnlyForOther(sbHorizontal, H, VertThickness) || !OnlyForOther(sbVertical, V, HorzThickness))
    return;
  const auto OldH = H;
  const auto OldV = V;
  DefineScrollBarRange(sbHorizontal, OldH.Min, OldH.Max, OldH.SmallChange,
                       OldH.PageSize + VertThickness, OldH.Position, OldH.AllowShow, true);
  DefineScrollBarRange(sbVertical, OldV.Min, OldV.Max, OldV.SmallChange,
                       OldV.PageSize + HorzThickness, OldV.Position, OldV.AllowShow, true);
}

void TgwControl::ApplyPendingParams(TgwControlScrollBar* Bar) {
  const auto& P = Bar->Pending;
  if (P.Visible) {
    Bar->AssignRange(P.Min, P.Max, P.Position, P.PageSize, true);
    Bar->SetSmallChange(P.SmallChange);
    Bar->SetLargeChange(P.LargeChange);
  }
  Bar->SetEnabled(P.Enabled);
  if (P.Visible != Bar->Visible()) Bar->SetVisible(P.Visible);
}

void TgwControl::RecalculateScrollBars() {
  if (!UsesScrollBars() || !FSizeGrip) return;
  if (FLockCount >= 1) {
    FUpdateNeeded = true;
    return;
  }
  const bool Outermost = !FUpdatingScrollBars;
  if (Outermost) {
    FInitialHVisible = FHScrollBar->Visible();
    FInitialVVisible = FVScrollBar->Visible();
  }
  const bool SavedUpdating = FUpdatingScrollBars;
  FUpdatingScrollBars = true;
  const bool HorzWas = FHScrollBar->Visible();
  const bool VertWas = FVScrollBar->Visible();
  TWeakRef<TgwControl> Self(this);
  if (!FInitialParams) {
    if (!FCalculatingParams) RunParameterLoop();
    if (SavedUpdating && FHScrollBar->Pending.Visible == FInitialHVisible &&
        FVScrollBar->Pending.Visible == FInitialVVisible) {
      // Back where the outermost call began: stop the flip-flop with the bars shown, disabled.
      FInitialParams = true;
      for (auto [Bar, Initial] :
           {std::pair{FHScrollBar.get(), FInitialHVisible}, {FVScrollBar.get(), FInitialVVisible}})
        if (Bar->Visible() != Initial) {
          Bar->SetEnabled(false);
          Bar->SetVisible(true);
        }
    } else {
      ApplyPendingParams(FHScrollBar.get());
      ApplyPendingParams(FVScrollBar.get());
    }
  }
  if (Self && FSizeGrip) {
    if (FHScrollBar->Visible() != HorzWas || FVScrollBar->Visible() != VertWas) {
      ReactToResize();
    } else {
      FSizeGrip->SetVisible(FHScrollBar->Visible() && FVScrollBar->Visible());
      ArrangeScrollBars();
      if (IsOutsideDesigner()) BringScrollBarsToFront();
    }
  }
  if (!Self) return;
  FUpdatingScrollBars = SavedUpdating;
  if (Outermost) FInitialParams = false;
}

void TgwControl::ReactToResize() {
  RecalculateScrollBars();
}

void TgwControl::AdaptToSystemScrollBarSize() {
  if (!UsesScrollBars() || !FSizeGrip) return;
  const Integer Height = GetSystemMetrics(SM_CYHSCROLL);
  const Integer Width = GetSystemMetrics(SM_CXVSCROLL);
  if (FHScrollBar->Height() == Height && FVScrollBar->Width() == Width) return;
  FHScrollBar->SetBounds(FHScrollBar->Left(), FHScrollBar->Top(), FHScrollBar->Width(), Height);
  FVScrollBar->SetBounds(FVScrollBar->Left(), FVScrollBar->Top(), Width, FVScrollBar->Height());
  ReactToResize();
}

void TgwControl::BringScrollBarsToFront() {
  if (!FSizeGrip) return;
  // Each move in the order repaints the whole control: bars already on top
  // stay where they are.
  const Integer Count = ControlCount();
  if (Count >= 3 && Controls(Count - 3) == FHScrollBar.get() &&
      Controls(Count - 2) == FVScrollBar.get() && Controls(Count - 1) == FSizeGrip.get())
    return;
  FHScrollBar->BringToFront();
  FVScrollBar->BringToFront();
  FSizeGrip->BringToFront();
}

bool TgwControl::IsInternalScrollControl(TControl* Control) const {
  return Control && (Control == FHScrollBar.get() || Control == FVScrollBar.get() ||
                     Control == FSizeGrip.get());
}

Integer TgwControl::BorderThickness() const {
  return FBorderStyle == gwcbsNone ? 0 : CurrentPainter()->FrameWidth();
}

void TgwControl::LayoutBounds(TRect& Rect) const {
  if (FAssignedBounds.Width() > 0 && FAssignedBounds.Height() > 0)
    Rect = FAssignedBounds;
  else if (HandleAllocated())
    Rect = ClientRect();
  else
    Rect = {0, 0, Width(), Height()};
}

void TgwControl::InnerClientBounds(TRect& Rect) const {
  LayoutBounds(Rect);
  const Integer Border = BorderThickness();
  Rect = {Rect.Left + Border, Rect.Top + Border, Rect.Right - Border, Rect.Bottom - Border};
  if (HasVisibleHorzBar()) Rect.Bottom -= FHScrollBar->Height();
  if (HasVisibleVertBar()) Rect.Right -= FVScrollBar->Width();
}

void TgwControl::HorzScrollBarBounds(TRect& Rect) const {
  InnerClientBounds(Rect);
  Rect.Top = Rect.Bottom;
  Rect.Bottom = Rect.Top + FHScrollBar->Height();
}

void TgwControl::VertScrollBarBounds(TRect& Rect) const {
  InnerClientBounds(Rect);
  Rect.Left = Rect.Right;
  Rect.Right = Rect.Left + FVScrollBar->Width();
}

void TgwControl::SizeGripBounds(TRect& Rect) const {
  Rect = {FVScrollBar->Left(), FHScrollBar->Top(), FVScrollBar->Left() + FVScrollBar->Width(),
          FHScrollBar->Top() + FHScrollBar->Height()};
}

void TgwControl::ArrangeScrollBars() {
  if (!FSizeGrip) return;
  TRect R;
  if (FHScrollBar->Visible()) {
    HorzScrollBarBounds(R);
    FHScrollBar->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
  if (FVScrollBar->Visible()) {
    VertScrollBarBounds(R);
    FVScrollBar->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
  if (FSizeGrip->Visible()) {
    SizeGripBounds(R);
    FSizeGrip->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
}

void TgwControl::RefreshScrollBars() {
  if (!FSizeGrip) return;
  for (TWinControl* Part :
       {static_cast<TWinControl*>(FHScrollBar.get()), static_cast<TWinControl*>(FVScrollBar.get()),
        static_cast<TWinControl*>(FSizeGrip.get())})
    if (Part->Visible()) Part->Update();
}

TgwLookAndFeelPainterClass TgwControl::CurrentPainter() const {
  return FLookAndFeel->ActivePainter();
}

bool TgwControl::ShouldFocusOnClick() const {
  if (InDesignMode() || !FClickTakesFocus) return false;
  // Accepting the focus may validate an editor whose handlers free the control.
  TWeakRef<TgwControl> Self(const_cast<TgwControl*>(this));
  return AcceptsFocus() && Self && CanFocus();
}

bool TgwControl::ShouldFocusOnClickAt(Integer, Integer) const {
  return ShouldFocusOnClick();
}

bool TgwControl::TakesFocusFromScrollBar(TgwControlScrollBar*) const {
  return ShouldFocusOnClick();
}

TCursor TgwControl::CursorAtPoint(Integer, Integer) const {
  return FDefaultCursor;
}

bool TgwControl::InDesignMode() const {
  return ComponentState().Contains(csDesigning);
}

bool TgwControl::IsFocusedNow() const {
  return Focused();
}

Integer TgwControl::WheelScrollTarget() const {
  return HasVisibleVertBar() ? 2 : 0;
}

bool TgwControl::CanFocusWithForm() const {
  if (!CanFocus()) return false;
  TCustomForm* Form = GetParentForm(this);
  return !Form || (Form->CanFocus() && Form->Enabled() && Form->Visible());
}

void TgwControl::RememberDefaultCursor() {
  FDefaultCursor = Cursor();
}

bool TgwControl::WantsDesignTimeMouse(Integer, Integer, TShiftState) const {
  return FDragPhase != dndIdle || FPressed;
}

void TgwControl::HandleCancelMode() {
  StopDragAndDrop(false);
  FPressed = false;
  AssignCaptureTarget(nullptr);
}

void TgwControl::FireFocusChanged() {
  if (FOnFocusChanged) FOnFocusChanged(this);
}

void TgwControl::BroadcastFontChange() {
  // A listener may unsubscribe others, or free this control.
  TWeakRef<TgwControl> Self(this);
  ForEachListed(FFontListeners, [&](IgwFontChangeListener* Listener) {
    Listener->NotifyFontChange(this, Font());
    return Self.Alive();
  });
  if (Self) Invalidate();
}

void TgwControl::FirePointerEnter(TControl*) {
  if (OnMouseEnter()) OnMouseEnter()(this);
}

void TgwControl::FirePointerLeave(TControl*) {
  if (OnMouseLeave()) OnMouseLeave()(this);
}

void TgwControl::SubscribeFontChange(IgwFontChangeListener* Listener) {
  FFontListeners.push_back(Listener);
}

void TgwControl::UnsubscribeFontChange(IgwFontChangeListener* Listener) {
  std::erase(FFontListeners, Listener);
}

void TgwControl::ShiftClientArea(Integer DX, Integer DY, const TRect& Rect) {
  if (!HandleAllocated()) return;
  WithDragImageHidden([&] {
    ScrollWindowEx(Handle(), DX, DY, &Rect, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
  });
}

void TgwControl::RepaintRect(const TRect& Rect, bool Erase) {
  if (HandleAllocated()) InvalidateRect(Handle(), &Rect, Erase);
}

void TgwControl::RepaintRegion(TgwRegion* Region, bool Erase) {
  if (HandleAllocated() && Region && !Region->IsEmpty())
    InvalidateRgn(Handle(), Region->Handle(), Erase);
}

TgwCanvas* TgwControl::MeasureCanvas() {
  if (HandleAllocated()) {
    FMeasuringCanvas.reset();
    return FCanvas.get();
  }
  if (!FMeasuringCanvas) FMeasuringCanvas.reset(TgwScreenCanvas::CreateForScreen());
  return FMeasuringCanvas.get();
}

void gwFlushPendingPaint(TWinControl* Control) {
  if (Control && Control->HandleAllocated())
    RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool gwIsLoadingComponent(TComponent* Component) {
  return Component && Component->ComponentState().Contains(csLoading);
}

void TgwControl::RepaintWithChildren() {
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
}

void TgwControl::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
}

void TgwControl::CreateWnd() {
  FCreatingWindow = true;
  // Asked here: a constructor cannot reach the descendant's answer.
  if (ProvidesDragImages()) SetControlStyle(ControlStyle() + TControlStyle{csDisplayDragImage});
  TCustomControl::CreateWnd();
  RebuildScrollBars();
  InitializeScrollBars();
  FCreatingWindow = false;
}

void TgwControl::DestroyWindowHandle() {
  TCustomControl::DestroyWindowHandle();
  SetControlState(ControlState() - TControlState{csClicked});
}

void TgwControl::Resize() {
  TCustomControl::Resize();
  ReactToResize();
}

void TgwControl::Paint() {
  if (FBorderStyle == gwcbsDefault) {
    TRect Bounds;
    LayoutBounds(Bounds);
    CurrentPainter()->PaintFrame(FCanvas.get(), Bounds);
    InnerClientBounds(Bounds);
    FCanvas->IntersectClip(Bounds);
  }
  TCustomControl::Paint();
  RefreshScrollBars();
}

// --- Messages ----------------------------------------------------------------------

void TgwControl::WMPaint(TWMPaint& Message) {
  if (ParentBackground() != FLastParentBackground) {
    FLastParentBackground = ParentBackground();
    ApplyParentBackground();
  }
  WithDragImageHidden([&] { DispatchInherited(StaticClass(), Message); });
}

void TgwControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  if (WantsBackgroundErase())
    DispatchInherited(StaticClass(), Message);
  else
    Message.SetResult(1);
}

void TgwControl::WMNCCalcSize(TWMNCCalcSize& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) PostMessage(Handle(), GW_SYSTEM_METRICS_CHANGED, 0, 0);
}

void TgwControl::WMSystemMetricsChanged(TMessage&) {
  AdaptToSystemScrollBarSize();
}

void TgwControl::WMCancelMode(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  // The platform's cancel mode replays the button release, which would
  // conclude the drag as accepted: it is cancelled first.
  StopDragAndDrop(false);
  if (!Self) return;
  DispatchInherited(StaticClass(), Message);
  if (Self) HandleCancelMode();
}

void TgwControl::WMSetFocus(TWMSetFocus& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) FireFocusChanged();
}

void TgwControl::WMKillFocus(TWMKillFocus& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) FireFocusChanged();
}

bool TgwControl::BeginsAutoDragOnPress() const {
  return DragActive() && TCustomControl::BeginsAutoDragOnPress();
}

void TgwControl::LeftPress(TWMMouse& Message) {
  const bool Itself = TakesPressItself(Message);
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  // The platform keeps the button-down state for its own presses only.
  if (Self && Itself) SetControlState(ControlState() - TControlState{csLButtonDown});
}

void TgwControl::WMLButtonDown(TWMMouse& Message) {
  TWeakRef<TgwControl> Self(this);
  LeftPress(Message);
  if (Self) StartPressAction(mbLeft, Message.XPos(), Message.YPos());
}

void TgwControl::WMLButtonDblClk(TWMMouse& Message) {
  LeftPress(Message);
}

void TgwControl::WMRButtonDown(TWMMouse& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) StartPressAction(mbRight, Message.XPos(), Message.YPos());
}

void TgwControl::WMRButtonUp(TWMMouse& Message) {
  FRightButtonReleased = true;
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) FRightButtonReleased = false;
}

void TgwControl::WMMButtonDown(TWMMouse& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) StartPressAction(mbMiddle, Message.XPos(), Message.YPos());
}

void TgwControl::CMColorChanged(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  HandleColorChange();
  if (Self) DispatchInherited(StaticClass(), Message);
}

void TgwControl::CMCursorChanged(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  RememberDefaultCursor();
  if (Self) DispatchInherited(StaticClass(), Message);
}

void TgwControl::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) BroadcastFontChange();
}

void TgwControl::CMTextChanged(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) HandleTextChange();
}

void TgwControl::CMVisibleChanged(TMessage& Message) {
  TWeakRef<TgwControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) HandleVisibleChange();
}

// --- Mouse, keys, focus, wheel and panning -------------------------------------

Integer gwPopupMenuHeight(TPopupMenu* Menu) {
  if (!Menu) return 0;
  TgwScreenCanvas Measuring;
  TCanvas* Canvas = Measuring.PlatformCanvas();
  if (Screen) Canvas->Font()->Assign(Screen->MenuFont());
  const Integer PlainHeight = Canvas->TextHeight("Qg") + 4;
  TCustomImageList* Images = Menu->Images();
  Integer Result = 4;
  TMenuItem* Items = Menu->Items();
  for (Integer I = 0; I < Items->Count(); ++I) {
    TMenuItem* Item = Items->Items(I);
    if (!Item->Visible()) continue;
    Integer Height = PlainHeight;
    if (Images) Height = std::max(Height, Images->Height());
    if (Menu->OwnerDraw() && Item->OnMeasureItem()) {
      Integer Width = 0;
      Item->OnMeasureItem()(Item, Canvas, Width, Height);
    }
    Result += Height;
  }
  return Result;
}

void gwScaleFormToFont(TCustomForm* Form, TFont* Font) {
  if (!Form || !Font) return;
  TgwScreenCanvas Measuring;
  TCanvas* Canvas = Measuring.PlatformCanvas();
  Canvas->Font()->Assign(Form->Font());
  const Integer Before = Canvas->TextHeight("Qq");
  Form->Font()->Assign(Font);
  Canvas->Font()->Assign(Form->Font());
  const Integer After = Canvas->TextHeight("Qq");
  if (Before <= 0 || After == Before) return;
  const Integer ClientW = Form->ClientWidth();
  const Integer ClientH = Form->ClientHeight();
  for (Integer I = 0; I < Form->ControlCount(); ++I)
    Form->Controls(I)->ChangeScale(After, Before);
  Form->SetClientWidth(MulDiv(ClientW, After, Before));
  Form->SetClientHeight(MulDiv(ClientH, After, Before));
}

bool gwPopupMenuHandlesShortcut(TComponent* Menu, TWMKey& Message) {
  if (!Menu) return false;
  if (auto* Provider = dynamic_cast<IgwPopupMenuProvider*>(Menu))
    return Provider->IsShortCut(Message);
  if (auto* Popup = dynamic_cast<TPopupMenu*>(Menu)) return Popup->IsShortCut(Message);
  return false;
}

bool gwShowPopupMenuAt(TControl* Control, TComponent* Menu, Integer X, Integer Y) {
  if (!Menu) return false;
  if (auto* Provider = dynamic_cast<IgwPopupMenuProvider*>(Menu)) {
    Provider->Popup(X, Y);
    return true;
  }
  auto* Popup = dynamic_cast<TPopupMenu*>(Menu);
  if (!Popup || !Popup->AutoPopup()) return false;
  Popup->SetPopupComponent(Control);
  Popup->Popup(X, Y);
  return true;
}

TPopupMenu* TgwControl::GetPopupMenu() const {
  return dynamic_cast<TPopupMenu*>(FPopupMenu);
}

bool TgwControl::PopupContextMenu(TComponent* Menu, Integer X, Integer Y) {
  return gwShowPopupMenuAt(this, Menu, X, Y);
}

bool TgwControl::TakesPressItself(TWMMouse& Message) {
  if (DragActive()) return false;
  const TPoint Point{Message.XPos(), Message.YPos()};
  const bool Wanted =
      InDesignMode() ? WantsDesignTimeMouse(Point.X, Point.Y, {ssLeft}) : DragMode() == dmAutomatic;
  if (!Wanted) return false;
  TControl* Captured = GetCaptureControl();
  TControl* Child = Captured && Captured != this ? (Captured->Parent() == this ? Captured : nullptr)
                    : Captured                   ? nullptr
                                                 : ControlAtPos(Point, false);
  return !Child || dynamic_cast<TWinControl*>(Child);
}

void TgwControl::WMGetDlgCode(TWMGetDlgCode& Message) {
  LRESULT Code = 0;
  if (FWantedKeys.Contains(kgAllKeys)) Code += DLGC_WANTALLKEYS;
  if (FWantedKeys.Contains(kgArrows)) Code += DLGC_WANTARROWS;
  if (FWantedKeys.Contains(kgChars)) Code += DLGC_WANTCHARS;
  if (FWantedKeys.Contains(kgTab) && !gwIsCtrlKeyDown()) Code += DLGC_WANTTAB;
  Message.SetResult(Code);
}

void TgwControl::CNKeyDown(TWMKey& Message) {
  if (HandlePopupShortcut(Message)) {
    Message.SetResult(1);
    return;
  }
  if (FDragPhase == dndIdle) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  // Keys are swallowed during a drag and drop; Esc cancels it.
  if (Message.CharCode() == VK_ESCAPE)
    Perform(TWMKey::Make(WM_KEYDOWN, Message.CharCode(), Message.KeyData()));
  Message.SetResult(1);
}

void TgwControl::CNSysKeyDown(TWMKey& Message) {
  if (HandlePopupShortcut(Message))
    Message.SetResult(1);
  else
    DispatchInherited(StaticClass(), Message);
}

bool TgwControl::HandlePopupShortcut(TWMKey& Message) {
  if (InDesignMode()) return false;
  for (TWinControl* Control = this; Control; Control = Control->Parent())
    if (auto* Host = dynamic_cast<TgwControl*>(Control))
      if (gwPopupMenuHandlesShortcut(Host->FPopupMenu, Message)) return true;
  return false;
}

void TgwControl::WMContextMenu(TWMContextMenu& Message) {
  if (Message.Result() != 0) return;
  if (InDesignMode()) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  TPoint Point = Message.Pos();
  if (Point.X != -1 || Point.Y != -1) {
    Point = ScreenToClient(Point);
    const TRect Client = ClientRect();
    if (!PtInRect(&Client, Point)) {
      DefaultHandler(Message);
      return;
    }
  }
  TWeakRef<TgwControl> Self(this);
  bool Handled = false;
  DoContextPopup(Point, Handled);
  if (!Self) return;
  Message.SetResult(Handled);
  if (!Handled) DefaultHandler(Message);
}

void TgwControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  TWeakRef<TgwControl> Self(this);
  TCustomControl::DoContextPopup(MousePos, Handled);
  if (!Self || Handled) return;
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = {0, 0};
  const TPoint Screen = ClientToScreen(MousePos);
  Handled = PopupContextMenu(FPopupMenu, Screen.X, Screen.Y);
}

void TgwControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwControl> Self(this);
  FMouseDownPos = {X, Y};
  const bool TakesFocus = ShouldFocusOnClickAt(X, Y);
  if (!Self) return;
  if (TakesFocus && !Shift.Contains(ssDouble)) {
    const TPoint OldOrigin = BoundsRect().TopLeft();
    // A press reaches a control of a hidden or disabled form while it holds
    // the capture: the control cannot take the focus then.
    if (CanFocusWithForm()) {
      SetFocus();
      if (!Self) return;
      TCustomForm* Form = GetParentForm(this);
      if (Form && Form->ActiveControl() == this && !Focused() && HandleAllocated())
        ::SetFocus(Handle());
    }
    if (!Focused() && !AllowsMouseWithoutFocus()) {
      SetMouseCapture(false);
      return;
    }
    // Focusing may have moved the control: keep the same screen point.
    const TPoint NewOrigin = BoundsRect().TopLeft();
    X += OldOrigin.X - NewOrigin.X;
    Y += OldOrigin.Y - NewOrigin.Y;
  }
  if (Button == mbLeft && !Shift.Contains(ssDouble) && CanStartDragAndDrop({X, Y})) {
    if (DragAndDropAgent()->StartsImmediately())
      EnterDragAndDrop();
    else
      SetDragPhase(dndPending);
  } else {
    StopDragAndDrop(false);
  }
  if (!Self) return;
  // The press's own handling (a cell's, say) may free the control.
  PrepareMouseDown(Button, Shift, X, Y);
  if (!Self) return;
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Self && MouseCapture()) FPressed = true;
}

void TgwControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const TCursor Default = FDefaultCursor;
  SetCursor(CursorAtPoint(X, Y));
  FDefaultCursor = Default;
  TWeakRef<TgwControl> Self(this);
  TCustomControl::MouseMove(Shift, X, Y);
  if (!Self) return;
  if (FDragPhase == dndPending && !StillAtMouseDownPoint(X, Y)) {
    EnterDragAndDrop();
  } else if (FDragPhase == dndActive) {
    bool Accepted = false;
    TrackDragAndDrop({X, Y}, Accepted);
  }
}

void TgwControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FPressed = false;
  TWeakRef<TgwControl> Self(this);
  EndPressAction();
  if (Self) TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TgwControl::EndPressAction() {
  TWeakRef<TgwControl> Self(this);
  StopDragAndDrop(true);
  if (Self) AssignCaptureTarget(nullptr);
}

void TgwControl::AssignCaptureTarget(TObject* Target) {
  // A target freed while it held the capture reads nil: the capture is still
  // to let go.
  if (Target == FCaptureTarget.Get() && (Target || !FCaptureTarget.Assigned())) return;
  if (auto* Listener = dynamic_cast<IgwCaptureLossListener*>(FCaptureTarget.Get()))
    Listener->CaptureLost();
  FCaptureTarget.Reset(Target);
  const bool HadCapture = MouseCapture();
  SetMouseCapture(Target != nullptr);
  if (HadCapture && !MouseCapture() && FDragPhase == dndPending && HandleAllocated())
    SendMessage(Handle(), WM_CANCELMODE, 0, 0);
}

bool TgwControl::StillAtMouseDownPoint(Integer X, Integer Y) const {
  return gwWithinDragThreshold(FMouseDownPos, X, Y);
}

bool TgwControl::IsWithinDragStartZone(Integer X, Integer Y) const {
  return DragMode() == dmManual || StillAtMouseDownPoint(X, Y);
}

void TgwControl::ReplayMouseMove() {
  if (!HandleAllocated()) return;
  const TPoint P = ScreenToClient(gwCursorPosOrDefault());
  PostMessage(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(WORD(P.X), WORD(P.Y)));
}

bool TgwControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TWeakRef<TgwControl> Self(this);
  const bool Handled = TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
  if (!Self || Handled) return Handled;
  const Integer Target = WheelScrollTarget();
  if (Target == 0) return false;
  const Integer Step = Target == 1 ? (WheelDelta > 0 ? 1 : 2) : (WheelDelta > 0 ? 3 : 4);
  const Integer Lines = Mouse ? Mouse->WheelScrollLines() : 3;
  for (Integer I = 0; I < Lines && Self; ++I)
    ScrollByWheelStep(Step);
  return true;
}

void TgwControl::ScrollByWheelStep(Integer StepCode) {
  if (StepCode == 0) return;
  if (!UsesScrollBars() && !AllowsWheelWithoutBars(StepCode)) return;
  const TScrollBarKind Kind = StepCode == 3 || StepCode == 4 ? sbVertical : sbHorizontal;
  const TScrollCode Code = StepCode == 1 || StepCode == 3 ? scLineUp : scLineDown;
  TgwControlScrollBar* Bar = Kind == sbHorizontal ? FHScrollBar.get() : FVScrollBar.get();
  Integer Position = Bar ? Bar->Position() : 0;
  TWeakRef<TgwControl> Self(this);
  ScrollContent(Kind, Code, Position);
  if (Self) Update();
}

void TgwControl::StartPressAction(TMouseButton Button, Integer X, Integer Y) {
  if (Button == mbLeft && DragMode() == dmAutomatic && MouseCapture() &&
      (!InDesignMode() || AllowsDesignDragAt(X, Y)) && CanBeginAutoDrag(X, Y) &&
      gwDetectDrag(Handle()) == 1)
    BeginDrag(true, -1);
  else if (Button == mbMiddle)
    RunPanning();
}

// --- In-control drag and drop ------------------------------------------------------

TgwDragAndDropObject::TgwDragAndDropObject(TgwControl* AControl)
    : FControl(AControl), FCanvas(AControl->GwCanvas()) {}

void TgwDragAndDropObject::MarkDirty(bool Value) {
  if (FDirty == Value) return;
  FDirty = Value;
  RedrawFeedback();
}

void TgwDragAndDropObject::MoveDragging(const TPoint&, bool& Accepted) {
  MarkDirty(false);
  if (Screen) Screen->SetCursor(FeedbackCursor(Accepted));
}

void TgwDragAndDropObject::AdvancePoint(const TPoint& Point) {
  FPreviousPoint = FCurrentPoint;
  FCurrentPoint = Point;
}

void TgwDragAndDropObject::StartAtCursor() {
  FCurrentPoint = FControl->ScreenToClient(gwCursorPosOrDefault());
  FPreviousPoint = FCurrentPoint;
  BeginDragging();
}

void TgwDragAndDropObject::Advance(const TPoint& Point, bool& Accepted) {
  AdvancePoint(Point);
  MoveDragging(Point, Accepted);
}

void TgwDragAndDropObject::Conclude(bool Accepted) {
  EndDragging(Accepted);
  AfterDragAndDrop(Accepted);
}

TgwDragAndDropObjectClass TgwControl::DragObjectClassToUse() const {
  return FDragAgentClass ? FDragAgentClass : &gwDragAndDropObjectOf<TgwDragAndDropObject>;
}

TgwDragAndDropObject* TgwControl::DragAndDropAgent() {
  if (!FDragObject) FDragObject.reset(DragObjectClassToUse()(this));
  return FDragObject.get();
}

void TgwControl::SetDragPhase(TgwDragAndDropPhase Value) {
  if (FDragPhase == Value) return;
  FDragPhase = Value;
  if (Value == dndIdle && !FFinishingDrag) HandleCancelMode();
}

void TgwControl::EnterDragAndDrop() {
  DragAndDropAgent()->StartAtCursor();
  SetMouseCapture(true);
  if (Screen) FCursorBeforeDrag = Screen->Cursor();
  SetDragPhase(dndActive);
}

void TgwControl::TrackDragAndDrop(const TPoint& Point, bool& Accepted) {
  DragAndDropAgent()->Advance(Point, Accepted);
}

void TgwControl::FinishDragAndDrop(bool Accepted) {
  SetDragPhase(dndIdle);
  if (Screen) Screen->SetCursor(FCursorBeforeDrag);
  SetMouseCapture(false);
  FCaptureTarget.Reset();
  DragAndDropAgent()->Conclude(Accepted);
}

void TgwControl::StopDragAndDrop(bool Accepted) {
  if (FFinishingDrag) return;
  FFinishingDrag = true;
  TWeakRef<TgwControl> Self(this);
  TryFinally(
      [&] {
        if (FDragPhase == dndActive)
          FinishDragAndDrop(Accepted);
        else
          SetDragPhase(dndIdle);
      },
      [&] {
        if (!Self) return;
        FFinishingDrag = false;
        FDragObject.reset();
      });
}

void TgwControl::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwControl> Self(this);
  if (Key == VK_ESCAPE) StopDragAndDrop(false);
  if (Self) TCustomControl::KeyDown(Key, Shift);
}

GW_DEFINE_CLASS(TgwDragControlObject) {}

TCursor TgwDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  auto* Source = dynamic_cast<TgwControl*>(Control());
  if (Accepted && Source && Source->IsCopyDrag()) return crgwDragCopy;
  return TDragControlObject::GetDragCursor(Accepted, X, Y);
}

void TgwDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  TDragControlObject::Finished(Target, X, Y, Accepted);
  delete this;
}

void TgwControl::DoStartDrag(TDragObject*& DragObject) {
  TWeakRef<TgwControl> Self(this);
  Update();
  if (!Self) return;
  TCustomControl::DoStartDrag(DragObject);
  if (!Self) return;
  if (!DragObject)
    if (TgwDragControlObjectClass Make = DragControlObjectClass()) DragObject = Make(this);
  if (AcceptStandardDrag(DragObject)) return;
  delete std::exchange(DragObject, nullptr);
  // A drag that is starting has no cancel of its own: the platform drops one
  // whose source left it.
  DragControlDestroyed(this);
}

void TgwControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  TWeakRef<TgwControl> Self(this);
  TCustomControl::DoEndDrag(Target, X, Y);
  if (Self) FDragImages.reset();
}

namespace {
TDragObject* LastDragObjectSeen = nullptr;
} // namespace

TDragObject* gwGetDragObject() {
  TDragObject* Current = CurrentDragObject();
  return Current && Current == LastDragObjectSeen ? Current : nullptr;
}

void TgwControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  auto* Object = dynamic_cast<TDragObject*>(Source);
  TDragObject* Current = CurrentDragObject();
  if (!Object && Current && Current->Source() == Source) Object = Current;
  if (Object) LastDragObjectSeen = State == dsDragLeave ? nullptr : Object;
  TCustomControl::DragOver(Source, X, Y, State, Accept);
}

TgwDragImageListClass TgwControl::DragImageListClass() const {
  return &gwDragImageListOf<TgwDragImageList>;
}

TDragImageList* TgwControl::GetDragImages() {
  if (!ProvidesDragImages()) return nullptr;
  if (!FDragImages) {
    FDragImages.reset(DragImageListClass()());
    FillDragImages(FDragImages.get());
  }
  return FDragImages->Count() > 0 ? FDragImages.get() : nullptr;
}

void TgwControl::FillDragImages(TDragImageList* List) {
  TPoint Size;
  DragImageExtent(Size);
  // An image list has no empty size: nothing is drawn then.
  if (Size.X <= 0 || Size.Y <= 0) return;
  List->SetSize(Size.X, Size.Y);
  TBitmap Image;
  Image.SetSize(Size.X, Size.Y);
  TgwCanvas Canvas(Image.Canvas());
  RenderDragImage(&Canvas, {0, 0, Size.X, Size.Y});
  List->AddMasked(&Image, Image.TransparentColor());
}

Integer gwDetectDrag(HWND Window) {
  Integer Result = 2;
  const TPoint Start = gwCursorPosOrDefault();
  const Integer Threshold = Mouse ? Mouse->DragThreshold() : 5;
  const TRect Square{Start.X - Threshold, Start.Y - Threshold, Start.X + Threshold,
                     Start.Y + Threshold};
  SetCapture(Window);
  MSG Msg;
  while (GetCapture() == Window) {
    const BOOL Got = GetMessage(&Msg, nullptr, 0, 0);
    if (Got == -1) break;
    if (!Got) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
    const UINT M = Msg.message;
    if ((M == WM_KEYDOWN || M == WM_KEYUP) && Msg.wParam == VK_ESCAPE) break;
    if (M == WM_MOUSEMOVE && Msg.hwnd == Window) {
      const TPoint P = gwMapPointBetweenWindows(
          Window, nullptr, {GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)});
      // The square's far edges belong to it: exactly the threshold away stays pending.
      if (P.X < Square.Left || P.X > Square.Right || P.Y < Square.Top || P.Y > Square.Bottom) {
        Result = 1;
        break;
      }
    }
    if (M == WM_LBUTTONUP || M == WM_RBUTTONUP || M == WM_MBUTTONUP) {
      Result = 0;
      break;
    }
  }
  if (GetCapture() == Window) ReleaseCapture();
  return Result;
}

namespace {

constexpr UINT PanTickMilliseconds = 20;
constexpr Integer PanTopSpeed = 12;

TCursor PanCursor(Integer Direction, bool Horz, bool Vert) {
  switch (Direction) {
  case 1:
    return crgwLeftScroll;
  case 2:
    return crgwRightScroll;
  case 3:
    return crgwUpScroll;
  case 4:
    return crgwDownScroll;
  default:
    return Horz && Vert ? crgwFullScroll : Horz ? crgwHorScroll : crgwVerScroll;
  }
}

const char* PanAnchorBitmapName(bool Horz, bool Vert) {
  return Horz && Vert ? "GW_FULLSCROLLBITMAP" : Horz ? "GW_HORSCROLLBITMAP" : "GW_VERSCROLLBITMAP";
}

// The picture is drawn once; the loop only validates the window afterwards.
void PaintPanAnchor(HWND Window, TBitmap& Picture) {
  const Integer Width = Picture.Width();
  const Integer Height = Picture.Height();
  HDC DC = GetDC(Window);
  BitBlt(DC, 0, 0, Width, Height, Picture.Canvas()->Handle(), 0, 0, SRCCOPY);
  HRGN Frame = CreateEllipticRgn(0, 0, Width + 1, Height + 1);
  FrameRgn(DC, Frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
  DeleteObject(Frame);
  ReleaseDC(Window, DC);
}

HWND CreatePanAnchor(HWND Owner, const TPoint& Anchor, TBitmap& Picture) {
  static const bool Registered = [] {
    WNDCLASS Class{};
    Class.lpfnWndProc = DefWindowProc;
    Class.lpszClassName = "STATIC";
    RegisterClass(&Class);
    return true;
  }();
  (void)Registered;
  const Integer Width = Picture.Width();
  const Integer Height = Picture.Height();
  // Never activated: when the form goes while panning, the focus must not
  // move into the picture.
  HWND Window =
      CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP, Anchor.X - Width / 2,
                     Anchor.Y - Height / 2, Width, Height, Owner, nullptr, nullptr, nullptr);
  if (!Window) return nullptr;
  SetWindowRgn(Window, CreateEllipticRgn(0, 0, Width + 1, Height + 1), true);
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  PaintPanAnchor(Window, Picture);
  return Window;
}

} // namespace

void TgwControl::RunPanning() {
  const bool Horz = HasVisibleHorzBar();
  const bool Vert = HasVisibleVertBar();
  if ((!Horz && !Vert) || !HandleAllocated()) return;
  TWeakRef<TgwControl> Self(this);
  FScrollingContent = true;
  const TPoint Anchor = gwCursorPosOrDefault();
  const std::unique_ptr<TBitmap> Picture(gwLoadPainterBitmap(PanAnchorBitmapName(Horz, Vert)));
  HWND AnchorWindow = CreatePanAnchor(Handle(), Anchor, *Picture);
  Integer Direction = 0;
  Integer Speed = 1;
  Integer Ticks = 0;
  bool LeftNeutralZone = false;
  if (Screen) Screen->SetCursor(PanCursor(Direction, Horz, Vert));
  const UINT_PTR Timer = SetTimer(nullptr, 0, PanTickMilliseconds, nullptr);
  SetCapture(Handle());
  HWND Own = Handle();
  TPoint Last = Anchor;
  const Integer Half = Picture->Width() / 2;
  MSG Msg;
  while (Self && GetCapture() == Own) {
    if (!GetMessage(&Msg, nullptr, 0, 0)) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    const UINT M = Msg.message;
    if (M == WM_PAINT && Msg.hwnd == AnchorWindow) {
      ValidateRect(AnchorWindow, nullptr);
      continue;
    }
    // Any press, release or wheel ends panning and is swallowed.
    if (M > WM_MOUSEMOVE && M <= WM_MOUSEWHEEL && M != WM_MBUTTONUP) break;
    if ((M == WM_KEYDOWN || M == WM_KEYUP) && Msg.wParam == VK_ESCAPE) {
      DispatchMessage(&Msg);
      break;
    }
    if (M == WM_TIMER && Msg.hwnd == nullptr && Msg.wParam == Timer) {
      if (++Ticks % (PanTopSpeed + 1 - Speed) == 0) ScrollByWheelStep(Direction);
      continue;
    }
    if (M == WM_MOUSEMOVE) {
      const TPoint P = gwMapPointBetweenWindows(
          Msg.hwnd, nullptr, {GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)});
      if (P != Last) {
        Last = P;
        const Integer DX = P.X - Anchor.X;
        const Integer DY = P.Y - Anchor.Y;
        const bool InsideX = !Horz || std::abs(DX) <= Half;
        const bool InsideY = !Vert || std::abs(DY) <= Half;
        if (InsideX && InsideY) {
          Direction = 0;
          Speed = 0;
        } else {
          LeftNeutralZone = true;
          const bool Vertical = !Horz || (Vert && std::abs(DY) >= std::abs(DX));
          Direction = Vertical ? (DY < 0 ? 3 : 4) : (DX < 0 ? 1 : 2);
          const Integer Distance = Vertical ? std::abs(DY) : std::abs(DX);
          Speed = std::min((Distance - Half) / 5 + 1, PanTopSpeed);
        }
        if (Screen) Screen->SetCursor(PanCursor(Direction, Horz, Vert));
      }
      DispatchMessage(&Msg);
      continue;
    }
    DispatchMessage(&Msg);
    if (M == WM_MBUTTONUP && LeftNeutralZone) break;
  }
  if (GetCapture() == Own) ReleaseCapture();
  KillTimer(nullptr, Timer);
  if (AnchorWindow) DestroyWindow(AnchorWindow);
  if (Screen) Screen->SetCursor(crDefault);
  if (Self) FScrollingContent = false;
}
