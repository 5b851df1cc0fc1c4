#include "vyx/VYX.h"

#include <cmath>

#include "vyx/Error.h"
#include "vyx/Runtime.h"

namespace vyx {

namespace {
std::vector<int32_t> checkedColours(const std::vector<int32_t>& colours) {
  if (colours.size() < 2) {
    throw Error("Too few colors. I mean.. how you'r gonna display anything if you have only one color?!");
  }
  if (colours.size() > 255) throw Error("Too many colors (>=256)");
  return colours;
}
}  // namespace

VYX::VYX(std::shared_ptr<platforms::Platform> platform_, const Resolution& resolution_,
         const std::vector<int32_t>& colours, SceneClass mainScene_, std::optional<PixelFormat> pixelFormat)
    : resolution(resolution_), mainScene(std::move(mainScene_)) {
  PixelFormat format = pixelFormat.value_or(PixelFormat::RGBA);

  for (int32_t player = 1; player <= 4; ++player) controllers[player] = std::make_shared<input::Controller>(player);

  palette = std::make_shared<const Palette>(checkedColours(colours));

  tileSize = resolution.tileSize();
  hTiles = resolution.hTiles();
  vTiles = resolution.vTiles();

  for (auto& [player, c] : controllers) {
    c->listen([this](const input::ControllerEvent& e) { controllerListener(e); });
  }
  keyboard = std::make_shared<input::Keyboard>([this](int32_t player) { return controller(player); });
  keyboard->listen([this](const input::KeyboardEvent& e) { keyboardListener(e); });
  mouse = std::make_shared<input::Mouse>([this]() { return std::pair{get_width(), get_height()}; });
  mouse->listen([this](const input::MouseEvent& e) { mouseListener(e); });

  if (platform_) {
    if (!platform_->pixelFormat) throw Error("The platform holds no pixel format");
    format = *platform_->pixelFormat;
  }

  frameBuffer = std::make_shared<FrameBuffer>(palette, resolution.width(), resolution.height(), format);

  if (auto consoleClass = SceneRegistry::find("vyx.devtools.Console")) console = consoleClass->factory(*this, {});

  if (platform_) connect(std::move(platform_));

  if (auto splash = SceneRegistry::find("vyx.extra.Splash")) setScene(*splash);
}

void VYX::connect(std::shared_ptr<platforms::Platform> platform_) {
  platform = std::move(platform_);
  if (platform) platform->connect(*this);
}

void VYX::update(double dt) {
  if (auto scene = _scene) scene->update(dt);
  if (fpsMeasureTime >= 1.0) {
    lastFps = frameCount;
    frameCount = 0;
    fpsMeasureTime -= 1.0;
  } else {
    fpsMeasureTime += dt;
  }
}

void VYX::render() {
  if (auto scene = _scene) scene->render(*frameBuffer);
  if (auto p = platform) p->render(*this);
  frameCount += 1;
}

void VYX::poweroff() { Exit::exit(0); }

input::Controller* VYX::controller(int32_t playerNumber) const {
  auto it = controllers.find(playerNumber);
  return it == controllers.end() ? nullptr : it->second.get();
}

std::shared_ptr<Scene> VYX::setScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene,
                                     const std::optional<SceneArgs>& args, bool forceNew, bool noHistory) {
  if (!sceneClass && !scene) throw Error("setScene needs a scene class or a scene");
  if (_scene && !noHistory) _sceneHistory.push_back(_scene);
  std::string key = scene ? scene->classPath() : sceneClass->path;
  if (!forceNew && !scene) {
    auto cached = _scenes.find(key);
    if (cached != _scenes.end()) scene = cached->second;
  }
  if (!scene) {
    if (!sceneClass->factory) throw Error("Scene class " + key + " cannot be built");
    scene = sceneClass->factory(*this, args.value_or(SceneArgs{}));
    if (!scene) throw Error("Scene class " + key + " made no scene");
  }
  _scenes[key] = scene;
  _scene = scene;
  return scene;
}

std::shared_ptr<Scene> VYX::pushScene(const std::optional<SceneClass>& sceneClass, std::shared_ptr<Scene> scene,
                                      const std::optional<SceneArgs>& args, bool forceNew, bool noHistory,
                                      ResultCallback callback) {
  auto current = setScene(sceneClass, std::move(scene), args, forceNew, noHistory);
  _sceneResultCb.push_back(std::move(callback));
  return current;
}

void VYX::popScene(const std::any& result) {
  if (!_sceneHistory.empty()) {
    _scene = _sceneHistory.back();
    _sceneHistory.pop_back();
  }
  if (!_sceneResultCb.empty()) {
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
  auto handler = scene->mouseEvent;
  if (handler) handler(event);
}

void VYX::controllerListener(const input::ControllerEvent& event) {
  auto scene = _scene;
  if (!scene) return;
  auto handler = scene->controllerEvent;
  if (handler) handler(event);
}

}  // namespace vyx
