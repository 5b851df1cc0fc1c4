// Copies rows of pixel values into the frame buffer's indices: a value of 0 is transparent,
// others are written as they are or through a lookup of 256 palette indices.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vyx/Cpu.h"
#if defined(VYX_X86_VECTORS)
#include <immintrin.h>
#endif

namespace vyx::graphics {

using IndexLookup = std::array<uint8_t, 256>;

// Entry v is the index map's entry v - 1 (its low 8 bits), or 0 past the map's end; a null map
// gives 0 everywhere.
inline void buildLookup(const std::vector<int32_t>* map, IndexLookup& lut) {
  lut.fill(0);
  if (!map) return;
  const size_t n = std::min<size_t>(map->size(), 255);
  for (size_t v = 1; v <= n; ++v) lut[v] = static_cast<uint8_t>((*map)[v - 1]);
}

// 0xFF in every byte of v that is not 0, 0x00 elsewhere.
[[gnu::always_inline]] inline uint64_t nonZeroBytes(uint64_t v) {
  constexpr uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t high = (((v & LOW7) + LOW7) | v) & ~LOW7;
  return (high >> 7) * 0xFF;
}

// Copies n values from in to out, through lut when Mapped, leaving out as it was wherever the
// value is 0. Plain values go 16 at a time through the compiler's portable vector type, looked-up
// ones 8 at a time in a 64-bit word; with SkipEmpty (for sparse images) a block of zeros is
// passed over at once.
template <bool Mapped, bool SkipEmpty = false>
[[gnu::always_inline]] inline void blendRow(uint8_t* out, const uint8_t* in, int64_t n, const IndexLookup* lut) {
  int64_t j = 0;
  if constexpr (Mapped) {
    for (; j + 8 <= n; j += 8) {
      uint64_t s;
      std::memcpy(&s, in + j, sizeof s);
      if (SkipEmpty && s == 0) continue;
      const uint8_t* table = lut->data();
      const uint64_t looked = uint64_t{table[s & 0xFF]} | uint64_t{table[(s >> 8) & 0xFF]} << 8 |
                              uint64_t{table[(s >> 16) & 0xFF]} << 16 | uint64_t{table[(s >> 24) & 0xFF]} << 24 |
                              uint64_t{table[(s >> 32) & 0xFF]} << 32 | uint64_t{table[(s >> 40) & 0xFF]} << 40 |
                              uint64_t{table[(s >> 48) & 0xFF]} << 48 | uint64_t{table[s >> 56]} << 56;
      uint64_t d;
      std::memcpy(&d, out + j, sizeof d);
      const uint64_t take = nonZeroBytes(s);
      d = (d & ~take) | (looked & take);
      std::memcpy(out + j, &d, sizeof d);
    }
  } else {
    using Block = uint8_t __attribute__((vector_size(16)));
    for (; j + 16 <= n; j += 16) {
      if constexpr (SkipEmpty) {
        uint64_t halves[2];
        std::memcpy(halves, in + j, sizeof halves);
        if ((halves[0] | halves[1]) == 0) continue;
      }
      Block s;
      Block d;
      std::memcpy(&s, in + j, sizeof s);
      std::memcpy(&d, out + j, sizeof d);
      const Block keep = (s == 0);
      d = (d & keep) | (s & ~keep);
      std::memcpy(out + j, &d, sizeof d);
    }
  }
  for (; j < n; ++j) {
    const uint8_t v = in[j];
    if constexpr (Mapped) {
      out[j] = v != 0 ? (*lut)[v] : out[j];
    } else {
      out[j] = v != 0 ? v : out[j];
    }
  }
}

#if defined(VYX_X86_VECTORS)
// blendRow 64 values at a time: the zero bytes mask the store, and a lookup is two permutes over
// 128 entries each, bit 7 of the value choosing between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void blendRowAvx512(uint8_t* out, const uint8_t* in,
                                                                                  int64_t n, const IndexLookup* lut) {
  __m512i t0 = _mm512_setzero_si512(), t1 = t0, t2 = t0, t3 = t0;
  if (lut) {
    t0 = _mm512_loadu_si512(lut->data());
    t1 = _mm512_loadu_si512(lut->data() + 64);
    t2 = _mm512_loadu_si512(lut->data() + 128);
    t3 = _mm512_loadu_si512(lut->data() + 192);
  }
  for (int64_t j = 0; j < n; j += 64) {
    const __mmask64 live = n - j >= 64 ? ~__mmask64{0} : (__mmask64{1} << (n - j)) - 1;
    __m512i v = _mm512_maskz_loadu_epi8(live, in + j);
    const __mmask64 opaque = _mm512_test_epi8_mask(v, v);
    if (opaque == 0) continue;
    if (lut) {
      const __m512i low = _mm512_permutex2var_epi8(t0, v, t1);
      const __m512i high = _mm512_permutex2var_epi8(t2, v, t3);
      v = _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
    }
    _mm512_mask_storeu_epi8(out + j, opaque, v);
  }
}
#endif

#if defined(VYX_X86_VECTORS)
// Looked-up blendRow 16 values at a time where every value of the 16 is below 32, as with the
// small palettes of tiles and canvases: the lookup is two shuffles over 16 entries each, bit 4 of
// the value choosing between them. A block with a larger value is looked up one by one.
__attribute__((target("ssse3"))) inline void blendRowSsse3(uint8_t* out, const uint8_t* in, int64_t n,
                                                           const IndexLookup& lut) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lut.data()));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lut.data() + 16));
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi8(31);
  const __m128i bit4 = _mm_set1_epi8(16);
  int64_t j = 0;
  for (; j + 16 <= n; j += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j));
    const __m128i clear = _mm_cmpeq_epi8(v, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(v, top), zero)) != 0xFFFF) {
      for (int64_t k = j; k < j + 16; ++k) {
        if (in[k]) out[k] = lut[in[k]];
      }
      continue;
    }
    const __m128i upper = _mm_cmpeq_epi8(_mm_and_si128(v, bit4), bit4);
    const __m128i looked = _mm_or_si128(_mm_andnot_si128(upper, _mm_shuffle_epi8(low, v)),
                                        _mm_and_si128(upper, _mm_shuffle_epi8(high, v)));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + j));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                     _mm_or_si128(_mm_and_si128(clear, under), _mm_andnot_si128(clear, looked)));
  }
  for (; j < n; ++j) {
    if (in[j]) out[j] = lut[in[j]];
  }
}
#endif

#if defined(VYX_X86_VECTORS)
// blendRowSsse3 32 values at a time, the shuffles in both halves of the register.
__attribute__((target("avx2"))) inline void blendRowAvx2(uint8_t* out, const uint8_t* in, int64_t n,
                                                         const IndexLookup& lut) {
  const __m256i low = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lut.data())));
  const __m256i high = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lut.data() + 16)));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i top = _mm256_set1_epi8(31);
  int64_t j = 0;
  for (; j + 32 <= n; j += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + j));
    const __m256i clear = _mm256_cmpeq_epi8(v, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    const __m256i over = _mm256_subs_epu8(v, top);
    if (!_mm256_testz_si256(over, over)) {
      for (int64_t k = j; k < j + 32; ++k) {
        if (in[k]) out[k] = lut[in[k]];
      }
      continue;
    }
    // Bit 4 of each value moved to bit 7, where the byte blend looks.
    const __m256i looked =
        _mm256_blendv_epi8(_mm256_shuffle_epi8(low, v), _mm256_shuffle_epi8(high, v), _mm256_slli_epi16(v, 3));
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + j));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_blendv_epi8(looked, under, clear));
  }
  blendRowSsse3(out + j, in + j, n - j, lut);
}
#endif

// blendRow for rows of tiles, without vector instructions: 8 values at a time, a block of zeros
// passed over, and a block of only 0 and 1 (a one-bit glyph) drawn at once; other looked-up values
// one by one.
inline void blendTileRow(uint8_t* out, const uint8_t* in, int64_t n, const IndexLookup* lut) {
  if (!lut) {
    blendRow<false, true>(out, in, n, lut);
    return;
  }
  constexpr uint64_t ONES = 0x0101010101010101ULL;
  int64_t j = 0;
  for (; j + 8 <= n; j += 8) {
    uint64_t s;
    std::memcpy(&s, in + j, sizeof s);
    if (s == 0) continue;
    if ((s & ~ONES) == 0) {
      uint64_t d;
      std::memcpy(&d, out + j, sizeof d);
      d = (d & ~(s * 0xFF)) | (s * (*lut)[1]);
      std::memcpy(out + j, &d, sizeof d);
      continue;
    }
    for (int64_t k = j; k < j + 8; ++k) {
      if (in[k]) out[k] = (*lut)[in[k]];
    }
  }
  for (; j < n; ++j) {
    if (in[j]) out[j] = (*lut)[in[j]];
  }
}

// blendTileRow with the vector code for limit, or for the widest set below it that this
// processor runs (the plain rows have none but AVX-512's).
inline void blendRowUpTo(cpu::Vectors limit, uint8_t* out, const uint8_t* in, int64_t n, const IndexLookup* lut) {
#if defined(VYX_X86_VECTORS)
  const cpu::Vectors set = cpu::upTo(limit);
  if (set >= cpu::Vectors::AVX512VBMI) {
    blendRowAvx512(out, in, n, lut);
    return;
  }
  if (lut && set >= cpu::Vectors::AVX2) {
    blendRowAvx2(out, in, n, *lut);
    return;
  }
  if (lut && set >= cpu::Vectors::SSSE3) {
    blendRowSsse3(out, in, n, *lut);
    return;
  }
#else
  (void)limit;
#endif
  blendTileRow(out, in, n, lut);
}

// blendTileRow with the widest vector code this processor runs, chosen at run time.
inline void blendRowWide(uint8_t* out, const uint8_t* in, int64_t n, const IndexLookup* lut) {
  blendRowUpTo(cpu::widest(), out, in, n, lut);
}

}  // namespace vyx::graphics
