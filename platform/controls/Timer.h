#pragma once
// TTimer: OnTimer every Interval milliseconds while Enabled, on a hidden
// window of the message loop (on the headless screen, the virtual clock).

#include "platform/classes/Components.h"
#include "platform/windows/WinTypes.h"

class TTimer : public TComponent {
  GW_CLASS(TTimer, TComponent)

public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);
  void DefaultHandler(TMessage& Message) override;

protected:
  virtual void Timer();
  void WMTimer(TMessage& Message);

private:
  void UpdateTimer();

  HWND FWindow = nullptr;
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
};
