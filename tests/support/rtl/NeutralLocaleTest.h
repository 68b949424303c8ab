#pragma once
// Tests that read the regional settings start from the neutral English ones
// and give the global settings and locale facts back as they found them.

#include <gtest/gtest.h>

#include "platform/rtl/Locale.h"

// Keeps the global format settings and locale facts as they were when it was
// made, and puts them back when it ends (or on Restore).
class TSavedLocale {
public:
  TSavedLocale() = default;
  ~TSavedLocale() { Restore(); }
  TSavedLocale(const TSavedLocale&) = delete;
  TSavedLocale& operator=(const TSavedLocale&) = delete;

  void Restore() const {
    FormatSettings = FSettings;
    LocaleInfo = FInfo;
  }

private:
  const TFormatSettings FSettings = FormatSettings;
  const TLocaleInfo FInfo = LocaleInfo;
};

class NeutralLocaleTest : public ::testing::Test {
protected:
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    LocaleInfo = TLocaleInfo();
  }
  void TearDown() override { FSaved.Restore(); }

private:
  TSavedLocale FSaved;
};
