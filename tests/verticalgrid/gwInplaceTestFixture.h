#pragma once
// The vertical grid's tests: the data storage, the editors and the vertical
// grid's units started, and a shown form holding the test control.

#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/verticalgrid/gwTestRecordsControl.h"
#include "verticalgrid/gwVerticalGridUnits.h"

template <class TControlKind = TTestRecordsControl>
class gwInplaceControlTestOf : public gwControlsTestBase {
protected:
  TUnitList GridUnits;
  TForm* Form = nullptr;
  TControlKind* Control = nullptr;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    GridUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(GridUnits);
    gwAddVerticalGridUnits(GridUnits);
    GridUnits.Initialize();
    Form = NewForm(100, 100, 600, 400);
    Form->Show();
    Control = NewChild<TControlKind>(Form, {10, 10, 410, 310});
    Process();
  }
  void TearDown() override {
    delete Form;
    GridUnits.Finalize();
  }
};

using gwInplaceControlTest = gwInplaceControlTestOf<>;
