// A scene that shows one menu and hands every key-down event to it.
#pragma once

#include <memory>
#include <string>

#include "vyx/Scene.h"
#include "vyx/ui/Menu.h"

namespace vyx::ui {

class MenuScene : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.ui.MenuScene";

  MenuScene(VYX& engine, std::shared_ptr<Menu> menu);
  std::string classPath() const override { return CLASS_PATH; }

  void keyDown(int32_t keyCode) override;

  // The tools' menu: an empty menu on a screen-sized text map in the default font, drawn in the
  // palette's brightest colour.
  static std::shared_ptr<Menu> screenMenu(VYX& engine);

  std::shared_ptr<Menu> menu;
};

}  // namespace vyx::ui
