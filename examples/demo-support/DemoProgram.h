#pragma once
// The program around a demo's form.

#include <functional>
#include <memory>

#include "examples/demo-support/DemoScript.h"

using TDemoFormMaker = std::function<TForm*()>;
using TDemoScriptMaker = std::function<std::unique_ptr<TDemoScript>(TForm*, const String& Dir)>;

// Chooses the window back end (SDL2 when there is a display), initialises
// Units, shows the form MakeForm builds as the main form and runs the
// application. With "--script DIR" the script MakeScript builds drives the
// form. Answers the program's exit code: 1 when a scripted check failed.
int RunDemo(int argc, char** argv, TUnitList& Units, const TDemoFormMaker& MakeForm,
            const TDemoScriptMaker& MakeScript);
