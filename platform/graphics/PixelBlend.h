#pragma once
// Row kernels of the blends that run per frame: the source-over blend of
// AlphaBlend, the blend of a text's coverage and the copy onto the screen. Each gives exactly the
// rounding of the plain formulas (x / 255 rounded to nearest) on 32-bit
// pixels 0xAARRGGBB.

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Types.h"

// Dst = Src over Dst with the constant alpha (0..255); PerPixel also weighs
// by the source's own (premultiplied) alpha. Src may be Dst's own row only
// when they do not overlap.
void AlphaBlendRow(const std::uint32_t* Src, std::uint32_t* Dst, Integer Count,
                   std::uint32_t Constant, bool PerPixel);
// The widest vectors (bits: 512, 256, 128, or 0 for none) AlphaBlendRow may
// use where the processor has them; answers the previous limit. Tests run
// every kernel this way.
Integer SetWidestBlendVectors(Integer Bits);
// One pixel of AlphaBlendRow.
std::uint32_t AlphaBlendPixel(std::uint32_t Src, std::uint32_t Dst, std::uint32_t Constant,
                              bool PerPixel);

// The colour channels of Dst move towards Pixel by each coverage byte
// (0: unchanged, 255: Pixel's colour); alpha stays.
void BlendCoverageRow(std::uint32_t* Dst, const Byte* Coverage, Integer Count, std::uint32_t Pixel);

// Dst = Src with alpha 0 (the screen has none). The rows must not overlap.
void CopyOpaqueRow(std::uint32_t* Dst, const std::uint32_t* Src, Integer Count);

// Pixel in Count spans (From[N] on, Width[N] pixels each, in order or not)
// of Rows rows, the first at FirstRow and each Stride pixels after the one
// above: a background around its children, row by row.
void FillRowSpans(std::uint32_t* FirstRow, std::ptrdiff_t Stride, Integer Rows, const Integer* From,
                  const Integer* Width, std::size_t Count, std::uint32_t Pixel);
