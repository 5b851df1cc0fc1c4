/*
 * Tests OpenFLPlatform, which shows an engine's frame buffer as a bitmap inside a container on the
 * stage. With autosize on, the picture is fitted to the stage. Backend frames step the engine's
 * scene by the elapsed clock time, and key and pointer events are forwarded to its input. Bound
 * puts a container on a headless stage and builds the binding on it. connect then sets the clock
 * and creates the engine whose scene and input the tests observe; nothing happens before connect.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/display/Sprite.h"
#include "support/Engine.h"
#include "support/Errors.h"
#include "vyx/platforms/openfl/OpenFLPlatform.h"

using vyx::platforms::openfl::OpenFLPlatform;

namespace {

class StepScene : public vyx::Scene {
 public:
  using vyx::Scene::Scene;
  std::string classPath() const override { return "test.StepScene"; }
  // Each frame's step in seconds is recorded so the tests can check the clock arithmetic.
  void update(double dt) override { steps.push_back(dt); }
  void render(vyx::FrameBuffer&) override {}  // the test draws into the frame buffer itself
  std::vector<double> steps;
};

// A root on the stage, the binding on it and an engine connected to the binding.
struct Bound {
  // The container goes on the stage before the binding is built, because the binding refuses a
  // container that is not on the stage.
  explicit Bound(int32_t width = 640, int32_t height = 576, bool autosize = true) : h(width, height) {
    h.stage->addChild(root);
    binding = std::make_shared<OpenFLPlatform>(*root, autosize);
  }
  // The clock is set before the engine is made, so the first clock read on connect sees `now` and
  // later steps are measured from it.
  void connect(int32_t now = 1000) {
    h.backend->setTime(now);
    engine = testing_support::makeEngine(binding);
    scene = std::make_shared<StepScene>(*engine);
    engine->setScene(scene);
    engine->keyboard->listen([this](const vyx::input::KeyboardEvent& e) { keys.push_back(e); });
    engine->mouse->listen([this](const vyx::input::MouseEvent& e) { buttons.push_back(e); });
  }

  testing_support::HeadlessApp h;
  std::shared_ptr<framework::display::Sprite> root = std::make_shared<framework::display::Sprite>();
  std::shared_ptr<OpenFLPlatform> binding;
  std::unique_ptr<vyx::VYX> engine;
  std::shared_ptr<StepScene> scene;
  std::vector<vyx::input::KeyboardEvent> keys;
  std::vector<vyx::input::MouseEvent> buttons;
};

using Kind = vyx::input::KeyboardEvent::Kind;

}  // namespace

TEST(OpenFLPlatform, FitsThePictureByTheSmallerRatioCentredOnConnectAndOnEveryResize) {
  struct Case {
    int32_t w, h;
    double x, y, width, height;
  };
  // The scale is the smaller of the two width and height ratios against 640 x 576, and the picture
  // is centred. For 1000 x 576 the scale is 1, giving x = (1000 - 640) / 2 = 180. For 500 x 500 it
  // is 0.78125, giving 500 x 450 with y = 25. For 800 x 600 it is 600 / 576, giving a width of
  // 666.67 with x = 66.67.
  const Case cases[] = {
      {640, 576, 0, 0, 640, 576},
      {1000, 576, 180, 0, 640, 576},
      {640, 700, 0, 62, 640, 576},
      {500, 500, 0, 25, 500, 450},
      {800, 600, 66.6666666666666, 0, 666.6666666666667, 600},
      {0, 576, 0, 288, 0, 0},
  };
  for (const Case& c : cases) {
    // The zero-width case is only reached through setStageSize below, where the picture collapses
    // to 0 x 0 at y = 288.
    if (c.w == 0) continue;  // no window is made that small; a stage may shrink to it
    Bound b(c.w, c.h);
    b.connect();  // fitted on connect
    EXPECT_NEAR(b.binding->bitmap->x, c.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.binding->bitmap->y, c.y, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.binding->bitmap->get_width(), c.width, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.binding->bitmap->get_height(), c.height, 1e-9) << c.w << "x" << c.h;
  }
  Bound b;
  b.connect();
  for (const Case& c : cases) {
    b.h.backend->setStageSize(c.w, c.h);  // and again on each resize
    EXPECT_NEAR(b.binding->bitmap->x, c.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.binding->bitmap->get_height(), c.height, 1e-9) << c.w << "x" << c.h;
  }
  // The binding's bitmap is the container's first child.
  EXPECT_EQ(b.root->getChildAt(0), b.binding->bitmap);
}

TEST(OpenFLPlatform, ShowsTheFrameScaledWithWhiteBars) {
  // At 1000 x 576 the picture is 4x at x = 180, so frame column 159 covers stage columns 816 to
  // 819 and rows 0 to 3.
  Bound b(1000, 576);
  b.connect();
  b.engine->frameBuffer->fill(3);              // 0x4D80C9
  b.engine->frameBuffer->setIndex(159, 0, 8);  // 0xE93841
  b.h.backend->runFrames(1);
  // The bitmap was filled during runFrames, so a later change is not shown until the next frame.
  b.engine->frameBuffer->setIndex(0, 0, 8);  // after the frame: not shown until the next
  auto& h = *b.h.backend;
  EXPECT_EQ(h.pixelAt(179, 0), 0xFFFFFFFFu);
  EXPECT_EQ(h.pixelAt(180, 0), 0xFF4D80C9u);
  EXPECT_EQ(h.pixelAt(819, 575), 0xFF4D80C9u);
  EXPECT_EQ(h.pixelAt(816, 3), 0xFFE93841u);
  EXPECT_EQ(h.pixelAt(815, 3), 0xFF4D80C9u);
  EXPECT_EQ(h.pixelAt(820, 0), 0xFFFFFFFFu);
}

TEST(OpenFLPlatform, WithoutAutosizeAResizeLeavesThePicture) {
  Bound b(640, 576, false);
  b.connect();
  // Without autosize the bitmap keeps the frame's own width of 160.
  EXPECT_DOUBLE_EQ(b.binding->bitmap->get_width(), 160);
  b.h.backend->setStageSize(1000, 576);
  EXPECT_DOUBLE_EQ(b.binding->bitmap->x, 0);
}

// Steps are clock differences in milliseconds divided by 1000, for example 40 becomes 0.04. A
// frame with no advance gives 0.
TEST(OpenFLPlatform, StepsByTheClockDifferenceInSecondsAcrossStallsAndWrapAround) {
  Bound b;
  b.h.backend->runFrames(3);
  // Frames before connect read no clock.
  EXPECT_EQ(b.h.backend->clockReads, 0);  // nothing before connect
  b.connect(1000);
  EXPECT_EQ(b.h.backend->clockReads, 1);
  b.h.backend->advance(40);
  b.h.backend->runFrames(1);
  b.h.backend->advance(2000);
  b.h.backend->runFrames(1);
  b.h.backend->runFrames(1);
  b.h.backend->setTime(INT32_MAX - 9);
  b.h.backend->runFrames(1);
  // The clock passes INT32_MAX and wraps, yet the step is still 50 ms, so the difference is taken
  // modulo 2^32.
  b.h.backend->advance(50);  // wraps to a negative clock
  b.h.backend->runFrames(1);
  ASSERT_EQ(b.scene->steps.size(), 5u);
  EXPECT_DOUBLE_EQ(b.scene->steps[0], 0.04);
  EXPECT_DOUBLE_EQ(b.scene->steps[1], 2.0);
  EXPECT_DOUBLE_EQ(b.scene->steps[2], 0.0);
  EXPECT_DOUBLE_EQ(b.scene->steps[4], 0.05);
}

// A key down always gives KEY_DOWN with the key code. A KEY_PRESS with the char code follows only
// when the char code is above 31, so 13, 27 and 0 give none. Key up gives a single KEY_UP with the
// key code.
TEST(OpenFLPlatform, KeysGiveKeyDownThenAPressOnlyAbove31) {
  struct Case {
    int32_t keyCode, charCode;
    std::vector<std::pair<Kind, int32_t>> events;
  };
  const Case cases[] = {
      {65, 97, {{Kind::KEY_DOWN, 65}, {Kind::KEY_PRESS, 97}}},
      {13, 13, {{Kind::KEY_DOWN, 13}}},
      {27, 27, {{Kind::KEY_DOWN, 27}}},
      {32, 32, {{Kind::KEY_DOWN, 32}, {Kind::KEY_PRESS, 32}}},
      {16, 0, {{Kind::KEY_DOWN, 16}}},
      {192, 96, {{Kind::KEY_DOWN, 192}, {Kind::KEY_PRESS, 96}}},
  };
  for (const Case& c : cases) {
    Bound b;
    b.connect();
    b.h.backend->keyDown(c.keyCode, c.charCode);
    std::vector<std::pair<Kind, int32_t>> got;
    for (const auto& e : b.keys) got.emplace_back(e.kind, e.code);
    EXPECT_EQ(got, c.events) << c.keyCode << "/" << c.charCode;
    b.keys.clear();
    b.h.backend->keyUp(c.keyCode);
    ASSERT_EQ(b.keys.size(), 1u);
    EXPECT_EQ(b.keys[0].kind, Kind::KEY_UP);
    EXPECT_EQ(b.keys[0].code, c.keyCode);
  }
}

TEST(OpenFLPlatform, PointerPositionsWrapIntoTheScreenWhateverTheScale) {
  struct Case {
    double x, y;
    int32_t mx, my;
  };
  // Stage coordinates are not divided by the picture's scale. They are cut toward zero and wrapped
  // into 160 x 144, so 500 becomes 20, 300 becomes 12, and -1.5 becomes -1, which wraps to 143.
  const Case cases[] = {{500, 300, 20, 12}, {159.9, 143.9, 159, 143}, {-0.5, -1.5, 0, 143}, {1e300, 0, 127, 0}};
  Bound b(1000, 700);
  b.connect();
  for (const Case& c : cases) {
    b.h.backend->mouseMove(c.x, c.y);
    EXPECT_EQ(b.engine->mouse->x, c.mx) << c.x;
    EXPECT_EQ(b.engine->mouse->y, c.my) << c.y;
  }
  // Button events arrive in order, DOWN then UP, and name the left button.
  b.h.backend->mouseDown(1, 1);
  b.h.backend->mouseUp(1, 1);
  ASSERT_EQ(b.buttons.size(), 2u);
  EXPECT_EQ(b.buttons[0].kind, vyx::input::MouseEvent::Kind::DOWN);
  EXPECT_EQ(b.buttons[1].kind, vyx::input::MouseEvent::Kind::UP);
  EXPECT_EQ(b.buttons[1].button, vyx::input::MouseButton::LEFT);
}

TEST(OpenFLPlatform, BeforeConnectNothingHappensAndTheContainerMustBeOnStage) {
  Bound b;
  b.h.backend->keyDown(65, 97);
  // Before connect, key events, resize and rendering another engine do nothing: no bitmap is made
  // or added to the container.
  b.binding->resize();
  auto other = testing_support::makeEngine();
  b.binding->render(*other);
  EXPECT_EQ(b.binding->bitmap, nullptr);
  EXPECT_EQ(b.binding->bitmapData, nullptr);
  EXPECT_EQ(b.root->get_numChildren(), 0);
  EXPECT_EQ(b.binding->pixelFormat, vyx::PixelFormat::ARGB);

  framework::display::Sprite loose;
  EXPECT_EQ(testing_support::errorOf([&] { OpenFLPlatform p(loose); }), "The display container is not on the stage");
}
