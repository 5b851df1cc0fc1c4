// The sound card: one SDL audio device (44,100 Hz, signed 16-bit, mono, 1,024-sample buffers, so a
// play is heard within one buffer) pulling from the shared mixer. The SDL backend opens it at
// start-up and closes it before SDL quits. Without a device the program runs silent: open() says
// why in one line on standard error, once per process, and plays stay in the headless play log;
// what the sound library itself said while failing (ALSA's lines) is not repeated.
#pragma once

#include <cstdint>

namespace framework::sdl {

class SdlAudio {
 public:
  SdlAudio() = delete;

  static constexpr int32_t BUFFER_SAMPLES = 1024;

  // Initialises SDL's audio and opens the device; true when sound will be heard. Opening an open
  // device does nothing.
  static bool open();
  // Stops and closes the device and SDL's audio; the mixer drops its voices. Closing a closed
  // device does nothing.
  static void close();
  static bool isOpen();
};

}  // namespace framework::sdl
