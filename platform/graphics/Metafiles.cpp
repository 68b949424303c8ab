#include "platform/graphics/Metafiles.h"

#include <algorithm>
#include <cstdint>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsConsts.h"

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableHeaderSize = 22;
constexpr std::size_t WmfHeaderSize = 18;
constexpr std::size_t EmfHeaderSize = 88;
constexpr std::uint32_t EmfSignature = 0x464D4520; // " EMF"
// Screen pixels per inch, and hundredths of a millimetre per inch.
constexpr Int64 ScreenPpi = 96;
constexpr Int64 HundredthMmPerInch = 2540;

std::uint16_t Read16(const Byte* P) {
  return std::uint16_t(P[0] | P[1] << 8);
}

std::uint32_t ReadMetafile32(const Byte* P) {
  return std::uint32_t(P[0]) | std::uint32_t(P[1]) << 8 | std::uint32_t(P[2]) << 16 |
         std::uint32_t(P[3]) << 24;
}

std::int32_t ReadSigned32(const Byte* P) {
  return std::int32_t(ReadMetafile32(P));
}

bool IsWmfHeader(const Byte* P, std::size_t Size) {
  return Size >= WmfHeaderSize && (Read16(P) == 1 || Read16(P) == 2) && Read16(P + 2) == 9;
}

bool IsEmf(const Byte* P, std::size_t Size) {
  return Size >= EmfHeaderSize && ReadMetafile32(P) == 1 && ReadMetafile32(P + 40) == EmfSignature;
}

// A size in pixels from a length in the given units per inch, kept within
// what an Integer holds.
Integer ToPixels(Int64 Length, Int64 UnitsPerInch) {
  const Int64 Pixels = UnitsPerInch > 0 ? std::abs(Length) * ScreenPpi / UnitsPerInch : 0;
  return Integer(std::min<Int64>(Pixels, 0x7FFFFFFF));
}

struct TParsed {
  std::size_t Length = 0;
  Integer Width = 0, Height = 0;
  bool Enhanced = false;
};

[[noreturn]] void Invalid() {
  InvalidGraphic(&SInvalidMetafile);
}

TParsed Parse(const Byte* P, std::size_t Size) {
  TParsed Result;
  if (IsEmf(P, Size)) {
    Result.Enhanced = true;
    Result.Length = ReadMetafile32(P + 48);
    if (Result.Length < EmfHeaderSize) Invalid();
    // The frame, in hundredths of a millimetre.
    Result.Width = ToPixels(Int64(ReadSigned32(P + 32)) - ReadSigned32(P + 24), HundredthMmPerInch);
    Result.Height =
        ToPixels(Int64(ReadSigned32(P + 36)) - ReadSigned32(P + 28), HundredthMmPerInch);
  } else {
    std::size_t Header = 0;
    if (Size >= PlaceableHeaderSize && ReadMetafile32(P) == PlaceableKey) {
      Header = PlaceableHeaderSize;
      const auto Left = std::int16_t(Read16(P + 6)), Top = std::int16_t(Read16(P + 8));
      const auto Right = std::int16_t(Read16(P + 10)), Bottom = std::int16_t(Read16(P + 12));
      const Int64 Inch = Read16(P + 14);
      Result.Width = ToPixels(Int64(Right) - Left, Inch);
      Result.Height = ToPixels(Int64(Bottom) - Top, Inch);
    }
    if (!IsWmfHeader(P + Header, Size - Header)) Invalid();
    // The whole metafile's size, in 16-bit words.
    const std::size_t Words = ReadMetafile32(P + Header + 6);
    if (Words * 2 < WmfHeaderSize) Invalid();
    Result.Length = Header + Words * 2;
  }
  if (Result.Length > Size) Invalid();
  return Result;
}

} // namespace

// The first bytes suffice: a placeable key, a plain header's type, size
// and version, or the EMF header record's type and signature.
bool IsMetafileSignature(const Byte* Data, std::size_t Size) {
  if (Size >= 4 && ReadMetafile32(Data) == PlaceableKey) return true;
  if (Size >= 6 && (Read16(Data) == 1 || Read16(Data) == 2) && Read16(Data + 2) == 9 &&
      (Read16(Data + 4) == 0x100 || Read16(Data + 4) == 0x300))
    return true;
  return Size >= 44 && ReadMetafile32(Data) == 1 && ReadMetafile32(Data + 40) == EmfSignature;
}

GW_DEFINE_CLASS(TMetafile) {}

void TMetafile::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TMetafile*>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  if (Other == this) return;
  FBytes = Other->FBytes;
  FWidth = Other->FWidth;
  FHeight = Other->FHeight;
  FEnhanced = Other->FEnhanced;
  Changed(this);
}

void TMetafile::LoadFromStream(TStream* Stream) {
  const Int64 Start = Stream->Position();
  const Int64 Left = Stream->Size() - Start;
  if (Left <= 0 || Left > 0x7FFFFFFF) Invalid();
  std::vector<Byte> Data(static_cast<std::size_t>(Left));
  Stream->ReadBuffer(Data.data(), Integer(Left));
  TParsed Parsed;
  try {
    Parsed = Parse(Data.data(), Data.size());
  } catch (...) {
    Stream->SetPosition(Start);
    throw;
  }
  Data.resize(Parsed.Length);
  Stream->SetPosition(Start + Int64(Parsed.Length));
  FBytes = std::move(Data);
  FWidth = Parsed.Width;
  FHeight = Parsed.Height;
  FEnhanced = Parsed.Enhanced;
  Changed(this);
}

void TMetafile::SaveToStream(TStream* Stream) {
  if (!FBytes.empty()) Stream->WriteBuffer(FBytes.data(), Integer(FBytes.size()));
}

void TMetafile::Draw(TCanvas* Canvas, const TRect& Rect) {
  const TColor Old = Canvas->Brush()->Color();
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FrameRect(Rect);
  Canvas->Brush()->SetColor(Old);
}
