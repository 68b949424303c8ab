#include "platform/windows/HeadlessBackEnd.h"

#include "platform/rtl/Exceptions.h"
#include "platform/windows/Painting.h"

void THeadlessBackEnd::Present() {
  ComposeScreen();
}

void THeadlessBackEnd::WaitForInput(std::int64_t) {
  if (FIdle.empty())
    throw Exception("The message loop waits for input and no test action is scripted");
  auto Action = std::move(FIdle.front());
  FIdle.pop_front();
  Action();
}

Integer THeadlessBackEnd::ShowMessageBox(HWND Owner, const String& Text, const String& Caption,
                                         UINT Type) {
  FCalls.push_back({Owner, Text, Caption, Type});
  if (FAnswers.empty())
    throw Exception("A message box \"" + Text + "\" came up and no answer is scripted");
  const Integer Answer = FAnswers.front();
  FAnswers.pop_front();
  return Answer;
}
