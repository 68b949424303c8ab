// fuzz-deps: editors_framework
// The regular-expression mask compiler and the typing that follows it. The
// input is a flags byte, the mask, a zero byte and the typed text. Typing
// what was accepted again from the start must accept all of it, and undoing
// every character must lead back to the start.
#include "editors/framework/gwRegExpr.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const String Input = FuzzText(Data + 1, Size - 1);
  const size_t Zero = Input.find('\0');
  const String Mask = Input.substr(0, Zero);
  const String Typed = Zero == String::npos ? String() : Input.substr(Zero + 1);
  TgwRegExpr Expr;
  Expr.SetCaseInsensitive(Data[0] & 1);
  try {
    Expr.Compile(Mask);
  } catch (const EgwRegExprError&) {
    return 0;
  }
  const String Accepted = Expr.StepText(Typed);
  const bool Accepting = Expr.IsAccepting();
  Expr.Restart();
  FuzzCheck(Expr.StepText(Accepted) == Accepted, "accepted text typed again");
  FuzzCheck(Expr.IsAccepting() == Accepting, "same end state");
  size_t Steps = 0;
  while (Expr.StepBack())
    FuzzCheck(++Steps <= Accepted.size(), "more undo steps than characters");
  FuzzCheck(Expr.AtStart(), "undone to the start");
  return 0;
}
