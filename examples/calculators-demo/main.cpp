// The battle and influence calculators of the main form as a new user meets
// them: a number typed into a battle row and the results following it, a
// number past the editor's maximum held to it, and the neutral check box
// ticked by Space zeroing the influence.
//
//   calculators-demo                 shows the form (on SDL2 when there is a display)
//   calculators-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include "app/uVornMain.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

// The value cell of a grid's row, in the grid's client coordinates.
TRect ValueRect(TgwDBVerticalGrid* AGrid, Integer ARow) {
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(AGrid->ViewInfo());
  TgwCustomRowViewInfo* Info = ViewInfo->FindRowViewInfo(AGrid->Rows()->Items(ARow));
  return Info ? Info->ValuesAreaRect() : TRect();
}

Integer ValueOf(TDataSet* ATable, const char* AField) {
  return ATable->FieldByName(AField)->AsInteger();
}

// The scripted user; one key or click per step.
class TScript : public TDemoStepScript {
public:
  TScript(TfVornMain* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    Steps = {
        [this] { Shot("1-start.png"); },
        [this] { ClickAt(F->vgCalcBattle, ValueRect(F->vgCalcBattle, 2)); },
        [this] { Type("50000"); },
        [this] {
          PressKey("Return");
          Await([this] { return ValueOf(F->mdCalcBattle, "DA") == 50000; });
        },
        [this] {
          Check(ValueOf(F->mdCalcBattle, "DA") == 50000, "50000 typed into the defenders");
          Check(ValueOf(F->mdCalcBattle, "AL") == 6250 && ValueOf(F->mdCalcBattle, "DR") == 37500,
                "the losses follow at once");
          Shot("2-defenders.png");
          ClickAt(F->vgCalcBattle, ValueRect(F->vgCalcBattle, 0));
        },
        [this] { Type("2000000"); },
        [this] {
          PressKey("Return");
          Await([this] { return ValueOf(F->mdCalcBattle, "AA") == 1000000; });
        },
        [this] {
          Check(ValueOf(F->mdCalcBattle, "AA") == 1000000, "2000000 is held to 1,000,000");
          Shot("3-attackers-held.png");
          ClickAt(F->vgCalcInf, ValueRect(F->vgCalcInf, 1));
        },
        [this] { Type("40"); },
        [this] {
          PressKey("Return");
          Await([this] { return ValueOf(F->mdCalcInf, "NEW_INF") == 20; });
        },
        [this] {
          Check(ValueOf(F->mdCalcInf, "NEW_INF") == 20, "influence 40 gives 20");
          ClickAt(F->vgCalcInf, ValueRect(F->vgCalcInf, 0));
        },
        [this] {
          PressKey("space");
          Await([this] { return ValueOf(F->mdCalcInf, "OLD_INF") == 0; });
        },
        [this] {
          Check(F->mdCalcInf->FieldByName("IS_NEUTRAL")->AsBoolean(), "Space ticks neutral");
          Check(ValueOf(F->mdCalcInf, "OLD_INF") == 0 && ValueOf(F->mdCalcInf, "NEW_INF") == 0,
                "which zeroes both influences");
          Shot("4-neutral.png");
        },
    };
  }

private:
  TfVornMain* F;
};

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
  return RunDemoOf<TfVornMain, TScript>(argc, argv, DemoUnitsOf(AddCalculatorUnits));
}
