#pragma once
// The scripted user of a demo: one step per timer tick, so that it runs
// inside any loop the form enters (a popup's too), moving and clicking the X
// server's pointer and writing screenshots of what the server shows.

#include <functional>
#include <memory>
#include <vector>

#include "examples/demo-support/XScreen.h"
#include "platform/classes/ClassesFwd.h"
#include "platform/controls/ControlsFwd.h"
#include "platform/rtl/Types.h"

class TDemoScript {
public:
  TDemoScript(TForm* AForm, String ADir);
  virtual ~TDemoScript();
  TDemoScript(const TDemoScript&) = delete;
  TDemoScript& operator=(const TDemoScript&) = delete;
  bool Failed() const { return FFailed; }

protected:
  // Takes step Index; answers false when there is none left, and the form closes.
  virtual bool Step(Integer Index) = 0;
  void Shot(const char* Name);
  void Check(bool Condition, const char* What);
  static TPoint Center(TControl* C);
  void MoveTo(const TPoint& ScreenPoint) { FX.MoveTo(ScreenPoint.X, ScreenPoint.Y); }
  void Click(const TPoint& ScreenPoint) { FX.Click(ScreenPoint.X, ScreenPoint.Y); }
  void RightClick(const TPoint& ScreenPoint) { FX.Click(ScreenPoint.X, ScreenPoint.Y, 3); }
  void Type(const String& Text) { FX.TypeText(Text); }
  void PressKey(const char* Name, bool Control = false, bool Alt = false) {
    FX.PressKey(Name, Control, Alt);
  }
  // Clicks the middle of R, given in C's client coordinates.
  void ClickAt(TControl* C, const TRect& R);
  // Holds the next step until Condition holds (what the last input does
  // reaches the form later on a loaded machine). Only ticks at which the form
  // has taken all its input count toward giving up, 50 of them: a loaded
  // machine delays the input and the form's work, not the count.
  void Await(std::function<bool()> Condition);

private:
  void Tick(TObject* Sender);
  bool InputPending();
  bool Waiting();
  void Finish();

  TForm* FForm;
  String FDir;
  TXScreen FX;
  std::unique_ptr<TTimer> FTimer;
  Integer FStep = 0;
  std::function<bool()> FAwaited;
  Integer FIdleTicks = 0;
  bool FFailed = false;
};

// A script given as a list of steps, one taken a tick.
class TDemoStepScript : public TDemoScript {
public:
  using TDemoScript::TDemoScript;

protected:
  std::vector<std::function<void()>> Steps;

private:
  bool Step(Integer Index) override;
};
