#include "platform/graphics/PixelBlend.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

std::uint32_t Div255(std::uint32_t V) {
  return (V + 127) / 255;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes holding at most 255 * 255: (V + 127) / 255 ==
// ((V + 128) * 257) >> 16 for every such V (the tests try them all), one
// addition and one high multiplication.
__m128i Div255x8(__m128i V) {
  return _mm_mulhi_epu16(_mm_add_epi16(V, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels as eight 16-bit channels.
__m128i PerPixelHalf(__m128i S, __m128i D, __m128i K, bool FullStrength) {
  const __m128i SC = FullStrength ? S : Div255x8(_mm_mullo_epi16(S, K));
  __m128i A = _mm_shufflelo_epi16(SC, _MM_SHUFFLE(3, 3, 3, 3));
  A = _mm_shufflehi_epi16(A, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i DC = Div255x8(_mm_mullo_epi16(D, _mm_sub_epi16(_mm_set1_epi16(255), A)));
  return _mm_add_epi16(SC, DC); // the pack saturates at 255
}

__m128i ConstantHalf(__m128i S, __m128i D, __m128i K, __m128i InvK) {
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(S, K), _mm_mullo_epi16(D, InvK)));
}

bool AllEqual(__m128i A, __m128i B) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(A, B)) == 0xFFFF;
}

// Four pixels at a time; returns how many pixels it did.
Integer AlphaBlendSse2(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                       std::uint32_t Constant, bool PerPixel) {
  const __m128i Zero = _mm_setzero_si128();
  const __m128i K = _mm_set1_epi16(short(Constant));
  const __m128i InvK = _mm_set1_epi16(short(255 - Constant));
  const __m128i AlphaMask = _mm_set1_epi32(int(0xFF000000u));
  const bool FullStrength = Constant == 255;
  Integer I = 0;
  for (; I + 4 <= Count; I += 4) {
    auto* DstAt = reinterpret_cast<__m128i*>(Dst + I);
    const __m128i S = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + I));
    if (PerPixel) {
      // Fully transparent pixels leave the destination; fully opaque ones at
      // full strength replace it: the formula gives exactly that.
      if (AllEqual(S, Zero)) continue;
      if (FullStrength && AllEqual(_mm_and_si128(S, AlphaMask), AlphaMask)) {
        _mm_storeu_si128(DstAt, S);
        continue;
      }
    }
    const __m128i D = _mm_loadu_si128(DstAt);
    const __m128i SLo = _mm_unpacklo_epi8(S, Zero), SHi = _mm_unpackhi_epi8(S, Zero);
    const __m128i DLo = _mm_unpacklo_epi8(D, Zero), DHi = _mm_unpackhi_epi8(D, Zero);
    const __m128i Lo =
        PerPixel ? PerPixelHalf(SLo, DLo, K, FullStrength) : ConstantHalf(SLo, DLo, K, InvK);
    const __m128i Hi =
        PerPixel ? PerPixelHalf(SHi, DHi, K, FullStrength) : ConstantHalf(SHi, DHi, K, InvK);
    _mm_storeu_si128(DstAt, _mm_packus_epi16(Lo, Hi));
  }
  return I;
}
#endif

// Width pixels of Pixel from To, a block at a time, the last block ending at
// the span's end (over the one before it when Width is no multiple of the
// block). Width is at least a block.
template <class TBlock>
[[gnu::always_inline]] inline void FillInBlocks(std::uint32_t* To, Integer Width,
                                                std::uint32_t Pixel) {
  constexpr Integer N = sizeof(TBlock) / sizeof(std::uint32_t);
  const TBlock Block = TBlock{} + Pixel;
  // Four blocks a turn, written out: an optimiser working at link time drops
  // an unroll pragma.
  Integer K = 0;
  for (; K < Width - 4 * N; K += 4 * N) {
    std::memcpy(To + K, &Block, sizeof Block);
    std::memcpy(To + K + N, &Block, sizeof Block);
    std::memcpy(To + K + 2 * N, &Block, sizeof Block);
    std::memcpy(To + K + 3 * N, &Block, sizeof Block);
  }
  for (; K < Width - N; K += N)
    std::memcpy(To + K, &Block, sizeof Block);
  std::memcpy(To + Width - N, &Block, sizeof Block);
}

using TFourPixels = std::uint32_t __attribute__((vector_size(16)));
using TEightPixels = std::uint32_t __attribute__((vector_size(32)));

// A chunk of a band's spans sorted by how they are filled, once for all its
// rows: the wide ones in blocks, the narrow ones (mostly the few pixels
// between two children) by two four-pixel stores, the first at From and the
// second ending at the span's end, and the rest pixel by pixel.
struct TSpanKinds {
  static constexpr std::size_t Most = 64;
  Integer WideFrom[Most], WideWidth[Most], NarrowFrom[Most], NarrowLast[Most];
  Integer ShortFrom[Most], ShortWidth[Most];
  std::size_t Wide = 0, Narrow = 0, Short = 0;

  TSpanKinds(const Integer* From, const Integer* Width, std::size_t Count) {
    for (std::size_t N = 0; N < Count; ++N) {
      const Integer L = From[N], W = Width[N];
      if (W >= 8)
        WideFrom[Wide] = L, WideWidth[Wide++] = W;
      else if (W >= 4)
        NarrowFrom[Narrow] = L, NarrowLast[Narrow++] = L + W - 4;
      else if (W > 0)
        ShortFrom[Short] = L, ShortWidth[Short++] = W;
    }
  }
};

// FillRowSpans in the vectors of the function it is inlined into.
[[gnu::always_inline]] inline void FillRowSpansWith(std::uint32_t* FirstRow, std::ptrdiff_t Stride,
                                                    Integer Rows, const Integer* From,
                                                    const Integer* Width, std::size_t Count,
                                                    std::uint32_t Pixel) {
  const TFourPixels Four = TFourPixels{} + Pixel;
  for (std::size_t Done = 0; Done < Count; Done += TSpanKinds::Most) {
    const TSpanKinds K(From + Done, Width + Done, std::min(Count - Done, TSpanKinds::Most));
    std::uint32_t* Row = FirstRow;
    for (Integer Y = 0; Y < Rows; ++Y, Row += Stride) {
      for (std::size_t N = 0; N < K.Wide; ++N)
        FillInBlocks<TEightPixels>(Row + K.WideFrom[N], K.WideWidth[N], Pixel);
      for (std::size_t N = 0; N < K.Narrow; ++N) {
        std::memcpy(Row + K.NarrowFrom[N], &Four, sizeof Four);
        std::memcpy(Row + K.NarrowLast[N], &Four, sizeof Four);
      }
      for (std::size_t N = 0; N < K.Short; ++N)
        for (Integer X = 0; X < K.ShortWidth[N]; ++X)
          Row[K.ShortFrom[N] + X] = Pixel;
    }
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GW_BLEND_AVX2 1
#define GW_AVX2 __attribute__((target("avx2")))
// Eight pixels at a time on processors that have AVX2 (chosen at run time).
// The channels stay in place: the even ones (blue, red) and the odd ones
// (green, alpha) of each pixel are worked on in two sets of 16-bit lanes, so
// nothing is unpacked or packed.

GW_AVX2 __m256i EvenChannels(__m256i P) {
  return _mm256_and_si256(P, _mm256_set1_epi32(0x00FF00FF));
}
GW_AVX2 __m256i OddChannels(__m256i P) {
  return _mm256_srli_epi16(P, 8);
}
GW_AVX2 __m256i Interleave(__m256i Even, __m256i Odd) {
  return _mm256_or_si256(Even, _mm256_slli_epi16(Odd, 8));
}
// Div255 on sixteen lanes of at most 255 * 255 (see Div255x8).
GW_AVX2 __m256i Div255x16(__m256i V) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(V, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
// 255 - V in lanes holding at most 255.
GW_AVX2 __m256i Complement(__m256i V) {
  return _mm256_xor_si256(V, _mm256_set1_epi32(0x00FF00FF));
}
// Every channel times its pixel's factor (in both 16-bit lanes), over 255.
GW_AVX2 __m256i Scale(__m256i P, __m256i Factor) {
  return Interleave(Div255x16(_mm256_mullo_epi16(EvenChannels(P), Factor)),
                    Div255x16(_mm256_mullo_epi16(OddChannels(P), Factor)));
}
// (P * Weight + Q * (255 - Weight)) / 255 per channel.
GW_AVX2 __m256i Mix(__m256i P, __m256i Q, __m256i Weight) {
  const __m256i Keep = Complement(Weight);
  auto Half = [&](__m256i A, __m256i B) __attribute__((target("avx2"))) {
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(A, Weight), _mm256_mullo_epi16(B, Keep)));
  };
  return Interleave(Half(EvenChannels(P), EvenChannels(Q)), Half(OddChannels(P), OddChannels(Q)));
}
// Each pixel's alpha in both of its 16-bit lanes.
GW_AVX2 __m256i AlphaLanes(__m256i P) {
  const __m256i Spread =
      _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1, 7,
                       -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
  return _mm256_shuffle_epi8(P, Spread);
}
// The first N (0..8) pixels' lanes set.
GW_AVX2 __m256i FirstLanes(Integer N) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(N), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Source over destination for one case of the blend: per-pixel alpha or
// not, and at full strength or not. Each case gets a loop of its own, so
// that no test of the case is left inside it.
template <bool PerPixel, bool FullStrength> struct TAlphaBlendAvx2 {
  __m256i K;

  GW_AVX2 explicit TAlphaBlendAvx2(std::uint32_t Constant)
      : K(_mm256_set1_epi16(short(Constant))) {}

  GW_AVX2 __m256i Blend(__m256i S, __m256i D) const {
    if constexpr (!PerPixel) {
      return Mix(S, D, K);
    } else {
      const __m256i Weighted = FullStrength ? S : Scale(S, K);
      // Source + destination * (255 - source alpha): the sum never passes
      // 255 for premultiplied pixels and saturates where it would.
      return _mm256_adds_epu8(Weighted, Scale(D, Complement(AlphaLanes(Weighted))));
    }
  }

  // Up to eight pixels through masked loads and stores.
  GW_AVX2 void BlendFew(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count) const {
    const __m256i Lanes = FirstLanes(Count);
    auto* DstAt = reinterpret_cast<int*>(Dst);
    const __m256i S = _mm256_maskload_epi32(reinterpret_cast<const int*>(Src), Lanes);
    _mm256_maskstore_epi32(DstAt, Lanes, Blend(S, _mm256_maskload_epi32(DstAt, Lanes)));
  }

  GW_AVX2 void Row(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count) const {
    const __m256i AlphaMask = _mm256_set1_epi32(int(0xFF000000u));
    // Whole vectors on aligned destination addresses: a load or store across
    // two cache lines costs as much as the arithmetic.
    Integer I =
        std::min<Integer>(Count, Integer((-reinterpret_cast<std::uintptr_t>(Dst) & 31) / 4));
    if (I > 0) BlendFew(Src, Dst, I);
    for (; I + 8 <= Count; I += 8) {
      auto* DstAt = reinterpret_cast<__m256i*>(Dst + I);
      const __m256i S = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Src + I));
      if constexpr (PerPixel && FullStrength) {
        // Transparent pixels leave the destination, opaque ones replace it:
        // the formula gives exactly that.
        if (_mm256_testz_si256(S, S)) continue;
        if (_mm256_testc_si256(S, AlphaMask)) {
          _mm256_store_si256(DstAt, S);
          continue;
        }
      }
      _mm256_store_si256(DstAt, Blend(S, _mm256_load_si256(DstAt)));
    }
    if (I < Count) BlendFew(Src + I, Dst + I, Count - I);
  }
};

GW_AVX2 void AlphaBlendAvx2(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                            std::uint32_t Constant, bool PerPixel) {
  if (!PerPixel)
    TAlphaBlendAvx2<false, false>(Constant).Row(Src, Dst, Count);
  else if (Constant == 255)
    TAlphaBlendAvx2<true, true>(Constant).Row(Src, Dst, Count);
  else
    TAlphaBlendAvx2<true, false>(Constant).Row(Src, Dst, Count);
}

#define GW_AVX512 __attribute__((target("avx512f,avx512bw")))
// Sixteen pixels at a time on processors with AVX-512 (byte and word
// lanes): the same steps as the eight-pixel kernel, half the instructions.

GW_AVX512 __m512i EvenChannels(__m512i P) {
  return _mm512_and_si512(P, _mm512_set1_epi32(0x00FF00FF));
}
GW_AVX512 __m512i OddChannels(__m512i P) {
  return _mm512_srli_epi16(P, 8);
}
GW_AVX512 __m512i Interleave(__m512i Even, __m512i Odd) {
  return _mm512_or_si512(Even, _mm512_slli_epi16(Odd, 8));
}
GW_AVX512 __m512i Div255x32(__m512i V) {
  return _mm512_mulhi_epu16(_mm512_add_epi16(V, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}
GW_AVX512 __m512i Complement(__m512i V) {
  return _mm512_xor_si512(V, _mm512_set1_epi32(0x00FF00FF));
}
GW_AVX512 __m512i Scale(__m512i P, __m512i Factor) {
  return Interleave(Div255x32(_mm512_mullo_epi16(EvenChannels(P), Factor)),
                    Div255x32(_mm512_mullo_epi16(OddChannels(P), Factor)));
}
GW_AVX512 __m512i Mix(__m512i P, __m512i Q, __m512i Weight) {
  const __m512i Keep = Complement(Weight);
  auto Half = [&](__m512i A, __m512i B) __attribute__((target("avx512f,avx512bw"))) {
    return Div255x32(_mm512_add_epi16(_mm512_mullo_epi16(A, Weight), _mm512_mullo_epi16(B, Keep)));
  };
  return Interleave(Half(EvenChannels(P), EvenChannels(Q)), Half(OddChannels(P), OddChannels(Q)));
}
GW_AVX512 __m512i AlphaLanes(__m512i P) {
  // In each 128-bit lane: bytes 3, 7, 11, 15 to both bytes of their pixel's
  // low word, the high bytes cleared (an index with its top bit set).
  const int A0 = int(0xFF03FF03u), A1 = int(0xFF07FF07u), A2 = int(0xFF0BFF0Bu),
            A3 = int(0xFF0FFF0Fu);
  return _mm512_shuffle_epi8(
      P, _mm512_setr_epi32(A0, A1, A2, A3, A0, A1, A2, A3, A0, A1, A2, A3, A0, A1, A2, A3));
}

template <bool PerPixel, bool FullStrength> struct TAlphaBlendAvx512 {
  __m512i K;

  GW_AVX512 explicit TAlphaBlendAvx512(std::uint32_t Constant)
      : K(_mm512_set1_epi16(short(Constant))) {}

  GW_AVX512 __m512i Blend(__m512i S, __m512i D) const {
    if constexpr (!PerPixel) {
      return Mix(S, D, K);
    } else {
      const __m512i Weighted = FullStrength ? S : Scale(S, K);
      return _mm512_adds_epu8(Weighted, Scale(D, Complement(AlphaLanes(Weighted))));
    }
  }

  // Up to sixteen pixels through masked loads and stores.
  GW_AVX512 void BlendFew(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count) const {
    const auto Lanes = static_cast<__mmask16>((1u << Count) - 1);
    const __m512i S = _mm512_maskz_loadu_epi32(Lanes, Src);
    _mm512_mask_storeu_epi32(Dst, Lanes, Blend(S, _mm512_maskz_loadu_epi32(Lanes, Dst)));
  }

  GW_AVX512 void Row(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count) const {
    const __m512i AlphaMask = _mm512_set1_epi32(int(0xFF000000u));
    // Whole vectors on cache-line-aligned destination addresses.
    Integer I =
        std::min<Integer>(Count, Integer((-reinterpret_cast<std::uintptr_t>(Dst) & 63) / 4));
    if (I > 0) BlendFew(Src, Dst, I);
    for (; I + 16 <= Count; I += 16) {
      const __m512i S = _mm512_loadu_si512(Src + I);
      if constexpr (PerPixel && FullStrength) {
        // Transparent pixels leave the destination, opaque ones replace it:
        // the formula gives exactly that.
        if (_mm512_test_epi32_mask(S, S) == 0) continue;
        if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(S, AlphaMask), AlphaMask) == 0xFFFF) {
          _mm512_store_si512(Dst + I, S);
          continue;
        }
      }
      _mm512_store_si512(Dst + I, Blend(S, _mm512_load_si512(Dst + I)));
    }
    if (I < Count) BlendFew(Src + I, Dst + I, Count - I);
  }
};

GW_AVX512 void AlphaBlendAvx512(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                                std::uint32_t Constant, bool PerPixel) {
  if (!PerPixel)
    TAlphaBlendAvx512<false, false>(Constant).Row(Src, Dst, Count);
  else if (Constant == 255)
    TAlphaBlendAvx512<true, true>(Constant).Row(Src, Dst, Count);
  else
    TAlphaBlendAvx512<true, false>(Constant).Row(Src, Dst, Count);
}

bool HasAvx512() {
  static const bool Result =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return Result;
}
#undef GW_AVX512

[[gnu::hot]] GW_AVX2 void BlendCoverageAvx2(std::uint32_t* Dst, const Byte* Coverage, Integer Count,
                                            std::uint32_t Pixel) {
  const __m256i Colour = _mm256_set1_epi32(int(Pixel & 0x00FFFFFFu));
  const __m256i AlphaMask = _mm256_set1_epi32(int(0xFF000000u));
  auto Blend = [&](__m256i D, std::uint64_t Eight) __attribute__((target("avx2"))) {
    const __m256i A = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(Eight)));
    const __m256i Mixed = Mix(Colour, D, _mm256_or_si256(A, _mm256_slli_epi32(A, 16)));
    return _mm256_blendv_epi8(Mixed, D, AlphaMask);
  };
  Integer I = 0;
  for (; I + 8 <= Count; I += 8) {
    std::uint64_t Eight;
    std::memcpy(&Eight, Coverage + I, 8);
    if (Eight == 0) continue;
    auto* DstAt = reinterpret_cast<__m256i*>(Dst + I);
    const __m256i D = _mm256_loadu_si256(DstAt);
    _mm256_storeu_si256(DstAt, Eight == ~std::uint64_t(0) ? _mm256_blendv_epi8(Colour, D, AlphaMask)
                                                          : Blend(D, Eight));
  }
  if (I == Count) return;
  std::uint64_t Rest = 0;
  std::memcpy(&Rest, Coverage + I, std::size_t(Count - I));
  if (Rest == 0) return;
  const __m256i Lanes = FirstLanes(Count - I);
  auto* DstAt = reinterpret_cast<int*>(Dst + I);
  _mm256_maskstore_epi32(DstAt, Lanes, Blend(_mm256_maskload_epi32(DstAt, Lanes), Rest));
}

GW_AVX2 Integer CopyOpaqueAvx2(std::uint32_t* Dst, const std::uint32_t* Src, Integer Count) {
  const __m256i Colour = _mm256_set1_epi32(0x00FFFFFF);
  Integer I = 0;
  for (; I + 8 <= Count; I += 8) {
    const __m256i P = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Src + I));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dst + I), _mm256_and_si256(P, Colour));
  }
  return I;
}

bool HasAvx2() {
  static const bool Result = __builtin_cpu_supports("avx2");
  return Result;
}

[[gnu::hot]] GW_AVX2 void FillRowSpansAvx2(std::uint32_t* Row, std::ptrdiff_t Stride, Integer Rows,
                                           const Integer* From, const Integer* Width,
                                           std::size_t Count, std::uint32_t Pixel) {
  FillRowSpansWith(Row, Stride, Rows, From, Width, Count, Pixel);
}
#undef GW_AVX2
#endif

Integer WidestBlendVectors = 512;

} // namespace

std::uint32_t AlphaBlendPixel(std::uint32_t S, std::uint32_t D, std::uint32_t Constant,
                              bool PerPixel) {
  std::uint32_t Out = 0;
  if (!PerPixel) {
    for (Integer C = 0; C < 32; C += 8) {
      const std::uint32_t SC = (S >> C) & 0xFF, DC = (D >> C) & 0xFF;
      Out |= std::min<std::uint32_t>(Div255(SC * Constant + DC * (255 - Constant)), 255) << C;
    }
    return Out;
  }
  const std::uint32_t SA = Div255(((S >> 24) & 0xFF) * Constant);
  for (Integer C = 0; C < 32; C += 8) {
    const std::uint32_t SC = Div255(((S >> C) & 0xFF) * Constant), DC = (D >> C) & 0xFF;
    Out |= std::min<std::uint32_t>(SC + Div255(DC * (255 - SA)), 255) << C;
  }
  return Out;
}

Integer SetWidestBlendVectors(Integer Bits) {
  return std::exchange(WidestBlendVectors, Bits);
}

void AlphaBlendRow(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                   std::uint32_t Constant, bool PerPixel) {
#if defined(GW_BLEND_AVX2)
  if (WidestBlendVectors >= 512 && HasAvx512())
    return AlphaBlendAvx512(Src, Dst, Count, Constant, PerPixel);
  if (WidestBlendVectors >= 256 && HasAvx2())
    return AlphaBlendAvx2(Src, Dst, Count, Constant, PerPixel);
#endif
  Integer I = 0;
#if defined(__SSE2__)
  if (WidestBlendVectors >= 128) I = AlphaBlendSse2(Src, Dst, Count, Constant, PerPixel);
#endif
  for (; I < Count; ++I)
    Dst[I] = AlphaBlendPixel(Src[I], Dst[I], Constant, PerPixel);
}

[[gnu::hot]] void BlendCoverageRow(std::uint32_t* Dst, const Byte* Coverage, Integer Count,
                                   std::uint32_t Pixel) {
#if defined(GW_BLEND_AVX2)
  if (HasAvx2()) return BlendCoverageAvx2(Dst, Coverage, Count, Pixel);
#endif
  const std::uint32_t R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
  for (Integer I = 0; I < Count; ++I) {
    const std::uint32_t A = Coverage[I];
    if (A == 0) continue;
    const std::uint32_t D = Dst[I];
    if (A == 255) {
      Dst[I] = (D & 0xFF000000u) | (Pixel & 0x00FFFFFFu);
      continue;
    }
    const std::uint32_t Keep = 255 - A;
    Dst[I] = (D & 0xFF000000u) | (Div255(R * A + ((D >> 16) & 0xFF) * Keep) << 16) |
             (Div255(G * A + ((D >> 8) & 0xFF) * Keep) << 8) | Div255(B * A + (D & 0xFF) * Keep);
  }
}

void CopyOpaqueRow(std::uint32_t* Dst, const std::uint32_t* Src, Integer Count) {
  Integer I = 0;
#if defined(GW_BLEND_AVX2)
  if (HasAvx2()) I = CopyOpaqueAvx2(Dst, Src, Count);
#endif
#if defined(__SSE2__)
  const __m128i Colour = _mm_set1_epi32(0x00FFFFFF);
  for (; I + 4 <= Count; I += 4) {
    const __m128i P = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + I));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + I), _mm_and_si128(P, Colour));
  }
#endif
  for (; I < Count; ++I)
    Dst[I] = Src[I] & 0x00FFFFFFu;
}

namespace {

// The spans filled without AVX2: out of line, so that the hot code keeps only
// the choice.
[[gnu::noinline]] void FillRowSpansNarrow(std::uint32_t* FirstRow, std::ptrdiff_t Stride,
                                          Integer Rows, const Integer* From, const Integer* Width,
                                          std::size_t Count, std::uint32_t Pixel) {
  FillRowSpansWith(FirstRow, Stride, Rows, From, Width, Count, Pixel);
}

} // namespace

[[gnu::hot]] void FillRowSpans(std::uint32_t* FirstRow, std::ptrdiff_t Stride, Integer Rows,
                               const Integer* From, const Integer* Width, std::size_t Count,
                               std::uint32_t Pixel) {
#if defined(GW_BLEND_AVX2)
  if (WidestBlendVectors >= 256 && HasAvx2())
    return FillRowSpansAvx2(FirstRow, Stride, Rows, From, Width, Count, Pixel);
#endif
  FillRowSpansNarrow(FirstRow, Stride, Rows, From, Width, Count, Pixel);
}
