#include "fuzz/monkey/MonkeyRun.h"

#include <memory>

#include "fuzz/monkey/MonkeyFailure.h"
#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRunner.h"
#include "fuzz/monkey/MonkeySubject.h"
#include "fuzz/monkey/MonkeySubjects.h"
#include "fuzz/monkey/MonkeyTally.h"
#include "fuzz/monkey/MonkeyWorld.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

// Never torn down: the registries are static too and may go first at exit.
TMonkeyWorld& World() {
  static TMonkeyWorld* const Shared = new TMonkeyWorld();
  return *Shared;
}

} // namespace

void MonkeyRun(const TMonkeyProgram& Program, const std::string& Where) {
  MonkeyBeginProgram(Program, Where);
  {
    TMonkeyWorld& World = ::World();
    std::unique_ptr<TMonkeySubject> Subject = MonkeyMakeSubject(Program.SubjectByte());
    World.BeginProgram(*Subject);
    MonkeySetSubjectName(Subject->Name());
    MonkeyTallyProgram(Subject->Name());
    try {
      Subject->Build(World.Form());
      Headless::ProcessMessages();
      TMonkeyRunner Runner(World, *Subject, Program);
      Subject->Drive(Runner);
      // The form goes first, while the subject's data is still there; its
      // teardown may still fire the handlers the steps installed.
      MonkeyAtStep(Program.StepCount(), "free the form at the end");
      World.EndProgram();
    } catch (const Exception& E) {
      MonkeyFail("the run raised " + TMonkeyWorld::Describe(E));
    }
    MonkeyAtStep(Program.StepCount(), "tear the world down");
    Subject.reset();
  }
  MonkeyEndProgram();
}

std::size_t MonkeyCountSubjects() {
  World();
  return MonkeySubjectCount();
}

std::uint8_t MonkeyFirstByte(std::size_t Index) {
  World();
  return MonkeySubjectByte(Index);
}

std::string MonkeySubjectName(std::uint8_t Byte) {
  World();
  return MonkeyMakeSubject(Byte)->Name();
}
