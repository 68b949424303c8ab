#pragma once
// The program around a demo's form.

#include <functional>
#include <memory>
#include <vector>

#include "examples/demo-support/DemoScript.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"

using TDemoFormMaker = std::function<TForm*()>;
using TDemoScriptMaker = std::function<std::unique_ptr<TDemoScript>(TForm*, const String& Dir)>;

// Chooses the window back end (SDL2 when there is a display), initialises
// the core's units (graphics, themes, look and feel, controls) and then the
// demo's own Units, shows the form MakeForm builds as the main form and runs the
// application. With "--script DIR" the script MakeScript builds drives the
// form. Answers the program's exit code: 1 when a scripted check failed.
// The units Start, then those AddUnits adds (as the editors' start-up adds
// its ordered list).
std::vector<TUnit> DemoUnitsOf(const std::function<void(TUnitList&)>& AddUnits,
                               std::initializer_list<TUnit> Start = {});

int RunDemo(int argc, char** argv, const std::vector<TUnit>& Units, const TDemoFormMaker& MakeForm,
            const TDemoScriptMaker& MakeScript);

// RunDemo with a form of class F that the application owns, driven by a
// script of class S.
template <class F, class S> int RunDemoOf(int argc, char** argv, const std::vector<TUnit>& Units) {
  return RunDemo(
      argc, argv, Units, [] { return new F(Application); },
      [](TForm* Form, const String& Dir) {
        return std::make_unique<S>(static_cast<F*>(Form), Dir);
      });
}
