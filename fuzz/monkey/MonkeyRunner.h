#pragma once
// Runs a program's steps on a subject, in order, through the real input
// path: keys, characters, the pointer and the wheel at places of any
// visible form, the clock, sizes, focus, Enabled / Visible / ReadOnly, the
// look and feel, the clipboard, the subject's own changes (its data, its
// host) and freeing the subject or the form, now or from inside a handler.
// A step that opens a modal loop (a dialog, a message box's owner) runs the
// next steps from inside it; when none are left the loop is closed. After
// every step the world's and the subject's rules are checked.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/monkey/MonkeyProgram.h"

class TMonkeySubject;
class TMonkeyWorld;
class TObject;
class TControl;
class TMonkeyFreeingHandler;

class TMonkeyRunner {
public:
  TMonkeyRunner(TMonkeyWorld& World, TMonkeySubject& Subject, const TMonkeyProgram& Program);
  ~TMonkeyRunner();
  TMonkeyRunner(const TMonkeyRunner&) = delete;
  TMonkeyRunner& operator=(const TMonkeyRunner&) = delete;

  bool HasSteps() const { return FNext < FProgram.StepCount(); }
  std::size_t NextIndex() const { return FNext; }
  // Runs the next step; false when none is left.
  bool RunNext();
  void RunAll();

  // A step's operation and arguments in words (what --print shows).
  static std::string Describe(const TMonkeyStep& Step);

private:
  void Run(const TMonkeyStep& Step);
  void CheckAfterStep();

  TMonkeyWorld& FWorld;
  TMonkeySubject& FSubject;
  const TMonkeyProgram& FProgram;
  std::size_t FNext = 0;
  // Installed by the steps; they live as long as the run, since an event
  // may come late.
  std::vector<std::unique_ptr<TMonkeyFreeingHandler>> FHandlers;
};
