// fuzz-deps: platform_rtl
// The run-time library's text-to-value parsers. The first byte picks the
// parser; what a parser accepts is written as text, and that text must read
// back to a value that writes the same text again.
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"

namespace {

template <class T, class TParse, class TWrite>
void CheckFixpoint(const String& Text, TParse Parse, TWrite Write, const char* What) {
  T Value{};
  if (!Parse(Text, Value)) return;
  const String Written = Write(Value);
  T Back{};
  FuzzCheck(Parse(Written, Back), What);
  FuzzCheck(Write(Back) == Written, What);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const String Text = FuzzText(Data + 1, Size - 1);
  switch (Data[0] % 7) {
  case 0:
    CheckFixpoint<Int64>(
        Text, [](const String& S, Int64& V) { return TryStrToInt64(S, V); },
        [](Int64 V) { return IntToStr(V); }, "Int64");
    CheckFixpoint<Integer>(
        Text, [](const String& S, Integer& V) { return TryStrToInt(S, V); },
        [](Integer V) { return IntToStr(V); }, "Integer");
    break;
  case 1:
    CheckFixpoint<Extended>(
        Text, [](const String& S, Extended& V) { return TryStrToFloat(S, V); },
        [](Extended V) { return FloatToStr(V); }, "Extended");
    break;
  case 2:
    CheckFixpoint<Double>(
        Text, [](const String& S, Double& V) { return TryStrToFloat(S, V); },
        [](Double V) { return FloatToStr(V); }, "Double");
    break;
  case 3:
    CheckFixpoint<Currency>(
        Text, [](const String& S, Currency& V) { return TryStrToCurr(S, V); },
        [](Currency V) { return CurrToStr(V); }, "Currency");
    break;
  case 4:
    CheckFixpoint<TDateTime>(
        Text, [](const String& S, TDateTime& V) { return TryStrToDate(S, V); },
        [](TDateTime V) { return DateToStr(V); }, "date");
    break;
  case 5:
    CheckFixpoint<TDateTime>(
        Text, [](const String& S, TDateTime& V) { return TryStrToTime(S, V); },
        [](TDateTime V) { return TimeToStr(V); }, "time");
    break;
  default:
    CheckFixpoint<TDateTime>(
        Text, [](const String& S, TDateTime& V) { return TryStrToDateTime(S, V); },
        [](TDateTime V) { return DateTimeToStr(V); }, "date and time");
    CheckFixpoint<bool>(
        Text, [](const String& S, bool& V) { return TryStrToBool(S, V); },
        [](bool V) { return BoolToStr(V); }, "Boolean");
    break;
  }
  return 0;
}
