#include "vyx/FrameBuffer.h"

#include <algorithm>
#include <bit>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cstring>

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
  auto pixels = static_cast<size_t>(int64_t{width} * height);
  indexBuffer = makeBytes(pixels);
  pixelsBuffer = makeBytes(pixels * static_cast<size_t>(pixelByteSize));
  for (int32_t v = 0; v < 256; ++v) packed_[static_cast<size_t>(v)] = Color::format(palette->get(v), pixelFormat);
}

void FrameBuffer::fill(int32_t index) {
  std::fill(indexBuffer->begin(), indexBuffer->end(), static_cast<uint8_t>(index & 0xFF));
}

namespace {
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

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen pixels per step for palettes of up to 15 colours: every index of 15 or more shows the
// same colour as 15, so saturated indices pick each output byte from a 16-entry table by shuffle.
__attribute__((target("ssse3"))) void pack4Small(const uint8_t* in, uint8_t* out, size_t n,
                                                 const uint32_t* table) {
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
    __m128i idx = _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), top);
    __m128i c0 = _mm_shuffle_epi8(t0, idx);
    __m128i c1 = _mm_shuffle_epi8(t1, idx);
    __m128i c2 = _mm_shuffle_epi8(t2, idx);
    __m128i c3 = _mm_shuffle_epi8(t3, idx);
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
#endif

void pack4(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table, int32_t colours) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3 && colours <= 15) {
    pack4Small(in, out, n, table);
    return;
  }
#else
  (void)colours;
#endif
  pack4Scalar(in, out, n, table);
}

void pack3(const uint8_t* in, uint8_t* out, size_t n, const uint32_t* table) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = table[in[i]];
    out[3 * i] = static_cast<uint8_t>(v);
    out[3 * i + 1] = static_cast<uint8_t>(v >> 8);
    out[3 * i + 2] = static_cast<uint8_t>(v >> 16);
  }
}
}  // namespace

const Bytes& FrameBuffer::getFrame() {
  const size_t n = indexBuffer->size();
  if (pixelByteSize == 4) {
    pack4(indexBuffer->data(), pixelsBuffer->data(), n, packed_.data(), palette->size());
  } else {
    pack3(indexBuffer->data(), pixelsBuffer->data(), n, packed_.data());
  }
  return pixelsBuffer;
}

}  // namespace vyx
