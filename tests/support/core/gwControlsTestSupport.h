#pragma once
// Forms on a headless screen with the window-services unit and the core's
// drawing and look-and-feel units started: what tests of the library's
// controls stand on.

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/UnitRegistry.h"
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
