#include "GameScenes.h"

#include <memory>

#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"

namespace {
// Stands under "GameMain" until the game scene exists: says so on screen.
class GameMissing : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "GameMain";

  explicit GameMissing(vyx::VYX& engine) : vyx::Scene(engine) {
    auto text = engine.createDefaultTextmap(
        std::nullopt, std::nullopt, std::make_shared<std::vector<int32_t>>(1, engine.palette->get_brightestIndex()));
    text->textCentered(8, u"The game is");
    text->textCentered(9, u"not here yet");
    add(text);
  }
  std::string classPath() const override { return CLASS_PATH; }
};
}  // namespace

void registerGameScenes() { vyx::SceneRegistry::add(vyx::classOf<GameMissing>()); }
