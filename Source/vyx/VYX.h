// The engine object: the fantasy console itself. It owns the screen, the palette, the input
// devices and the scene machinery, and the platform drives it with update(dt) and render().
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vyx/FrameBuffer.h"
#include "vyx/Palette.h"
#include "vyx/PixelFormat.h"
#include "vyx/Resolution.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/input/Controller.h"
#include "vyx/input/Keyboard.h"
#include "vyx/input/Mouse.h"
#include "vyx/platforms/Platform.h"

namespace vyx {

class VYX {
 public:
  static constexpr const char* CLASS_PATH = "vyx.VYX";
  using ResultCallback = std::function<void(const std::any&)>;

  // colours are 24-bit RGB values, 2 to 255 of them. With a platform, its pixel format wins.
  VYX(std::shared_ptr<platforms::Platform> platform, const Resolution& resolution, const std::vector<int32_t>& colours,
      SceneClass mainScene, std::optional<PixelFormat> pixelFormat = std::nullopt);
  VYX(const VYX&) = delete;
  VYX& operator=(const VYX&) = delete;

  void update(double dt);
  void render();
  void clear(int32_t index = 1) { frameBuffer->fill(index); }
  void poweroff();
  void connect(std::shared_ptr<platforms::Platform> platform);

  int32_t get_width() const { return frameBuffer->frameWidth; }
  int32_t get_height() const { return frameBuffer->frameHeight; }
  const std::shared_ptr<Scene>& get_scene() const { return _scene; }

  // Makes a scene current, by class (cached per class path unless forceNew) or as an instance.
  std::shared_ptr<Scene> setScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene = nullptr,
                                  const std::optional<SceneArgs>& args = std::nullopt, bool forceNew = false,
                                  bool noHistory = false);
  std::shared_ptr<Scene> setScene(std::shared_ptr<Scene> scene) { return setScene(std::nullopt, std::move(scene)); }
  std::shared_ptr<Scene> pushScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene = nullptr,
                                   const std::optional<SceneArgs>& args = std::nullopt, bool forceNew = false,
                                   bool noHistory = false, ResultCallback callback = nullptr);
  void popScene(const std::any& result = std::any());

  void keyboardListener(const input::KeyboardEvent& event);
  void mouseListener(const input::MouseEvent& event);
  void controllerListener(const input::ControllerEvent& event);

  // The controller of a player number, or null.
  input::Controller* controller(int32_t playerNumber) const;

  std::shared_ptr<Scene> console;
  std::map<int32_t, std::shared_ptr<input::Controller>> controllers;
  std::shared_ptr<FrameBuffer> frameBuffer;
  int32_t hTiles = 0;
  std::shared_ptr<input::Keyboard> keyboard;
  std::shared_ptr<input::Mouse> mouse;
  std::shared_ptr<const Palette> palette;
  Resolution resolution;
  int32_t tileSize = 0;
  int32_t vTiles = 0;
  SceneClass mainScene;
  bool showFps = false;
  int32_t frameCount = 0;
  double fpsMeasureTime = 0.0;
  int32_t lastFps = 0;
  std::shared_ptr<platforms::Platform> platform;

  std::map<std::string, std::shared_ptr<Scene>> _scenes;
  std::vector<std::shared_ptr<Scene>> _sceneHistory;
  std::shared_ptr<Scene> _scene;
  std::vector<ResultCallback> _sceneResultCb;
};

}  // namespace vyx
