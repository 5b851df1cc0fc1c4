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
#include "vyx/OrderedMap.h"
#include "vyx/Palette.h"
#include "vyx/PixelFormat.h"
#include "vyx/Resolution.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/graphics/Graphics.h"
#include "vyx/input/Controller.h"
#include "vyx/input/Keyboard.h"
#include "vyx/input/Mouse.h"
#include "vyx/platforms/Platform.h"
#include "vyx/text/Font.h"
#include "vyx/text/Textmap.h"
#include "vyx/tiles/Tilemap.h"
#include "vyx/tiles/Tileset.h"

namespace vyx {

namespace devtools {
class Console;
}
namespace rom {
class Rom;
}

// The free operation of the engine module; nothing calls it.
inline void main() {}

class VYX : public input::ControllerHost, public input::ScreenHost {
 public:
  static constexpr const char* CLASS_PATH = "vyx.VYX";
  using ResultCallback = std::function<void(const std::any&)>;

  using IndexList = std::shared_ptr<std::vector<int32_t>>;

  // colours are 24-bit RGB values, 2 to 255 of them. With a platform, its pixel format wins.
  // Without a ROM the engine starts from an empty one.
  VYX(std::shared_ptr<platforms::Platform> platform, const Resolution& resolution, const std::vector<int32_t>& colours,
      SceneClass mainScene, std::optional<PixelFormat> pixelFormat = std::nullopt,
      std::shared_ptr<rom::Rom> rom = nullptr);
  ~VYX() override;
  VYX(const VYX&) = delete;
  VYX& operator=(const VYX&) = delete;

  void update(double dt);
  void render();
  void clear(int32_t index = 1) { frameBuffer->fill(index); }
  void poweroff();
  void connect(std::shared_ptr<platforms::Platform> platform);

  int32_t get_width() const override { return frameBuffer->frameWidth; }
  int32_t get_height() const override { return frameBuffer->frameHeight; }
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
  input::Controller* controller(int32_t playerNumber) const override;

  // Factories fitted to the screen. A default applies only to a left-out (or none) argument;
  // named tile sets and tile maps are filed in the ROM, named fonts in fonts.
  std::shared_ptr<tiles::Tileset> createTileset(const std::optional<std::string>& name, int32_t hTiles, int32_t vTiles,
                                                std::optional<int32_t> tileSize = std::nullopt);
  std::shared_ptr<tiles::Tilemap> createTilemap(const std::optional<std::string>& name,
                                                std::shared_ptr<tiles::Tileset> tileset,
                                                std::optional<int32_t> hTiles = std::nullopt,
                                                std::optional<int32_t> vTiles = std::nullopt,
                                                IndexList colorMap = nullptr);
  std::shared_ptr<text::Font> createFont(const std::optional<std::string>& name,
                                         std::shared_ptr<tiles::Tileset> tileset, std::u16string characters,
                                         int32_t firstTileIndex = 0);
  std::shared_ptr<text::Textmap> createTextmap(const std::shared_ptr<text::Font>& font,
                                               std::optional<int32_t> hTiles = std::nullopt,
                                               std::optional<int32_t> vTiles = std::nullopt,
                                               IndexList colorMap = nullptr);
  std::shared_ptr<text::Textmap> createDefaultTextmap(std::optional<int32_t> hTiles = std::nullopt,
                                                      std::optional<int32_t> vTiles = std::nullopt,
                                                      IndexList colorMap = nullptr);
  std::shared_ptr<graphics::Graphics> createGraphics(std::optional<int32_t> width = std::nullopt,
                                                     std::optional<int32_t> height = std::nullopt,
                                                     IndexList indexMap = nullptr);

  std::shared_ptr<devtools::Console> console;
  std::map<int32_t, std::shared_ptr<input::Controller>> controllers;
  std::shared_ptr<FrameBuffer> frameBuffer;
  int32_t hTiles = 0;
  std::shared_ptr<input::Keyboard> keyboard;
  std::shared_ptr<input::Mouse> mouse;
  std::shared_ptr<const Palette> palette;
  Resolution resolution;
  int32_t tileSize = 0;
  int32_t vTiles = 0;
  OrderedMap<std::shared_ptr<text::Font>> fonts;
  std::shared_ptr<text::Font> defaultFont;
  SceneClass mainScene;
  std::shared_ptr<rom::Rom> rom;
  bool showFps = false;
  int32_t frameCount = 0;
  double fpsMeasureTime = 0.0;
  int32_t lastFps = 0;
  std::shared_ptr<text::Textmap> fpsDisplay;
  std::shared_ptr<platforms::Platform> platform;

  std::map<std::string, std::shared_ptr<Scene>> _scenes;
  std::vector<std::shared_ptr<Scene>> _sceneHistory;
  std::shared_ptr<Scene> _scene;
  std::vector<ResultCallback> _sceneResultCb;
};

}  // namespace vyx
