// The battle and influence calculators of the main form, shown on SDL2
// when there is a display: type into their rows and watch the results.
//
//   calculators-demo                 shows the form (on SDL2 when there is a display)
//   calculators-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include <vector>

#include "app/uVornMain.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "filtercontrol/gwFilterControlUnits.h"
#include "grid/gwGrid.h"
#include "memdata/zbmdaset.h"
#include "pagecontrol/gwPCUnits.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

void AddCalculatorUnits(TUnitList& AUnits) {
  for (const TUnit& Unit : {DBUnit(), StdCtrlsUnit(), ExtCtrlsUnit()})
    AUnits.Add(Unit);
  AUnits.Add(zbmdasetUnit());
  AUnits.Add(gwDataStorageUnit());
  gwAddEditorsUnits(AUnits);
  gwAddFilterControlUnits(AUnits);
  gwAddPageControlUnits(AUnits);
  gwAddVerticalGridUnits(AUnits);
  gwAddGridUnits(AUnits);
  AUnits.Add(uVornMainUnit());
}

TgwCustomRowViewInfo* RowInfoOf(TgwDBVerticalGrid* AGrid, Integer ARow) {
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(AGrid->ViewInfo());
  return ViewInfo->FindRowViewInfo(AGrid->Rows()->Items(ARow));
}

// The scripted user types at once after each click, with no step between
// the click and the keys, as a quick hand does.
class TScript : public TDemoStepScript {
public:
  TScript(TfVornMain* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    Steps = {
        [this] {
          Check(Shown(F->vgCalcBattle, 4, 7) ==
                    std::vector<String>{"25,000", "75,000", "25,000", "75,000"},
                "the battle results show");
          Shot("1-start.png");
          ClickValue(F->vgCalcBattle, 2);
          Type("50000");
          PressKey("Return");
          Await([this] { return Value(F->mdCalcBattle, "DA") != 100000; });
        },
        [this] {
          Check(Value(F->mdCalcBattle, "DA") == 50000, "50000 typed after the click is written");
          Check(Shown(F->vgCalcBattle, 4, 7) ==
                    std::vector<String>{"6,250", "93,750", "12,500", "37,500"},
                "the results repaint");
          Shot("2-battle.png");
          ClickValue(F->vgCalcBattle, 0);
          Type("2000000");
          PressKey("Return");
          Await([this] { return Value(F->mdCalcBattle, "AA") != 100000; });
        },
        [this] {
          Check(Value(F->mdCalcBattle, "AA") == 1000000, "the attackers stop at 1,000,000");
          PressKey("Down");
          Await([this] { return F->vgCalcBattle->FocusedRow() != Row(F->vgCalcBattle, 0); });
        },
        [this] {
          Check(F->vgCalcBattle->FocusedRow() == Row(F->vgCalcBattle, 1),
                "after Enter, Down moves to the next row");
          PressKey("Tab");
          Await([this] { return !F->vgCalcBattle->Focused(); });
        },
        [this] {
          Check(!F->vgCalcBattle->Focused() &&
                    F->vgCalcBattle->FocusedRow() == Row(F->vgCalcBattle, 1),
                "Tab moves on to the next control");
          ClickValue(F->vgCalcInf, 1);
          Type("40");
          PressKey("Return");
          Await([this] { return Value(F->mdCalcInf, "OLD_INF") != 0; });
        },
        [this] {
          Check(Value(F->mdCalcInf, "OLD_INF") == 40 && Value(F->mdCalcInf, "NEW_INF") == 20,
                "40 as the current influence gives 20");
          ClickValue(F->vgCalcInf, 0, true);
          PressKey("Return");
          Await([this] { return Value(F->mdCalcInf, "OLD_INF") == 0; });
        },
        [this] {
          Check(F->mdCalcInf->FieldByName("IS_NEUTRAL")->AsBoolean(), "a click ticks the diaspora");
          Check(Shown(F->vgCalcInf, 1, 4) == std::vector<String>{"0", "0", "0", "0"},
                "a neutral diaspora has no influence");
          Shot("3-influence.png");
        },
    };
  }

private:
  static TgwCustomRow* Row(TgwDBVerticalGrid* AGrid, Integer AIndex) {
    return AGrid->Rows()->Items(AIndex);
  }
  static Integer Value(TDataSet* ATable, const String& AField) {
    return ATable->FieldByName(AField)->AsInteger();
  }
  // The texts the value cells of rows AFrom..ATo show.
  static std::vector<String> Shown(TgwDBVerticalGrid* AGrid, Integer AFrom, Integer ATo) {
    std::vector<String> Texts;
    for (Integer I = AFrom; I <= ATo; ++I) {
      TgwCustomRowViewInfo* Info = RowInfoOf(AGrid, I);
      auto* Text =
          Info && Info->ValueInfoCount() > 0
              ? dynamic_cast<TgwCustomTextEditViewInfo*>(Info->ValueInfos(0)->EditViewInfo())
              : nullptr;
      Texts.push_back(Text ? Text->Text : "");
    }
    return Texts;
  }
  // Clicks near the left edge of the row's value, or in its middle (where
  // a check box is).
  void ClickValue(TgwDBVerticalGrid* AGrid, Integer ARow, bool AMiddle = false) {
    const TRect R = RowInfoOf(AGrid, ARow)->ValuesAreaRect();
    const Integer X = AMiddle ? (R.Left + R.Right) / 2 : R.Left + 5;
    Click(AGrid->ClientToScreen({X, (R.Top + R.Bottom) / 2}));
  }

  TfVornMain* F;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TfVornMain, TScript>(argc, argv, DemoUnitsOf(AddCalculatorUnits));
}
