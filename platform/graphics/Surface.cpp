#include "platform/graphics/Surface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Narrower rows are left packed: a few of them already meet every cache set.
constexpr Integer SpreadFromBytes = 1024;

Integer StrideFor(Integer Width, TSurfaceFormat Format, TSurfaceRows Rows) {
  switch (Format) {
  case TSurfaceFormat::Mono1:
    return ((Width + 31) / 32) * 4;
  case TSurfaceFormat::Rgb24:
    return ((Width * 3 + 3) / 4) * 4;
  case TSurfaceFormat::Argb32:
    break;
  }
  const Integer Packed = Width * 4;
  if (Rows == TSurfaceRows::Packed || Packed < SpreadFromBytes) return Packed;
  return (((Packed + 63) / 64) | 1) * 64;
}

// A cache line's worth of words more than asked for, so that the pixels can
// start on a line (OnCacheLine).
constexpr std::size_t LineWords = 64 / sizeof(std::uint32_t);

std::uint32_t* ZeroedWords(std::size_t Count) {
  auto* Words = static_cast<std::uint32_t*>(std::calloc(Count + LineWords, sizeof(std::uint32_t)));
  if (!Words) throw std::bad_alloc();
  return Words;
}

// The first word of Words on a cache line: rows whose stride is a whole
// number of lines then start on lines too, and the vector loops over a
// whole row have no ragged first and last pixels.
std::uint32_t* OnCacheLine(std::uint32_t* Words) {
  return Words + (-reinterpret_cast<std::uintptr_t>(Words) & 63) / sizeof(std::uint32_t);
}

} // namespace

TSurface::TSurface(Integer Width, Integer Height, TSurfaceFormat Format, bool BottomUp,
                   TSurfaceRows Rows)
    : FWidth(Width), FHeight(Height), FFormat(Format), FBottomUp(BottomUp),
      FStride(StrideFor(Width, Format, Rows)),
      FWords(std::size_t(FStride / 4) * std::size_t(Height > 0 ? Height : 0)),
      FBits(ZeroedWords(FWords)), FPixels(OnCacheLine(FBits.get())) {}

TSurface::TSurface(const TSurface& Other)
    : FWidth(Other.FWidth), FHeight(Other.FHeight), FFormat(Other.FFormat),
      FBottomUp(Other.FBottomUp), FStride(Other.FStride), FWords(Other.FWords),
      FBits(ZeroedWords(FWords)),
      FPixels(OnCacheLine(FBits.get())), FMonoColors{Other.FMonoColors[0], Other.FMonoColors[1]} {
  if (FWords > 0) std::memcpy(FPixels, Other.FPixels, FWords * sizeof(std::uint32_t));
}

Integer TSurface::BitsPerPixel() const {
  switch (FFormat) {
  case TSurfaceFormat::Mono1:
    return 1;
  case TSurfaceFormat::Rgb24:
    return 24;
  case TSurfaceFormat::Argb32:
    break;
  }
  return 32;
}

Byte* TSurface::Row(Integer Y) {
  return Bits() + RowIndex(Y) * std::size_t(FStride);
}

const Byte* TSurface::Row(Integer Y) const {
  return Bits() + RowIndex(Y) * std::size_t(FStride);
}

std::uint32_t TSurface::Pixel(Integer X, Integer Y) const {
  std::uint32_t Value = 0;
  ReadSpan(X, Y, 1, &Value);
  return Value;
}

void TSurface::SetPixel(Integer X, Integer Y, std::uint32_t Value) {
  WriteSpan(X, Y, 1, &Value);
}

void TSurface::ReadSpan(Integer X, Integer Y, Integer Count, std::uint32_t* Out) const {
  const Byte* R = Row(Y);
  switch (FFormat) {
  case TSurfaceFormat::Argb32:
    std::memcpy(Out, Row32(Y) + X, std::size_t(Count) * 4);
    return;
  case TSurfaceFormat::Rgb24:
    for (Integer I = 0; I < Count; ++I) {
      const Byte* P = R + std::size_t(X + I) * 3;
      Out[I] = std::uint32_t(P[0]) | (std::uint32_t(P[1]) << 8) | (std::uint32_t(P[2]) << 16);
    }
    return;
  case TSurfaceFormat::Mono1:
    for (Integer I = 0; I < Count; ++I) {
      const Integer XX = X + I;
      Out[I] = (R[XX >> 3] & (0x80 >> (XX & 7))) ? 0x00FFFFFFu : 0u;
    }
    return;
  }
}

void TSurface::WriteSpan(Integer X, Integer Y, Integer Count, const std::uint32_t* In) {
  Byte* R = Row(Y);
  switch (FFormat) {
  case TSurfaceFormat::Argb32:
    std::memcpy(Row32(Y) + X, In, std::size_t(Count) * 4);
    return;
  case TSurfaceFormat::Rgb24:
    for (Integer I = 0; I < Count; ++I) {
      Byte* P = R + std::size_t(X + I) * 3;
      P[0] = Byte(In[I]);
      P[1] = Byte(In[I] >> 8);
      P[2] = Byte(In[I] >> 16);
    }
    return;
  case TSurfaceFormat::Mono1:
    // Mono values are 0 or 0x00FFFFFF (possibly with alpha bits after a raster
    // operation): the lowest bit stands for the whole pixel.
    for (Integer I = 0; I < Count; ++I) {
      const Integer XX = X + I;
      if (In[I] & 1)
        R[XX >> 3] |= Byte(0x80 >> (XX & 7));
      else
        R[XX >> 3] &= Byte(~(0x80 >> (XX & 7)));
    }
    return;
  }
}

namespace {

// Other formats convert through a buffer; kept out of the 32-bit path.
[[gnu::noinline]] void FillConverted(TSurface& S, Integer X, Integer Y, Integer Count,
                                     std::uint32_t Value) {
  constexpr Integer Chunk = 256;
  std::uint32_t Buffer[Chunk];
  for (Integer I = 0; I < Chunk && I < Count; ++I)
    Buffer[I] = Value;
  for (Integer Done = 0; Done < Count; Done += Chunk)
    S.WriteSpan(X + Done, Y, Count - Done < Chunk ? Count - Done : Chunk, Buffer);
}

} // namespace

void FillPixels(std::uint32_t* To, Integer Count, std::uint32_t Value) {
  if (Count < 4) {
    for (Integer I = 0; I < Count; ++I)
      To[I] = Value;
    return;
  }
  // The head four pixels a store, the last store ending at the head's end
  // (over the one before it when the head is no multiple of four): a row of
  // a tab or a cell, with no call to copy the rest.
  using TFourPixels = std::uint32_t __attribute__((vector_size(16)));
  const TFourPixels Four = TFourPixels{} + Value;
  constexpr Integer Short = 256;
  const Integer Head = std::min(Count, Short);
  // Four stores a turn, written out: an optimiser working at link time drops
  // an unroll pragma.
  Integer I = 0;
  for (; I < Head - 16; I += 16) {
    std::memcpy(To + I, &Four, sizeof Four);
    std::memcpy(To + I + 4, &Four, sizeof Four);
    std::memcpy(To + I + 8, &Four, sizeof Four);
    std::memcpy(To + I + 12, &Four, sizeof Four);
  }
  for (; I < Head - 4; I += 4)
    std::memcpy(To + I, &Four, sizeof Four);
  std::memcpy(To + Head - 4, &Four, sizeof Four);
  // Each copy doubles what is filled.
  for (Integer Done = Head; Done < Count;) {
    const Integer Chunk = std::min(Done, Count - Done);
    std::memcpy(To + Done, To, std::size_t(Chunk) * sizeof(std::uint32_t));
    Done += Chunk;
  }
}

void TSurface::FillSpan(Integer X, Integer Y, Integer Count, std::uint32_t Value) {
  if (FFormat == TSurfaceFormat::Argb32)
    FillPixels(Row32(Y) + X, Count, Value);
  else
    FillConverted(*this, X, Y, Count, Value);
}
