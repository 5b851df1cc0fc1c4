#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vyx/Cpu.h"
#include "vyx/graphics/Blend.h"

using vyx::cpu::Vectors;
using vyx::graphics::IndexLookup;

namespace {

class BlendKernel : public testing::TestWithParam<Vectors> {};

// The row blend of each instruction set (none: the tile-row blend) against the plain one, byte for
// byte: plain and looked-up values; every value 0 to 255, only small ones with a larger one now
// and then, or only 0 and 1; zeros in runs and alone; every length up to four 64-value blocks and
// a tail; rows at odd offsets, input bytes after the row that are not 0, and the bytes around the
// row untouched. A set this processor lacks is skipped, and says so.
TEST_P(BlendKernel, MatchesThePortableRow) {
  const Vectors set = GetParam();
  if (vyx::cpu::upTo(set) != set) GTEST_SKIP() << "this processor does not run " << vyx::cpu::name(set) << " code";
  RecordProperty("vectors", vyx::cpu::name(set));
  uint32_t seed = 99;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<uint8_t>(seed >> 24);
  };
  IndexLookup table256{};
  for (size_t v = 1; v < table256.size(); ++v) table256[v] = static_cast<uint8_t>(v * 37 + 11);
  const IndexLookup* const tables[] = {nullptr, &table256};
  enum class Values { ALL, SMALL, GLYPH };
  constexpr size_t GUARD = 64;
  for (const Values values : {Values::ALL, Values::SMALL, Values::GLYPH}) {
    for (const IndexLookup* table : tables) {
      for (int64_t n = 0; n <= 4 * 64 + 8; ++n) {
        const auto count = static_cast<size_t>(n);
        const size_t inAt = count % 5, outAt = GUARD + count % 3;
        std::vector<uint8_t> in(inAt + count + GUARD), under(outAt + count + GUARD);
        for (auto& b : in) b = static_cast<uint8_t>(next() | 1);
        for (size_t i = 0; i < count; ++i) {
          uint8_t& v = in[inAt + i];
          switch (values) {
            case Values::ALL:
              v = static_cast<uint8_t>(i < 256 ? i : next());
              break;
            case Values::SMALL:
              v = static_cast<uint8_t>(i % 53 == 40 ? 32 + next() % 224 : next() % 32);
              break;
            case Values::GLYPH:
              v = static_cast<uint8_t>(next() % 2);
              break;
          }
        }
        for (size_t i = 8; i < count; i += 19) {
          std::fill_n(in.begin() + static_cast<long>(inAt + i), std::min<size_t>(9, count - i), 0);
        }
        for (auto& b : under) b = next();
        auto portable = under, kernel = under;
        if (table) {
          vyx::graphics::blendRow<true>(portable.data() + outAt, in.data() + inAt, n, table);
        } else {
          vyx::graphics::blendRow<false>(portable.data() + outAt, in.data() + inAt, n, table);
        }
        vyx::graphics::blendRowUpTo(set, kernel.data() + outAt, in.data() + inAt, n, table);
        ASSERT_EQ(kernel, portable) << (table ? "looked up" : "plain") << ", values " << static_cast<int>(values)
                                    << ", " << n << " values";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Vectors, BlendKernel, testing::ValuesIn(vyx::cpu::ALL_VECTORS),
                         [](const testing::TestParamInfo<Vectors>& info) { return vyx::cpu::name(info.param); });

}  // namespace
