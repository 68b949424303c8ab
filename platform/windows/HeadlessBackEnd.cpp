#include "platform/windows/HeadlessBackEnd.h"

#include "platform/rtl/Exceptions.h"

void THeadlessBackEnd::WaitForInput(std::int64_t) {
  if (FIdle.empty())
    throw Exception("The message loop waits for input and no test action is scripted");
  auto Action = std::move(FIdle.front());
  FIdle.pop_front();
  Action();
}
