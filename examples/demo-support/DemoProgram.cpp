#include "examples/demo-support/DemoProgram.h"

#include <cstdio>

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/BackEnd.h"

int RunDemo(int argc, char** argv, TUnitList& Units, const TDemoFormMaker& MakeForm,
            const TDemoScriptMaker& MakeScript) {
  const bool Scripted = argc > 2 && String(argv[1]) == "--script";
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
