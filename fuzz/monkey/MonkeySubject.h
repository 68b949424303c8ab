#pragma once
// What the runner asks of a subject: the form it runs on (a plain one unless
// it is a form of its own), build it on the form, name the control
// (nil once freed), run the steps (inside its dialog when it is one), make
// its own changes (data under it, its host's activations, its settings),
// toggle ReadOnly, and check its own rules after each step.

#include <string>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRunner.h"
#include "platform/rtl/Variants.h"

class TControl;
class TForm;
class TgwCustomEdit;

class TMonkeySubject {
public:
  virtual ~TMonkeySubject() = default;
  virtual std::string Name() const = 0;
  // A form of the subject's own, made with the application as its owner;
  // nil for the world's plain form.
  virtual TForm* MakeForm() { return nullptr; }
  virtual void Build(TForm* Form) = 0;
  virtual TControl* Control() const = 0;
  virtual void Drive(TMonkeyRunner& Runner) { Runner.RunAll(); }
  // Answers what it did, for the report.
  virtual std::string OwnStep(const TMonkeyStep&) { return "nothing"; }
  virtual void ToggleReadOnly() {}
  // The editor the user is editing with, nil when none.
  virtual TgwCustomEdit* Editor() const { return nullptr; }
  // The value Esc puts back in a modified editor: the data it edits.
  // False when the subject has no such data.
  virtual bool DataValue(Variant&) const { return false; }
  virtual void Check() {}
};
