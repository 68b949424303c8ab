// The post generator: its main form on the SDL2 back end. Without a display
// it says so and ends with 1 instead of running where nobody sees it.

#include <cstdio>
#include <cstring>

#include "app/VornUnits.h"
#include "app/uVornMain.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/windows/BackEnd.h"

TfVornMain* fVornMain = nullptr;

int main() {
  ChooseWindowBackEnd();
  if (std::strcmp(WindowBackEnd().Name(), "headless") == 0) {
    std::fprintf(stderr,
                 "Vorn: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is "
                 "not set, or the display does not open). Without one, try: xvfb-run Vorn\n");
    return 1;
  }
  InitControls();
  TUnitList Units;
  AddVornUnits(Units);
  Units.Initialize();
  Application->Initialize();
  Application->SetMainFormOnTaskBar(true);
  Application->CreateForm(fVornMain);
  Application->Run();
  Units.Finalize();
  DoneControls();
  return 0;
}
