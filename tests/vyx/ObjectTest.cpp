/*
 * Tests Object, a node that steps through its sprite's frames on update, draws the current frame
 * into a FrameBuffer with tiling, wrapping or clipping and an optional index map, and keeps
 * children ordered by priority that are updated and drawn with it. Screens come from makeScreen
 * and are read back with picture, where '.' is index 0, digits are 1 to 9 and letters from 'a'
 * stand for 10 upward. One test checks the row-wise drawing against a pixel-by-pixel reference
 * over many positions and areas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/Object.h"
#include "vyx/graphics/TestScreen.h"

using testing_support::errorOf;

namespace {

using testing_support::makeScreen;
using testing_support::picture;
using testing_support::Rows;
using vyx::Object;
using vyx::Sprite;
using vyx::SpriteFrame;

// Every frame gets the same duration; 100 against updates given in seconds behaves as 0.1 s in the
// timing tests below.
std::shared_ptr<Sprite> makeSprite(int32_t w, int32_t h, std::vector<vyx::ByteVector> frames, int32_t duration = 100) {
  auto sprite = std::make_shared<Sprite>(w, h);
  for (auto& data : frames) sprite->addFrame(vyx::makeBytes(std::move(data)), duration);
  return sprite;
}

// A 3 × 2 sprite: 1 2 3 / 4 . 5.
std::shared_ptr<Sprite> smallSprite() { return makeSprite(3, 2, {{1, 2, 3, 4, 0, 5}}); }

// Three 1 x 1 frames holding 1, 2 and 3, so the frame index can be read back from the drawn value.
std::shared_ptr<Sprite> threeFrames(int32_t duration = 100) { return makeSprite(1, 1, {{1}, {2}, {3}}, duration); }

Object::IndexMap indexMap(std::vector<int32_t> entries) {
  return std::make_shared<std::vector<int32_t>>(std::move(entries));
}

// Records its updates, and runs an optional action inside them.
class Probe : public Object {
 public:
  explicit Probe(std::string name_, std::vector<std::string>* log_) : name(std::move(name_)), log(log_) {}
  void update(double dt) override {
    Object::update(dt);
    log->push_back(name);
    // The action is copied before the call, so an action that clears or replaces itself does not
    // destroy the callable while it runs.
    auto act = action;
    if (act) act();
  }
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> action;
};

std::vector<std::string> names(const Object& parent) {
  std::vector<std::string> out;
  // The cast holds only while every child is a Probe.
  for (const auto& child : parent.children) out.push_back(static_cast<const Probe&>(*child).name);
  return out;
}

TEST(Object, NewObjectDefaults) {
  Object object(makeSprite(16, 17, {vyx::ByteVector(16 * 17, 1)}));
  EXPECT_TRUE(object.visible);
  EXPECT_FALSE(object.playing);
  EXPECT_EQ(object.currentFrameIndex, 0);
  EXPECT_EQ(object.animDirection, 1);
  EXPECT_TRUE(object.loop);
  EXPECT_TRUE(object.wrap);
  EXPECT_FALSE(object.toRemove);
  EXPECT_FALSE(object.priority.has_value());
  EXPECT_EQ(object.width, 16);
  EXPECT_EQ(object.height, 17);
  // A new object takes its drawing area from the sprite and starts on frame 0 without playing; an
  // object with no sprite has a zero area and no frame.
  EXPECT_EQ(object.get_currentFrame(), object.sprite->frames->at(0));

  Object group;
  EXPECT_EQ(group.width, 0);
  EXPECT_EQ(group.height, 0);
  EXPECT_EQ(group.get_currentFrame(), nullptr);
}

// A step uses only time carried in from earlier updates, and this update's dt is added afterwards.
// With 0.1 s frames and 0.04 s updates: 0, 0.04, 0.08 and 0.12 do not step before their dt is
// added; the fourth update finds 0.12 > 0.1, steps, keeps 0.02 and adds 0.04 for 0.06.
TEST(Object, FrameAdvancesOnceMoreThanItsDurationHasAccumulated) {
  Object object(threeFrames());
  object.playing = true;
  for (int n = 0; n < 3; ++n) {
    object.update(0.04);
    EXPECT_EQ(object.currentFrameIndex, 0) << "update " << n;
  }
  object.update(0.04);
  EXPECT_EQ(object.currentFrameIndex, 1);
  EXPECT_NEAR(object.frameTime, 0.06, 1e-9);

  // An object that is not playing gathers no time.
  Object idle(threeFrames());
  idle.update(1.0);
  EXPECT_EQ(idle.currentFrameIndex, 0);
  EXPECT_EQ(idle.frameTime, 0);
}

TEST(Object, AnimationEndsLoopOrStop) {
  struct Case {
    int32_t direction;
    bool loop;
    int32_t start;
    int32_t index;
    bool playing;
    int stops;
  };
  // With 0.06 s updates the first step comes on the third update (0.12 > 0.1) and then every other
  // one, so three looping updates make exactly one step; thirty updates of a non-looping run stop
  // it once, after which it no longer steps.
  const Case cases[] = {
      {1, true, 2, 0, true, 0},     // forward, looping: 2 -> 0
      {1, false, 0, 2, false, 1},   // forward, once: stops on the last frame
      {-1, true, 0, 2, true, 0},    // backward, looping: 0 -> last
      {-1, false, 2, 0, false, 1},  // backward, once: stops on frame 0
  };
  for (const auto& c : cases) {
    Object object(threeFrames());
    object.playing = true;
    object.animDirection = c.direction;
    object.loop = c.loop;
    object.currentFrameIndex = c.start;
    int stops = 0;
    object.stopped = [&] { ++stops; };
    int updates = c.loop ? 3 : 30;  // 0.06 s each: a step every other update
    for (int n = 0; n < updates; ++n) object.update(0.06);
    EXPECT_EQ(object.currentFrameIndex, c.index) << c.direction << " " << c.loop;
    EXPECT_EQ(object.playing, c.playing) << c.direction << " " << c.loop;
    EXPECT_EQ(stops, c.stops) << c.direction << " " << c.loop;
  }
}

// A carried 0.35 s makes three steps in one update, 0.35 to 0.25 to 0.15 to 0.05; each one at the
// last frame of a non-looping run calls stopped, and the index stays at 2.
TEST(Object, StoppingDoesNotEndTheStepsOfThatUpdate) {
  Object object(threeFrames());
  object.playing = true;
  object.loop = false;
  object.currentFrameIndex = 2;
  object.frameTime = 0.35;
  int stops = 0;
  object.stopped = [&] { ++stops; };
  object.update(0);
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(object.currentFrameIndex, 2);
  EXPECT_NEAR(object.frameTime, 0.05, 1e-9);
  // A restart carries on from where the stop left the index and the time.
  object.playing = true;
  object.loop = true;
  object.update(0.1);
  EXPECT_EQ(object.currentFrameIndex, 2);
  object.update(0);
  EXPECT_EQ(object.currentFrameIndex, 0);
}

TEST(Object, StoppedCallbackMayReplaceItselfOrDropTheObject) {
  // The callback drops the last owner of the object it runs in and replaces itself; it must still
  // read its captured payload afterwards, and the update must return without touching anything
  // through holder.
  const std::string payload(200, 'x');  // keeps the callback's state on the heap
  std::string seen;
  auto holder = std::make_shared<Object>(threeFrames());
  holder->playing = true;
  holder->loop = false;
  holder->currentFrameIndex = 2;
  // 0.15 s carried at the last frame of a non-looping run gives exactly one step and so one call
  // to stopped.
  holder->frameTime = 0.15;
  holder->stopped = [&holder, &seen, payload] {
    holder->stopped = [] {};
    holder->sprite = nullptr;
    holder.reset();
    seen = payload;
  };
  // The update is called through a raw pointer because holder is reset inside it.
  Object* raw = holder.get();
  raw->update(0.016);
  EXPECT_EQ(seen, payload);
  EXPECT_EQ(holder, nullptr);
}

TEST(Object, ZeroLengthFramesStepOnceAnUpdate) {
  // A zero duration steps once per update instead of looping: the first update finds 0 carried and
  // does not step, each later one finds 0.016 > 0 and steps once.
  Object object(threeFrames(0));
  object.playing = true;
  object.update(0.016);
  EXPECT_EQ(object.currentFrameIndex, 0);
  object.update(0.016);
  EXPECT_EQ(object.currentFrameIndex, 1);
  object.update(0.016);
  EXPECT_EQ(object.currentFrameIndex, 2);

  // A negative duration with 10 s carried must still end after a single stop, since a stopped
  // object takes no more steps.
  Object once(threeFrames(-5));
  once.playing = true;
  once.loop = false;
  once.currentFrameIndex = 2;
  once.frameTime = 10;
  int stops = 0;
  once.stopped = [&] { ++stops; };
  once.update(0.016);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(once.playing);
}

// An index outside the frames is left as set by update, gives no current frame and draws no parent
// pixels, while the child is still drawn at x = 1.
TEST(Object, FrameIndexOutsideTheSpriteIsNeverRead) {
  auto screen = makeScreen(4, 2);
  Object object(threeFrames());
  object.playing = true;
  auto child = object.add(std::make_shared<Object>(makeSprite(1, 1, {{7}})));
  child->x = 1;
  for (int32_t index : {3, -1, 1000}) {
    object.currentFrameIndex = index;
    object.update(0.5);
    EXPECT_EQ(object.currentFrameIndex, index);
    EXPECT_EQ(object.get_currentFrame(), nullptr);
    object.render(*screen);
    EXPECT_EQ(picture(*screen), (Rows{".7..", "...."}));
  }

  // A sprite without frames neither steps nor draws.
  Object empty(std::make_shared<Sprite>(1, 1));
  empty.playing = true;
  empty.update(1.0);
  empty.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{".7..", "...."}));
}

TEST(Object, EmptySpritesDrawNothing) {
  auto screen = makeScreen(4, 2);
  for (auto [w, h] : {std::pair{0, 0}, {0, 2}, {3, 0}}) {
    // Zero width or zero height draws nothing even with a 4 x 2 area, with wrap on and off, where
    // tiling would otherwise take a remainder by zero.
    Object object(makeSprite(w, h, {vyx::ByteVector(static_cast<size_t>(w * h), 1)}));
    object.width = 4;
    object.height = 2;
    object.render(*screen);
    object.wrap = false;
    object.render(*screen);
    EXPECT_EQ(picture(*screen), (Rows{"....", "...."}));
  }
}

TEST(Object, FrameDataShortenedAfterwardsReadsZeroPastItsEnd) {
  auto screen = makeScreen(3, 2);
  Object object(smallSprite());
  // Cutting the data to four bytes turns pixels 4 and 5 into 0, which stays transparent: the
  // second row shows only the 4.
  object.sprite->frames->at(0)->data->resize(4);
  object.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"123", "4.."}));
}

// A parent across the top-left corner, one child across the right edge and one across the
// bottom; the children sit at the parent's unrounded position plus their own.
class EdgesTest : public ::testing::Test {
 protected:
  // Children sit at the parent's unrounded position plus their own, floored only when drawn: the
  // parent at (-1.5, -0.5) floors to (-2, -1), right lands at (8.2, 2.0) and so (8, 2), bottom at
  // (4.6, 5.3) and so (4, 5).
  void SetUp() override {
    parent = std::make_shared<Object>(smallSprite());
    parent->x = -1.5;
    parent->y = -0.5;
    right = parent->add(std::make_shared<Object>(smallSprite(), indexMap({11, 12, 13, 14, 15})));
    right->x = 9.7;  // 8.2 on screen
    right->y = 2.5;
    bottom = parent->add(std::make_shared<Object>(smallSprite(), indexMap({16, 17, 18, 19, 20})));
    bottom->x = 6.1;  // 4.6 on screen
    bottom->y = 5.8;
  }
  std::shared_ptr<Object> parent, right, bottom;
};

TEST_F(EdgesTest, WrapDrawsAcrossTheOppositeEdges) {
  auto screen = makeScreen(10, 6);
  // Inside a parent the child's own wrap is ignored. The parent's first sprite row at y = -1 wraps
  // to row 5, x = -2 and -1 wrap to 8 and 9, and bottom's second row at y = 6 wraps to row 0 as
  // "j.k".
  bottom->wrap = false;  // inside a parent the parent's setting holds
  parent->render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"5...j.k.4.",  //
                                    "..........",  //
                                    "d.......bc",  //
                                    "f.......e.",  //
                                    "..........",  //
                                    "3...ghi.12"}));
}

TEST_F(EdgesTest, ClipCutsAtEveryEdge) {
  auto screen = makeScreen(10, 6);
  // Without wrap only the parts inside the screen are drawn: the parent keeps just its 5 at (0,
  // 0), right loses its third column and bottom its second row.
  parent->wrap = false;
  parent->render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"5.........",  //
                                    "..........",  //
                                    "........bc",  //
                                    "........e.",  //
                                    "..........",  //
                                    "....ghi..."}));

  // Drawn on its own, a child uses its own position and setting.
  screen->fill(0);
  // Drawn alone, bottom uses its own (6.1, 5.8), floored to (6, 5), and its own wrap, so its
  // second row wraps from y = 6 to row 0.
  bottom->render(*screen);
  EXPECT_EQ(picture(*screen),
            (Rows{"......j.k.", "..........", "..........", "..........", "..........", "......ghi."}));
}

TEST_F(EdgesTest, InvisibleParentHidesItsChildren) {
  auto screen = makeScreen(10, 6);
  // A hidden parent draws neither itself nor its children; hidden children leave the parent's own
  // pixels.
  parent->visible = false;
  parent->render(*screen);
  EXPECT_EQ(picture(*screen), Rows(6, ".........."));
  parent->visible = true;
  right->visible = false;
  bottom->visible = false;
  parent->render(*screen);
  EXPECT_EQ(picture(*screen),
            (Rows{"5.......4.", "..........", "..........", "..........", "..........", "3.......12"}));
}

TEST(Object, DrawingAreaRepeatsOrCropsTheSprite) {
  struct Case {
    int32_t width, height;
    bool wrap;
    Rows expected;
  };
  // An area larger than the sprite repeats it from the area's top-left, and a smaller one crops
  // it; wrap is off so nothing comes back round.
  const Case cases[] = {
      {6, 3, false, {"123123", "4.54.5", "123123", "......"}},
      {2, 1, false, {"12....", "......", "......", "......"}},
  };
  for (const auto& c : cases) {
    auto screen = makeScreen(6, static_cast<int32_t>(c.expected.size()));
    Object object(smallSprite());
    object.width = c.width;
    object.height = c.height;
    object.wrap = c.wrap;
    object.render(*screen);
    EXPECT_EQ(picture(*screen), c.expected) << c.width << " x " << c.height;
  }

  // Without wrap, rows from the screen height on are cut by their number in the object.
  auto screen = makeScreen(6, 4);
  Object tall(smallSprite());
  tall.height = 6;
  tall.width = 1;
  tall.y = -2;
  tall.wrap = false;
  tall.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"1.....", "4.....", "......", "......"}));
}

TEST(Object, IndexMapTurnsValuesIntoPaletteIndices) {
  // The screen starts at 9, so transparency shows as 9 and a written 0 as '.'. A value v reads
  // entry v - 1: 1 writes 7, 2 writes 256 + 33 cut to 33 ('x'), while 3, 4 and 5 lie past the two
  // entries and write 0.
  auto screen = makeScreen(3, 2, 9);
  Object object(smallSprite(), indexMap({7, 256 + 33}));
  object.render(*screen);
  // Entries are written as their low 8 bits; values past the map write 0; a stored 0 stays
  // transparent.
  EXPECT_EQ(picture(*screen), (Rows{"7x.", ".9."}));
  // Without a map the stored values are written as they are.
  object.paletteIndecies = nullptr;
  object.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"123", "495"}));
}

// The drawing rule pixel by pixel, as a reference for the row-wise drawing.
void referenceDraw(const Object& o, vyx::FrameBuffer& fb, bool wrap) {
  // Like render, it reads the frame at currentFrameIndex, so callers must keep that index inside
  // the sprite.
  const auto& data = *o.sprite->frames->at(static_cast<size_t>(o.currentFrameIndex))->data;
  const int64_t sw = o.sprite->width, sh = o.sprite->height, fw = fb.frameWidth, fh = fb.frameHeight;
  // Positions are floored, so -7.5 starts at column -8 and 13.2 at 13.
  const auto x0 = static_cast<int64_t>(std::floor(o.x)), y0 = static_cast<int64_t>(std::floor(o.y));
  for (int64_t i = 0; i < o.height; ++i) {
    // Without wrap, object rows from the screen height on are skipped by their number in the
    // object, not their place on screen.
    if (!wrap && i >= fh) continue;
    for (int64_t k = 0; k < o.width; ++k) {
      // The sprite tiles the area: object pixel (i, k) reads sprite pixel (i mod height, k mod
      // width).
      const size_t at = static_cast<size_t>((i % sh) * sw + k % sw);
      const uint32_t v = at < data.size() ? data[at] : 0;
      if (v == 0) continue;
      int64_t sx = x0 + k, sy = y0 + i;
      if (wrap) {
        // The remainder is shifted to be non-negative: with width 24, x = -3 gives -3 % 24 = -3,
        // then (-3 + 24) % 24 = 21.
        sx = ((sx % fw) + fw) % fw;
        sy = ((sy % fh) + fh) % fh;
      } else if (sx < 0 || sy < 0 || sx >= fw || sy >= fh) {
        continue;
      }
      int32_t out = static_cast<int32_t>(v);
      // v is at least 1 here, so v - 1 indexes the map; values past its end write 0, and 300 is
      // stored as its low byte.
      if (o.paletteIndecies) out = v - 1 < o.paletteIndecies->size() ? (*o.paletteIndecies)[v - 1] : 0;
      (*fb.indexBuffer)[static_cast<size_t>(sy * fw + sx)] = static_cast<uint8_t>(out);
    }
  }
}

TEST(Object, DrawingMatchesThePixelByPixelRule) {
  // A 20 x 3 sprite with holes, so rows go through whole blocks, partial blocks and edge splits.
  uint32_t seed = 7;
  // A fixed linear congruential generator gives the same sprite on every run; about a third of the
  // pixels are transparent holes.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  vyx::ByteVector pixels(60);
  for (auto& p : pixels) p = next() % 3 == 0 ? 0 : static_cast<uint8_t>(1 + next() % 30);
  auto sprite = makeSprite(20, 3, {pixels});

  const double positions[][2] = {{0, 0}, {-7.5, -1.25}, {13.2, 3.9}, {-19, 4}, {23, -2}, {-45.5, 11}, {4, -3.5}};
  // Areas wider or taller than the screen write pixels twice; 400 columns break into many runs.
  const int32_t areas[][2] = {{20, 3}, {7, 2}, {41, 5}, {60, 11}, {0, 3}, {25, 1}, {400, 2}};
  for (bool wrap : {true, false}) {
    for (bool mapped : {false, true}) {
      for (const auto& pos : positions) {
        for (const auto& area : areas) {
          Object o(sprite, mapped ? indexMap({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 300}) : nullptr);
          o.x = pos[0];
          o.y = pos[1];
          o.width = area[0];
          o.height = area[1];
          o.wrap = wrap;
          auto actual = makeScreen(24, 5);
          auto expected = makeScreen(24, 5);
          // The background repeats 0 to 6, so a transparent pixel drawn as a write, or a write in
          // the wrong place, shows as a difference.
          for (size_t i = 0; i < actual->indexBuffer->size(); ++i) {
            (*actual->indexBuffer)[i] = (*expected->indexBuffer)[i] = static_cast<uint8_t>(i % 7);
          }
          o.render(*actual);
          referenceDraw(o, *expected, wrap);
          ASSERT_EQ(*actual->indexBuffer, *expected->indexBuffer)
              << "wrap " << wrap << " mapped " << mapped << " at " << pos[0] << "," << pos[1] << " area " << area[0]
              << "x" << area[1];
        }
      }
    }
  }
}

// add gives a child without a priority the number of children it already has: 0, 1, 2. A child
// arriving with a priority keeps it and sorts after existing children of equal priority, so d and
// e, both 1, come after b and before c.
TEST(Object, ChildrenOrderFollowsPriority) {
  std::vector<std::string> log;
  Object parent;
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  auto c = std::make_shared<Probe>("c", &log);
  parent.add(a);
  parent.add(b);
  parent.add(c);
  EXPECT_EQ(a->priority, 0);
  EXPECT_EQ(b->priority, 1);
  EXPECT_EQ(c->priority, 2);

  auto d = std::make_shared<Probe>("d", &log);
  auto e = std::make_shared<Probe>("e", &log);
  d->priority = 1;
  e->priority = 1;
  parent.add(d);
  parent.add(e);
  EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "b", "d", "e", "c"}));

  // Priorities come from the count, so after removals a newcomer may sort in front.
  Object group;
  std::vector<std::shared_ptr<Probe>> kids;
  for (const char* n : {"A", "B", "C", "D"})
    kids.push_back(std::static_pointer_cast<Probe>(group.add(std::make_shared<Probe>(n, &log))));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group.remove(kids[static_cast<size_t>(i)]), kids[static_cast<size_t>(i)]);
  auto late = group.add(std::make_shared<Probe>("E", &log));
  EXPECT_EQ(late->priority, 1);
  EXPECT_EQ(names(group), (std::vector<std::string>{"E", "D"}));
}

TEST(Object, ClearedPrioritiesSortInFrontAndKeepTheirOrder) {
  std::vector<std::string> log;
  Object parent;
  std::vector<std::shared_ptr<Object>> kids;
  for (const char* n : {"a", "b", "c", "d", "e"}) kids.push_back(parent.add(std::make_shared<Probe>(n, &log)));
  // Cleared and NaN priorities sort before numbered ones and keep their insertion order among
  // themselves: b, d, e, then a (0) and c (2).
  kids[3]->priority.reset();
  kids[1]->priority.reset();
  kids[4]->priority = std::nan("");
  parent.sortChildren();
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
  // The sixth child gets 5 and sorts last.
  parent.add(std::make_shared<Probe>("f", &log));  // priority 5
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "e", "a", "c", "f"}));
}

TEST(Object, UpdateDropsFlaggedChildrenAndFollowsChangesDuringThePass) {
  std::vector<std::string> log;
  Object parent;
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  auto c = std::make_shared<Probe>("c", &log);
  parent.add(a);
  parent.add(b);
  parent.add(c);
  // A child flagged toRemove is dropped before it is updated, while a hidden child is still
  // updated.
  a->toRemove = true;
  b->visible = false;  // hidden children are updated too
  parent.update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c"}));

  // b removes itself and adds one child behind the current one and one in front of it.
  auto behind = std::make_shared<Probe>("behind", &log);
  auto front = std::make_shared<Probe>("front", &log);
  front->priority = -1;
  // Removing the running child and adding others mid-pass: front, priority -1, sorts before the
  // current place and is not reached in this pass, while behind sorts after c and is updated in
  // it.
  b->action = [&] {
    parent.remove(b);
    parent.add(front);
    parent.add(behind);
    b->action = nullptr;
  };
  log.clear();
  parent.update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "behind"}));
  log.clear();
  parent.update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"front", "c", "behind"}));

  // Removing the child behind skips it; the one after it is still updated.
  auto d = std::make_shared<Probe>("d", &log);
  parent.add(d);
  // Removing a child not yet reached means it is skipped in this pass, while children after it are
  // still updated.
  front->action = [&] { parent.remove(c); };
  log.clear();
  parent.update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"front", "behind", "d"}));
  front->action = nullptr;
}

TEST(Object, FieldsByName) {
  Object object(smallSprite());
  object.setField("y", 10.7);
  EXPECT_EQ(object.getField("y"), 10.7);
  object.setField("x", -3.25);
  EXPECT_EQ(object.x, -3.25);

  struct IntCase {
    const char* name;
    double value;
    int32_t stored;
  };
  // Integer fields truncate toward zero: 3.9 stores 3, -2.7 stores -2 and -1.5 stores -1.
  for (const auto& c : {IntCase{"width", 3.9, 3}, IntCase{"height", -2.7, -2}, IntCase{"currentFrameIndex", 1.0, 1},
                        IntCase{"animDirection", -1.5, -1}}) {
    object.setField(c.name, c.value);
    EXPECT_EQ(object.getField(c.name), c.stored) << c.name;
  }
  // Values outside the 32-bit range, NaN and infinity throw and leave the field unchanged, so
  // width stays 3.
  for (double bad : {3e9, -3e9, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(errorOf([&] { object.setField("width", bad); }), "Value out of range for field:width");
  }
  EXPECT_EQ(object.width, 3);

  // Boolean fields store any nonzero value as true and read back as 1 or 0.
  object.setField("playing", 1);
  object.setField("wrap", 0);
  object.setField("toRemove", 2);
  EXPECT_TRUE(object.playing);
  EXPECT_FALSE(object.wrap);
  EXPECT_TRUE(object.toRemove);
  EXPECT_EQ(object.getField("visible"), 1.0);

  // An unset priority reads as no value, and setting it stores the number.
  EXPECT_FALSE(object.getField("priority").has_value());
  object.setField("priority", 4);
  EXPECT_EQ(object.priority, 4.0);

  // Unknown names and fields that are not numbers read as no value; setting an unknown name
  // throws.
  EXPECT_FALSE(object.getField("speed").has_value());
  EXPECT_FALSE(object.getField("sprite").has_value());
  EXPECT_EQ(errorOf([&] { object.setField("speed", 1); }), "Invalid field:speed");
}

}  // namespace

TEST(Object, AHugeBacklogOfTimeEndsTheUpdate) {
  // A backlog far beyond the 1 ms frame length must not run one step per frame: at 1e16 s a 0.001
  // s step is below a double's precision, so subtracting it would leave the backlog unchanged. The
  // update must return with either of the two frames current.
  for (double backlog : {1e16, 1e9}) {
    Object object(makeSprite(1, 1, {{1}, {2}}, 1));
    object.playing = true;
    object.frameTime = backlog;
    object.update(0);  // returns: a bounded number of steps
    EXPECT_TRUE(object.currentFrameIndex == 0 || object.currentFrameIndex == 1);
  }
}
