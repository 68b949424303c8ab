#pragma once
// What a test of forms and controls needs: a headless screen with the
// application, screen and mouse objects, forms driven through synthetic
// input on the real message path, and their pixels read back. Derive a
// fixture from FormsTest (or hold a Headless::TScreen and a
// TControlsSession, in that order) and link test_support.

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/Application.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

// On a real back end: runs the application's loop until Done, for ten
// seconds at the most (every wait is bounded).
bool PumpUntil(const std::function<bool()>& Done);

// Application, Screen and Mouse for the life of a test.
class TControlsSession {
public:
  TControlsSession();
  ~TControlsSession();
  TControlsSession(const TControlsSession&) = delete;
  TControlsSession& operator=(const TControlsSession&) = delete;
};

// A plain container that paints its colour: the panel of tests.
class TTestPanel : public TCustomControl {
  GW_CLASS(TTestPanel, TCustomControl)

public:
  explicit TTestPanel(TComponent* AOwner);
  Integer Paints = 0;

protected:
  void Paint() override;
};

// A graphic control that paints its colour (painted by its parent).
class TTestShape : public TGraphicControl {
  GW_CLASS(TTestShape, TGraphicControl)

public:
  explicit TTestShape(TComponent* AOwner);

protected:
  void Paint() override;
};

// An OnMouseWheel handler that takes every notch it is given, and counts them.
struct TWheelClaim {
  Integer Count = 0;
  void Take(TObject*, TShiftState, Integer, TPoint, bool& Handled) {
    ++Count;
    Handled = true;
  }
  TMouseWheelEvent Event() { return TMouseWheelEvent(this, &TWheelClaim::Take); }
};

class FormsTest : public ::testing::Test {
protected:
  Headless::TScreen HeadlessScreen{1024, 768};
  TControlsSession Session;

  // A form with no description, shown at a place of the screen.
  static TForm* NewForm(Integer Left = 100, Integer Top = 100, Integer Width = 400,
                        Integer Height = 300);
  template <class T> static T* NewChild(TWinControl* Parent, TRect R) {
    auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetParent(Parent);
    return C;
  }
  // The screen point of a client point of C.
  static TPoint At(TControl* C, Integer X, Integer Y);
  // A single click: the clock moves past the double-click time after it.
  static void Click(TControl* C, Integer X, Integer Y);
  static void MoveTo(TControl* C, Integer X, Integer Y);
  // The colour the screen shows at a client point of C.
  static COLORREF Pixel(TControl* C, Integer X, Integer Y);
  static void Process();
};
