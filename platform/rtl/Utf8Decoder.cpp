#include "platform/rtl/Utf8Decoder.h"

namespace {

bool IsContinuationByte(unsigned char B) {
  return (B & 0xC0) == 0x80;
}

// Bytes a lead byte announces (0 for a byte that leads nothing).
std::size_t AnnouncedLength(unsigned char B) {
  return B >= 0xC2 && B <= 0xDF ? 2 : B >= 0xE0 && B <= 0xEF ? 3 : B >= 0xF0 && B <= 0xF4 ? 4 : 0;
}

} // namespace

std::size_t Utf8SequenceLength(const unsigned char* P, std::size_t Left) {
  const unsigned char B = P[0];
  if (B < 0x80) return 1;
  const std::size_t Length = AnnouncedLength(B);
  if (Length == 0 || Left < Length) return 0;
  unsigned char Low = 0x80;
  unsigned char High = 0xBF;
  if (B == 0xE0) Low = 0xA0;  // overlong
  if (B == 0xED) High = 0x9F; // surrogates
  if (B == 0xF0) Low = 0x90;  // overlong
  if (B == 0xF4) High = 0x8F; // past U+10FFFF
  if (P[1] < Low || P[1] > High) return 0;
  for (std::size_t I = 2; I < Length; ++I)
    if (!IsContinuationByte(P[I])) return 0;
  return Length;
}

std::size_t Utf8CharLength(const char* Text, std::size_t Size, std::size_t ByteIndex) {
  if (ByteIndex >= Size) return 0;
  const auto* P = reinterpret_cast<const unsigned char*>(Text) + ByteIndex;
  const std::size_t Length = Utf8SequenceLength(P, Size - ByteIndex);
  return Length == 0 ? 1 : Length;
}

std::size_t Utf8WholeLength(const char* Text, std::size_t Size) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text);
  for (std::size_t Back = 1; Back <= 3 && Back <= Size; ++Back) {
    const unsigned char B = P[Size - Back];
    if (IsContinuationByte(B)) continue;
    return AnnouncedLength(B) > Back ? Size - Back : Size;
  }
  return Size;
}
