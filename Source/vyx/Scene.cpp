/*
 * Scene advances its timeline, its tweens and then its update list each frame, and draws by
 * filling the frame buffer with its clear colour before rendering its visible renderables in list
 * order; button and direction queries go through the engine's controllers.
 */
#include "vyx/Scene.h"

#include "vyx/FrameBuffer.h"
#include "vyx/VYX.h"

namespace vyx {

Scene::Scene(VYX& engine)
    : vyx(&engine),
      clearColorIndex(engine.palette->get_darkestIndex()),
      timeline(std::make_shared<timeline::Timeline>()),
      tweening(std::make_shared<tween::Tweening>()),
      controllerEvent([](const input::ControllerEvent&) {}),
      mouseEvent([](const input::MouseEvent&) {}) {}

void Scene::update(double dt) {
  // Local copies keep each object alive through its update even if that update replaces the
  // member.
  if (auto t = timeline) t->update(dt);
  if (auto t = tweening) t->update(dt);
  updateList.forEach([dt](const std::shared_ptr<Updateable>& entry) {
    if (entry) entry->update(dt);
  });
}

void Scene::render(FrameBuffer& frameBuffer) {
  frameBuffer.fill(clearColorIndex.value_or(0));
  renderList.forEach([&frameBuffer](const std::shared_ptr<Renderable>& entry) {
    // Null entries and invisible renderables are skipped.
    if (entry && entry->visible) entry->render(frameBuffer);
  });
}

void Scene::add(const std::shared_ptr<Renderable>& renderable, const std::shared_ptr<Updateable>& updateable) {
  if (renderable) {
    renderList.push_back(renderable);
    // An object that is both goes into the update list too; remove undoes this the same way.
    if (auto asUpdateable = std::dynamic_pointer_cast<Updateable>(renderable)) updateList.push_back(asUpdateable);
  }
  if (updateable) updateList.push_back(updateable);
}

void Scene::remove(const std::shared_ptr<Renderable>& renderable, const std::shared_ptr<Updateable>& updateable) {
  if (renderable) {
    renderList.remove(renderable);
    if (auto asUpdateable = std::dynamic_pointer_cast<Updateable>(renderable)) updateList.remove(asUpdateable);
  }
  if (updateable) updateList.remove(updateable);
}

bool Scene::btn(int32_t controllerId, input::ControllerButton button) const {
  auto* c = vyx->controller(controllerId);
  return c != nullptr && c->isPressed(button);
}

geom::Point2i& Scene::dir(int32_t controllerId) {
  auto* c = vyx->controller(controllerId);
  // An unknown controller gets the scene's own point, set back to (0, 0) on each such call.
  if (c == nullptr) {
    noDirection_.set(0, 0);
    return noDirection_;
  }
  return c->get_direction();
}

}  // namespace vyx
