#include "tests/support/FormsTestSupport.h"

#include <chrono>

#include "platform/classes/TypInfo.h"
#include "platform/windows/BackEnd.h"

bool PumpUntil(const std::function<bool()>& Done) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < Limit) {
    Application->ProcessMessages();
    if (Done()) return true;
    WindowBackEnd().WaitForInput(20);
  }
  return false;
}

TControlsSession::TControlsSession() {
  InitControls();
}

TControlsSession::~TControlsSession() {
  DoneControls();
}

TTestPanel::TTestPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
  SetBounds(0, 0, 50, 50);
}

void TTestPanel::Paint() {
  ++Paints;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

GW_DEFINE_CLASS(TTestPanel) {}

TTestShape::TTestShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 20, 20);
}

void TTestShape::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

GW_DEFINE_CLASS(TTestShape) {}

TForm* FormsTest::NewForm(Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* Form = new TForm(Application);
  Form->SetBounds(Left, Top, Width, Height);
  return Form;
}

TPoint FormsTest::At(TControl* C, Integer X, Integer Y) {
  return C->ClientToScreen({X, Y});
}

void FormsTest::Click(TControl* C, Integer X, Integer Y) {
  const TPoint P = At(C, X, Y);
  Headless::Click(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
}

void FormsTest::MoveTo(TControl* C, Integer X, Integer Y) {
  const TPoint P = At(C, X, Y);
  Headless::MoveMouse(P.X, P.Y);
}

COLORREF FormsTest::Pixel(TControl* C, Integer X, Integer Y) {
  Headless::ProcessMessages();
  const TPoint P = At(C, X, Y);
  return Headless::ScreenPixel(P.X, P.Y);
}

void FormsTest::Process() {
  Headless::ProcessMessages();
}
