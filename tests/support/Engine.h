// Shared fixtures: the game's 15-colour palette and a small engine on a headless platform.
#pragma once

#include <memory>
#include <vector>

#include "GamePalette.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"
#include "vyx/platforms/HeadlessPlatform.h"

namespace testing_support {

inline std::vector<int32_t> gamePalette() { return {GAME_PALETTE.begin(), GAME_PALETTE.end()}; }

class PlainScene : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "test.PlainScene";
  using vyx::Scene::Scene;
  std::string classPath() const override { return CLASS_PATH; }
};

inline std::unique_ptr<vyx::VYX> makeEngine(std::shared_ptr<vyx::platforms::Platform> platform = nullptr,
                                            vyx::Resolution resolution = vyx::ResolutionPresets::GAMEBOY) {
  return std::make_unique<vyx::VYX>(std::move(platform), resolution, gamePalette(), vyx::classOf<PlainScene>());
}

// An engine with no scene current and empty scene stacks, for scene switching tests.
inline std::unique_ptr<vyx::VYX> makeBareEngine() {
  auto engine = makeEngine();
  engine->_scene.reset();
  engine->_scenes.clear();
  engine->_sceneHistory.clear();
  return engine;
}

}  // namespace testing_support
