// The battle and influence calculators of the main form, shown on SDL2
// when there is a display: type into their rows and watch the results.

#include "app/uVornMain.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DB.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

void AddCalculatorUnits(TUnitList& AUnits) {
  AUnits.Add(DBUnit());
  AUnits.Add(zbmdasetUnit());
  AUnits.Add(gwDataStorageUnit());
  gwAddEditorsUnits(AUnits);
  gwAddVerticalGridUnits(AUnits);
  AUnits.Add(uVornMainUnit());
}

} // namespace

int main(int argc, char** argv) {
  return RunDemo(
      argc, argv, DemoUnitsOf(AddCalculatorUnits), [] { return new TfVornMain(Application); },
      [](TForm*, const String&) -> std::unique_ptr<TDemoScript> { return nullptr; });
}
