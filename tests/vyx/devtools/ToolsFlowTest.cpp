/*
 * Drives the developer tools end to end the way a window would. Keys go through the engine's
 * keyboard, a key press opens the console, typed commands open tools, and menus are stepped with
 * DOWN and ENTER. ProgramRig builds a VYX engine on a headless platform with a game-like ROM and a
 * plain game scene, and wraps those steps. The tests check which scene is current, that scenes
 * kept in the engine's scene table come back with their state, what the scene history holds, and
 * that no result callback is left once a flow ends or is cut short.
 */
#include <gtest/gtest.h>

#include "support/Tools.h"
#include "vyx/Runtime.h"
#include "vyx/devtools/Console.h"
#include "vyx/devtools/PaletteView.h"
#include "vyx/devtools/TilesetView.h"
#include "vyx/devtools/sprites/SpritesMenu.h"
#include "vyx/devtools/tilemaps/TilemapEditor.h"
#include "vyx/devtools/tilemaps/TilemapMenu.h"
#include "vyx/devtools/tilemaps/TilemapSettings.h"
#include "vyx/devtools/tilesets/TilesetMenu.h"
#include "vyx/ui/ValueInputScene.h"

using testing_support::stroke;
using testing_support::textLines;
using testing_support::type;
using vyx::input::Key;
namespace maps = vyx::devtools::tilemaps;

namespace {
// The running program as the window drives it: a scene of the game under the console, the keys
// sent through the keyboard, frames presented on a headless platform.
struct ProgramRig {
  std::shared_ptr<vyx::platforms::HeadlessPlatform> platform = std::make_shared<vyx::platforms::HeadlessPlatform>();
  std::unique_ptr<vyx::VYX> engine = std::make_unique<vyx::VYX>(
      platform, vyx::ResolutionPresets::GAMEBOY, testing_support::gamePalette(),
      vyx::classOf<testing_support::PlainScene>(), std::nullopt, testing_support::gameLikeRom());
  std::shared_ptr<vyx::Scene> game = engine->setScene(vyx::classOf<testing_support::PlainScene>());

  // Random::setSource is called statically, so a fixed source set by a test would stay in force
  // after the rig is gone; resetting it here confines it to one test.
  ~ProgramRig() { vyx::Random::setSource(nullptr); }

  // The tests expect this key press to make the engine's console the current scene, over whatever
  // was current.
  void console() { engine->keyboard->keyPress(96); }
  void command(const std::u16string& line) {
    type(*engine, line);
    stroke(*engine, Key::ENTER);
  }
  // Moves the current menu's selection down by steps and runs the item.
  void choose(int steps) {
    for (int i = 0; i < steps; ++i) stroke(*engine, Key::DOWN);
    stroke(*engine, Key::ENTER);
  }
  template <class T>
  T* current() {
    return dynamic_cast<T*>(engine->get_scene().get());
  }
  // Console, "tilemap", Create, the tile set at position tileset, then the settings current.
  void toSettings(int tileset = 0) {
    console();
    command(u"tilemap");
    choose(0);
    ASSERT_TRUE(current<vyx::devtools::tilesets::TilesetMenu>());
    auto& menu = *current<vyx::devtools::tilesets::TilesetMenu>()->menu;
    // Setting the index directly avoids counting DOWN strokes over the tile set list; choose(0)
    // then opens the settings for that set.
    menu.set_selectedIndex(tileset);
    choose(0);
    ASSERT_TRUE(current<maps::TilemapSettings>());
  }
  void rename(const std::u16string& name) {
    choose(0);
    ASSERT_TRUE(current<vyx::ui::ValueInputScene>());
    // Eleven BACKSPACEs clear the default name new_tilemap, which is 11 characters long, before
    // the new name is typed.
    for (int i = 0; i < 11; ++i) stroke(*engine, Key::BACKSPACE);
    command(name);
  }
  std::vector<std::string> tilemapEntries() {
    std::vector<std::string> names;
    // The tests expect the ROM's tile map table to iterate in the order entries were added.
    for (const auto& entry : engine->rom->tilemaps) names.push_back(entry.first);
    return names;
  }
};
}  // namespace

TEST(ToolsFlow, CreatingATileMapEndsInTheEditorOnTheNewMap) {
  ProgramRig rig;
  auto tiles = rig.engine->rom->tilesets.get("tiles");
  // Adds three tiles to the ROM set, which already holds one, so the random draw below picks among
  // four.
  for (int i = 0; i < 3; ++i) tiles->pushTile(vyx::makeBytes(64, 9));  // four tiles
  rig.toSettings(0);
  rig.rename(u"level");
  // From the top of the settings menu, three steps pass Name, Hor. Tiles and Vert. Tiles to reach
  // [ OK ].
  rig.choose(3);  // [ OK ]
  auto* editor = rig.current<maps::TilemapEditor>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->tilemap, rig.engine->rom->tilemaps.get("level"));
  EXPECT_EQ(editor->tilemap->tileset, rig.engine->rom->tilesets.get("tiles"));
  // The new map is stored after ui_bg, which the game-like ROM already holds.
  EXPECT_EQ(rig.tilemapEntries(), (std::vector<std::string>{"ui_bg", "level"}));
  const auto& history = rig.engine->_sceneHistory;  // the splash, the game, the console, the menu
  // The settings and the tile set menu are gone from the history, and the tile map menu sits at
  // its top under the editor.
  ASSERT_EQ(history.size(), 4u);
  EXPECT_TRUE(dynamic_cast<maps::TilemapMenu*>(history[3].get()));
  EXPECT_EQ(history[2], rig.engine->console);
  EXPECT_EQ(history[1], rig.game);
  EXPECT_TRUE(rig.engine->_sceneResultCb.empty());

  // paint, then the console over the editor and back
  vyx::Random::setSource([] { return 0.5; });
  stroke(*rig.engine, Key::L);
  stroke(*rig.engine, Key::SPACE);
  EXPECT_EQ(rig.engine->rom->tilemaps.get("level")->get(1, 0)->index, 2);
  rig.console();
  EXPECT_EQ(rig.engine->get_scene(), rig.engine->console);
  stroke(*rig.engine, Key::ESCAPE);
  EXPECT_EQ(rig.current<maps::TilemapEditor>(), editor);
  // Keys still reach the editor after the console has closed; J moves the cursor one row down.
  stroke(*rig.engine, Key::J);
  EXPECT_EQ(editor->cursorY, 1);
  rig.engine->render();
  // One render call presents exactly one frame to the platform.
  EXPECT_EQ(rig.platform->renderCount, 1);
}

TEST(ToolsFlow, TheNextMenuListsTheNewMapOnceEvenAfterASecondFlowOfTheSameName) {
  ProgramRig rig;
  // Pass 0 creates new_tilemap on tile set 0 (tiles) and pass 1 on tile set 1 (score_font), so the
  // second map of that name replaces the first and the menu lists it once.
  for (int pass = 0; pass < 2; ++pass) {
    rig.toSettings(pass);
    rig.choose(3);
    ASSERT_TRUE(rig.current<maps::TilemapEditor>());
  }
  EXPECT_EQ(rig.engine->rom->tilemaps.get("new_tilemap")->tileset, rig.engine->rom->tilesets.get("score_font"));
  rig.console();
  rig.command(u"tilemap");
  auto* menu = rig.current<maps::TilemapMenu>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(textLines(*rig.engine, *menu->menu->textmap),
            (std::vector<std::string>{">[ + Create ]", " * ui_bg", " * new_tilemap", " [ \u2190 Back ]"}));
  // From [ + Create ], three steps pass ui_bg and new_tilemap to reach Back.
  rig.choose(3);  // back to the console
  EXPECT_EQ(rig.engine->get_scene(), rig.engine->console);
}

TEST(ToolsFlow, EveryFlowReusesTheFirstTileSetMenuWithItsListAndSelection) {
  ProgramRig rig;
  rig.toSettings(2);
  // The tile set menu is kept in the engine's scene table under its class path, and the second
  // flow must find this same object.
  auto tilesetMenu = rig.engine->_scenes.at(vyx::devtools::tilesets::TilesetMenu::CLASS_PATH);
  // A tile set added after the menu was built is absent from the list checked below, since the
  // menu keeps the list it built.
  rig.engine->createTileset("later", 16, 16);  // after the menu was built
  rig.choose(3);
  ASSERT_TRUE(rig.current<maps::TilemapEditor>());

  rig.console();
  rig.command(u"tilemap");
  rig.choose(0);
  auto* again = rig.current<vyx::devtools::tilesets::TilesetMenu>();
  ASSERT_TRUE(again);
  EXPECT_EQ(again, tilesetMenu.get());
  EXPECT_EQ(again->menu->get_selectedIndex(), 2);
  EXPECT_EQ(
      textLines(*rig.engine, *again->menu->textmap),
      (std::vector<std::string>{" tiles", " score_font", ">ui_bg", " font:russian", " font:default", " [ < Back ]"}));
  // Selection 2 was kept, so ENTER with no steps opens the settings for ui_bg.
  rig.choose(0);  // the kept selection: ui_bg
  auto* settings = rig.current<maps::TilemapSettings>();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->menu->get_selectedIndex(), 0);  // a new settings scene, from the defaults
  EXPECT_EQ(settings->tilemapName, u"new_tilemap");
  rig.choose(3);
  ASSERT_TRUE(rig.current<maps::TilemapEditor>());
  EXPECT_EQ(rig.engine->rom->tilemaps.get("new_tilemap")->tileset, rig.engine->rom->tilesets.get("ui_bg"));
}

TEST(ToolsFlow, BackAndCancelReturnToTheTileMapMenu) {
  ProgramRig rig;
  rig.console();
  rig.command(u"tilemap");
  auto menu = rig.engine->get_scene();
  rig.choose(0);
  // The tile set list holds five sets, so [ < Back ] is at index 5.
  rig.choose(5);  // [ < Back ]
  EXPECT_EQ(rig.engine->get_scene(), menu);
  rig.choose(0);
  // The reused tile set menu kept its selection on Back, so it is moved back to the first set
  // before choosing.
  rig.current<vyx::ui::MenuScene>()->menu->set_selectedIndex(0);
  rig.choose(0);
  // From Name at index 0, four steps reach [ CANCEL ].
  rig.choose(4);  // [ CANCEL ]
  EXPECT_EQ(rig.engine->get_scene(), menu);
  EXPECT_EQ(rig.tilemapEntries(), std::vector<std::string>{"ui_bg"});
  EXPECT_TRUE(rig.engine->_sceneResultCb.empty());
}

TEST(ToolsFlow, LeavingTheConsoleMidFlowHandsTheWaitingStepNothing) {
  const struct {
    int step;  // 0: in the tile set menu; 1: in the settings; 2: in a value input
  } cases[] = {{0}, {1}, {2}};
  for (const auto& c : cases) {
    ProgramRig rig;
    rig.console();
    rig.command(u"tilemap");
    auto menu = rig.engine->get_scene();
    rig.choose(0);
    if (c.step >= 1) rig.choose(0);
    // One step from Name opens the Hor. Tiles question, whose value input becomes the waiting
    // step.
    if (c.step >= 2) rig.choose(1);
    auto waiting = rig.engine->get_scene();
    rig.console();
    stroke(*rig.engine, Key::ESCAPE);  // pops the waiting step's callback with nothing
    EXPECT_EQ(rig.engine->get_scene(), waiting) << c.step;
    if (c.step == 2) {
      stroke(*rig.engine, Key::ENTER);  // the text now reaches the settings' own callback, which wants a map
      ASSERT_TRUE(rig.current<maps::TilemapSettings>()) << c.step;
      // The settings keep the default width of 8 after this ENTER.
      EXPECT_EQ(rig.current<maps::TilemapSettings>()->hTiles, 8);
    }
    // In step 0 ENTER picks the first tile set. In the settings, 3 minus the current selection
    // steps reach [ OK ]: three from Name in step 1, two from Hor. Tiles in step 2.
    rig.choose(c.step == 0 ? 0 : 3 - rig.current<vyx::ui::MenuScene>()->menu->get_selectedIndex());
    EXPECT_EQ(rig.engine->get_scene(), menu) << c.step;  // no callback is left to go further
    EXPECT_TRUE(rig.engine->_sceneResultCb.empty()) << c.step;
  }
}

TEST(ToolsFlow, ConsoleOpensTheViewersAndMenus) {
  ProgramRig rig;
  rig.console();
  rig.command(u"palette");
  auto palette = rig.engine->get_scene();
  ASSERT_TRUE(rig.current<vyx::devtools::PaletteView>());
  rig.engine->render();
  // The first four bytes of the last frame are the top-left pixel.
  const vyx::ByteVector firstPixel(rig.platform->lastFrame.begin(), rig.platform->lastFrame.begin() + 4);
  EXPECT_EQ(firstPixel, (vyx::ByteVector{0x9D, 0xD1, 0xFF, 0xFF}));  // index 1, 0xFFD19D, as B, G, R, A
  stroke(*rig.engine, Key::ESCAPE);
  EXPECT_EQ(rig.engine->get_scene(), rig.engine->console);
  rig.command(u"palette");
  EXPECT_EQ(rig.engine->get_scene(), palette);
  stroke(*rig.engine, Key::ESCAPE);

  rig.command(u"sprite");
  auto sprites = rig.engine->get_scene();
  ASSERT_TRUE(rig.current<vyx::devtools::sprites::SpritesMenu>());
  // Nine DOWN strokes from the top reach [ ← Back ] in the sprites menu.
  for (int i = 0; i < 9; ++i) stroke(*rig.engine, Key::DOWN);
  stroke(*rig.engine, Key::ENTER);  // [ ← Back ]
  EXPECT_EQ(rig.engine->get_scene(), rig.engine->console);
  rig.command(u"sprite");
  // Like the palette view, the sprites menu is reused with its selection of 9 kept.
  EXPECT_EQ(rig.engine->get_scene(), sprites);
  EXPECT_EQ(rig.current<vyx::ui::MenuScene>()->menu->get_selectedIndex(), 9);  // kept
  // ENTER on the kept selection goes Back again, leaving the console current for the next command.
  stroke(*rig.engine, Key::ENTER);

  rig.command(u"tileset ui_bg");
  auto* view = rig.current<vyx::devtools::TilesetView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->tilemap->tileset, rig.engine->rom->tilesets.get("ui_bg"));
  // Opening and closing the console over the view returns the same view; only the tileset command
  // builds a new one.
  rig.console();
  stroke(*rig.engine, Key::ESCAPE);
  EXPECT_EQ(rig.current<vyx::devtools::TilesetView>(), view);
  rig.console();
  rig.command(u"tileset ui_bg");
  EXPECT_NE(rig.current<vyx::devtools::TilesetView>(), view);  // a new view each time

  rig.console();
  rig.command(u"tilemap");
  auto first = rig.engine->get_scene();
  // Two steps from Create pass ui_bg to reach Back, which returns to the console.
  rig.choose(2);
  rig.command(u"tilemap");
  // Unlike the tile set menu, a tile map menu is built anew for each tilemap command.
  EXPECT_NE(rig.engine->get_scene(), first);
  EXPECT_TRUE(rig.current<maps::TilemapMenu>());
  // Either the console logged nothing or its last line holds no No such tool message, so the
  // command was recognised.
  EXPECT_TRUE(rig.engine->console->log.empty() ||
              vyx::toUtf8(rig.engine->console->log.back()).find("No such tool") == std::string::npos);
}
