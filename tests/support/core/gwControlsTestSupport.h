#pragma once
// Forms on a headless screen with the window-services unit and the core's
// drawing and look-and-feel units started: what tests of the library's
// controls stand on, with or without the recording visual styles.

#include <cstdint>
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
#include "platform/windows/HeadlessTesting.h"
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

// FNV-1a over every pixel of the control's window, row by row: compared with
// a sum taken from a known-good drawing, any changed pixel fails.
inline std::uint32_t gwWindowPixelChecksum(TWinControl* AControl) {
  std::uint32_t Hash = 2166136261u;
  for (Integer Y = 0; Y < AControl->Height(); ++Y)
    for (Integer X = 0; X < AControl->Width(); ++X) {
      const COLORREF Pixel = Headless::WindowPixel(AControl->Handle(), X, Y);
      for (Integer Shift = 0; Shift < 32; Shift += 8) {
        Hash ^= (Pixel >> Shift) & 0xFF;
        Hash *= 16777619u;
      }
    }
  return Hash;
}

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
