// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/ddraw_keyed_blit.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

void CopyPixelsKeyedZero(std::uint16_t* to, const std::uint16_t* from, int count) {
    for (int i = 0; i < count; ++i) {
        if (from[i] != 0) to[i] = from[i];
    }
}

#if defined(__x86_64__)

// One group of eight pixels.
inline void Group8(std::uint16_t* to, const std::uint16_t* from) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i key = _mm_cmpeq_epi16(source, _mm_setzero_si128());
    const int keyBits = _mm_movemask_epi8(key);
    if (keyBits == 0xFFFF) return;
    if (keyBits != 0) {
        const __m128i kept =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to)), key);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(kept, source));
        return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), source);
}

// A row whose width is not a whole number of groups ends in a group that overlaps the one
// before it. Each pixel's result depends only on its own source and destination pixels, so
// the overlapped pixels get the same value twice; the last group's destination is read before
// any store of the row, because reading memory that a store has just partly covered waits
// for that store to finish.
inline void Row8(std::uint16_t* to, const std::uint16_t* from, int count) {
    const int whole = count & ~7;
    if (whole == count) {
        for (int i = 0; i < count; i += 8) Group8(to + i, from + i);
        return;
    }
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + count - 8));
    const __m128i key = _mm_cmpeq_epi16(source, _mm_setzero_si128());
    const __m128i last = _mm_or_si128(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to + count - 8)), key),
        source);
    for (int i = 0; i < whole; i += 8) Group8(to + i, from + i);
    if (_mm_movemask_epi8(key) != 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 8), last);
    }
}

// A row of fewer than 16 pixels.
inline void ShortRow(std::uint16_t* to, const std::uint16_t* from, int count) {
    if (count < 8) {
        CopyPixelsKeyedZero(to, from, count);
    } else {
        Row8(to, from, count);
    }
}

// The rows of a sprite are far apart in memory, further than the processor's own prefetching
// looks ahead: the row after next is asked for while this one is copied. A prefetch never
// faults, so an address past the block's last row is harmless; it is worked out as a number,
// not as a pointer outside the surface.
constexpr int kRowsAhead = 6;
inline void Prefetch(const std::uint16_t* to, const std::uint16_t* from, const PixelBlock& block) {
    const std::uintptr_t source = reinterpret_cast<std::uintptr_t>(from) +
                                  static_cast<std::uintptr_t>(kRowsAhead * 2 * block.sourcePitch);
    const std::uintptr_t target =
        reinterpret_cast<std::uintptr_t>(to) +
        static_cast<std::uintptr_t>(kRowsAhead * 2 * block.destinationPitch);
    for (int i = 0; i < block.width * 2; i += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(source + static_cast<std::uintptr_t>(i)),
                     _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(target + static_cast<std::uintptr_t>(i)),
                     _MM_HINT_T0);
    }
}

void CopyBlockSse2(const PixelBlock& block) {
    std::uint16_t* to = block.destination;
    const std::uint16_t* from = block.source;
    const int count = block.width;
    for (int row = 0; row < block.height; ++row) {
        Prefetch(to, from, block);
        ShortRow(to, from, count);
        to += block.destinationPitch;
        from += block.sourcePitch;
    }
}

__attribute__((target("avx2"))) inline void Group16(std::uint16_t* to, const std::uint16_t* from) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i key = _mm256_cmpeq_epi16(source, _mm256_setzero_si256());
    const unsigned keyBits = static_cast<unsigned>(_mm256_movemask_epi8(key));
    if (keyBits == 0xFFFFFFFFu) return;
    if (keyBits != 0) {
        const __m256i kept =
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(to)), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_or_si256(kept, source));
        return;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), source);
}

// The same as Row8 with groups of sixteen.
__attribute__((target("avx2"))) inline void Row16(std::uint16_t* to, const std::uint16_t* from,
                                                  int count) {
    const int whole = count & ~15;
    if (whole == count) {
        for (int i = 0; i < count; i += 16) Group16(to + i, from + i);
        return;
    }
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + count - 16));
    const __m256i key = _mm256_cmpeq_epi16(source, _mm256_setzero_si256());
    const __m256i last = _mm256_or_si256(
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + count - 16)),
                         key),
        source);
    for (int i = 0; i < whole; i += 16) Group16(to + i, from + i);
    if (static_cast<unsigned>(_mm256_movemask_epi8(key)) != 0xFFFFFFFFu) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + count - 16), last);
    }
}

__attribute__((target("avx2"))) void CopyBlockAvx2(const PixelBlock& block) {
    std::uint16_t* to = block.destination;
    const std::uint16_t* from = block.source;
    const int count = block.width;
    for (int row = 0; row < block.height; ++row) {
        Prefetch(to, from, block);
        if (count < 16) {
            ShortRow(to, from, count);
        } else {
            Row16(to, from, count);
        }
        to += block.destinationPitch;
        from += block.sourcePitch;
    }
}

using BlockCopy = void (*)(const PixelBlock&);

BlockCopy ChooseBlockCopy() {
    return __builtin_cpu_supports("avx2") ? CopyBlockAvx2 : CopyBlockSse2;
}

#else

void CopyBlockPortable(const PixelBlock& block) {
    for (int row = 0; row < block.height; ++row) {
        CopyPixelsKeyedZero(block.destination + row * block.destinationPitch,
                            block.source + row * block.sourcePitch, block.width);
    }
}

#endif

}  // namespace

void CopyBlockKeyedZero(const PixelBlock& block) {
#if defined(__x86_64__)
    static const BlockCopy copy = ChooseBlockCopy();
    copy(block);
#else
    CopyBlockPortable(block);
#endif
}

}  // namespace platform
