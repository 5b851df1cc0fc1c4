// The object that roots the program's display: it joins the root container, then boots the game
// on itself (Main), then announces that it was added to the stage.
#pragma once

#include <memory>

#include "Main.h"
#include "framework/display/DisplayObjectContainer.h"

class DocumentClass : public Main {
 public:
  static constexpr const char* CLASS_PATH = "DocumentClass";

  // An object joins a container only once it is owned, so the three steps run here rather than in
  // a constructor: addChild to current, Main's boot, "addedToStage" on itself.
  static std::shared_ptr<DocumentClass> create(framework::display::DisplayObjectContainer& current);

 private:
  DocumentClass() = default;
};
