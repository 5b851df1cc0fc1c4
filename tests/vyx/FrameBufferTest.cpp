/*
 * Checks FrameBuffer, which keeps one palette index per pixel in indexBuffer and, on getFrame,
 * packs them through a shared palette into bytes of one of five pixel formats. The tests fix each
 * format's byte layout, the handling of out-of-range indices and coordinates, the reuse of one
 * output buffer, and that each instruction set's packing code gives exactly the bytes of the
 * portable loops.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"
#include "vyx/FrameBuffer.h"

using vyx::FrameBuffer;
using vyx::PixelFormat;
using vyx::cpu::Vectors;

namespace {
std::shared_ptr<const vyx::Palette> gamePalette() {
  return std::make_shared<const vyx::Palette>(testing_support::gamePalette());
}
}  // namespace

TEST(FrameBuffer, PacksEveryPixelFormatByteExactly) {
  struct Case {
    PixelFormat format;
    std::vector<uint8_t> bytes;
  };
  // Indices 1 and 0 must both pack to these bytes; RGB holds the first three bytes of the ARGB
  // layout.
  const Case cases[] = {
      {PixelFormat::ARGB, {0x9D, 0xD1, 0xFF, 0xFF}}, {PixelFormat::ABGR, {0xFF, 0xD1, 0x9D, 0xFF}},
      {PixelFormat::BGRA, {0xFF, 0xFF, 0xD1, 0x9D}}, {PixelFormat::RGBA, {0xFF, 0x9D, 0xD1, 0xFF}},
      {PixelFormat::RGB, {0x9D, 0xD1, 0xFF}},
  };
  for (const auto& c : cases) {
    for (int index : {1, 0}) {
      FrameBuffer fb(gamePalette(), 1, 1, c.format);
      fb.fill(index);
      EXPECT_EQ(*fb.getFrame(), c.bytes) << static_cast<int>(c.format) << " index " << index;
    }
  }
}

// Index 200 must pack to the same bytes as 15, and getFrame must hand back the very buffer it gave
// before, repacked, so a reference taken earlier sees later changes.
TEST(FrameBuffer, ClampsIndicesAndReturnsTheSameBuffer) {
  FrameBuffer fb(gamePalette(), 2, 1, PixelFormat::RGB);
  ASSERT_EQ(fb.pixelsBuffer->size(), 6u);
  fb.setIndex(0, 0, 200);
  fb.setIndex(1, 0, 15);
  const auto& first = fb.getFrame();
  EXPECT_EQ(std::vector<uint8_t>(first->begin(), first->begin() + 3),
            std::vector<uint8_t>(first->begin() + 3, first->end()));
  fb.fill(1);
  const auto& second = fb.getFrame();
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ((*second)[0], 0x9D);
}

TEST(FrameBuffer, SetIndexAndFillUseTheLowByteAndTheBufferBounds) {
  FrameBuffer fb(gamePalette(), 160, 144, PixelFormat::ARGB);
  // Only the low byte is kept: 257 stores 1.
  fb.fill(257);
  EXPECT_TRUE(std::all_of(fb.indexBuffer->begin(), fb.indexBuffer->end(), [](uint8_t v) { return v == 1; }));
  // Coordinates outside the buffer change nothing, whether x is -1 or y equals the height.
  fb.setIndex(-1, 0, 5);
  fb.setIndex(0, 144, 5);
  EXPECT_TRUE(std::all_of(fb.indexBuffer->begin(), fb.indexBuffer->end(), [](uint8_t v) { return v == 1; }));
  // An x equal to the width is not rejected: the flat offset 0 * 160 + 160 lies inside the buffer,
  // so it writes the first pixel of the second row.
  fb.setIndex(160, 0, 5);
  EXPECT_EQ((*fb.indexBuffer)[160], 5);
}

// Each packed pixel must equal Color::format of its palette colour, read as a little-endian word
// of pixelByteSize bytes. Index values i * 7 wrap past 255 and run past the end of every palette,
// so out-of-range lookups are compared as well.
TEST(FrameBuffer, FullFramesMatchThePerPixelRuleForSmallAndLargePalettes) {
  for (size_t colours : {2u, 15u, 16u, 40u}) {
    std::vector<int32_t> rgb;
    for (size_t i = 0; i < colours; ++i) rgb.push_back(static_cast<int32_t>(0x010203 * (i + 1) + 0x400000 * (i % 3)));
    auto palette = std::make_shared<const vyx::Palette>(rgb);
    for (auto format : {PixelFormat::ABGR, PixelFormat::ARGB, PixelFormat::BGRA, PixelFormat::RGB, PixelFormat::RGBA}) {
      FrameBuffer fb(palette, 37, 5, format);  // an odd size leaves a tail after whole blocks
      for (size_t i = 0; i < fb.indexBuffer->size(); ++i) (*fb.indexBuffer)[i] = static_cast<uint8_t>(i * 7);
      const auto& frame = *fb.getFrame();
      size_t bpp = static_cast<size_t>(fb.pixelByteSize);
      for (size_t i = 0; i < fb.indexBuffer->size(); ++i) {
        uint32_t want = vyx::Color::format(palette->get((*fb.indexBuffer)[i]), format);
        for (size_t b = 0; b < bpp; ++b) {
          ASSERT_EQ(frame[i * bpp + b], static_cast<uint8_t>(want >> (8 * b)))
              << colours << " colours, format " << static_cast<int>(format) << ", pixel " << i;
        }
      }
    }
  }
}

class FrameBufferVectors : public testing::TestWithParam<Vectors> {};

// The packing of each instruction set against the portable loops, pixel for pixel: palettes on
// both sides of every table-size switch (the SSSE3 code takes four-byte pixels and palettes of at
// most 15 colours, the portable loops the rest), every pixel format, all 256 index values, every
// width up to four 64-pixel blocks and a tail, and a whole screen. A set this processor lacks is
// skipped, and says so.
TEST_P(FrameBufferVectors, PackMatchesThePortableLoops) {
  const Vectors set = GetParam();
  // upTo gives the best set this processor runs up to the asked one; any other answer means the
  // asked set cannot run here.
  if (vyx::cpu::upTo(set) != set) GTEST_SKIP() << "this processor does not run " << vyx::cpu::name(set) << " code";
  RecordProperty("vectors", vyx::cpu::name(set));
  // A fixed linear congruential generator makes palettes and indices the same on every run.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  std::vector<std::pair<int32_t, int32_t>> sizes{{160, 144}, {65, 3}};
  // Single rows of width 0 to 264 cover an empty frame, every remainder after whole 64-pixel
  // blocks and up to four blocks.
  for (int32_t w = 0; w <= 4 * 64 + 8; ++w) sizes.emplace_back(w, 1);
  for (size_t colours : {2u, 15u, 16u, 31u, 32u, 33u, 64u, 127u, 128u, 129u, 200u, 255u}) {
    std::vector<int32_t> rgb;
    for (size_t i = 0; i < colours; ++i) rgb.push_back(static_cast<int32_t>(next() * 0x10001u & 0xFFFFFF));
    auto palette = std::make_shared<const vyx::Palette>(rgb);
    for (auto format : {PixelFormat::ABGR, PixelFormat::ARGB, PixelFormat::BGRA, PixelFormat::RGB, PixelFormat::RGBA}) {
      for (auto [w, h] : sizes) {
        FrameBuffer vector(palette, w, h, format), portable(palette, w, h, format);
        // With vectorized off this buffer packs with the portable loops, the reference for the
        // other.
        portable.vectorized = false;
        for (size_t i = 0; i < vector.indexBuffer->size(); ++i) {
          // The first 256 pixels take each index value once, the rest random ones.
          auto v = static_cast<uint8_t>(i < 256 ? i : next());
          (*vector.indexBuffer)[i] = v;
          (*portable.indexBuffer)[i] = v;
        }
        ASSERT_EQ(*vector.getFrame(set), *portable.getFrame())
            << colours << " colours, format " << static_cast<int>(format) << ", " << w << " x " << h;
      }
    }
  }
}

// The sets with packing code of their own.
INSTANTIATE_TEST_SUITE_P(Vectors, FrameBufferVectors, testing::Values(Vectors::SSSE3, Vectors::AVX512VBMI),
                         [](const testing::TestParamInfo<Vectors>& info) { return vyx::cpu::name(info.param); });
