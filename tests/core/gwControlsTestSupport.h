#pragma once
// A headless screen with the application, screen and mouse objects and the
// window-services unit: what tests of the library's controls stand on.

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

class TgwControlsSession {
public:
  TgwControlsSession() { InitControls(); }
  ~TgwControlsSession() { DoneControls(); }
  TgwControlsSession(const TgwControlsSession&) = delete;
  TgwControlsSession& operator=(const TgwControlsSession&) = delete;
};

class gwControlsTestBase : public ::testing::Test {
protected:
  Headless::TScreen HeadlessScreen{1024, 768};
  TgwControlsSession Session;
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit()};

  void SetUp() override { Units.Initialize(); }

  static TForm* NewForm(Integer Left = 100, Integer Top = 100, Integer Width = 400,
                        Integer Height = 300) {
    auto* Form = new TForm(Application);
    Form->SetBounds(Left, Top, Width, Height);
    return Form;
  }
  static TPoint At(TControl* C, Integer X, Integer Y) { return C->ClientToScreen({X, Y}); }
  static void MoveTo(TControl* C, Integer X, Integer Y) {
    const TPoint P = At(C, X, Y);
    Headless::MoveMouse(P.X, P.Y);
  }
};
