#include "platform/windows/HeadlessBackEnd.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/windows/WindowsConsts.h"

void THeadlessBackEnd::WaitForInput(std::int64_t) {
  if (FIdle.empty()) throw Exception(&SNoScriptedInput);
  auto Action = std::move(FIdle.front());
  FIdle.pop_front();
  Action();
}

Integer THeadlessBackEnd::ShowMessageBox(HWND Owner, const String& Text, const String& Caption,
                                         UINT Type) {
  FCalls.push_back({Owner, Text, Caption, Type});
  if (FAnswers.empty()) throw Exception(&SNoScriptedAnswer, {Text});
  const Integer Answer = FAnswers.front();
  FAnswers.pop_front();
  return Answer;
}
