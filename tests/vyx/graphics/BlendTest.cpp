#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vyx/graphics/Blend.h"

using vyx::graphics::IndexLookup;

// The row blend chosen at run time and the tile-row blend against the plain one, byte for byte:
// plain and looked-up values, zeros in runs and alone, rows of only 0 and 1, every value 0 to 255
// or only small ones with a larger one now and then, lengths around the vector widths, and the
// bytes after the row untouched.
TEST(Blend, WideRowsMatchThePortableRows) {
  uint32_t seed = 99;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<uint8_t>(seed >> 24);
  };
  IndexLookup table256{};
  for (size_t v = 1; v < table256.size(); ++v) table256[v] = static_cast<uint8_t>(v * 37 + 11);
  const IndexLookup* const tables[] = {nullptr, &table256};
  for (const bool small : {false, true}) {
    for (const IndexLookup* table : tables) {
      for (int64_t n : {0, 1, 7, 8, 15, 16, 63, 64, 65, 127, 160, 200}) {
        std::vector<uint8_t> in(static_cast<size_t>(n)), under(static_cast<size_t>(n) + 8);
        for (size_t i = 0; i < in.size(); ++i) {
          in[i] = small     ? static_cast<uint8_t>(i % 53 == 40 ? 32 + next() % 224 : next() % 32)
                  : i < 256 ? static_cast<uint8_t>(i)
                            : next();
        }
        for (size_t i = 100; i < in.size() && i < 124; ++i) in[i] = static_cast<uint8_t>(i % 3 == 0);
        for (size_t i = 8; i < in.size(); i += 19)
          std::fill_n(in.begin() + static_cast<long>(i), std::min<size_t>(9, in.size() - i), 0);
        for (auto& b : under) b = next();
        auto portable = under, wide = under, tiles = under;
        if (table) {
          vyx::graphics::blendRow<true>(portable.data(), in.data(), n, table);
        } else {
          vyx::graphics::blendRow<false>(portable.data(), in.data(), n, table);
        }
        vyx::graphics::blendRowWide(wide.data(), in.data(), n, table);
        vyx::graphics::blendTileRow(tiles.data(), in.data(), n, table);
        EXPECT_EQ(wide, portable) << (table ? "looked up" : "plain") << ", " << n << " values";
        EXPECT_EQ(tiles, portable) << (table ? "looked up" : "plain") << ", " << n << " values";
      }
    }
  }
}
