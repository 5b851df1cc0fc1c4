// The real window over SDL2. The process entry picks it before anything of the framework runs:
//
//   int main(int argc, char** argv) {
//     framework::sdl::install(argc, argv);  // the SDL backend, and argv for parseWindowArguments
//     ...                                   // then the application's start-up
//   }
//
// The window comes from the attributes (the renderer named in SDL_RENDER_DRIVER first, then one
// accelerated where a GPU draws, software elsewhere, and an accelerated one after all where the
// software one cannot draw to the window); the picture is composed each frame from the stage's
// bitmaps, each a streaming ARGB8888 texture drawn with nearest scaling to its fractional rectangle
// over the background colour. The loop waits for events until the next frame's deadline (no
// vsync, no busy wait), sends "enterFrame" at the deadline and presents; closing the window ends it
// with 0. Typed text (SDL_TEXTINPUT) becomes the character codes of the key events (inputsOf in
// SdlKeys.h). SDL is shut down when the loop ends, and at process exit before static objects are
// destroyed. A display that goes away (the window destroyed from outside, the X server or the
// Wayland compositor gone) ends the process with one line on standard error and status 1, without
// running SDL or the X library again. The key that opens the console leaves no dead key pending
// (DeadKeys.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Backend.h"
#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"

namespace framework::sdl {

void install(int argc, char** argv);

class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int32_t getTimer() override;
  // Fails with a vyx::Error carrying SDL's reason when the window or a renderer cannot be made.
  void openWindow(Window& window) override;
  int exec(Application& application) override;

  // Closes audio, destroys the textures, renderer and window and quits SDL; safe to repeat.
  void shutdown();

  // Called after each presented frame (for measurements).
  std::function<void()> onPresented;
  // SDL's name of the window's renderer ("software", "opengl", …); empty without a window.
  std::string rendererName() const;

 private:
  struct Texture {
    std::weak_ptr<display::BitmapData> data;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };

  // One poll's events, in order; false when one of them asks to quit.
  bool handlePoll(std::vector<SDL_Event>& events, Application& application);
  void handle(const SDL_Event& event, Application& application);
  void present(Application& application);
  SDL_Texture* textureFor(const std::shared_ptr<display::BitmapData>& data);

  // The bitmaps of the frame being presented, with their rectangles in window pixels.
  std::vector<std::pair<const display::Bitmap*, SDL_FRect>> draws_;
  uint64_t presented_ = 0;
  bool initialised_ = false;
  bool shuttingDown_ = false;
  bool audioOpen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Window* owner_ = nullptr;
  std::unordered_map<const display::BitmapData*, Texture> textures_;
};

}  // namespace framework::sdl
