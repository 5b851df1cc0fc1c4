/*
 * Tests the menu scene on an engine built with no platform from a freshly decoded built-in ROM. It
 * covers the rows the items are written to, the marker and its wrapping selection, which input
 * changes move it, the sound switch, exit, and how a game is started or resumed, plus the
 * scrolling credits line. A probe scene registered under the game's class path stands in for the
 * game, so starting one only counts constructions, and the exit hook records the status instead of
 * ending the program. SetUp builds a new engine for each test, and TearDown removes the hook and
 * the probe and sets the global sound switch back on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuiltinRom.h"
#include "GameScenes.h"
#include "GameSound.h"
#include "Main.h"
#include "Menu.h"
#include "support/Errors.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/VYX.h"
#include "vyx/input/Key.h"
#include "vyx/rom/Rom.h"

using vyx::input::ControllerButton;

namespace {

// Decodes a new ROM on every call, so a test can erase assets from its own copy without touching
// any other engine. Traces are swallowed only while decoding, then the sink is reset.
std::shared_ptr<vyx::rom::Rom> builtinRom() {
  vyx::setTraceSink([](const std::string&) {});
  auto rom = vyx::rom::Rom::fromBytes(Main::decodeHex({BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH}), true);
  vyx::setTraceSink(nullptr);
  return rom;
}

// The default argument is evaluated on each call, so every engine gets its own ROM. Menu is passed
// as the scene class; MadeByClassAfterTheSplashHasNoContinueItem shows a splash scene comes first.
std::unique_ptr<vyx::VYX> makeEngine(std::shared_ptr<vyx::rom::Rom> rom = builtinRom()) {
  return std::make_unique<vyx::VYX>(nullptr, vyx::ResolutionPresets::GAMEBOY,
                                    std::vector<int32_t>(Main::PALETTE.begin(), Main::PALETTE.end()),
                                    vyx::classOf<Menu>(), std::nullopt, std::move(rom));
}

// Stands in for the game scene: counts how many were built.
class GameProbe : public vyx::Scene {
 public:
  // The game's class path, so the registry hands this probe out wherever the menu asks for the
  // game scene.
  static constexpr const char* CLASS_PATH = "GameMain";
  // Shared by all engines in the program, so SetUp resets it before each test.
  static inline int built = 0;
  explicit GameProbe(vyx::VYX& engine) : vyx::Scene(engine) { ++built; }
  std::string classPath() const override { return CLASS_PATH; }
};

class MenuTest : public ::testing::Test {
 protected:
  // The sound switch is global and some tests turn it off, so it is set on before and after each
  // test. The probe must be registered before any press can start a game.
  void SetUp() override {
    sound = true;
    GameProbe::built = 0;
    vyx::SceneRegistry::add(vyx::classOf<GameProbe>());
    vyx::Exit::setHook([this](int status) { exitStatus = status; });
    engine = makeEngine();
  }
  // Removing by name also drops the real game scene that GameSceneComesOnlyFromTheRegistry
  // registers.
  void TearDown() override {
    vyx::Exit::setHook(nullptr);
    vyx::SceneRegistry::remove("GameMain");
    sound = true;
  }

  // Builds the menu directly rather than by class, which is the only way to choose whether it
  // offers the continue item.
  std::shared_ptr<Menu> showMenu(bool canContinue = false) {
    auto menu = std::make_shared<Menu>(*engine, canContinue);
    engine->setScene(menu);
    return menu;
  }

  // The characters of a row from a column on, empty cells as spaces, trailing spaces dropped.
  std::u16string row(const Menu& menu, int32_t r, int32_t from = 4) const {
    // Reads glyphs from the same font the menu writes with, so rows compare as plain text.
    const auto font = engine->rom->fonts.get("russian");
    std::u16string out;
    for (int32_t c = from; c < menu.text->hTiles; ++c) {
      // Tile 0 is an empty cell; any other tile maps to the font's characters at index tile − 1 −
      // firstTileIndex.
      const int32_t tile = menu.text->get(c, r)->index;
      out += tile == 0 ? u' ' : font->characters.at(static_cast<size_t>(tile - 1 - font->firstTileIndex));
    }
    // For an all-space row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // the empty string the cases expect.
    return out.substr(0, out.find_last_not_of(u' ') + 1);
  }

  // Push then release is one full button change; the tests show the menu reacts on the push.
  void press(int32_t controller, ControllerButton button) {
    engine->controllers.at(controller)->push(button);
    engine->controllers.at(controller)->release(button);
  }

  std::unique_ptr<vyx::VYX> engine;
  std::optional<int> exitStatus;
};

// The marker U+2B24 stands in column 4 of the selected row, and the other items start with a
// space. Without continue the fourth row stays empty, and columns 0 to 3 of all four rows hold
// tile 0.
TEST_F(MenuTest, ItemsStandOnRowsTwelveOnFromColumnFour) {
  struct Case {
    bool canContinue;
    std::vector<std::u16string> rows;
  };
  const Case cases[] = {
      {false, {u"\u2B24Новая игра", u" Звук: вкл.", u" Выход", u""}},
      {true, {u"\u2B24Продолжить", u" Новая игра", u" Звук: вкл.", u" Выход"}},
  };
  for (const auto& c : cases) {
    auto menu = showMenu(c.canContinue);
    EXPECT_EQ(menu->items.size(), c.canContinue ? 4u : 3u);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row(*menu, 12 + static_cast<int32_t>(i)), c.rows[i]) << c.canContinue << " row " << 12 + i;
    }
    for (int32_t r = 12; r < 16; ++r) {
      for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(menu->text->get(c, r)->index, 0) << r << "," << c;
    }
  }
}

TEST_F(MenuTest, MadeByClassAfterTheSplashHasNoContinueItem) {
  // A full second of update still leaves the splash scene current; the next small update replaces
  // it with the menu.
  engine->update(1.0);
  EXPECT_FALSE(std::dynamic_pointer_cast<Menu>(engine->get_scene()));
  engine->update(0.016);
  auto menu = std::dynamic_pointer_cast<Menu>(engine->get_scene());
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(menu->items[0].id, "new");
  EXPECT_EQ(menu->selectedItem, 0);
}

TEST_F(MenuTest, LayoutLogoCentredAtTwentyTextScrolledOnePixel) {
  auto menu = showMenu();
  EXPECT_EQ(menu->logo->x, 32);
  EXPECT_EQ(menu->logo->y, 20);
  EXPECT_EQ(menu->text->get_scrollY(), 1);
  EXPECT_EQ(menu->text->hTiles, 20);
  EXPECT_EQ(menu->text->vTiles, 18);
  ASSERT_EQ(menu->renderList.size(), 2u);
  EXPECT_EQ(menu->clearColorIndex, engine->palette->get_darkestIndex());
  // The marker's glyph is drawn one pixel above cell row 12.
  engine->render();
  const auto& glyph = *engine->rom->fonts.get("russian")->tileset->tiles.back()->indecies;
  const auto& screen = *engine->frameBuffer->indexBuffer;
  const int32_t darkest = engine->palette->get_darkestIndex();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const uint8_t v = glyph[static_cast<size_t>(y * 8 + x)];
      const uint8_t shown = screen[static_cast<size_t>((12 * 8 + y - 1) * 160 + 4 * 8 + x)];
      EXPECT_EQ(shown, v == 0 ? darkest : v) << x << "," << y;
    }
  }
}

TEST_F(MenuTest, UpAndDownWrapAroundTheList) {
  struct Case {
    bool canContinue;
    std::vector<ControllerButton> presses;
    int32_t selected;
  };
  // Worked wraps: UP from item 0 lands on the last item (2 or 3); three DOWNs through three items
  // return to 0; DOWN, UP, UP goes 0 → 1 → 0 → 2.
  const Case cases[] = {
      {false, {ControllerButton::UP}, 2},
      {true, {ControllerButton::UP}, 3},
      {false, {ControllerButton::DOWN, ControllerButton::DOWN, ControllerButton::DOWN}, 0},
      {true, {ControllerButton::DOWN, ControllerButton::DOWN, ControllerButton::DOWN, ControllerButton::DOWN}, 0},
      {false, {ControllerButton::DOWN, ControllerButton::UP, ControllerButton::UP}, 2},
  };
  for (const auto& c : cases) {
    auto menu = showMenu(c.canContinue);
    for (auto b : c.presses) press(1, b);
    EXPECT_EQ(menu->selectedItem, c.selected);
    for (int32_t i = 0; i < static_cast<int32_t>(menu->items.size()); ++i) {
      EXPECT_EQ(row(*menu, 12 + i).substr(0, 1), i == c.selected ? u"\u2B24" : u" ") << i;
    }
  }
}

TEST_F(MenuTest, SetSelectedItemWrapsAnyValue) {
  auto menu = showMenu();
  // Values wrap modulo the three items, negatives included: −1 → 2, −4 → 2, 7 → 1, −7 → 2. The
  // return value equals what is stored.
  const std::pair<int32_t, int32_t> cases[] = {{-1, 2}, {-3, 0}, {-4, 2}, {3, 0}, {7, 1}, {-7, 2}, {1, 1}};
  for (auto [value, stored] : cases) {
    EXPECT_EQ(menu->set_selectedItem(value), stored) << value;
    EXPECT_EQ(menu->selectedItem, stored) << value;
  }
}

TEST_F(MenuTest, OnlyButtonDownOfUpDownStartCountFromAnyController) {
  auto menu = showMenu();
  // Each controller's DOWN advances once, so after controller 4 the selection is 4 % 3 = 1.
  for (int32_t controller = 1; controller <= 4; ++controller) {
    press(controller, ControllerButton::DOWN);
    EXPECT_EQ(menu->selectedItem, controller % 3) << controller;
  }
  menu->set_selectedItem(0);
  // None of these buttons, nor connecting, disconnecting or mouse clicks, may move the selection,
  // change the scene or start a game.
  for (auto b : {ControllerButton::LEFT, ControllerButton::RIGTH, ControllerButton::A, ControllerButton::B,
                 ControllerButton::X, ControllerButton::Y, ControllerButton::SELECT}) {
    press(2, b);
  }
  engine->controllers.at(1)->connect();
  engine->controllers.at(1)->disconnect();
  engine->mouse->push(vyx::input::MouseButton::LEFT);
  engine->mouse->release(vyx::input::MouseButton::LEFT);
  EXPECT_EQ(menu->selectedItem, 0);
  EXPECT_EQ(engine->get_scene(), menu);
  EXPECT_EQ(GameProbe::built, 0);

  // The keyboard's repeats of a held key are not button changes.
  engine->keyboard->keyDown(vyx::input::Key::DOWN);
  // Repeated keyDown without keyUp moves the selection once, and the keyUp does not move it back.
  engine->keyboard->keyDown(vyx::input::Key::DOWN);
  engine->keyboard->keyDown(vyx::input::Key::DOWN);
  EXPECT_EQ(menu->selectedItem, 1);
  engine->keyboard->keyUp(vyx::input::Key::DOWN);
  EXPECT_EQ(menu->selectedItem, 1);
}

TEST_F(MenuTest, SoundItemTogglesItsLabelAndTheSwitch) {
  auto menu = showMenu();
  // DOWN reaches the sound item at index 1; START on controller 3 turns the global switch off and
  // rewrites the label, and the selection stays.
  press(1, ControllerButton::DOWN);
  press(3, ControllerButton::START);
  EXPECT_FALSE(sound);
  EXPECT_EQ(row(*menu, 13), u"\u2B24Звук: выкл.");
  EXPECT_EQ(menu->selectedItem, 1);
  // A new menu shows the switch as it is.
  auto next = showMenu(true);
  EXPECT_EQ(row(*next, 14), u" Звук: выкл.");
  press(1, ControllerButton::DOWN);
  press(1, ControllerButton::DOWN);
  press(1, ControllerButton::START);
  EXPECT_TRUE(sound);
  EXPECT_EQ(row(*next, 14), u"\u2B24Звук: вкл.");
  EXPECT_EQ(GameProbe::built, 0);
}

TEST_F(MenuTest, ExitEndsWithStatusZero) {
  auto menu = showMenu(true);
  // UP from item 0 wraps to Exit, the last item, and START passes status 0 to the hook.
  press(1, ControllerButton::UP);
  EXPECT_FALSE(exitStatus);
  press(1, ControllerButton::START);
  EXPECT_EQ(exitStatus, 0);
}

// New game on a fresh menu builds the probe and leaves the menu last in the scene history.
// Continue returns that same scene without building another one. New game on a continue menu, one
// DOWN away, builds a second probe and stores it under GameMain.
TEST_F(MenuTest, NewGameForcesAFreshSceneContinueTakesTheCachedOne) {
  auto menu = showMenu();
  press(1, ControllerButton::START);
  auto first = engine->get_scene();
  EXPECT_EQ(first->classPath(), "GameMain");
  EXPECT_EQ(engine->_sceneHistory.back(), menu);

  auto again = showMenu(true);
  press(1, ControllerButton::START);  // continue
  EXPECT_EQ(engine->get_scene(), first);
  EXPECT_EQ(GameProbe::built, 1);

  showMenu(true);
  press(1, ControllerButton::DOWN);
  press(1, ControllerButton::START);  // new game
  EXPECT_NE(engine->get_scene(), first);
  EXPECT_EQ(engine->_scenes.at("GameMain"), engine->get_scene());
  EXPECT_EQ(GameProbe::built, 2);
}

TEST_F(MenuTest, GameSceneComesOnlyFromTheRegistry) {
  vyx::SceneRegistry::remove("GameMain");
  auto menu = showMenu();
  // With the class removed, START raises this message.
  EXPECT_EQ(testing_support::errorOf([&] { press(1, ControllerButton::START); }),
            "Scene class GameMain is not registered");
  registerGameScenes();
  auto registered = vyx::SceneRegistry::find("GameMain");
  ASSERT_TRUE(registered);
  // The failed press threw before its release ran, so START is released here so the next push
  // counts as a change.
  engine->controllers.at(1)->release(ControllerButton::START);
  press(1, ControllerButton::START);
  EXPECT_EQ(engine->get_scene()->classPath(), "GameMain");
}

TEST_F(MenuTest, CreditsLineIsNinetyTwoUnitsEveryOneWithAGlyphOrASpace) {
  auto menu = showMenu();
  const auto& line = menu->runningText;
  // 92 units, the first 20 of them spaces, one row of the 20-tile-wide text map, so the credits
  // enter from the right edge.
  ASSERT_EQ(line.size(), 92u);
  EXPECT_EQ(line.substr(0, 20), std::u16string(20, u' '));
  EXPECT_NE(line[20], u' ');
  const auto& glyphs = engine->rom->fonts.get("russian")->characters;
  for (size_t i = 0; i < line.size(); ++i) {
    EXPECT_TRUE(line[i] == u' ' || glyphs.find(line[i]) != std::u16string::npos) << i;
  }
}

TEST_F(MenuTest, CreditsLineStepsFromItsSecondCharacterAndCycles) {
  auto menu = showMenu();
  menu->update(0.15);
  EXPECT_EQ(menu->runningPos, 1);
  // After the first update the window starts at position 1: 19 spaces, then the first glyph at the
  // row's last column.
  EXPECT_EQ(row(*menu, 17, 0), std::u16string(19, u' ') + menu->runningText[20]);
  // With frames of one step each, every second update steps: 1, 2, …, 91, 0, 1.
  for (int32_t step = 2; step <= 93; ++step) {
    menu->update(0.15);
    // Worked steps: at step 2 the first update leaves the position at 1 and the second moves it to
    // 2; at step 92 they give 91, then 0, so the window wraps to the start of the line.
    EXPECT_EQ(menu->runningPos, (step - 1) % 92) << step;
    menu->update(0.15);
    EXPECT_EQ(menu->runningPos, step % 92) << step;
    const auto shown = std::u16string_view(menu->runningText).substr(static_cast<size_t>(step % 92), 20);
    EXPECT_EQ(row(*menu, 17, 0), std::u16string(shown.substr(0, shown.find_last_not_of(u' ') + 1))) << step;
  }
}

TEST_F(MenuTest, CreditsLineSettlesToOneStepEveryTenFramesAtSixtyHertz) {
  auto menu = showMenu();
  int32_t steps = 0;
  int32_t last = menu->runningPos;
  for (int32_t frame = 0; frame < 9200; ++frame) {
    menu->update(1.0 / 60);
    if (menu->runningPos != last) ++steps;
    last = menu->runningPos;
  }
  // 9200 frames at 60 Hz is about 153 seconds; 920 steps is one every ten frames, a sixth of a
  // second each, with one step of slack.
  EXPECT_NEAR(steps, 920, 1);
}

TEST(MenuRom, MissingLogoOrFontIsNamed) {
  const std::pair<const char*, std::string> cases[] = {
      {"logo", "The ROM has no sprite \"logo\""},
      {"russian", "The ROM has no font \"russian\""},
  };
  for (const auto& [missing, text] : cases) {
    auto rom = builtinRom();
    // Each name is erased from both sprites and fonts, though only one of them holds it.
    rom->sprites.erase(missing);
    rom->fonts.erase(missing);
    auto engine = makeEngine(rom);
    // Making the menu by class reports which asset the ROM lacks.
    EXPECT_EQ(testing_support::errorOf([&] { engine->setScene(vyx::classOf<Menu>()); }), text);
  }
}

}  // namespace
