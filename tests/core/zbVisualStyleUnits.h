#pragma once
// The visual-style units started over a fake (or none) at a platform
// version; the end finalises them and puts back the version, the library
// loader and the system colours they may have changed.

#include <initializer_list>

#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/themes/SystemLibraries.h"

class TVisualStyleUnits {
public:
  TVisualStyleUnits(std::initializer_list<TUnit> Units, TFakeVisualStyles* Fake, Integer Major,
                    Integer Minor)
      : FUnits(Units) {
    InstallVisualStyles(Fake);
    Win32MajorVersion = Major;
    Win32MinorVersion = Minor;
    FUnits.Initialize();
  }
  ~TVisualStyleUnits() {
    FUnits.Finalize();
    InstallVisualStyles(nullptr);
    Win32MajorVersion = 6;
    Win32MinorVersion = 1;
    SetSystemLibraryLoader(nullptr);
    ResetSysColors();
  }
  TVisualStyleUnits(const TVisualStyleUnits&) = delete;
  TVisualStyleUnits& operator=(const TVisualStyleUnits&) = delete;

private:
  TUnitList FUnits;
};
