#include "grid/gwGridStoredText.h"

#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {
constexpr char HexTextPrefix[] = "Hex:";
constexpr size_t HexTextPrefixLength = 4;

Byte HexDigitValue(char Digit) {
  if (Digit >= '0' && Digit <= '9') return Byte(Digit - '0');
  if (Digit >= 'A' && Digit <= 'F') return Byte(Digit - 'A' + 10);
  if (Digit >= 'a' && Digit <= 'f') return Byte(Digit - 'a' + 10);
  throw EgwHexStringConvertError(String());
}
} // namespace

String gwStreamToHexText(TStream* Stream) {
  if (!Stream || Stream->Size() == 0) return String();
  std::vector<Byte> Bytes(size_t(Stream->Size()));
  Stream->SetPosition(0);
  Stream->ReadBuffer(Bytes.data(), Integer(Bytes.size()));
  static constexpr char Digits[] = "0123456789ABCDEF";
  String Text = HexTextPrefix;
  Text.reserve(HexTextPrefixLength + 2 * Bytes.size());
  for (Byte B : Bytes) {
    Text += Digits[B >> 4];
    Text += Digits[B & 0x0F];
  }
  return Text;
}

void gwHexTextToStream(const String& Text, TStream* Stream) {
  if (!Stream || Text.size() <= HexTextPrefixLength + 1) return;
  std::vector<Byte> Bytes;
  Bytes.reserve((Text.size() - HexTextPrefixLength) / 2);
  for (size_t I = HexTextPrefixLength; I + 1 < Text.size(); I += 2)
    Bytes.push_back(Byte(HexDigitValue(Text[I]) * 16 + HexDigitValue(Text[I + 1])));
  Stream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
}

bool gwBooleanFromStoredText(const String& Text) {
  const String Upper = UpperCase(Text);
  if (Upper == "TRUE") return true;
  if (Upper == "FALSE") return false;
  throw EPropertyConvertError(String());
}
