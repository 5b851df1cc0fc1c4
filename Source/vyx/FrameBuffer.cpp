/*
 * Turns a frame of 8-bit palette indices into packed pixels. The constructor packs the 256 palette
 * colours once into a table, and getFrame maps every index through it into the pixel buffer, which
 * it returns and overwrites on each call. Scalar loops do the mapping, or SSSE3 or AVX-512 VBMI
 * code chosen by processor, limit, pixel size and how many table entries differ from the last.
 * Every path writes each pixel's word low byte first.
 */
#include "vyx/FrameBuffer.h"

#include <algorithm>
#include <bit>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cstring>

#include "vyx/Cpu.h"
#include "vyx/Error.h"

namespace vyx {

FrameBuffer::FrameBuffer(std::shared_ptr<const Palette> palette_, int32_t width, int32_t height, PixelFormat format)
    : pixelByteSize(format == PixelFormat::RGB ? 3 : 4),
      frameWidth(width),
      frameHeight(height),
      pixelFormat(format),
      palette(std::move(palette_)) {
  if (!palette) throw Error("A frame buffer needs a palette");
  if (width < 0 || height < 0) throw Error("Invalid frame buffer size");
  // The product is taken in 64 bits so two large sizes cannot overflow int32.
  auto pixels = static_cast<size_t>(int64_t{width} * height);
  indexBuffer = makeBytes(pixels);
  pixelsBuffer = makeBytes(pixels * static_cast<size_t>(pixelByteSize));
  // sameFrom_ is then lowered while the entry below it equals entry 255, so entries sameFrom_ to
  // 255 are equal; a table whose entries 20 to 255 match and whose entry 19 differs ends at 20.
  for (int32_t v = 0; v < 256; ++v) packed_[static_cast<size_t>(v)] = Color::format(palette->get(v), pixelFormat);
  while (sameFrom_ > 0 && packed_[static_cast<size_t>(sameFrom_ - 1)] == packed_[255]) --sameFrom_;
}

void FrameBuffer::fill(int32_t index) {
  // Only the low byte is kept: 256 stores 0, -1 stores 255.
  std::fill(indexBuffer->begin(), indexBuffer->end(), static_cast<uint8_t>(index & 0xFF));
}

namespace {
// Low byte first on any host: 0x11223344 becomes 44 33 22 11.
void pack4Scalar(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = table[in[i]];
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out + 4 * i, &v, 4);
    } else {
      for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
  }
}

// The word's top byte is dropped: an RGB word 0x00RRGGBB is written BB GG RR.
void pack3Scalar(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = table[in[i]];
    out[3 * i] = static_cast<uint8_t>(v);
    out[3 * i + 1] = static_cast<uint8_t>(v >> 8);
    out[3 * i + 2] = static_cast<uint8_t>(v >> 16);
  }
}

#if defined(VYX_X86_VECTORS)
// Sixteen pixels per step for tables whose entries from 15 on are equal: saturated indices pick
// each output byte from a 16-entry table by shuffle.
__attribute__((target("ssse3"))) void pack4Small(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table) {
  // channel[b][v] is byte b of entry v: one 16-byte shuffle table per output byte.
  alignas(16) uint8_t channel[4][16];
  for (int v = 0; v < 16; ++v) {
    for (int b = 0; b < 4; ++b) channel[b][v] = static_cast<uint8_t>(table[v] >> (8 * b));
  }
  const __m128i t0 = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[0]));
  const __m128i t1 = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[1]));
  const __m128i t2 = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[2]));
  const __m128i t3 = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[3]));
  const __m128i top = _mm_set1_epi8(15);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    // An index above 15 is clamped to 15, whose entry equals its own; the clamp also keeps bit 7
    // clear, which the shuffle would read as zero.
    __m128i idx = _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), top);
    __m128i c0 = _mm_shuffle_epi8(t0, idx);
    __m128i c1 = _mm_shuffle_epi8(t1, idx);
    __m128i c2 = _mm_shuffle_epi8(t2, idx);
    __m128i c3 = _mm_shuffle_epi8(t3, idx);
    // Interleaving bytes, then 16-bit pairs, rebuilds each pixel's four bytes: the lo registers
    // hold pixels 0-7, the hi ones 8-15.
    __m128i lo01 = _mm_unpacklo_epi8(c0, c1), hi01 = _mm_unpackhi_epi8(c0, c1);
    __m128i lo23 = _mm_unpacklo_epi8(c2, c3), hi23 = _mm_unpackhi_epi8(c2, c3);
    auto* dst = reinterpret_cast<__m128i*>(out + 4 * i);
    _mm_storeu_si128(dst, _mm_unpacklo_epi16(lo01, lo23));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(lo01, lo23));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(hi01, hi23));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(hi01, hi23));
  }
  pack4Scalar(in + i, out + 4 * i, n - i, table);
}

#define VYX_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#if !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12's own intrinsic headers trip this warning when inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Sixteen packed words to the output: whole for four-byte pixels, their low three bytes for three.
template <int PixelBytes>
VYX_AVX512 inline void storeWords(uint8_t* out, __m512i words, __m512i dropTop) {
  if constexpr (PixelBytes == 4) {
    _mm512_storeu_si512(out, words);
  } else {
    // The 48-bit mask stores only the three kept bytes of 16 words, so the last group writes
    // nothing past its pixels.
    _mm512_mask_storeu_epi8(out, 0xFFFFFFFFFFFFull, _mm512_permutexvar_epi8(dropTop, words));
  }
}

// Small tables (entries from 32 on equal): one two-register word permute per 16 pixels. Any table:
// each byte plane of 64 pixels comes from four 64-entry byte tables (two permutes over 128 entries,
// bit 7 of the index choosing), and two rounds of two-source byte permutes weave the planes into
// 16-word groups.
template <int PixelBytes>
VYX_AVX512 void packWide(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table, bool small) {
  alignas(64) uint8_t drop[64];
  // j = 4 gives 1*4+1 = 5, byte 1 of word 1; bytes from 48 on are never stored.
  for (int j = 0; j < 64; ++j) drop[j] = static_cast<uint8_t>(j < 48 ? j / 3 * 4 + j % 3 : 0);
  const __m512i dropTop = _mm512_load_si512(drop);
  size_t i = 0;
  if (small) {
    // These are entries 0-15 and 16-31; the permute picks among the 32 words by each index's low
    // five bits.
    const __m512i low = _mm512_loadu_si512(table), high = _mm512_loadu_si512(table + 16);
    const __m512i rest = _mm512_set1_epi32(static_cast<int>(table[32]));
    const __m512i top = _mm512_set1_epi32(31);
    for (; i + 16 <= n; i += 16) {
      __m512i idx = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
      __m512i words = _mm512_permutex2var_epi32(low, idx, high);
      // An index above 31 would wrap to its low five bits, so it takes entry 32 instead, equal to
      // all later ones.
      words = _mm512_mask_mov_epi32(words, _mm512_cmpgt_epu32_mask(idx, top), rest);
      storeWords<PixelBytes>(out + PixelBytes * i, words, dropTop);
    }
  } else {
    alignas(64) uint8_t planes[4][256], pairs[2][64], quads[2][64];
    for (int v = 0; v < 256; ++v) {
      for (int b = 0; b < 4; ++b) planes[b][v] = static_cast<uint8_t>(table[v] >> (8 * b));
    }
    // pairs[h] interleaves two planes for pixels 32h to 32h+31; in a two-source byte permute,
    // indices from 64 on pick from the second register.
    for (int h = 0; h < 2; ++h) {
      for (int j = 0; j < 32; ++j) {
        pairs[h][2 * j] = static_cast<uint8_t>(32 * h + j);           // byte j of the first plane
        pairs[h][2 * j + 1] = static_cast<uint8_t>(64 + 32 * h + j);  // and of the second
      }
      for (int q = 0; q < 16; ++q) {
        // This picks byte b of pixel 16h+q, bytes 2 and 3 from the second source: quads[1][11] =
        // 64+32+4+1 = 101, byte 3 of pixel 18.
        for (int b = 0; b < 4; ++b) quads[h][4 * q + b] = static_cast<uint8_t>(64 * (b / 2) + 32 * h + 2 * q + b % 2);
      }
    }
    __m512i t[4][4];
    for (int b = 0; b < 4; ++b) {
      for (int q = 0; q < 4; ++q) t[b][q] = _mm512_load_si512(planes[b] + 64 * q);
    }
    const __m512i pairsLow = _mm512_load_si512(pairs[0]), pairsHigh = _mm512_load_si512(pairs[1]);
    const __m512i quadsLow = _mm512_load_si512(quads[0]), quadsHigh = _mm512_load_si512(quads[1]);
    for (; i + 64 <= n; i += 64) {
      const __m512i idx = _mm512_loadu_si512(in + i);
      const __mmask64 upper = _mm512_movepi8_mask(idx);
      __m512i c[4];
      for (int b = 0; b < 4; ++b) {
        // The permute reads each index's low seven bits, so hi holds the entry 128 above lo's, and
        // bit 7 chooses between them.
        __m512i lo = _mm512_permutex2var_epi8(t[b][0], idx, t[b][1]);
        __m512i hi = _mm512_permutex2var_epi8(t[b][2], idx, t[b][3]);
        c[b] = _mm512_mask_blend_epi8(upper, lo, hi);
      }
      // Bytes 0 and 1 (then 2 and 3) of pixels 0-31 and of pixels 32-63, side by side.
      __m512i b01a = _mm512_permutex2var_epi8(c[0], pairsLow, c[1]);
      __m512i b01b = _mm512_permutex2var_epi8(c[0], pairsHigh, c[1]);
      __m512i b23a = _mm512_permutex2var_epi8(c[2], pairsLow, c[3]);
      __m512i b23b = _mm512_permutex2var_epi8(c[2], pairsHigh, c[3]);
      uint8_t* dst = out + PixelBytes * i;
      storeWords<PixelBytes>(dst, _mm512_permutex2var_epi8(b01a, quadsLow, b23a), dropTop);
      storeWords<PixelBytes>(dst + 16 * PixelBytes, _mm512_permutex2var_epi8(b01a, quadsHigh, b23a), dropTop);
      storeWords<PixelBytes>(dst + 32 * PixelBytes, _mm512_permutex2var_epi8(b01b, quadsLow, b23b), dropTop);
      storeWords<PixelBytes>(dst + 48 * PixelBytes, _mm512_permutex2var_epi8(b01b, quadsHigh, b23b), dropTop);
    }
  }
  // Pixels after the last whole group, fewer than 16 or 64, go through the scalar loops.
  if constexpr (PixelBytes == 4) {
    pack4Scalar(in + i, out + 4 * i, n - i, table);
  } else {
    pack3Scalar(in + i, out + 3 * i, n - i, table);
  }
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif
}  // namespace

// The packing has code for AVX-512 VBMI and for SSSE3: the widest of those that getFrame takes.
const char* FrameBuffer::vectorCode() {
  // The answer follows the processor alone: an AVX2 processor reports ssse3.
  const cpu::Vectors set = cpu::widest();
  if (set >= cpu::Vectors::AVX512VBMI) return cpu::name(cpu::Vectors::AVX512VBMI);
  return cpu::name(set >= cpu::Vectors::SSSE3 ? cpu::Vectors::SSSE3 : cpu::Vectors::NONE);
}

const Bytes& FrameBuffer::getFrame() { return getFrame(vectorized ? cpu::widest() : cpu::Vectors::NONE); }

const Bytes& FrameBuffer::getFrame(cpu::Vectors limit) {
  const uint8_t* in = indexBuffer->data();
  uint8_t* out = pixelsBuffer->data();
  const size_t n = indexBuffer->size();
  const uint32_t* table = packed_.data();
#if defined(VYX_X86_VECTORS)
  // upTo caps the limit at what the processor runs.
  const cpu::Vectors set = cpu::upTo(limit);
  if (set >= cpu::Vectors::AVX512VBMI) {
    if (pixelByteSize == 4) {
      packWide<4>(in, out, n, table, sameFrom_ <= 32);
    } else {
      packWide<3>(in, out, n, table, sameFrom_ <= 32);
    }
    return pixelsBuffer;
  }
  // SSSE3 code exists only for four-byte pixels with entries equal from 15 on; anything else falls
  // to the scalar loops.
  if (set >= cpu::Vectors::SSSE3 && pixelByteSize == 4 && sameFrom_ <= 15) {
    pack4Small(in, out, n, table);
    return pixelsBuffer;
  }
#else
  (void)limit;
#endif
  if (pixelByteSize == 4) {
    pack4Scalar(in, out, n, table);
  } else {
    pack3Scalar(in, out, n, table);
  }
  return pixelsBuffer;
}

}  // namespace vyx
