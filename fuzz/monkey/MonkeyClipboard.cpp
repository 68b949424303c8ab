#include "fuzz/monkey/MonkeyClipboard.h"

#include <vector>

#include "platform/windows/Clipboard.h"

namespace {

struct TClipText {
  const char* Name;
  std::string Text;
};

const std::vector<TClipText>& ClipTexts() {
  static const std::vector<TClipText> Table{
      {"empty text", ""},
      {"a word", "paste"},
      {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"a NUL inside", std::string("ab\0cd", 5)},
      {"broken UTF-8", "\xFF\xFE\xC3"},
      {"a lone surrogate", "\xED\xA0\x80x"},
      {"CR LF lines", "one\r\ntwo\r\n"},
      {"LF lines", "one\ntwo\nthree"},
      {"CR lines", "one\rtwo"},
      {"a line separator", "one\xE2\x80\xA8two"},
      {"100,000 characters", std::string(100000, 'x')},
      {"100,000 digits", std::string(100000, '9')},
      {"a number", "-12345.678"},
      {"a huge number", "1e308"},
      {"a date", "31.12.2026 23:59:59"},
      {"tabs", "\t\tx\t"}};
  return Table;
}

void PutInt(std::vector<Byte>& Bytes, std::size_t At, std::uint32_t Value, int Size) {
  for (int I = 0; I < Size; ++I)
    Bytes[At + I] = Byte(Value >> (8 * I));
}

// A 2 x 2 picture of 24 bits, or a header that claims far more than follows.
std::vector<Byte> Picture(bool Broken) {
  std::vector<Byte> Bytes(70, 0);
  Bytes[0] = 'B';
  Bytes[1] = 'M';
  PutInt(Bytes, 2, 70, 4);
  PutInt(Bytes, 10, 54, 4);
  PutInt(Bytes, 14, 40, 4);
  PutInt(Bytes, 18, Broken ? 100000 : 2, 4);
  PutInt(Bytes, 22, Broken ? 100000 : 2, 4);
  PutInt(Bytes, 26, 1, 2);
  PutInt(Bytes, 28, 24, 2);
  PutInt(Bytes, 34, 16, 4);
  for (std::size_t I = 54; I < Bytes.size(); ++I)
    Bytes[I] = Byte(I * 37);
  return Bytes;
}

} // namespace

std::string MonkeyClipboardName(std::uint8_t Choice) {
  const std::size_t Count = ClipTexts().size() + 2;
  const std::size_t I = Choice % Count;
  if (I < ClipTexts().size()) return ClipTexts()[I].Name;
  return I == ClipTexts().size() ? "a picture" : "a broken picture";
}

void MonkeyFillClipboard(std::uint8_t Choice) {
  const std::size_t Count = ClipTexts().size() + 2;
  const std::size_t I = Choice % Count;
  OpenClipboard(nullptr);
  EmptyClipboard();
  if (I < ClipTexts().size())
    SetClipboardText(ClipTexts()[I].Text);
  else
    SetClipboardBytes(CF_BITMAP, Picture(I > ClipTexts().size()));
  CloseClipboard();
}
