/*
 * Drives the engine's scene switching: the setScene cache and history, pushScene and popScene with
 * their result callbacks, and the routing of keyboard, controller and mouse events. It also covers
 * the grave-accent console and the rollback when a scene cannot be built. LogScene writes each
 * event it receives to one shared log. A and B differ only in their class path, so the engine
 * caches them separately.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"
#include "vyx/devtools/Console.h"
#include "vyx/input/Key.h"

using testing_support::makeBareEngine;
using vyx::SceneArgs;
using vyx::input::ControllerButton;
using vyx::input::Key;

namespace {
// Logs every event it receives; optional hooks switch scenes from inside a handler.
class LogScene : public vyx::Scene {
 public:
  // Takes its name from a string in args[0], and keeps "?" when there are no args. The controller
  // handler runs onButton after logging, so a test can switch scenes partway through a press.
  LogScene(vyx::VYX& engine, const SceneArgs& args) : vyx::Scene(engine) {
    if (!args.empty()) name = std::any_cast<std::string>(args[0]);
    controllerEvent = [this](const vyx::input::ControllerEvent& e) {
      log().push_back(name + " button" + std::to_string(static_cast<int>(e.kind)) + " " +
                      std::to_string(static_cast<int>(e.button)));
      if (onButton) onButton();
    };
    mouseEvent = [this](const vyx::input::MouseEvent& e) {
      log().push_back(name + " mouse" + std::to_string(static_cast<int>(e.kind)));
    };
  }
  void keyDown(int32_t code) override { log().push_back(name + " keyDown " + std::to_string(code)); }
  void keyPress(int32_t code) override { log().push_back(name + " keyPress " + std::to_string(code)); }
  // A function-local static shared by every LogScene in every test, so each test clears it first.
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
  std::string name = "?";
  std::function<void()> onButton;
};

class A : public LogScene {
 public:
  static constexpr const char* CLASS_PATH = "test.A";
  using LogScene::LogScene;
  std::string classPath() const override { return CLASS_PATH; }
};
class B : public LogScene {
 public:
  static constexpr const char* CLASS_PATH = "test.B";
  using LogScene::LogScene;
  std::string classPath() const override { return CLASS_PATH; }
};

// The engine caches scenes under their class path, as the erase of A::CLASS_PATH from _scenes
// shows.
const auto a = vyx::classOf<A>();
const auto b = vyx::classOf<B>();
}  // namespace

TEST(SceneSwitching, CacheAndHistory) {
  auto engine = makeBareEngine();
  auto first = engine->setScene(a);
  // The repeat returns the cached instance, and the history then holds exactly one entry: the
  // first scene.
  auto again = engine->setScene(a);
  EXPECT_EQ(first, again);
  ASSERT_EQ(engine->_sceneHistory.size(), 1u);
  EXPECT_EQ(engine->_sceneHistory[0], first);
  // Forcing a new instance replaces the cached one, so the switch back with noHistory returns
  // fresh.
  auto fresh = engine->setScene(a, nullptr, std::nullopt, true);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(engine->setScene(a, nullptr, std::nullopt, false, true), fresh);
  EXPECT_EQ(engine->_sceneHistory.size(), 2u);  // noHistory pushed nothing
  auto instance = std::make_shared<B>(*engine, SceneArgs{std::string("mine")});
  // A ready instance is cached under its class path, so a later switch by class returns that
  // instance.
  engine->setScene(instance);
  EXPECT_EQ(engine->setScene(b), instance);
  auto withArgs = std::dynamic_pointer_cast<B>(engine->setScene(b, nullptr, SceneArgs{std::string("x")}, true));
  EXPECT_EQ(withArgs->name, "x");
  EXPECT_THROW(engine->setScene(std::nullopt), vyx::Error);
}

TEST(SceneSwitching, PushAndPopUseTwoStacks) {
  auto engine = makeBareEngine();
  auto sa = engine->setScene(a);
  std::vector<std::string> results;
  engine->popScene(std::string("nothing"));  // empty history, empty stack: no change
  EXPECT_EQ(engine->get_scene(), sa);
  engine->pushScene(b, nullptr, std::nullopt, false, false, [&](const std::any& r) {
    if (auto s = std::any_cast<std::string>(&r)) results.push_back(*s);
    EXPECT_EQ(engine->get_scene(), sa);           // called after the switch
    EXPECT_TRUE(engine->_sceneResultCb.empty());  // and taken off first
    // This push sets noHistory, so it stacks a callback but adds no history entry to return to.
    engine->pushScene(b, nullptr, std::nullopt, false, true, [&](const std::any&) { results.push_back("inner"); });
  });
  engine->popScene(std::string("r"));
  EXPECT_EQ(results, (std::vector<std::string>{"r"}));
  EXPECT_EQ(engine->_sceneResultCb.size(), 1u);
  EXPECT_TRUE(engine->_sceneHistory.empty());
  // 42 is not a string, so only the inner callback, which ignores its argument, records anything.
  engine->popScene(42);  // history empty: stays; the callback stack still pops
  EXPECT_EQ(results, (std::vector<std::string>{"r", "inner"}));
  // pushScene with no callback still stacks an empty entry.
  engine->pushScene(a);
  engine->popScene();
  EXPECT_TRUE(engine->_sceneResultCb.empty());
}

TEST(SceneSwitching, OnePressOfZReachesTheSceneInOrder) {
  auto engine = makeBareEngine();
  LogScene::log().clear();
  auto scene = std::dynamic_pointer_cast<A>(engine->setScene(a, nullptr, SceneArgs{std::string("a")}));
  // The Z press logs controller button 4 pressed (kind 0) before its keyDown 90 and keyPress 122.
  // keyUp shows up only as the release (kind 1).
  engine->keyboard->keyDown(Key::Z);
  engine->keyboard->keyPress('z');
  engine->keyboard->keyUp(Key::Z);
  engine->mouse->push(vyx::input::MouseButton::LEFT);
  engine->mouse->moveTo(3, 3);
  // The push and the move together log a single mouse event, of kind 0.
  EXPECT_EQ(LogScene::log(),
            (std::vector<std::string>{"a button0 4", "a keyDown 90", "a keyPress 122", "a button1 4", "a mouse0"}));
}

TEST(SceneSwitching, ASwitchInAHandlerHandsTheRestOfThePressToTheNewScene) {
  auto engine = makeBareEngine();
  LogScene::log().clear();
  // B is cached with the name "b" and no history entry. The test then returns to sa and empties
  // the history.
  auto sa = std::dynamic_pointer_cast<A>(engine->setScene(a, nullptr, SceneArgs{std::string("a")}));
  engine->setScene(b, nullptr, SceneArgs{std::string("b")}, false, true);
  engine->setScene(sa);
  engine->_sceneHistory.clear();
  sa->onButton = [&] {
    engine->setScene(b);
    // Dropped from the cache and the history while its own handler runs: must stay alive.
    engine->_scenes.erase(A::CLASS_PATH);
    engine->_sceneHistory.clear();
  };
  std::weak_ptr<A> weak = sa;
  // Drops the test's own reference, leaving only the engine's current scene and cache holding sa.
  sa.reset();
  // The controller event reaches sa, and its hook switches to b. The keyDown and keyPress of the
  // same press then go to b.
  engine->keyboard->keyDown(Key::Z);
  engine->keyboard->keyPress('z');
  EXPECT_EQ(LogScene::log(), (std::vector<std::string>{"a button0 4", "b keyDown 90", "b keyPress 122"}));
  // Once the handler returns, nothing holds sa, so it has been freed.
  EXPECT_TRUE(weak.expired());
}

TEST(SceneSwitching, GraveAccentOpensTheConsoleAndNeverReachesAScene) {
  auto engine = makeBareEngine();
  LogScene::log().clear();
  engine->keyboard->keyPress(96);  // no scene current: the console still opens
  EXPECT_EQ(engine->get_scene(), engine->console);
  EXPECT_TRUE(engine->_sceneHistory.empty());
  auto sa = engine->setScene(a, nullptr, SceneArgs{std::string("a")});
  engine->keyboard->keyDown(Key::NUMPAD_0);  // key code 96 is a key, not the accent
  engine->keyboard->keyPress(96);
  // Opening the console pushes sa onto the history, which is where the later popScene returns to.
  EXPECT_EQ(engine->get_scene(), engine->console);
  EXPECT_EQ(engine->_sceneHistory.back(), sa);
  auto depth = engine->_sceneHistory.size();
  engine->keyboard->keyPress(96);  // dropped while the console is current
  EXPECT_EQ(engine->_sceneHistory.size(), depth);
  engine->keyboard->keyPress('x');
  // Only the numpad keyDown reached the scene. The accent presses were taken by the console, and
  // 'x' went into its command input.
  EXPECT_EQ(LogScene::log(), (std::vector<std::string>{"a keyDown 96"}));
  EXPECT_EQ(engine->console->commandInput, u"x");
  engine->popScene();
  EXPECT_EQ(engine->get_scene(), sa);
}

TEST(SceneSwitching, NoCurrentSceneDropsEvents) {
  auto engine = makeBareEngine();
  engine->keyboard->keyDown(Key::Z);
  engine->keyboard->keyPress('z');
  engine->mouse->push(vyx::input::MouseButton::LEFT);
  EXPECT_EQ(engine->get_scene(), nullptr);
}

// A switch that fails leaves the current scene, the history, the cache and the callbacks untouched,
// also when a new scene is forced over a cached one.
TEST(SceneSwitching, AFailedSwitchChangesNothing) {
  // A factory that builds an A for B's class path; the push must throw on it.
  auto wrongClass = [](vyx::VYX& e, const SceneArgs& args) -> std::shared_ptr<vyx::Scene> {
    return std::make_shared<A>(e, args);
  };
  const vyx::SceneClass failing[] = {
      {B::CLASS_PATH, [](vyx::VYX&, const SceneArgs&) -> std::shared_ptr<vyx::Scene> { throw vyx::Error("boom"); }},
      {B::CLASS_PATH, [](vyx::VYX&, const SceneArgs&) -> std::shared_ptr<vyx::Scene> { return nullptr; }},
      {B::CLASS_PATH, wrongClass},
      {B::CLASS_PATH, nullptr},
  };
  // Without forceNew, B is erased from the cache so the push has to build it. With forceNew, the
  // push builds over the cached B.
  for (bool forceNew : {false, true}) {
    for (size_t i = 0; i < std::size(failing); ++i) {
      auto engine = makeBareEngine();
      auto first = engine->setScene(a);
      auto current = engine->setScene(b);
      if (!forceNew) engine->_scenes.erase(B::CLASS_PATH);
      auto history = engine->_sceneHistory;
      auto cache = engine->_scenes;
      size_t callbacks = engine->_sceneResultCb.size();
      EXPECT_THROW(engine->pushScene(failing[i], nullptr, std::nullopt, forceNew), vyx::Error) << i;
      EXPECT_EQ(engine->get_scene(), current) << i;
      EXPECT_EQ(engine->_sceneHistory, history) << i;
      EXPECT_EQ(engine->_scenes, cache) << i;
      EXPECT_EQ(engine->_sceneResultCb.size(), callbacks) << i;
      // The engine still switches as before.
      EXPECT_EQ(engine->setScene(a), first);
      // current was the scene before this switch, so it is now on top of the history.
      EXPECT_EQ(engine->_sceneHistory.back(), current);
    }
  }
}
