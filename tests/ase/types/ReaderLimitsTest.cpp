/*
 * Checks the exact wording of DecodeBudget's refusal once bookings pass a documentBytes limit of
 * 1000. Each case books sizes on a fresh budget through take, which counts cel bytes, and keep,
 * which counts frames and chunks under a label, and then compares the thrown message. The worked
 * totals are 400 + 50 + 625 = 1075 in the first case and 300 + 800 = 1100 in the second.
 */
#include "ase/types/ReaderLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "support/Errors.h"

using ase::types::DecodeBudget;

// A refusal states the bytes refused, the total they would bring the document to (what was booked
// before them and they), what was booked before, split into cels and the rest, and the limit.
TEST(ReaderLimits, ARefusalStatesEachOfItsSizes) {
  struct Case {
    const char* name;
    std::function<void(DecodeBudget&)> book;
    std::string error;
  };
  const Case cases[] = {
      {"a cel after cels and chunks",
       [](DecodeBudget& b) {
         // Width × height × bytes per pixel gives 10 × 10 × 4 = 400 cel bytes, all within the
         // limit.
         b.take(10, 10, 4);
         b.keep(50, "a frame");
         b.take(25, 25, 1);
       },
       "Document too large: 625 bytes for a cel would bring it to 1075 bytes, after 400 bytes of cels and 50 bytes "
       "of frames and chunks (documentBytes limit: at most 1000)"},
      {"entries after chunks",
       [](DecodeBudget& b) {
         b.keep(300, "a frame");
         b.keep(800, "a palette chunk's 3 entries");
       },
       "Document too large: 800 bytes for a palette chunk's 3 entries would bring it to 1100 bytes, after 300 bytes "
       "of frames and chunks (documentBytes limit: at most 1000)"},
      {"a raw cel after a cel",
       [](DecodeBudget& b) {
         // A single size books raw cel bytes: 999 fits, and the 2 that follow reach 1001.
         b.take(999);
         b.take(2);
       },
       "Document too large: 2 bytes for a cel would bring it to 1001 bytes, after 999 bytes of cels (documentBytes "
       "limit: at most 1000)"},
      {"the first thing kept", [](DecodeBudget& b) { b.keep(1001, "a user data chunk"); },
       "Document too large: 1001 bytes for a user data chunk would bring it to 1001 bytes (documentBytes limit: at "
       "most 1000)"},
      {"a total past the largest number",
       [](DecodeBudget& b) {
         b.keep(10, "a frame");
         // Adding this to the 10 already kept would overflow int64, and the message shows the
         // total held at the largest value instead of wrapping.
         b.keep(std::numeric_limits<int64_t>::max(), "a tags chunk's 1 tag");
       },
       "Document too large: 9223372036854775807 bytes for a tags chunk's 1 tag would bring it to "
       "9223372036854775807 bytes, after 10 bytes of frames and chunks (documentBytes limit: at most 1000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A celBytes limit of 1 MiB is far above any cel booked here, so only the documentBytes limit
    // of 1000 can refuse.
    DecodeBudget budget({1 << 20, 1000});
    EXPECT_EQ(testing_support::errorOf([&] { c.book(budget); }), c.error);
  }
}
