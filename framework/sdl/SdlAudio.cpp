#include "framework/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <span>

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

void SDLCALL fill(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<media::Mixer*>(userdata);
  mixer->mix(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t)));
}

}  // namespace

bool SdlAudio::open() {
  if (device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
