#include "ase/types/Buffers.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using ase::types::Buffers;

// Gives a vector of size bytes to the thread's spares.
void giveBack(size_t size) { Buffers::Owned(new vyx::ByteVector(size)).reset(); }

}  // namespace

// A request takes a spare that holds it only if the spare's memory is at most twice the request: a
// small image does not hold on to a large buffer.
TEST(Buffers, ASpareServesOnlyRequestsUpToHalfItsSize) {
  constexpr size_t SPARE = size_t{16} << 20;
  struct Case {
    size_t request;
    bool taken;
  };
  const Case cases[] = {{256, false},      {SPARE / 2 - 1, false}, {SPARE / 2, true},
                        {SPARE - 1, true}, {SPARE, true},          {SPARE + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    Buffers::clear();
    giveBack(SPARE);
    auto got = Buffers::spare(c.request);
    ASSERT_EQ(static_cast<bool>(got), c.taken);
    if (!got) continue;
    EXPECT_EQ(got->size(), c.request);
    EXPECT_EQ(got->capacity(), SPARE);
  }
  Buffers::clear();
}

// Among the spares that fit, the smallest is taken; one that was taken is no longer spare.
TEST(Buffers, TheSmallestSpareThatFitsIsTaken) {
  Buffers::clear();
  for (size_t size : {size_t{4} << 10, size_t{1} << 20, size_t{64} << 10}) giveBack(size);
  struct Case {
    size_t request, capacity;
  };
  const Case cases[] = {{40 << 10, 64 << 10}, {3 << 10, 4 << 10}, {600 << 10, 1 << 20}, {2 << 10, 0}};
  std::vector<Buffers::Owned> taken;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    auto got = Buffers::spare(c.request);
    EXPECT_EQ(got ? got->capacity() : 0, c.capacity);
    taken.push_back(std::move(got));
  }
  taken.clear();
  Buffers::clear();
}
