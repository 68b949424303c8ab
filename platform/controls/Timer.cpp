#include "platform/controls/Timer.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TTimer) {
  Class.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  Class.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  Class.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
  Class.Message(WM_TIMER, &TTimer::WMTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  FWindow = AllocateHWnd(*this);
}

TTimer::~TTimer() {
  BeginDestruction();
  FEnabled = false;
  UpdateTimer();
  DeallocateHWnd(FWindow);
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value) {
  FOnTimer = Value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  KillTimer(FWindow, 1);
  if (FInterval != 0 && FEnabled && FOnTimer) SetTimer(FWindow, 1, FInterval, nullptr);
}

void TTimer::Timer() {
  if (FEnabled && FOnTimer) FOnTimer(this);
}

void TTimer::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TTimer::WMTimer(TMessage& Message) {
  try {
    Timer();
  } catch (...) {
    if (!Application) throw;
    Application->HandleException(this);
  }
  Message.Result = 0;
}
