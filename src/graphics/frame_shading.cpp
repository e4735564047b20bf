// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Each routine reads every pixel once and writes it once per target; the widest vector unit
// the processor has is chosen once per frame, never inside the loops.
#include "graphics/frame_shading.h"

#include <cstring>

#include "graphics/display.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

struct Masks {
    std::uint16_t red, green;
};

constexpr Masks MasksOf(PixelLayout layout) {
    return layout == PixelLayout::Rgb565 ? Masks{0xF800, 0x07E0} : Masks{0x7C00, 0x03E0};
}

// Halving each channel: one shift for two pixels, and a mask that clears the bit each channel
// passed down into its neighbour.
constexpr std::uint32_t HalfMask(PixelLayout layout) {
    return layout == PixelLayout::Rgb565 ? 0x7BEF7BEFu : 0x3DEF3DEFu;
}

#if defined(__x86_64__)

// Scales each channel c of eight pixels to (c x level) div 256 without moving it out of place:
// a channel that sits at bit k, multiplied by level x 256 with only the high 16 bits of the
// product kept, keeps its scaled value at bit k once the bits below are masked off (the
// product of the largest channel, 63 x 255 x 8, still fits in 16 bits).
inline __m128i Fade8(__m128i p, __m128i scale, __m128i red, __m128i green, __m128i blue) {
    const __m128i r = _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(p, red), scale), red);
    const __m128i g = _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(p, green), scale), green);
    const __m128i b = _mm_mulhi_epu16(_mm_and_si128(p, blue), scale);
    return _mm_or_si128(_mm_or_si128(r, g), b);
}

void FadeSse2(FrameRows from, FrameRows to, std::uint16_t level, Masks m) {
    const __m128i scale = _mm_set1_epi16(static_cast<short>(level << 8));
    const __m128i red = _mm_set1_epi16(static_cast<short>(m.red));
    const __m128i green = _mm_set1_epi16(static_cast<short>(m.green));
    const __m128i blue = _mm_set1_epi16(0x001F);
    for (int row = 0; row < kFrameHeight; ++row) {
        const auto* source = reinterpret_cast<const __m128i*>(from.pixels + row * from.pitch);
        auto* target = reinterpret_cast<__m128i*>(to.pixels + row * to.pitch);
        for (int i = 0; i < kFrameWidth / 8; ++i) {
            _mm_storeu_si128(target + i,
                             Fade8(_mm_loadu_si128(source + i), scale, red, green, blue));
        }
    }
}

__attribute__((target("avx2"))) void FadeAvx2(FrameRows from, FrameRows to, std::uint16_t level,
                                              Masks m) {
    const __m256i scale = _mm256_set1_epi16(static_cast<short>(level << 8));
    const __m256i red = _mm256_set1_epi16(static_cast<short>(m.red));
    const __m256i green = _mm256_set1_epi16(static_cast<short>(m.green));
    const __m256i blue = _mm256_set1_epi16(0x001F);
    for (int row = 0; row < kFrameHeight; ++row) {
        const auto* source = reinterpret_cast<const __m256i*>(from.pixels + row * from.pitch);
        auto* target = reinterpret_cast<__m256i*>(to.pixels + row * to.pitch);
        for (int i = 0; i < kFrameWidth / 16; ++i) {
            const __m256i p = _mm256_loadu_si256(source + i);
            const __m256i r =
                _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(p, red), scale), red);
            const __m256i g =
                _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(p, green), scale), green);
            const __m256i b = _mm256_mulhi_epu16(_mm256_and_si256(p, blue), scale);
            _mm256_storeu_si256(target + i, _mm256_or_si256(_mm256_or_si256(r, g), b));
        }
    }
}

void HalveSse2(FrameRows frame, FrameRows copy, std::uint32_t mask) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(mask));
    for (int row = 0; row < kFrameHeight; ++row) {
        auto* line = reinterpret_cast<__m128i*>(frame.pixels + row * frame.pitch);
        auto* target = reinterpret_cast<__m128i*>(copy.pixels + row * copy.pitch);
        for (int i = 0; i < kFrameWidth / 8; ++i) {
            const __m128i half = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(line + i), 1), keep);
            _mm_storeu_si128(line + i, half);
            _mm_storeu_si128(target + i, half);
        }
    }
}

__attribute__((target("avx2"))) void HalveAvx2(FrameRows frame, FrameRows copy,
                                               std::uint32_t mask) {
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(mask));
    for (int row = 0; row < kFrameHeight; ++row) {
        auto* line = reinterpret_cast<__m256i*>(frame.pixels + row * frame.pitch);
        auto* target = reinterpret_cast<__m256i*>(copy.pixels + row * copy.pitch);
        for (int i = 0; i < kFrameWidth / 16; ++i) {
            const __m256i half =
                _mm256_and_si256(_mm256_srli_epi32(_mm256_loadu_si256(line + i), 1), keep);
            _mm256_storeu_si256(line + i, half);
            _mm256_storeu_si256(target + i, half);
        }
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#else

// The same arithmetic one pixel at a time, for processors without the x86 vector units.
void FadePortable(FrameRows from, FrameRows to, std::uint16_t level, Masks m) {
    const std::uint32_t scale = std::uint32_t{level} << 8;
    for (int row = 0; row < kFrameHeight; ++row) {
        const auto* source = reinterpret_cast<const std::uint16_t*>(from.pixels + row * from.pitch);
        auto* target = reinterpret_cast<std::uint16_t*>(to.pixels + row * to.pitch);
        for (int x = 0; x < kFrameWidth; ++x) {
            const std::uint32_t p = source[x];
            target[x] = static_cast<std::uint16_t>(((((p & m.red) * scale) >> 16) & m.red) |
                                                   ((((p & m.green) * scale) >> 16) & m.green) |
                                                   (((p & 0x1F) * scale) >> 16));
        }
    }
}

void HalvePortable(FrameRows frame, FrameRows copy, std::uint32_t mask) {
    for (int row = 0; row < kFrameHeight; ++row) {
        std::uint8_t* line = frame.pixels + row * frame.pitch;
        std::uint8_t* target = copy.pixels + row * copy.pitch;
        for (int x = 0; x < kFrameWidth * 2; x += 4) {
            std::uint32_t two;
            std::memcpy(&two, line + x, sizeof two);
            two = (two >> 1) & mask;
            std::memcpy(line + x, &two, sizeof two);
            std::memcpy(target + x, &two, sizeof two);
        }
    }
}

#endif

}  // namespace

void FadeFrame(FrameRows from, FrameRows to, std::uint16_t level, PixelLayout layout) {
#if defined(__x86_64__)
    if (HasAvx2()) {
        FadeAvx2(from, to, level, MasksOf(layout));
    } else {
        FadeSse2(from, to, level, MasksOf(layout));
    }
#else
    FadePortable(from, to, level, MasksOf(layout));
#endif
}

void HalveFrame(FrameRows frame, FrameRows copy, PixelLayout layout) {
#if defined(__x86_64__)
    if (HasAvx2()) {
        HalveAvx2(frame, copy, HalfMask(layout));
    } else {
        HalveSse2(frame, copy, HalfMask(layout));
    }
#else
    HalvePortable(frame, copy, HalfMask(layout));
#endif
}
