#include "framework/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "framework/media/Sound.h"
#include "support/Wav.h"

namespace {

using framework::media::Sound;
using framework::sdl::SdlAudio;

// The line on standard error is written once per process, however often opening fails.
TEST(SdlAudio, WithoutADeviceRunsSilentWithOneLineOnStandardError) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SdlAudio::open());
  EXPECT_FALSE(SdlAudio::open());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("No audio device (", 0), 0u) << err;
  EXPECT_FALSE(SdlAudio::isOpen());

  Sound::clearPlayLog();
  Sound::fromBytes(testing_support::canonicalWav({1, 2, 3}), "s")->play();
  EXPECT_EQ(Sound::playLog().size(), 1u) << "silent plays are still recorded";
  Sound::clearPlayLog();
}

// An ALSA device that does not exist: ALSA explains why in lines of its own, which the program's
// one line (written once per process, so maybe by the test above) replaces.
TEST(SdlAudio, TheSoundLibrarysOwnMessagesStayOffStandardErrorWhenOpeningFails) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no_such_pcm_device", 1);
  testing::internal::CaptureStderr();
  bool opened = SdlAudio::open();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  if (opened) SdlAudio::close();
  ASSERT_FALSE(opened);
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(SdlAudio, DummyDeviceTakesThePlaysUntilClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(SdlAudio::open()) << SDL_GetError();
  EXPECT_TRUE(SdlAudio::open());
  EXPECT_TRUE(SdlAudio::isOpen());
  Sound::clearPlayLog();
  auto sound = Sound::fromBytes(testing_support::canonicalWav(std::vector<int16_t>(4410, 1000)), "s");
  for (int i = 0; i < 5; ++i) sound->play();
  EXPECT_TRUE(Sound::playLog().empty());
  SDL_Delay(50);
  SdlAudio::close();
  SdlAudio::close();
  EXPECT_FALSE(SdlAudio::isOpen());
  sound->play();
  EXPECT_EQ(Sound::playLog().size(), 1u);
  Sound::clearPlayLog();
}

}  // namespace
