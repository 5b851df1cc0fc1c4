#include "framework/media/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using framework::media::Mixer;

Mixer::Samples samples(std::vector<int16_t> v) { return std::make_shared<const std::vector<int16_t>>(std::move(v)); }

TEST(Mixer, OverlappingVoicesSumAndClampTo16Bits) {
  struct Case {
    std::vector<int16_t> a, b;
    std::vector<int16_t> mixed;
  };
  const Case cases[] = {
      {{1000, -1000, 5}, {234, -34, 0}, {1234, -1034, 5}},
      {{30000, -30000, 32767}, {30000, -30000, 1}, {32767, -32768, 32767}},
      {{-32768, 32767}, {-1, 1}, {-32768, 32767}},
      {{7, 7, 7, 7}, {1}, {8, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.add(samples(c.a));
    mixer.add(samples(c.b));
    std::vector<int16_t> out(c.mixed.size(), 99);
    mixer.mix(out);
    EXPECT_EQ(out, c.mixed);
  }
}

TEST(Mixer, FinishedVoicesAreDroppedAcrossBuffers) {
  Mixer mixer;
  mixer.add(samples({1, 2, 3, 4, 5}));
  mixer.add(samples({10, 20}));
  std::vector<int16_t> out(2);
  EXPECT_EQ(mixer.mix(out), 1u);
  EXPECT_EQ(out, (std::vector<int16_t>{11, 22}));
  EXPECT_EQ(mixer.mix(out), 1u);
  EXPECT_EQ(out, (std::vector<int16_t>{3, 4}));
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(out, (std::vector<int16_t>{5, 0}));
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0}));

  mixer.add(samples({}));
  mixer.add(nullptr);
  EXPECT_EQ(mixer.mix(out), 0u);
  mixer.add(samples({9}));
  mixer.reset();
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0}));
}

// Plays from one thread while another mixes: every play is heard exactly once in full. Run under
// ThreadSanitizer, this also shows the two threads share no unguarded state.
TEST(Mixer, PlaysWhileMixingAreRaceFree) {
  Mixer mixer;
  constexpr int PLAYS = 2000;
  auto one = samples({1, 1, 1});
  std::atomic<bool> done{false};
  int64_t heard = 0;
  std::thread audio([&] {
    std::vector<int16_t> out(64);
    for (;;) {
      bool last = done.load();
      size_t sounding = mixer.mix(out);
      for (int16_t s : out) heard += s;
      if (last && sounding == 0) break;
    }
  });
  for (int i = 0; i < PLAYS; ++i) mixer.add(one);
  done.store(true);
  audio.join();
  EXPECT_EQ(heard, 3 * PLAYS);
}

}  // namespace
