#include "vyx/ui/MenuScene.h"

#include "vyx/VYX.h"

namespace vyx::ui {

MenuScene::MenuScene(VYX& engine, std::shared_ptr<Menu> menu_) : Scene(engine), menu(std::move(menu_)) {
  renderList.push_back(menu);
}

void MenuScene::keyDown(int32_t keyCode) {
  // Held: ENTER may run an item that drops this scene.
  if (auto m = menu) m->keyDown(keyCode);
}

std::shared_ptr<Menu> MenuScene::screenMenu(VYX& engine) {
  return std::make_shared<Menu>(engine.createDefaultTextmap());
}

}  // namespace vyx::ui
