#pragma once
// Shared set-up of the drawing tests: the graphics unit started once per
// suite, and the paint box whose pixels read back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gwGraphics.h"
#include "platform/graphics/Surface.h"
#include "tests/support/core/gwPaintBox.h"

class TgwGraphicsTest : public testing::Test {
public:
  static void SetUpTestSuite() {
    Units = new TUnitList{gwGraphicsUnit()};
    Units->Initialize();
  }
  static void TearDownTestSuite() {
    delete Units;
    Units = nullptr;
  }

private:
  static inline TUnitList* Units = nullptr;
};
