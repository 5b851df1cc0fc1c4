// One screen of the program: what it draws, what it advances, its clear colour, its own timeline
// and tweens, key hooks and replaceable mouse and controller handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "vyx/PassList.h"
#include "vyx/Renderable.h"
#include "vyx/Updateable.h"
#include "vyx/geom/Point2.h"
#include "vyx/input/Controller.h"
#include "vyx/input/Mouse.h"
#include "vyx/timeline/Timeline.h"
#include "vyx/tween/Tweening.h"

namespace vyx {

class VYX;

class Scene : public Renderable, public Updateable, public std::enable_shared_from_this<Scene> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Scene";

  explicit Scene(VYX& engine);

  // The class path of the scene's own class; it keys the engine's scene cache.
  virtual std::string classPath() const { return CLASS_PATH; }

  void render(FrameBuffer& frameBuffer) override;
  virtual void keyDown(int32_t keyCode) { (void)keyCode; }
  virtual void keyPress(int32_t charCode) { (void)charCode; }
  void update(double dt) override;
  void keyUp(int32_t keyCode) { (void)keyCode; }

  // Either may be null. A renderable that is also updateable goes into both lists.
  void add(const std::shared_ptr<Renderable>& renderable, const std::shared_ptr<Updateable>& updateable = nullptr);
  void remove(const std::shared_ptr<Renderable>& renderable, const std::shared_ptr<Updateable>& updateable = nullptr);

  // A controller number outside the engine's controllers reads as not pressed / (0, 0).
  bool btn(int32_t controllerId, input::ControllerButton button) const;
  bool btn(input::ControllerButton button) const { return btn(1, button); }
  geom::Point2i& dir(int32_t controllerId = 1);

  VYX* vyx;
  PassList<std::shared_ptr<Renderable>> renderList;
  PassList<std::shared_ptr<Updateable>> updateList;
  // None clears with index 0.
  std::optional<int32_t> clearColorIndex;
  std::shared_ptr<timeline::Timeline> timeline;
  std::shared_ptr<tween::Tweening> tweening;
  std::function<void(const input::ControllerEvent&)> controllerEvent;
  std::function<void(const input::MouseEvent&)> mouseEvent;

 private:
  geom::Point2i noDirection_{0, 0};
};

}  // namespace vyx
