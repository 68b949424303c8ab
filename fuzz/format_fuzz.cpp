// fuzz-deps: platform_rtl
// Format with a fuzzed format string over one argument of every kind. A
// format is either refused with the format error or gives text of bounded
// size, the same text every time.
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const String Fmt = FuzzText(Data, Size);
  const TVarRec Args[] = {TVarRec(42),  TVarRec(Int64(-5000000000)),
                          TVarRec(1.5), TVarRec("Привет"),
                          TVarRec('c'), TVarRec(true),
                          TVarRec(7),   TVarRec(Currency::FromScaled(12345))};
  String First;
  try {
    First = Format(Fmt, std::span<const TVarRec>(Args));
  } catch (const EConvertError&) {
    return 0;
  }
  // Every specifier adds at most its bounded width or its argument's text.
  FuzzCheck(First.size() <= (Size + 1) * 5000, "output size");
  FuzzCheck(Format(Fmt, std::span<const TVarRec>(Args)) == First, "same text twice");
  return 0;
}
