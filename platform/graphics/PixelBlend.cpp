#include "platform/graphics/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

std::uint32_t Div255(std::uint32_t V) {
  return (V + 127) / 255;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes holding at most 255 * 255: with T = V + 127,
// T / 255 == (T + 1 + (T >> 8)) >> 8 for every T below 65280.
__m128i Div255x8(__m128i V) {
  const __m128i T = _mm_add_epi16(V, _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(T, _mm_set1_epi16(1)), _mm_srli_epi16(T, 8)),
                        8);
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GW_BLEND_AVX2 1
// The same arithmetic on eight pixels at a time, for processors that have
// AVX2 (chosen at run time; the unpacks and packs stay within 128-bit halves,
// so the pixel order is kept).
__attribute__((target("avx2"))) __m256i Div255x16(__m256i V) {
  const __m256i T = _mm256_add_epi16(V, _mm256_set1_epi16(127));
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(T, _mm256_set1_epi16(1)), _mm256_srli_epi16(T, 8)), 8);
}

__attribute__((target("avx2"))) __m256i PerPixelHalf256(__m256i S, __m256i D, __m256i K,
                                                        bool FullStrength) {
  const __m256i SC = FullStrength ? S : Div255x16(_mm256_mullo_epi16(S, K));
  __m256i A = _mm256_shufflelo_epi16(SC, _MM_SHUFFLE(3, 3, 3, 3));
  A = _mm256_shufflehi_epi16(A, _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i DC = Div255x16(_mm256_mullo_epi16(D, _mm256_sub_epi16(_mm256_set1_epi16(255), A)));
  return _mm256_add_epi16(SC, DC);
}

__attribute__((target("avx2"))) Integer AlphaBlendAvx2(const std::uint32_t* Src, std::uint32_t* Dst,
                                                       Integer Count, std::uint32_t Constant,
                                                       bool PerPixel) {
  const __m256i Zero = _mm256_setzero_si256();
  const __m256i K = _mm256_set1_epi16(short(Constant));
  const __m256i InvK = _mm256_set1_epi16(short(255 - Constant));
  const __m256i AlphaMask = _mm256_set1_epi32(int(0xFF000000u));
  const bool FullStrength = Constant == 255;
  auto AllEqual256 = [](__m256i A, __m256i B) __attribute__((target("avx2"))) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(A, B)) == -1;
  };
  Integer I = 0;
  for (; I + 8 <= Count; I += 8) {
    auto* DstAt = reinterpret_cast<__m256i*>(Dst + I);
    const __m256i S = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Src + I));
    if (PerPixel) {
      if (AllEqual256(S, Zero)) continue;
      if (FullStrength && AllEqual256(_mm256_and_si256(S, AlphaMask), AlphaMask)) {
        _mm256_storeu_si256(DstAt, S);
        continue;
      }
    }
    const __m256i D = _mm256_loadu_si256(DstAt);
    const __m256i SLo = _mm256_unpacklo_epi8(S, Zero), SHi = _mm256_unpackhi_epi8(S, Zero);
    const __m256i DLo = _mm256_unpacklo_epi8(D, Zero), DHi = _mm256_unpackhi_epi8(D, Zero);
    __m256i Lo, Hi;
    if (PerPixel) {
      Lo = PerPixelHalf256(SLo, DLo, K, FullStrength);
      Hi = PerPixelHalf256(SHi, DHi, K, FullStrength);
    } else {
      Lo = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(SLo, K), _mm256_mullo_epi16(DLo, InvK)));
      Hi = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(SHi, K), _mm256_mullo_epi16(DHi, InvK)));
    }
    _mm256_storeu_si256(DstAt, _mm256_packus_epi16(Lo, Hi));
  }
  return I;
}

bool HasAvx2() {
  static const bool Result = __builtin_cpu_supports("avx2");
  return Result;
}
#endif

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

void AlphaBlendRow(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                   std::uint32_t Constant, bool PerPixel) {
  Integer I = 0;
#if defined(GW_BLEND_AVX2)
  if (HasAvx2()) I = AlphaBlendAvx2(Src, Dst, Count, Constant, PerPixel);
#endif
#if defined(__SSE2__)
  I += AlphaBlendSse2(Src + I, Dst + I, Count - I, Constant, PerPixel);
#endif
  for (; I < Count; ++I)
    Dst[I] = AlphaBlendPixel(Src[I], Dst[I], Constant, PerPixel);
}

void BlendCoverageRow(std::uint32_t* Dst, const Byte* Coverage, Integer Count,
                      std::uint32_t Pixel) {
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
