/*
 * Opens the sprite, tile map and tileset tool menus over a plain scene in an engine loaded with a
 * rom. It checks their item lists, that listing entries do nothing when chosen, and what the back
 * entries and tileset entries hand back. MenusRig pushes each menu with a callback that stores
 * every result it receives, then reads the items or selects one and presses ENTER.
 */
#include <gtest/gtest.h>

#include <any>

#include "support/Tools.h"
#include "vyx/devtools/sprites/SpritesMenu.h"
#include "vyx/devtools/tilemaps/TilemapMenu.h"
#include "vyx/devtools/tilesets/TilesetMenu.h"

using testing_support::stroke;
using testing_support::textLines;
using vyx::input::Key;

namespace {
struct MenusRig {
  std::unique_ptr<vyx::VYX> engine = testing_support::makeEngineWithRom();
  std::shared_ptr<vyx::Scene> under = engine->setScene(vyx::classOf<testing_support::PlainScene>());
  std::vector<std::any> results;

  template <class T>
  T& open() {
    // Pushed with a callback, so popping the menu appends its result to results; the new top scene
    // is cast to the requested type.
    engine->pushScene(vyx::classOf<T>(), nullptr, std::nullopt, false, false,
                      [this](const std::any& r) { results.push_back(r); });
    return static_cast<T&>(*engine->get_scene());
  }
  std::vector<std::u16string> texts(const vyx::ui::MenuScene& scene) {
    std::vector<std::u16string> out;
    for (const auto& item : scene.menu->items) out.push_back(item->text);
    return out;
  }
  // Sets the selection directly on the current top scene, which must be a MenuScene.
  void select(int32_t index) { static_cast<vyx::ui::MenuScene&>(*engine->get_scene()).menu->set_selectedIndex(index); }
};
}  // namespace

TEST(ToolMenus, ListTheRomsAssetsInItsOrder) {
  MenusRig rig;
  // Sprite entries sit between a Create entry and a Back entry, each labelled with its width ×
  // height.
  const std::vector<std::u16string> sprites = {
      u"[ + Create ]",   u"big_laser (13x32)", u"button (16x17)",  u"logo (96x58)",       u"tank_bullet (5x7)",
      u"select (12x12)", u"laser (16x16)",     u"rockets (16x16)", u"mega_tank (112x30)", u"[ \u2190 Back ]"};
  EXPECT_EQ(rig.texts(rig.open<vyx::devtools::sprites::SpritesMenu>()), sprites);
  const std::vector<std::u16string> tilemaps = {u"[ + Create ]", u"* ui_bg", u"[ \u2190 Back ]"};
  auto& tilemapMenu = rig.open<vyx::devtools::tilemaps::TilemapMenu>();
  EXPECT_EQ(rig.texts(tilemapMenu), tilemaps);
  // The rendered text marks the selected first item with '>' and indents the rest by one space.
  EXPECT_EQ(textLines(*rig.engine, *tilemapMenu.menu->textmap),
            (std::vector<std::string>{">[ + Create ]", " * ui_bg", " [ \u2190 Back ]"}));
  // The tileset menu has no Create entry, and its Back entry uses '<' instead of the arrow.
  const std::vector<std::u16string> tilesets = {u"tiles",        u"score_font",   u"ui_bg",
                                                u"font:russian", u"font:default", u"[ < Back ]"};
  EXPECT_EQ(rig.texts(rig.open<vyx::devtools::tilesets::TilesetMenu>()), tilesets);
}

TEST(ToolMenus, ListingEntriesDoNothing) {
  const struct {
    bool spritesMenu;
    int32_t item;
  } cases[] = {{true, 0}, {true, 1}, {true, 8}, {false, 1}};
  for (const auto& c : cases) {
    MenusRig rig;
    vyx::ui::MenuScene& menu = c.spritesMenu
                                   ? static_cast<vyx::ui::MenuScene&>(rig.open<vyx::devtools::sprites::SpritesMenu>())
                                   : rig.open<vyx::devtools::tilemaps::TilemapMenu>();
    rig.select(c.item);
    const auto shown = textLines(*rig.engine, *menu.menu->textmap);
    const auto history = rig.engine->_sceneHistory.size();
    // ENTER on these leaves the same menu on top, with history and text unchanged and no result
    // recorded.
    stroke(*rig.engine, Key::ENTER);
    EXPECT_EQ(rig.engine->get_scene().get(), &menu) << c.item;
    EXPECT_EQ(rig.engine->_sceneHistory.size(), history) << c.item;
    EXPECT_TRUE(rig.results.empty()) << c.item;
    EXPECT_EQ(textLines(*rig.engine, *menu.menu->textmap), shown) << c.item;
  }
}

TEST(ToolMenus, BackEntriesPopWithNoResultAndTileSetsPopWithTheSet) {
  const struct {
    int menu;  // 0 sprites, 1 tile maps, 2 tile sets
    int32_t item;
    const char* tileset;  // the expected result, or null for none
  } cases[] = {{0, 9, nullptr}, {0, -1, nullptr}, {1, 2, nullptr},
               {2, 5, nullptr}, {2, 0, "tiles"},  {2, 4, "font:default"}};
  for (const auto& c : cases) {
    MenusRig rig;
    if (c.menu == 0) rig.open<vyx::devtools::sprites::SpritesMenu>();
    if (c.menu == 1) rig.open<vyx::devtools::tilemaps::TilemapMenu>();
    if (c.menu == 2) rig.open<vyx::devtools::tilesets::TilesetMenu>();
    rig.select(c.item);
    stroke(*rig.engine, Key::ENTER);
    EXPECT_EQ(rig.engine->get_scene(), rig.under) << c.menu << " " << c.item;
    ASSERT_EQ(rig.results.size(), 1u);
    if (!c.tileset) {
      EXPECT_FALSE(rig.results[0].has_value());
    } else {
      // The pointer form of any_cast gives null rather than throwing when the result holds another
      // type.
      const auto* set = std::any_cast<std::shared_ptr<vyx::tiles::Tileset>>(&rig.results[0]);
      ASSERT_TRUE(set);
      EXPECT_EQ(*set, rig.engine->rom->tilesets.get(c.tileset));
    }
  }
}
