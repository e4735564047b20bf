// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/pixel_rows.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace host {

namespace {

// Widening moves each channel to its 8-bit place and repeats its top bits below it, so 0 stays
// 0 and a full channel becomes 255. Written as masks and shifts of the whole pixel, the same
// for every pixel, so the wide units can do it for many pixels at once.
template <PixelLayout Layout>
constexpr std::uint32_t Widen(std::uint32_t p) {
    const std::uint32_t blue = ((p & 0x001F) << 3) | ((p & 0x001C) >> 2);
    if constexpr (Layout == PixelLayout::Rgb565) {
        return ((p & 0xF800) << 8) | ((p & 0xE000) << 3) | ((p & 0x07E0) << 5) |
               ((p & 0x0600) >> 1) | blue;
    } else {
        return ((p & 0x7C00) << 9) | ((p & 0x7000) << 4) | ((p & 0x03E0) << 6) |
               ((p & 0x0380) << 1) | blue;
    }
}

template <PixelLayout Layout>
void WidenRow(const std::uint16_t* from, std::uint32_t* to, int count) {
    for (int x = 0; x < count; ++x) to[x] = Widen<Layout>(from[x]);
}

#if defined(__x86_64__)

__attribute__((target("avx2"))) inline __m256i Masked(__m256i p, int mask) {
    return _mm256_and_si256(p, _mm256_set1_epi32(mask));
}

template <PixelLayout Layout>
__attribute__((target("avx2"))) inline __m256i Widen8(__m256i p) {
    const __m256i blue = _mm256_or_si256(_mm256_slli_epi32(Masked(p, 0x001F), 3),
                                         _mm256_srli_epi32(Masked(p, 0x001C), 2));
    __m256i red;
    __m256i green;
    if constexpr (Layout == PixelLayout::Rgb565) {
        red = _mm256_or_si256(_mm256_slli_epi32(Masked(p, 0xF800), 8),
                              _mm256_slli_epi32(Masked(p, 0xE000), 3));
        green = _mm256_or_si256(_mm256_slli_epi32(Masked(p, 0x07E0), 5),
                                _mm256_srli_epi32(Masked(p, 0x0600), 1));
    } else {
        red = _mm256_or_si256(_mm256_slli_epi32(Masked(p, 0x7C00), 9),
                              _mm256_slli_epi32(Masked(p, 0x7000), 4));
        green = _mm256_or_si256(_mm256_slli_epi32(Masked(p, 0x03E0), 6),
                                _mm256_slli_epi32(Masked(p, 0x0380), 1));
    }
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

// Eight pixels a step; the last few of a row one at a time.
template <PixelLayout Layout>
__attribute__((target("avx2"))) void WidenRowAvx2(const std::uint16_t* from, std::uint32_t* to,
                                                  int count) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            Widen8<Layout>(_mm256_cvtepu16_epi32(eight)));
    }
    WidenRow<Layout>(from + x, to + x, count - x);
}

#endif

using RowWidener = void (*)(const std::uint16_t*, std::uint32_t*, int);

struct Wideners {
    RowWidener rgb565;
    RowWidener rgb555;
};

// Chosen once for the processor the game runs on.
Wideners ChooseWideners() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        return {WidenRowAvx2<PixelLayout::Rgb565>, WidenRowAvx2<PixelLayout::Rgb555>};
    }
#endif
    return {WidenRow<PixelLayout::Rgb565>, WidenRow<PixelLayout::Rgb555>};
}

}  // namespace

void CopyRowAs565(const std::uint16_t* from, std::uint16_t* to, int count, PixelLayout layout) {
    if (layout == PixelLayout::Rgb565) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 2);
        return;
    }
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = from[x];
        const std::uint32_t red = (p >> 10) & 0x1F;
        const std::uint32_t green = (p >> 5) & 0x1F;
        const std::uint32_t blue = p & 0x1F;
        to[x] =
            static_cast<std::uint16_t>((red << 11) | (((green << 1) | (green >> 4)) << 5) | blue);
    }
}

void CopyRowAs8888(const std::uint16_t* from, std::uint32_t* to, int count, PixelLayout layout) {
    static const Wideners wideners = ChooseWideners();
    (layout == PixelLayout::Rgb565 ? wideners.rgb565 : wideners.rgb555)(from, to, count);
}

}  // namespace host
