#include <gtest/gtest.h>

#include "core/gwDWMApi.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/themes/SystemLibraries.h"
#include "platform/themes/UxThemeTypes.h"

namespace {

class DesktopComposition : public ::testing::Test {
protected:
  void Start(Integer Major) {
    Win32MajorVersion = Major;
    Units.Initialize();
  }
  void TearDown() override {
    Units.Finalize();
    Win32MajorVersion = 6;
    SetDesktopCompositionEnabled(false);
    SetSystemLibraryLoader(nullptr);
  }

  TUnitList Units{gwDWMApiUnit()};
};

TEST_F(DesktopComposition, FollowsTheSwitchFromVersionSix) {
  Start(6);
  EXPECT_TRUE(gwIsDWMPresent());
  EXPECT_FALSE(gwIsDesktopCompositionOn());
  SetDesktopCompositionEnabled(true);
  EXPECT_TRUE(gwIsDesktopCompositionOn());
}

TEST_F(DesktopComposition, IsAlwaysOffOnVersionFive) {
  SetDesktopCompositionEnabled(true);
  Start(5);
  EXPECT_FALSE(gwIsDWMPresent());
  EXPECT_FALSE(gwIsDesktopCompositionOn());
}

HRESULT FailingQuery(BOOL* Enabled) {
  *Enabled = 1; // what a failed call may leave behind
  return E_FAIL;
}

TEST_F(DesktopComposition, AFailedQueryMeansOff) {
  SetSystemLibraryLoader([](const String&) -> std::unique_ptr<TSystemLibrary> {
    return std::make_unique<TSystemLibraryTable>(std::map<String, void*>{
        {"DwmIsCompositionEnabled", reinterpret_cast<void*>(&FailingQuery)}});
  });
  Start(6);
  EXPECT_TRUE(gwIsDWMPresent());
  EXPECT_FALSE(gwIsDesktopCompositionOn());
}

TEST_F(DesktopComposition, ALibraryWithoutTheQueryIsOff) {
  SetSystemLibraryLoader([](const String&) -> std::unique_ptr<TSystemLibrary> {
    return std::make_unique<TSystemLibraryTable>();
  });
  SetDesktopCompositionEnabled(true);
  Start(6);
  EXPECT_TRUE(gwIsDWMPresent());
  EXPECT_FALSE(gwIsDesktopCompositionOn());
}

} // namespace
