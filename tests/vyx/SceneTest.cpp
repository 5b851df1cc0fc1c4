/*
 * Checks a scene's update pass (timeline, then tweens, then the update list) and its render pass
 * (clear to clearColorIndex, then draw visible entries in order). It also checks removals during a
 * pass, add and remove on both lists, and the controller queries btn and dir. Probe logs each
 * visit into a log it holds by reference, so the log must outlive the probe.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"

using testing_support::makeEngine;
using testing_support::PlainScene;

namespace {
// Records its visits in a shared log; a hook may change the scene's lists during the pass.
class Probe : public vyx::Renderable, public vyx::Updateable {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void render(vyx::FrameBuffer& fb) override {
    log_.push_back("render " + name_);
    // Writes index 9 at (pixel, 0) so the draw shows in the frame buffer.
    if (pixel >= 0) fb.setIndex(pixel, 0, 9);
    if (onRender) onRender();
  }
  void update(double) override {
    log_.push_back("update " + name_);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onRender, onUpdate;
  int pixel = -1;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};
}  // namespace

TEST(Scene, UpdatesTimelineThenTweensThenTheUpdateList) {
  auto engine = makeEngine();
  PlainScene scene(*engine);
  std::vector<std::string> log;
  auto probe = std::make_shared<Probe>("p", log);
  // Passing nullptr as the renderable keeps the probe out of the render list, so only its update
  // runs.
  scene.add(nullptr, probe);
  auto target = std::make_shared<vyx::Record>(std::initializer_list<std::pair<std::string, double>>{{"x", 0}});
  // The callback fires on the first update and creates a tween. That tween is updated in the same
  // call, before the update list.
  scene.timeline->after(0, [&](double) {
    log.push_back("timeline");
    scene.tweening
        ->to(target, std::make_shared<vyx::Record>(std::initializer_list<std::pair<std::string, double>>{{"x", 10}}),
             1.0)
        ->onUpdate([&](double) { log.push_back("tween"); });
  });
  scene.update(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"timeline", "tween", "update p"}));
}

TEST(Scene, RenderClearsThenDrawsVisibleEntriesInOrder) {
  auto engine = makeEngine();
  PlainScene scene(*engine);
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>("a", log);
  auto b = std::make_shared<Probe>("b", log);
  auto c = std::make_shared<Probe>("c", log);
  a->pixel = 3;
  scene.add(a);
  scene.add(b);
  scene.add(c);
  b->visible = false;
  scene.render(*engine->frameBuffer);
  EXPECT_EQ(log, (std::vector<std::string>{"render a", "render c"}));
  EXPECT_EQ((*engine->frameBuffer->indexBuffer)[0], 6);  // the darkest index
  EXPECT_EQ((*engine->frameBuffer->indexBuffer)[3], 9);
  // With no clear index set, pixel 0 reads 0 after the next render instead of 6.
  scene.clearColorIndex.reset();
  scene.render(*engine->frameBuffer);
  EXPECT_EQ((*engine->frameBuffer->indexBuffer)[0], 0);
}

TEST(Scene, EntriesRemovedDuringAPassAreNotVisitedAndNoOtherIsSkipped) {
  auto engine = makeEngine();
  PlainScene scene(*engine);
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>("a", log);
  auto b = std::make_shared<Probe>("b", log);
  auto c = std::make_shared<Probe>("c", log);
  auto d = std::make_shared<Probe>("d", log);
  for (auto& p : {a, b, c, d}) scene.add(p);
  a->onUpdate = [&] { scene.remove(a); };  // itself
  b->onUpdate = [&] { scene.remove(c); };  // the next one
  b->onRender = [&] { scene.remove(a); };  // one already drawn
  // c is removed before its turn and never updated, yet d is still reached. Removing a also drops
  // it from the render list, so b's render hook removes nothing and d is still drawn.
  scene.update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "update d"}));
  log.clear();
  scene.render(*engine->frameBuffer);
  EXPECT_EQ(log, (std::vector<std::string>{"render b", "render d"}));
}

TEST(Scene, AddAndRemoveBothLists) {
  auto engine = makeEngine();
  PlainScene scene(*engine);
  std::vector<std::string> log;
  auto p = std::make_shared<Probe>("p", log);
  scene.add(p, p);
  EXPECT_EQ(scene.renderList.size(), 1u);
  // The update list already held one entry before p was added.
  EXPECT_EQ(scene.updateList.size(), 2u);
  scene.remove(p);
  EXPECT_EQ(scene.renderList.size(), 0u);
  // remove takes p out of both lists, and removing an object that was never added changes nothing.
  EXPECT_EQ(scene.updateList.size(), 1u);
  scene.remove(std::make_shared<Probe>("never", log));
  EXPECT_EQ(scene.updateList.size(), 1u);
}

TEST(Scene, ButtonsAndDirectionOfControllers) {
  auto engine = makeEngine();
  PlainScene scene(*engine);
  using B = vyx::input::ControllerButton;
  // Calls to btn and dir without an id read controller 1.
  engine->controllers[1]->push(B::LEFT);
  engine->controllers[1]->push(B::RIGTH);
  engine->controllers[1]->push(B::UP);
  EXPECT_TRUE(scene.btn(B::UP));
  EXPECT_FALSE(scene.btn(2, B::UP));
  // LEFT and RIGTH cancel to x = 0, and UP gives y = -1.
  EXPECT_EQ(scene.dir().x, 0);
  EXPECT_EQ(scene.dir().y, -1);
  // Each call to dir returns a reference to the same object.
  EXPECT_EQ(&scene.dir(), &scene.dir());
  // Ids 0, 5 and -1 report no buttons and a zero direction.
  for (int id : {0, 5, -1}) {
    EXPECT_FALSE(scene.btn(id, B::UP));
    EXPECT_EQ(scene.dir(id).x, 0);
    EXPECT_EQ(scene.dir(id).y, 0);
  }
}
