#include "fuzz/monkey/MonkeyValues.h"

#include <vector>

#include "platform/rtl/DateUtils.h"

namespace {

struct TValue {
  const char* Name;
  Variant Value;
};

const std::vector<TValue>& Values() {
  static const std::vector<TValue> Table{
      {"Null", Null()},
      {"empty text", Variant(String())},
      {"a word", Variant(String("word"))},
      {"Cyrillic", Variant(String("\xD0\x96\xD1\x83\xD0\xBA"))},
      {"a number as text", Variant(String("12.5"))},
      {"0", Variant(Integer(0))},
      {"-1", Variant(Integer(-1))},
      {"2147483647", Variant(Integer(2147483647))},
      {"3.25", Variant(3.25)},
      {"1e308", Variant(1e308)},
      {"-1e-300", Variant(-1e-300)},
      {"a date", Variant(EncodeDateTime(2026, 12, 13, 22, 30, 0, 0))},
      {"true", Variant(true)},
      {"1000 characters", Variant(String(1000, 'w'))},
      {"a line break", Variant(String("one\r\ntwo"))}};
  return Table;
}

} // namespace

Variant MonkeyValue(std::uint8_t Choice) {
  return Values()[Choice % Values().size()].Value;
}

std::string MonkeyValueName(std::uint8_t Choice) {
  return Values()[Choice % Values().size()].Name;
}

String MonkeyCaption(std::uint8_t Choice) {
  static const char* const Captions[] = {"",
                                         "Tab",
                                         "\xD0\x92\xD0\xBA\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xBA\xD0\xB0",
                                         "A rather long caption for a tab",
                                         "&Amp",
                                         "x"};
  return Captions[Choice % 6];
}
