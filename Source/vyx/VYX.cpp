/*
 * Builds the engine in a fixed order, passes each frame and each input event to the current scene,
 * and keeps the scene cache, history and result callbacks. The constructor creates the palette
 * before the frame buffer, the frame buffer and ROM before the font and text maps that depend on
 * them, and connects the platform only after that; it ends by making the splash scene current.
 * setScene files scenes by class path and records the scene it replaces; pushScene also stacks a
 * result callback, and popScene restores the last recorded scene and runs the last callback.
 */
#include "vyx/VYX.h"

#include <cmath>

#include "vyx/Error.h"
#include "vyx/Runtime.h"
#include "vyx/Utf16.h"
#include "vyx/data/CommodorKernalFontData.h"
#include "vyx/devtools/Console.h"
#include "vyx/extra/Splash.h"
#include "vyx/rom/Rom.h"

namespace vyx {

namespace {
std::vector<int32_t> checkedColours(const std::vector<int32_t>& colours) {
  // Two to 255 colours are accepted; an empty or one-colour list and anything above 255 throw.
  if (colours.size() < 2) {
    throw Error("Too few colors. I mean.. how you'r gonna display anything if you have only one color?!");
  }
  if (colours.size() > 255) throw Error("Too many colors (>=256)");
  return colours;
}

// ceil(a / b) for the factories' screen-sized defaults.
int32_t tilesToCover(int32_t pixels, int32_t tileSize) {
  // Example: 160 pixels at tile size 8 give 20 tiles, at tile size 12 give ceil(13.33) = 14, so a
  // partly covered edge still gets a tile.
  if (tileSize == 0) throw Error("Invalid tile size: 0");
  return static_cast<int32_t>(std::ceil(static_cast<double>(pixels) / tileSize));
}

// The default font's 96 characters: codes 32 to 127, six of them replaced.
std::u16string defaultFontCharacters() {
  std::u16string chars;
  for (char16_t c = 32; c < 128; ++c) {
    switch (c) {
      case 94:
        chars += u'\u2191';
        break;
      case 96:
        chars += u'\u2713';
        break;
      case 123:
        chars += u'\u00A3';
        break;
      case 125:
        chars += u'\u2190';
        break;
      case 126:
        chars += u'\u2592';
        break;
      case 127:
        chars += u'\u2593';
        break;
      default:
        chars += c;
    }
  }
  return chars;
}
}  // namespace

VYX::VYX(std::shared_ptr<platforms::Platform> platform_, const Resolution& resolution_,
         const std::vector<int32_t>& colours, SceneClass mainScene_, std::optional<PixelFormat> pixelFormat,
         std::shared_ptr<rom::Rom> rom_)
    : resolution(resolution_), mainScene(std::move(mainScene_)) {
  PixelFormat format = pixelFormat.value_or(PixelFormat::RGBA);

  // Players 1 to 4 only; controller() returns null for any other number.
  for (int32_t player = 1; player <= 4; ++player) controllers[player] = std::make_shared<input::Controller>(player);

  palette = std::make_shared<const Palette>(checkedColours(colours));

  tileSize = resolution.tileSize();
  hTiles = resolution.hTiles();
  vTiles = resolution.vTiles();

  for (auto& [player, c] : controllers) {
    c->listen([this](const input::ControllerEvent& e) { controllerListener(e); });
  }
  keyboard = std::make_shared<input::Keyboard>(*this);
  keyboard->listen([this](const input::KeyboardEvent& e) { keyboardListener(e); });
  mouse = std::make_shared<input::Mouse>(*this);
  mouse->listen([this](const input::MouseEvent& e) { mouseListener(e); });

  // A platform's pixel format overrides the argument and must be present; the check runs before
  // the frame buffer is built with it.
  if (platform_) {
    if (!platform_->pixelFormat) throw Error("The platform holds no pixel format");
    format = *platform_->pixelFormat;
  }

  frameBuffer = std::make_shared<FrameBuffer>(palette, resolution.width(), resolution.height(), format);

  rom = rom_ ? std::move(rom_) : rom::Rom::empty();

  using Glyphs = data::CommodorKernalFontData;
  auto fontTiles = createTileset("font:default", Glyphs::H_TILES, Glyphs::V_TILES, Glyphs::TILE_SIZE);
  // The font tiles come from the built-in glyph bitmap; createTileset has already filed them in
  // the ROM under the font's name.
  fontTiles->fromBytes(*Glyphs::DATA, Glyphs::WIDTH, Glyphs::HEIGHT);
  defaultFont = createFont("font:default", fontTiles, defaultFontCharacters());

  // The FPS text map covers the whole screen in the default font and is drawn only while showFps
  // is set.
  fpsDisplay = createDefaultTextmap(std::nullopt, std::nullopt,
                                    std::make_shared<std::vector<int32_t>>(1, palette->get_brightestIndex()));

  console = std::make_shared<devtools::Console>(*this);
  console->initDefaultCommands();

  // Connecting last lets the platform see a fully built engine.
  if (platform_) connect(std::move(platform_));

  setScene(classOf<extra::Splash>());
}

VYX::~VYX() = default;

void VYX::connect(std::shared_ptr<platforms::Platform> platform_) {
  platform = std::move(platform_);
  if (platform) platform->connect(*this);
}

void VYX::update(double dt) {
  if (auto scene = _scene) scene->update(dt);
  // Example: at 0.98 s a 0.033 s frame makes 1.013; the next update publishes the frames rendered
  // since and keeps 0.013, without adding that frame's dt.
  if (fpsMeasureTime >= 1.0) {
    lastFps = frameCount;
    if (showFps) fpsDisplay->textAt(0, 0, u"FPS: " + u16(lastFps));
    frameCount = 0;
    fpsMeasureTime -= 1.0;
  } else {
    fpsMeasureTime += dt;
  }
}

void VYX::render() {
  // The scene draws first, the FPS text over it, and the platform receives the finished frame;
  // each call counts one frame for update.
  if (auto scene = _scene) scene->render(*frameBuffer);
  if (showFps) fpsDisplay->render(*frameBuffer);
  if (auto p = platform) p->render(*this);
  frameCount += 1;
}

// Goes through Exit so an installed hook can take over.
void VYX::poweroff() { Exit::exit(0); }

input::Controller* VYX::controller(int32_t playerNumber) const {
  auto it = controllers.find(playerNumber);
  return it == controllers.end() ? nullptr : it->second.get();
}

std::shared_ptr<Scene> VYX::setScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene,
                                     const std::optional<SceneArgs>& args, bool forceNew, bool noHistory) {
  if (!sceneClass && !scene) throw Error("setScene needs a scene class or a scene");
  // Nothing changes until the scene exists: a factory that throws or refuses leaves the history,
  // the cache and the current scene as they were.
  auto previous = _scene;
  // An instance is filed under its own class path, a class under its path.
  std::string key = scene ? scene->classPath() : sceneClass->path;
  // The cache is consulted only for a class without forceNew.
  if (!forceNew && !scene) {
    auto cached = _scenes.find(key);
    if (cached != _scenes.end()) scene = cached->second;
  }
  if (!scene) {
    if (!sceneClass->factory) throw Error("Scene class " + key + " cannot be built");
    // Missing arguments become an empty list, which every classOf factory accepts.
    scene = sceneClass->factory(*this, args.value_or(SceneArgs{}));
    if (!scene) throw Error("Scene class " + key + " made no scene");
    // The cache stays right only when a scene names its own class.
    if (scene->classPath() != key) throw Error("Scene class " + key + " made a scene of class " + scene->classPath());
  }
  // With noHistory the replaced scene is not recorded, so popScene will not return to it.
  if (previous && !noHistory) _sceneHistory.push_back(previous);
  // The newest scene for a path replaces the cached one, including instances and forceNew builds.
  _scenes[key] = scene;
  _scene = scene;
  return scene;
}

std::shared_ptr<Scene> VYX::pushScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene,
                                      const std::optional<SceneArgs>& args, bool forceNew, bool noHistory,
                                      ResultCallback callback) {
  auto current = setScene(sceneClass, std::move(scene), args, forceNew, noHistory);
  // The callback is stacked only after setScene succeeds, and even an empty one is stacked so each
  // popScene pairs with one push.
  _sceneResultCb.push_back(std::move(callback));
  return current;
}

void VYX::popScene(const std::any& result) {
  // With an empty history the current scene stays; the callback stack is popped on its own, so
  // each pop still takes one callback.
  if (!_sceneHistory.empty()) {
    _scene = _sceneHistory.back();
    _sceneHistory.pop_back();
  }
  if (!_sceneResultCb.empty()) {
    // Moved out and popped before the call, so the callback may push or pop scenes itself; it sees
    // the restored scene as current.
    ResultCallback callback = std::move(_sceneResultCb.back());
    _sceneResultCb.pop_back();
    if (callback) callback(result);
  }
}

void VYX::keyboardListener(const input::KeyboardEvent& event) {
  // Held for the whole call: a handler may drop the scene from the cache and the history.
  auto scene = _scene;
  switch (event.kind) {
    case input::KeyboardEvent::Kind::KEY_DOWN:
      if (scene) scene->keyDown(event.code);
      break;
    case input::KeyboardEvent::Kind::KEY_PRESS:
      // A character code 96 makes the console the current scene, recording the previous scene in
      // history, unless the console is already current; that press does not reach the scene.
      if (event.code == 96) {
        if (console && scene != console) setScene(std::nullopt, console);
      } else if (scene) {
        scene->keyPress(event.code);
      }
      break;
    case input::KeyboardEvent::Kind::KEY_UP:
      if (scene) scene->keyUp(event.code);
      break;
  }
}

void VYX::mouseListener(const input::MouseEvent& event) {
  auto scene = _scene;
  if (!scene) return;
  // A copy, so a handler that replaces scene->mouseEvent stays alive during its call; controller
  // events do the same.
  auto handler = scene->mouseEvent;
  if (handler) handler(event);
}

void VYX::controllerListener(const input::ControllerEvent& event) {
  auto scene = _scene;
  if (!scene) return;
  auto handler = scene->controllerEvent;
  if (handler) handler(event);
}

std::shared_ptr<tiles::Tileset> VYX::createTileset(const std::optional<std::string>& name, int32_t h, int32_t v,
                                                   std::optional<int32_t> size) {
  // The tile size defaults to the engine's; a named set is filed in the ROM.
  auto tileset = std::make_shared<tiles::Tileset>(size.value_or(tileSize), h, v);
  if (name) rom->tilesets.set(*name, tileset);
  return tileset;
}

std::shared_ptr<tiles::Tilemap> VYX::createTilemap(const std::optional<std::string>& name,
                                                   std::shared_ptr<tiles::Tileset> tileset, std::optional<int32_t> h,
                                                   std::optional<int32_t> v, IndexList colorMap) {
  // Without a tile set both counts must be given, since the defaults need its tile size: a 160 ×
  // 144 screen with 8-pixel tiles gives 20 × 18.
  if (!tileset && !(h && v)) throw Error("createTilemap needs a tile set to size the map");
  int32_t columns = h ? *h : tilesToCover(get_width(), tileset->tileSize);
  int32_t rows = v ? *v : tilesToCover(get_height(), tileset->tileSize);
  auto map = std::make_shared<tiles::Tilemap>(std::move(tileset), columns, rows, std::move(colorMap));
  if (name) rom->tilemaps.set(*name, map);
  return map;
}

std::shared_ptr<text::Font> VYX::createFont(const std::optional<std::string>& name,
                                            std::shared_ptr<tiles::Tileset> tileset, std::u16string characters,
                                            int32_t firstTileIndex) {
  // An unnamed font gets an empty name and is not filed in fonts.
  auto font =
      std::make_shared<text::Font>(name.value_or(""), std::move(tileset), std::move(characters), firstTileIndex);
  if (name) fonts.set(*name, font);
  return font;
}

std::shared_ptr<text::Textmap> VYX::createTextmap(const std::shared_ptr<text::Font>& font, std::optional<int32_t> h,
                                                  std::optional<int32_t> v, IndexList colorMap) {
  if (!font || !font->tileset) throw Error("createTextmap needs a font with a tile set");
  int32_t size = font->tileset->tileSize;
  int32_t columns = h ? *h : tilesToCover(get_width(), size);
  int32_t rows = v ? *v : tilesToCover(get_height(), size);
  // The default colour map is the palette's full index list.
  if (!colorMap) colorMap = std::make_shared<std::vector<int32_t>>(palette->getIndecies());
  return std::make_shared<text::Textmap>(font->tileset, columns, rows, font->characters, font->firstTileIndex,
                                         std::move(colorMap));
}

std::shared_ptr<text::Textmap> VYX::createDefaultTextmap(std::optional<int32_t> h, std::optional<int32_t> v,
                                                         IndexList colorMap) {
  // Defaults are sized by the default font's tiles here and passed on as explicit counts; the
  // colour map defaults to the single brightest index.
  int32_t size = defaultFont->tileset->tileSize;
  int32_t columns = h ? *h : tilesToCover(get_width(), size);
  int32_t rows = v ? *v : tilesToCover(get_height(), size);
  if (!colorMap) colorMap = std::make_shared<std::vector<int32_t>>(1, palette->get_brightestIndex());
  return createTextmap(defaultFont, columns, rows, std::move(colorMap));
}

std::shared_ptr<graphics::Graphics> VYX::createGraphics(std::optional<int32_t> width, std::optional<int32_t> height,
                                                        IndexList indexMap) {
  // Size defaults to the screen and the index map to the palette's full index list.
  if (!indexMap) indexMap = std::make_shared<std::vector<int32_t>>(palette->getIndecies());
  return std::make_shared<graphics::Graphics>(width.value_or(get_width()), height.value_or(get_height()),
                                              std::move(indexMap));
}

}  // namespace vyx
