#include "platform/controls/ShellOpen.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include "platform/windows/BackEnd.h"

extern char** environ;

namespace {

std::vector<std::vector<String>>& Requests() {
  static std::vector<std::vector<String>> List;
  return List;
}

bool IsHeadless() {
  return String(WindowBackEnd().Name()) == "headless";
}

} // namespace

bool OpenDocument(const String& Target) {
  std::vector<String> Args{DesktopOpener, Target};
  if (IsHeadless()) {
    Requests().push_back(Args);
    return true;
  }
  std::vector<char*> Argv;
  for (String& A : Args)
    Argv.push_back(A.data());
  Argv.push_back(nullptr);
  // Openers may run the program itself and stay until it ends: never wait
  // for one, and reap those that ended at the next request.
  static std::vector<pid_t> Running;
  std::erase_if(Running, [](pid_t Pid) { return waitpid(Pid, nullptr, WNOHANG) != 0; });
  pid_t Child = 0;
  if (posix_spawnp(&Child, DesktopOpener, nullptr, nullptr, Argv.data(), environ) != 0)
    return false;
  Running.push_back(Child);
  return true;
}

std::intptr_t ShellExecute(HWND, LPCSTR Operation, LPCSTR File, LPCSTR, LPCSTR, Integer) {
  constexpr std::intptr_t ErrorFileNotFound = 2, ErrorNoAssociation = 31, Success = 42;
  if (!File || !*File) return ErrorFileNotFound;
  if (Operation && strcasecmp(Operation, "open") != 0) return ErrorNoAssociation;
  return OpenDocument(File) ? Success : ErrorNoAssociation;
}

const std::vector<std::vector<String>>& ShellOpenRequests() {
  return Requests();
}

void ClearShellOpenRequests() {
  Requests().clear();
}
