// What a window is made from: the attribute record and its nested rendering-context record. A
// field that may be "none" is optional. Fields only a GPU context would use are kept but unused.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace framework {

// The largest window side, in pixels.
inline constexpr int32_t MAX_WINDOW_SIDE = 16384;

struct ContextAttributes {
  int32_t antialiasing = 0;
  // 0xRRGGBB around and behind the picture; none draws black.
  std::optional<int32_t> background;
  int32_t colorDepth = 32;
  bool depth = true;
  bool hardware = true;
  bool stencil = true;
  std::optional<std::string> type;
  bool vsync = false;
};

struct WindowAttributes {
  bool allowHighDPI = false;
  bool alwaysOnTop = false;
  bool borderless = false;
  std::optional<std::string> element;
  double frameRate = 60;
  bool fullscreen = false;
  int32_t height = 0;
  bool hidden = false;
  bool maximized = false;
  bool minimized = false;
  std::map<std::string, std::string> parameters;
  bool resizable = false;
  std::string title;
  int32_t width = 0;
  std::optional<int32_t> x;
  std::optional<int32_t> y;
  ContextAttributes context;
};

}  // namespace framework
