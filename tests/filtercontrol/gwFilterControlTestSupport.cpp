#include "gwFilterControlTestSupport.h"

#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "platform/windows/HeadlessTesting.h"

void gwStartFilterTestUnits(TUnitList& AUnits, std::initializer_list<TUnit> AMore) {
  AUnits.Add(gwDataStorageUnit());
  gwAddEditorsUnits(AUnits);
  for (const TUnit& Unit : AMore)
    AUnits.Add(Unit);
  AUnits.Initialize();
}

void gwFilterControlOnFormTest::SetUp() {
  gwControlsTestBase::SetUp();
  gwStartFilterTestUnits(EditorUnits);
  Form = NewForm(100, 100, 600, 400);
  Form->Show();
  Link = new TStubFilterLink(Form);
  Control = NewChild<TgwFilterControl>(Form, {10, 10, 510, 310});
  Process();
}

void gwFilterControlOnFormTest::TearDown() {
  delete Form;
  EditorUnits.Finalize();
}
