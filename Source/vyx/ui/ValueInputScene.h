// Asks for one line of text: a title and the value typed so far, centred on the screen. ENTER hands
// the value back through popScene to the callback of whoever pushed the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/text/Textmap.h"

namespace vyx::ui {

class ValueInputScene : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.ui.ValueInputScene";

  ValueInputScene(VYX& engine, const std::optional<std::u16string>& title = std::nullopt,
                  const std::optional<std::u16string>& value = std::nullopt);
  // Made by class with the arguments [title, value]; an argument that is not a text counts as none.
  ValueInputScene(VYX& engine, const SceneArgs& args);
  std::string classPath() const override { return CLASS_PATH; }

  void updateValue();
  void keyDown(int32_t keyCode) override;
  void keyPress(int32_t charCode) override;

  std::shared_ptr<text::Textmap> text;
  std::u16string enteredValue;
};

}  // namespace vyx::ui
