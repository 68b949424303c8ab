#pragma once
// The world programs run in: a headless screen, the application, every
// unit the subjects need, and a shown form for each program (the world
// stays, so that a program costs its steps; what a program may leave
// behind is put back before the next); the places a pointer may go
// (every visible form, popups and dialogs included, and every visible
// control on them); and the rules checked after every step that are the
// same for every subject: no exception but the user-facing ones reaches the
// message loop, and the focused window is visible and enabled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/gwLookAndFeelPainters.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/FormsTestSupport.h"

class Exception;
class TMonkeySubject;

class TMonkeyWorld {
public:
  TMonkeyWorld();
  ~TMonkeyWorld();
  TMonkeyWorld(const TMonkeyWorld&) = delete;
  TMonkeyWorld& operator=(const TMonkeyWorld&) = delete;

  // A new shown form (the subject's own, or a plain one), and the world as
  // a program finds it: the standard look and feel, an empty clipboard, no
  // button or key held.
  void BeginProgram(TMonkeySubject& Subject);
  // Frees the form and whatever forms the program left.
  void EndProgram();
  // The form the subject lives on; nil once freed.
  TForm* Form() const { return FForm.Get(); }
  void FreeForm();

  // Every visible form (the application's order), each followed by its
  // visible controls, depth first.
  std::vector<TControl*> Places() const;
  // The screen point at (X, Y) / 256 of the control's client area.
  static TPoint PointIn(TControl* Control, std::uint8_t X, std::uint8_t Y);

  // The innermost modal form, nil when none runs.
  static TCustomForm* ModalForm();

  // Keeps one scripted answer waiting for the next message box.
  void KeepAnswerReady();
  // The rules of every step.
  void CheckFocus() const;

  // Whether an exception a user may meet is of a class the library raises
  // for the user (a refused value, a dataset's or a filter's refusal).
  static bool IsUserFacing(const Exception& E);
  // Whether a program's own call may meet it: a user-facing refusal, a
  // value of the wrong kind, an operation the control's state forbids.
  static bool IsRefusedByCode(const Exception& E);
  static std::string Describe(const Exception& E);

private:
  void LoopException(TObject* Sender, const Exception& E);

  Headless::TScreen FScreen{1024, 768};
  TControlsSession FSession;
  TUnitList FCoreUnits;
  TUnitList FUnits;
  TWeakRef<TForm> FForm;
  TgwLookAndFeelKind FKind;
  bool FNativeStyle;
  std::size_t FAnswersGiven = 0;
};
