#pragma once
// The fixture of the editor kinds' tests: the editor control's fixture with
// every editor unit started as well, so the kinds' classes, properties and
// filter helpers are registered.

#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/support/editors/gwEditTestFixture.h"

class EditorsControlTest : public EditControlTest {
protected:
  void SetUp() override {
    EditControlTest::SetUp();
    gwAddEditorsUnits(EditorUnits);
    EditorUnits.Initialize();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    EditorUnits.Finalize();
  }

  TUnitList EditorUnits;
};
