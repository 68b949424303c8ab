#pragma once
// Forms on a headless screen with the window-services unit and the core's
// drawing and look-and-feel units started: what tests of the library's
// controls stand on, with or without the recording visual styles.

#include <string>
#include <vector>

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/themes/FakeVisualStyles.h"
#include "tests/support/FormsTestSupport.h"

class gwControlsTestBase : public FormsTest {
protected:
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit()};

  void SetUp() override { Units.Initialize(); }
};

// Base over the recording visual styles, active before Base starts the
// theme units; a test reads what was drawn.
template <class Base> class TOverFakeVisualStyles : public Base {
protected:
  void SetUp() override {
    Themes.SetThemeActive(true);
    InstallVisualStyles(&Themes);
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    InstallVisualStyles(nullptr);
  }
  // The backgrounds drawn for a class (upper case) since the last clear,
  // as "part state".
  std::vector<std::string> Backgrounds(const String& AClassName) const {
    std::vector<std::string> Result;
    for (const TFakeThemeCall& Call : Themes.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.ClassName == AClassName)
        Result.push_back(std::to_string(Call.Part) + " " + std::to_string(Call.State));
    return Result;
  }
  TFakeVisualStyles Themes;
};
