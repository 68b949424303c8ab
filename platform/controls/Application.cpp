#include "platform/controls/Application.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Actions.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PropertyTypes.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SystemMenus.h"
#include "platform/rtl/Locale.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/WinApi.h"

TApplication* Application = nullptr;

namespace {

constexpr UINT_PTR HintShowTimer = 1;
constexpr UINT_PTR HintHideTimer = 2;

bool IsKeyMessage(UINT Msg) {
  // Asked for every message the loop takes: one range and one bit test.
  constexpr unsigned Keys = 1u << (WM_KEYDOWN - WM_KEYFIRST) | 1u << (WM_KEYUP - WM_KEYFIRST) |
                            1u << (WM_CHAR - WM_KEYFIRST) | 1u << (WM_SYSKEYDOWN - WM_KEYFIRST) |
                            1u << (WM_SYSKEYUP - WM_KEYFIRST) | 1u << (WM_SYSCHAR - WM_KEYFIRST);
  const unsigned Offset = Msg - WM_KEYFIRST;
  return Offset < 32 && (Keys >> Offset) & 1u;
}

bool IsButtonDown(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN ||
         Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK ||
         Msg == WM_NCLBUTTONDOWN || Msg == WM_NCRBUTTONDOWN;
}

} // namespace

String GetShortHint(const String& Hint) {
  const size_t Bar = Hint.find('|');
  return Bar == String::npos ? Hint : Hint.substr(0, Bar);
}

String GetLongHint(const String& Hint) {
  const size_t Bar = Hint.find('|');
  return Bar == String::npos ? Hint : Hint.substr(Bar + 1);
}

GW_DEFINE_CLASS(TApplication) {
  Class.Message(WM_TIMER, &TApplication::WMTimer);
  Class.Message(WM_SETTINGCHANGE, &TApplication::WMSettingChange);
  Class.Message(WM_ACTIVATEAPP, &TApplication::WMActivateApp);
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  FHandle = AllocateHWnd(*this);
  FHook = SetWindowsHookEx(WH_GETMESSAGE, GetMessageHook, nullptr, 0);
}

TApplication::~TApplication() {
  BeginDestruction();
  if (FHook) UnhookWindowsHookEx(FHook);
  if (FHandle) DeallocateHWnd(FHandle);
}

void TApplication::BeforeDestruction() {
  TComponent::BeforeDestruction();
  CancelHint();
  // Forms tell the application they go: they must find it whole.
  DestroyComponents();
  FHintWindow = nullptr;
}

TCustomForm* TApplication::CreateForm(TClassOf<TCustomForm> FormClass) {
  TCustomForm* Form = FormClass.Create(this);
  if (!FMainForm) FMainForm = Form;
  return Form;
}

[[gnu::hot]] LRESULT TApplication::GetMessageHook(Integer Code, WPARAM WParam, LPARAM LParam) {
  if (Code == Integer(HC_ACTION) && (WParam & PM_REMOVE) && Application) {
    MSG* Msg = THookParams::Msg(LParam);
    try {
      if (Application->PreProcessMessage(*Msg)) Msg->message = WM_NULL;
    } catch (...) {
      Application->HandleException(nullptr);
      Msg->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

bool TApplication::PreProcessMessage(MSG& Msg) {
  // Asked for every message the loop takes: mostly no popup runs, no handler
  // is set, no hint shows and it is no key, so only a drag may take it. The
  // full filter is out of line.
  if (!FOnMessage && !FHintActive && !IsKeyMessage(Msg.message) && !PopupMenuActive()) [[likely]]
    return DragFilterMessage(Msg);
  return [this, &Msg] [[gnu::noinline]] () {
    // The popup's filter only while one runs.
    if (PopupMenuActive()) {
      if (PopupMenuFilterMessage(Msg)) return true;
      if (PopupMenuActive()) return false;
    }
    if (FOnMessage) {
      bool Handled = false;
      FOnMessage(Msg, Handled);
      if (Handled) return true;
    }
    if (DragFilterMessage(Msg)) return true;
    if (FHintActive &&
        (IsButtonDown(Msg.message) || Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN))
      CancelHint();
    return IsKeyMessage(Msg.message) && IsKeyMsg(Msg);
  }();
}

bool TApplication::IsKeyMsg(MSG& Msg) {
  TWinControl* Control = nullptr;
  for (HWND Window = Msg.hwnd; Window && !Control; Window = GetParent(Window))
    Control = TWinControl::FindControl(Window);
  if (!Control || !Control->HandleAllocated()) return false;
  return SendMessage(Control->Handle(), CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  TranslateMessage(&Msg);
  DispatchMessage(&Msg);
  return true;
}

void TApplication::HandleMessage() {
  MSG Msg;
  if (!ProcessMessage(Msg)) Idle();
}

void TApplication::ProcessMessages() {
  MSG Msg;
  while (ProcessMessage(Msg)) {
  }
}

void TApplication::UpdateActions() {
  if (!Screen) return;
  // Each visible control's action refreshes its state (OnUpdate).
  std::vector<TBasicAction*> Actions;
  std::vector<TControl*> Pending;
  for (Integer I = 0; I < Screen->FormCount(); ++I)
    if (Screen->Forms(I)->Visible()) Pending.push_back(Screen->Forms(I));
  while (!Pending.empty()) {
    TControl* C = Pending.back();
    Pending.pop_back();
    if (C->Action() && std::find(Actions.begin(), Actions.end(), C->Action()) == Actions.end())
      Actions.push_back(C->Action());
    if (auto* W = dynamic_cast<TWinControl*>(C))
      for (Integer I = 0; I < W->ControlCount(); ++I)
        if (W->Controls(I)->Visible()) Pending.push_back(W->Controls(I));
  }
  for (TBasicAction* A : Actions) {
    TWeakRef<TObject> Alive(A);
    if (Alive) A->Update();
  }
}

void TApplication::Idle() {
  UpdateMouseControl();
  try {
    UpdateActions();
  } catch (...) {
    HandleException(this);
  }
  bool Done = true;
  if (FOnIdle) {
    try {
      FOnIdle(this, Done);
    } catch (...) {
      HandleException(this);
    }
  }
  if (!Done) return;
  // One wait, not WaitMessage's wait for a message: a scripted step may
  // handle its own messages and leave the loop only a changed state.
  MSG Pending;
  if (PeekMessage(&Pending, nullptr, 0, 0, PM_NOREMOVE)) return;
  WindowBackEnd().Present();
  WindowBackEnd().WaitForInput(MillisecondsToNextTimer());
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated)
    HandleMessage();
}

void TApplication::Terminate() {
  PostQuitMessage(0);
}

void TApplication::Minimize() {
  if (FMinimized) return;
  FMinimized = true;
  // Deactivated first: hiding the active window would otherwise hand the
  // activation to a window still shown, and Restore would activate that one.
  SetApplicationActive(false);
  // Every shown top-level window goes, tool windows included, and comes back on Restore.
  FHiddenByMinimize.clear();
  EnumWindows([this](HWND Window) {
    if (IsWindowVisible(Window)) FHiddenByMinimize.push_back(Window);
    return true;
  });
  for (HWND Window : FHiddenByMinimize)
    ShowWindow(Window, SW_HIDE);
}

void TApplication::Restore() {
  if (!FMinimized) return;
  FMinimized = false;
  for (HWND Window : FHiddenByMinimize)
    if (IsWindow(Window)) ShowWindow(Window, SW_SHOWNA);
  FHiddenByMinimize.clear();
  SetApplicationActive(true);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  HWND Owner = Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated()
                   ? Screen->ActiveForm()->Handle()
                   : nullptr;
  return ::MessageBox(Owner, Text.c_str(), (Caption.empty() ? FTitle : Caption).c_str(), Flags);
}

void TApplication::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::WMTimer(TWMTimer& Message) {
  const UINT_PTR Id = Message.TimerID();
  if (Id != HintShowTimer && Id != HintHideTimer) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  try {
    if (Id == HintShowTimer)
      HintTimerExpired();
    else
      CancelHint();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::WMSettingChange(TWMSettingChange& Message) {
  try {
    if (FUpdateFormatSettings && Message.IsSection("intl")) LoadLocale();
  } catch (...) {
    HandleException(this);
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

void TApplication::WMActivateApp(TWMActivateApp& Message) {
  try {
    ActiveChanged(Message.Active());
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::ActiveChanged(bool Active) {
  if (FActive == Active) return;
  FActive = Active;
  if (!Active) CancelHint();
  if (Active && FOnActivate) FOnActivate(this);
  if (!Active && FOnDeactivate) FOnDeactivate(this);
}

// --- Exceptions ----------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    try {
      if (FOnException)
        FOnException(Sender, E);
      else
        ShowException(E);
    } catch (...) {
      FReported.push_back(LoadResString(&SExceptionInHandler));
    }
  } catch (const std::exception& E) {
    ShowException(Exception(E.what()));
  } catch (...) {
    ShowException(Exception(&SUnknownException));
  }
}

void TApplication::ShowException(const Exception& E) {
  String Text = E.Message();
  if (!Text.empty() && Text.back() != '.') Text += '.';
  FReported.push_back(E.Message());
  if (String(WindowBackEnd().Name()) != "headless") MessageBox(Text, FTitle, MB_OK | MB_ICONERROR);
}

// --- Pointer and hints -----------------------------------------------------------------

[[gnu::hot]] void TApplication::UpdateMouseControl() {
  POINT P;
  TControl* Target = nullptr;
  if (GetCursorPos(&P)) [[likely]]
    Target = FindDragTarget(P, true);
  if (Target == FMouseControl) return;
  TControl* Old = FMouseControl;
  FMouseControl = Target;
  if (Old) Old->PerformCrossing(CM_MOUSELEAVE);
  // A leave handler may have destroyed the new control too.
  if (Target && FMouseControl == Target) Target->PerformCrossing(CM_MOUSEENTER);
  if (FMouseControl != Target) return;
  // Between controls without hints the hint stays empty: no string to make,
  // and the making lies out of line.
  if (!FHint.empty() || (Target && !Target->Hint().empty())) [[unlikely]]
    [this, Target] [[gnu::noinline]] () {
      SetHint(Target ? GetLongHint(Target->Hint()) : String());
    }();
}

void TApplication::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  if (FOnHint) FOnHint(this);
}

void TApplication::SetShowHint(bool Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

void TApplication::SetHintColor(TColor Value) {
  FHintColor = Value;
  if (FHintWindow) FHintWindow->SetColor(Value);
}

[[gnu::hot]] void TApplication::HintMouseMessage(TControl*, TMessage& Message) {
  // Moves first: they come far more often than anything else here.
  if (Message.Msg != WM_MOUSEMOVE) {
    if (IsButtonDown(Message.Msg)) CancelHint();
    return;
  }
  UpdateMouseControl();
  TControl* Control = FMouseControl;
  // The control whose hint shows: the nearest one up the chain with a hint.
  while (Control && Control->Hint().empty())
    Control = Control->Parent();
  if (Control && (!Control->ShowHint() || !FShowHint)) Control = nullptr;
  if (Control == FHintControl) return;
  const bool WasShowing = FHintActive;
  CancelHint();
  FHintControl = Control;
  if (Control) StartHintTimer(WasShowing ? FHintShortPause : FHintPause);
}

void TApplication::StartHintTimer(Integer Value) {
  StopHintTimer();
  SetTimer(FHandle, HintShowTimer, UINT(std::max(Value, 1)), nullptr);
}

void TApplication::StopHintTimer() {
  KillTimer(FHandle, HintShowTimer);
}

void TApplication::HintTimerExpired() {
  StopHintTimer();
  POINT P;
  if (FHintControl && GetCursorPos(&P)) ActivateHint(P);
}

void TApplication::ActivateHint(TPoint CursorPos) {
  TControl* Control = FHintControl;
  if (!Control) {
    Control = FindDragTarget(CursorPos, true);
    while (Control && Control->Hint().empty())
      Control = Control->Parent();
    if (!Control) return;
    FHintControl = Control;
  }
  THintInfo Info;
  Info.HintControl = Control;
  Info.CursorPos = Control->ScreenToClient(CursorPos);
  Info.HintPos = {CursorPos.X, CursorPos.Y + GetSystemMetrics(SM_CYCURSOR)};
  Info.HintMaxWidth = Screen ? Screen->Width() : 640;
  Info.HintColor = FHintColor;
  Info.CursorRect = Control->ClientRect();
  Info.HideTimeout = FHintHidePause;
  Info.HintStr = GetShortHint(Control->Hint());
  bool CanShow = Control->Perform(TCMHintShow::Make(&Info)) == 0;
  if (CanShow && FOnShowHint) FOnShowHint(Info.HintStr, CanShow, Info);
  if (!CanShow || Info.HintStr.empty()) return;
  if (!FHintWindow) FHintWindow = HintWindowClass.Create(this);
  FHintWindow->SetColor(Info.HintColor);
  TRect R = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr, nullptr);
  R = {Info.HintPos.X, Info.HintPos.Y, Info.HintPos.X + R.Width(), Info.HintPos.Y + R.Height()};
  FHintWindow->ActivateHint(R, Info.HintStr);
  FHintActive = true;
  if (Info.HideTimeout > 0) SetTimer(FHandle, HintHideTimer, UINT(Info.HideTimeout), nullptr);
}

void TApplication::CancelHint() {
  StopHintTimer();
  KillTimer(FHandle, HintHideTimer);
  if (FHintWindow && FHintWindow->HandleAllocated()) ShowWindow(FHintWindow->Handle(), SW_HIDE);
  FHintActive = false;
}

void TApplication::ControlDestroyed(TControl* Control) {
  if (FMouseControl == Control) FMouseControl = nullptr;
  if (FHintControl == Control) {
    CancelHint();
    FHintControl = nullptr;
  }
  if (FHintWindow == Control) FHintWindow = nullptr;
}

void TApplication::FormDestroyed(TCustomForm* Form) {
  if (FMainForm == Form) FMainForm = nullptr;
}

// --- Unit -------------------------------------------------------------------------------------

void InitControls() {
  RegisterControlIdents();
  Screen = new TScreen(nullptr);
  Mouse = new TMouse();
  Application = new TApplication(nullptr);
}

void DoneControls() {
  delete Application;
  Application = nullptr;
  delete Mouse;
  Mouse = nullptr;
  delete Screen;
  Screen = nullptr;
  UnregisterControlIdents();
  ResetSystemMenus();
}
