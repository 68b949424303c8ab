#pragma once
// The application: the main form and the message loop, exceptions that
// reach the loop (a message box with a display, recorded when headless),
// activation, the pointer's enter and leave notices and the hints.

#include <functional>
#include <vector>

#include "platform/controls/Controls.h"

class TCustomForm;
class THintWindow;

struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;
  TPoint CursorPos;
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  String HintStr;
};

using TExceptionEvent = TEvent<void(TObject* Sender, const Exception& E)>;
using TShowHintEvent = TEvent<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;

class TApplication : public TComponent {
  GW_CLASS(TApplication, TComponent)

public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;
  void BeforeDestruction() override;

  void Initialize() {}
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
  // Creates a form owned by the application; the first becomes the main form.
  template <class T> void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!FMainForm) FMainForm = Reference;
  }
  TCustomForm* CreateForm(TClassOf<TCustomForm> FormClass);
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Value) { FMainForm = Value; }
  // Shows the main form and handles messages until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles one message, or idles and waits when there is none.
  void HandleMessage();
  // Handles every waiting message.
  void ProcessMessages();
  HWND Handle() const { return FHandle; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  bool Active() const { return FActive; }
  // Re-reads the locale's formats when the system announces an "intl" change.
  bool UpdateFormatSettings() const { return FUpdateFormatSettings; }
  void SetUpdateFormatSettings(bool Value) { FUpdateFormatSettings = Value; }
  bool Minimized() const { return FMinimized; }
  void Minimize();
  void Restore();
  // The platform's message box, owned by the active form (scripted answers
  // on the headless screen).
  Integer MessageBox(const String& Text, const String& Caption, UINT Flags);

  // --- Exceptions -------------------------------------------------------------------
  // Reports the exception being handled (call from a catch block): OnException
  // when assigned, else ShowException. EAbort is silent.
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);
  // What ShowException reported on the headless screen, oldest first.
  const std::vector<String>& ReportedExceptions() const { return FReported; }
  void ClearReportedExceptions() { FReported.clear(); }

  // --- Hints --------------------------------------------------------------------------
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value);
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer Value) { FHintPause = Value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer Value) { FHintShortPause = Value; }
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  void ActivateHint(TPoint CursorPos);
  void CancelHint();
  THintWindow* HintWindow() const { return FHintWindow; }

  // --- Events ---------------------------------------------------------------------------
  GW_EVENT_PROPERTY(TExceptionEvent, OnException)
  GW_EVENT_PROPERTY(TNotifyEvent, OnHint)
  GW_EVENT_PROPERTY(TShowHintEvent, OnShowHint)
  GW_EVENT_PROPERTY(TNotifyEvent, OnActivate)
  GW_EVENT_PROPERTY(TNotifyEvent, OnDeactivate)
  GW_EVENT_PROPERTY(TIdleEvent, OnIdle)
  GW_EVENT_PROPERTY(TMessageEvent, OnMessage)

  // --- For the controls ---------------------------------------------------------------------
  // A mouse message reached Control: hints and the pointer's enter and leave.
  void HintMouseMessage(TControl* Control, TMessage& Message);
  // Sends CM_MOUSELEAVE and CM_MOUSEENTER when the control under the pointer changed.
  void UpdateMouseControl();
  TControl* MouseControl() const { return FMouseControl; }
  void ControlDestroyed(TControl* Control);
  void FormDestroyed(TCustomForm* Form);
  // The application gained or lost activation (each form tells it).
  void ActiveChanged(bool Active);
  // The message filter every loop runs (keys to the focused control first,
  // the drag, hints); true when the message is taken.
  bool PreProcessMessage(MSG& Msg);
  void DefaultHandler(TMessage& Message) override;

protected:
  // The hidden window's messages: the hint timers, a locale change, activation.
  void WMTimer(TWMTimer& Message);
  void WMSettingChange(TWMSettingChange& Message);
  void WMActivateApp(TWMActivateApp& Message);

private:
  bool ProcessMessage(MSG& Msg);
  void Idle();
  void UpdateActions();
  bool IsKeyMsg(MSG& Msg); // Msg is a key message
  void HintTimerExpired();
  void StartHintTimer(Integer Value);
  void StopHintTimer();
  static LRESULT GetMessageHook(Integer Code, WPARAM WParam, LPARAM LParam);

  HWND FHandle = nullptr;
  HHOOK FHook = nullptr;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FMainFormOnTaskBar = false;
  bool FActive = true;
  bool FUpdateFormatSettings = true;
  bool FMinimized = false;
  String FTitle;
  std::vector<String> FReported;
  std::vector<HWND> FHiddenByMinimize;
  TColor FHintColor = clInfoBk;
  Integer FHintPause = 500;
  Integer FHintShortPause = 50;
  Integer FHintHidePause = 2500;
  bool FShowHint = true;
  bool FHintActive = false;
  String FHint;
  THintWindow* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;
  TControl* FMouseControl = nullptr;
  TRect FHintCursorRect;
  TExceptionEvent FOnException;
  TNotifyEvent FOnHint, FOnActivate, FOnDeactivate;
  TShowHintEvent FOnShowHint;
  TIdleEvent FOnIdle;
  TMessageEvent FOnMessage;
};

extern TApplication* Application;

// "short|long": the part before the bar, and the part after it (the whole
// text when there is no bar).
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

// Creates Application, Screen and Mouse (after the window system is up) and
// frees them again.
void InitControls();
void DoneControls();
