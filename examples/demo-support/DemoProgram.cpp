#include "examples/demo-support/DemoProgram.h"

#include <cstdio>

#include "core/gwCoreUnits.h"
#include "platform/controls/Forms.h"
#include "platform/windows/BackEnd.h"

int RunDemo(int argc, char** argv, const std::vector<TUnit>& DemoUnits,
            const TDemoFormMaker& MakeForm, const TDemoScriptMaker& MakeScript) {
  const bool Scripted = argc > 2 && String(argv[1]) == "--script";
  TUnitList Units;
  gwAddCoreUnits(Units);
  for (const TUnit& Unit : DemoUnits)
    Units.Add(Unit);
  ChooseWindowBackEnd();
  InitControls();
  Units.Initialize();
  std::printf("back end: %s\n", WindowBackEnd().Name());
  TForm* Form = MakeForm();
  Application->SetMainForm(Form);
  Form->Show();
  bool Failed = false;
  if (Scripted) {
    const std::unique_ptr<TDemoScript> Script = MakeScript(Form, argv[2]);
    Application->Run();
    Failed = Script->Failed();
  } else {
    Application->Run();
  }
  Units.Finalize();
  DoneControls();
  return Failed ? 1 : 0;
}

std::vector<TUnit> DemoUnitsOf(const std::function<void(TUnitList&)>& AddUnits,
                               std::initializer_list<TUnit> Start) {
  TUnitList Units(Start);
  AddUnits(Units);
  std::vector<TUnit> Result;
  for (Integer I = 0; I < Units.Count(); ++I)
    Result.push_back(Units.Units(I));
  return Result;
}
