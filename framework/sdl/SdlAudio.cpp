#include "framework/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

#if VYX_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "framework/media/Mixer.h"

namespace framework::sdl {

namespace {

SDL_AudioDeviceID device = 0;
bool reported = false;

void reportSilent(const char* reason) {
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "No audio device (%s): the game runs silent\n", reason);
}

// While the device opens, what the sound library reports on standard error (ALSA's lines when
// there is no card) is held back. When opening fails, the one line of reportSilent says the same
// and the held lines are dropped; when it succeeds, they are written as the library would have.
class HeldLibraryMessages {
 public:
  HeldLibraryMessages() {
#if VYX_HAVE_ALSA
    snd_lib_error_set_handler(hold);
#endif
  }
  ~HeldLibraryMessages() {
#if VYX_HAVE_ALSA
    snd_lib_error_set_handler(nullptr);
#endif
    std::lock_guard<std::mutex> lock(mutex());
    if (keep_) std::fputs(held().c_str(), stderr);
    held().clear();
  }
  HeldLibraryMessages(const HeldLibraryMessages&) = delete;
  HeldLibraryMessages& operator=(const HeldLibraryMessages&) = delete;

  // Opening failed: the program's own line replaces the library's.
  void drop() { keep_ = false; }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::string& held() {
    static std::string text;
    return text;
  }
#if VYX_HAVE_ALSA
  // The library's own format: "ALSA lib file:line:(function) text[: error]".
  static void hold(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string message = "ALSA lib " + std::string(file ? file : "") + ":" + std::to_string(line) + ":(" +
                          (function ? function : "") + ") " + text;
    if (err != 0) message += std::string(": ") + snd_strerror(err);
    std::lock_guard<std::mutex> lock(mutex());
    held() += message + "\n";
  }
#endif

  bool keep_ = true;
};

void SDLCALL fill(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<media::Mixer*>(userdata);
  mixer->mix(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t)));
}

}  // namespace

bool SdlAudio::open() {
  if (device != 0) return true;
  HeldLibraryMessages libraryMessages;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    libraryMessages.drop();
    reportSilent(SDL_GetError());
    return false;
  }
  media::Mixer& mixer = media::Mixer::shared();
  mixer.reset();
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = fill;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts for the card, and the callback always gets this format.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    libraryMessages.drop();
    reportSilent(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer.setOutputOpen(true);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudio::close() {
  if (device == 0) return;
  media::Mixer& mixer = media::Mixer::shared();
  mixer.setOutputOpen(false);
  SDL_CloseAudioDevice(device);  // waits for a running callback
  device = 0;
  mixer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::isOpen() { return device != 0; }

}  // namespace framework::sdl
