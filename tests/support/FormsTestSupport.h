#pragma once
// What a test of forms and controls needs: a headless screen with the
// application, screen and mouse objects, forms driven through synthetic
// input on the real message path, and their pixels read back. Derive a
// fixture from FormsTest (or hold a Headless::TScreen and a
// TControlsSession, in that order) and link platform_controls.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

// On a real back end: runs the application's loop until Done, for ten
// seconds at the most (every wait is bounded).
template <class F> bool PumpUntil(F Done) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < Limit) {
    Application->ProcessMessages();
    if (Done()) return true;
    WindowBackEnd().WaitForInput(20);
  }
  return false;
}

// Application, Screen and Mouse for the life of a test.
class TControlsSession {
public:
  TControlsSession() { InitControls(); }
  ~TControlsSession() { DoneControls(); }
  TControlsSession(const TControlsSession&) = delete;
  TControlsSession& operator=(const TControlsSession&) = delete;
};

// A plain container that paints its colour: the panel of tests.
class TTestPanel : public TCustomControl {
  GW_CLASS(TTestPanel, TCustomControl)

public:
  explicit TTestPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
    SetBounds(0, 0, 50, 50);
  }
  Integer Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A graphic control that paints its colour (painted by its parent).
class TTestShape : public TGraphicControl {
  GW_CLASS(TTestShape, TGraphicControl)

public:
  explicit TTestShape(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 20, 20); }

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// The test classes' metaclasses live here so that any test binary can use
// this header alone (with platform_controls linked).
inline TClass TTestPanel::StaticClass() {
  static const TMetaClass Meta =
      TClassBuilder<TTestPanel>::Build("TTestPanel", [](TClassBuilder<TTestPanel>&) {});
  return &Meta;
}

inline TClass TTestShape::StaticClass() {
  static const TMetaClass Meta =
      TClassBuilder<TTestShape>::Build("TTestShape", [](TClassBuilder<TTestShape>&) {});
  return &Meta;
}

class FormsTest : public ::testing::Test {
protected:
  Headless::TScreen HeadlessScreen{1024, 768};
  TControlsSession Session;

  // A form with no description, shown at a place of the screen.
  static TForm* NewForm(Integer Left = 100, Integer Top = 100, Integer Width = 400,
                        Integer Height = 300) {
    auto* Form = new TForm(Application);
    Form->SetBounds(Left, Top, Width, Height);
    return Form;
  }
  template <class T> static T* NewChild(TWinControl* Parent, TRect R) {
    auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetParent(Parent);
    return C;
  }
  static TPoint At(TControl* C, Integer X, Integer Y) { return C->ClientToScreen({X, Y}); }
  // A single click: the clock moves past the double-click time after it.
  static void Click(TControl* C, Integer X, Integer Y) {
    const TPoint P = At(C, X, Y);
    Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
  }
  static void MoveTo(TControl* C, Integer X, Integer Y) {
    const TPoint P = At(C, X, Y);
    Headless::MoveMouse(P.X, P.Y);
  }
  // The colour the screen shows at a client point of C.
  static COLORREF Pixel(TControl* C, Integer X, Integer Y) {
    Headless::ProcessMessages();
    const TPoint P = At(C, X, Y);
    return Headless::ScreenPixel(P.X, P.Y);
  }
  static void Process() { Headless::ProcessMessages(); }
};
