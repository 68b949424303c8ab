#pragma once
// A test that starts from the neutral English settings and locale facts and
// gives the global ones back as it found them; shared by every test binary
// whose units read the regional settings.

#include <gtest/gtest.h>

#include "platform/rtl/Locale.h"

class NeutralLocaleTest : public ::testing::Test {
protected:
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    LocaleInfo = TLocaleInfo();
  }
  void TearDown() override {
    FormatSettings = FSaved;
    LocaleInfo = FSavedInfo;
  }

private:
  TFormatSettings FSaved = FormatSettings;
  TLocaleInfo FSavedInfo = LocaleInfo;
};
