/*
 * Checks the settings scene for a new tile map: a menu of Name, Hor. Tiles and Vert. Tiles rows
 * with their values, then [ OK ] and [ CANCEL ]. Choosing a value row opens a new value input that
 * starts from the current value and writes the answer back; sizes take the integer at the start of
 * the text. OK checks both sizes against 1 to 1024 and either traces a refusal and stays, or
 * stores the map in the ROM and pops with it; CANCEL pops with an empty result. SettingsRig pushes
 * the settings over a plain scene and records every result they pop with.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "support/Tools.h"
#include "vyx/Trace.h"
#include "vyx/devtools/tilemaps/TilemapSettings.h"
#include "vyx/ui/ValueInputScene.h"

using testing_support::stroke;
using testing_support::textLines;
using testing_support::type;
using vyx::devtools::tilemaps::TilemapSettings;
using vyx::input::Key;

namespace {
struct SettingsRig {
  std::unique_ptr<vyx::VYX> engine = testing_support::makeEngineWithRom();
  std::shared_ptr<vyx::tiles::Tileset> tileset = engine->rom->tilesets.get("tiles");
  std::shared_ptr<vyx::Scene> under = engine->setScene(vyx::classOf<testing_support::PlainScene>());
  std::shared_ptr<TilemapSettings> settings = std::make_shared<TilemapSettings>(*engine, tileset);
  std::vector<std::any> results;

  SettingsRig() {
    // The callback keeps each popped result so tests can count and cast them.
    engine->pushScene(std::nullopt, settings, std::nullopt, false, false,
                      [this](const std::any& r) { results.push_back(r); });
  }
  // Chooses an item, answers its question with BACKSPACEs and typed text, and comes back.
  void answer(int32_t item, int backspaces, const std::u16string& text) {
    settings->menu->set_selectedIndex(item);
    stroke(*engine, Key::ENTER);
    ASSERT_NE(dynamic_cast<vyx::ui::ValueInputScene*>(engine->get_scene().get()), nullptr);
    for (int i = 0; i < backspaces; ++i) stroke(*engine, Key::BACKSPACE);
    type(*engine, text);
    stroke(*engine, Key::ENTER);
    // The answer must return control to the settings, not to a scene further down.
    ASSERT_EQ(engine->get_scene(), settings);
  }
  void choose(int32_t item) {
    settings->menu->set_selectedIndex(item);
    stroke(*engine, Key::ENTER);
  }
  std::vector<std::string> rows() { return textLines(*engine, *settings->menu->textmap); }
};
}  // namespace

TEST(TilemapSettings, RowsShowTheLabelsAndValues) {
  SettingsRig rig;
  // Rows are cut to 20 characters, so the name shows as new_ti while the item keeps the full text;
  // '>' marks the selected row.
  EXPECT_EQ(rig.rows(), (std::vector<std::string>{">Name       : new_ti", " Hor. Tiles : 8", " Vert. Tiles: 8",
                                                  " [ OK ]", " [ CANCEL ]"}));
  EXPECT_EQ(rig.settings->nameItem->text, u"Name       : new_tilemap");
  EXPECT_EQ(rig.settings->nameItem, rig.settings->menu->items[0]);
  EXPECT_EQ(rig.settings->vTilesItem, rig.settings->menu->items[2]);
}

TEST(TilemapSettings, SizesTakeTheIntegerAtTheStartOfTheText) {
  // Leading spaces and a plus sign are accepted, and reading stops at the first non-digit; text
  // that is empty or starts with a letter gives 0. One BACKSPACE first removes the 8 the question
  // starts with.
  const struct {
    std::u16string typed;
    int32_t stored;
    std::string row;
  } cases[] = {{u"12abc", 12, " Hor. Tiles : 12"}, {u"", 0, " Hor. Tiles : 0"},          {u"abc", 0, " Hor. Tiles : 0"},
               {u"-3", -3, " Hor. Tiles : -3"},    {u"  7 x", 7, " Hor. Tiles : 7"},     {u"+5", 5, " Hor. Tiles : 5"},
               {u"a1", 0, " Hor. Tiles : 0"},      {u"1024", 1024, " Hor. Tiles : 1024"}};
  for (const auto& c : cases) {
    SettingsRig rig;
    rig.answer(1, 1, c.typed);
    EXPECT_EQ(rig.settings->hTiles, c.stored) << vyx::toUtf8(c.typed);
    // The chosen row is still selected when control comes back, so its first character is '>'
    // rather than a space.
    EXPECT_EQ(rig.rows()[1], ">" + c.row.substr(1)) << vyx::toUtf8(c.typed);
    EXPECT_EQ(rig.settings->vTiles, 8);
  }
  SettingsRig rig;
  rig.answer(2, 0, u"6");  // the question starts from the current value
  // With no BACKSPACE, the typed 6 follows the existing 8, giving 86.
  EXPECT_EQ(rig.settings->vTiles, 86);
}

TEST(TilemapSettings, NameQuestionStartsFromTheCurrentName) {
  SettingsRig rig;
  // An unchanged answer keeps the name as it was.
  rig.answer(0, 0, u"");
  EXPECT_EQ(rig.settings->tilemapName, u"new_tilemap");
  rig.answer(0, 11, u"level");
  EXPECT_EQ(rig.settings->tilemapName, u"level");
  EXPECT_EQ(rig.rows()[0], ">Name       : level");
}

TEST(TilemapSettings, EveryQuestionIsANewInputWithItsTitleAndTheCurrentValue) {
  const struct {
    int32_t item;
    std::string title, value;
  } cases[] = {{0, "........Name........", ".........ab........."},
               {1, ".....Hor. Tiles.....", ".........8.........."},
               {2, "....Vert. Tiles.....", ".........8.........."}};
  for (const auto& c : cases) {
    SettingsRig rig;
    rig.answer(0, 11, u"ab");  // an earlier question, left with a value of its own
    // The earlier question's scene is kept in the engine's scene table, and the next question must
    // be a different object.
    auto earlier = rig.engine->_scenes.at(vyx::ui::ValueInputScene::CLASS_PATH);
    rig.choose(c.item);
    auto* input = dynamic_cast<vyx::ui::ValueInputScene*>(rig.engine->get_scene().get());
    ASSERT_TRUE(input) << c.item;
    EXPECT_NE(input, earlier.get()) << c.item;
    // Row 8 holds the title and row 10 the starting value: the name ab given earlier, or the size
    // default of 8.
    EXPECT_EQ(testing_support::textRow(*rig.engine, *input->text, 8), c.title) << c.item;
    EXPECT_EQ(testing_support::textRow(*rig.engine, *input->text, 10), c.value) << c.item;
  }
}

TEST(TilemapSettings, OkCreatesTheMapAndCancelCreatesNothing) {
  {
    SettingsRig rig;
    // Index 4 is CANCEL: one empty result, and no map is stored.
    rig.choose(4);
    EXPECT_EQ(rig.engine->get_scene(), rig.under);
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_FALSE(rig.results[0].has_value());
    EXPECT_FALSE(rig.engine->rom->tilemaps.contains("new_tilemap"));
  }
  SettingsRig rig;
  // Index 3 is OK: the map is made with the defaults, 8 x 8 cells of index 0 and no colour map,
  // and is handed to the callback as a shared_ptr.
  rig.choose(3);
  EXPECT_EQ(rig.engine->get_scene(), rig.under);
  ASSERT_EQ(rig.results.size(), 1u);
  const auto* map = std::any_cast<std::shared_ptr<vyx::tiles::Tilemap>>(&rig.results[0]);
  ASSERT_TRUE(map && *map);
  EXPECT_EQ(rig.engine->rom->tilemaps.get("new_tilemap"), *map);
  EXPECT_EQ((*map)->tileset, rig.tileset);
  EXPECT_EQ((*map)->hTiles, 8);
  EXPECT_EQ((*map)->vTiles, 8);
  EXPECT_EQ((*map)->colorMap, nullptr);
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < 8; ++c) EXPECT_EQ((*map)->get(c, r)->index, 0);
  }
}

namespace {
// Filled by the captureless trace sink set in the test below.
std::vector<std::string> traced;
}  // namespace

TEST(TilemapSettings, OkRefusesASizeItCannotTakeWithATraceLineThatSaysWhatFits) {
  // Both ends of the range, 1 and 1024, are accepted; 0, -3, 1025 and 99999 are refused with a
  // message naming the size and the bound it missed.
  const struct {
    int32_t item;
    std::u16string value;
    std::string trace;  // "" when the map is made
  } cases[] = {
      {1, u"0", "Cannot create a 0 x 8 tile map: Hor. Tiles 0 is below 1; each size must be from 1 to 1024"},
      {2, u"0", "Cannot create a 8 x 0 tile map: Vert. Tiles 0 is below 1; each size must be from 1 to 1024"},
      {1, u"-3", "Cannot create a -3 x 8 tile map: Hor. Tiles -3 is below 1; each size must be from 1 to 1024"},
      {2, u"1025",
       "Cannot create a 8 x 1025 tile map: Vert. Tiles 1025 is above 1024; each size must be from 1 to 1024"},
      {1, u"99999",
       "Cannot create a 99999 x 8 tile map: Hor. Tiles 99999 is above 1024; each size must be from 1 to 1024"},
      {1, u"1", ""},
      {2, u"1024", ""},
  };
  for (const auto& c : cases) {
    SettingsRig rig;
    // One BACKSPACE removes the default 8 so that the typed value stands alone.
    rig.answer(c.item, 1, c.value);
    traced.clear();
    vyx::setTraceSink([](const std::string& line) { traced.push_back(line); });
    rig.choose(3);
    vyx::setTraceSink(nullptr);
    const bool creates = c.trace.empty();
    // A refusal leaves the settings current, stores nothing and sends no result.
    EXPECT_EQ(rig.engine->get_scene() == rig.under, creates) << vyx::toUtf8(c.value);
    EXPECT_EQ(rig.engine->rom->tilemaps.contains("new_tilemap"), creates) << vyx::toUtf8(c.value);
    EXPECT_EQ(rig.results.size(), creates ? 1u : 0u);
    if (creates) {
      EXPECT_TRUE(traced.empty()) << traced[0];
      continue;
    }
    ASSERT_EQ(traced.size(), 1u) << vyx::toUtf8(c.value);
    EXPECT_EQ(traced[0].rfind("TilemapSettings.cpp:", 0), 0u) << traced[0];
    EXPECT_TRUE(traced[0].ends_with(": " + c.trace)) << traced[0];
  }
}

TEST(TilemapSettings, ARefusalNamesEverySizeThatDoesNotFit) {
  // With both sizes out of range the message lists each failure, joined by a comma, before the
  // range; 1024 by 1 fits, so nothing is returned.
  EXPECT_EQ(TilemapSettings::sizeRefusal(2000, 0),
            "Cannot create a 2000 x 0 tile map: Hor. Tiles 2000 is above 1024, Vert. Tiles 0 is below 1; each size "
            "must be from 1 to 1024");
  EXPECT_EQ(TilemapSettings::sizeRefusal(1024, 1), "");
}

TEST(TilemapSettings, ASecondMapOfTheSameNameReplacesTheFirst) {
  SettingsRig rig;
  rig.choose(3);
  auto first = rig.engine->rom->tilemaps.get("new_tilemap");
  auto again = std::make_shared<TilemapSettings>(*rig.engine, rig.tileset);
  // The second settings scene is pushed without a callback; its OK still stores the map, replacing
  // the first under the same name.
  rig.engine->pushScene(std::nullopt, again);
  again->menu->set_selectedIndex(3);
  stroke(*rig.engine, Key::ENTER);
  auto second = rig.engine->rom->tilemaps.get("new_tilemap");
  EXPECT_NE(second, first);
  size_t named = 0;
  for (const auto& entry : rig.engine->rom->tilemaps) named += entry.first == "new_tilemap";
  EXPECT_EQ(named, 1u);
}

TEST(TilemapSettings, AnAnswerArrivingWithoutTextOrAfterTheSceneIsGoneIsIgnored) {
  SettingsRig rig;
  rig.settings->menu->set_selectedIndex(1);
  stroke(*rig.engine, Key::ENTER);
  // popScene hands the question's callback 42, an int rather than text, so hTiles keeps 8.
  rig.engine->popScene(42);  // the question's callback receives no text
  EXPECT_EQ(rig.settings->hTiles, 8);

  rig.settings->menu->set_selectedIndex(1);
  stroke(*rig.engine, Key::ENTER);
  std::weak_ptr<TilemapSettings> gone = rig.settings;
  // Clearing the history, the scene table and the rig's pointer drops every owner of the settings,
  // as the expired weak_ptr shows; the answer that follows must find nothing to write to, and the
  // test passes by not crashing.
  rig.engine->_sceneHistory.clear();
  rig.engine->_scenes.clear();
  rig.settings.reset();
  EXPECT_TRUE(gone.expired());
  rig.engine->popScene(std::u16string(u"5"));  // nothing left to write to
}
