// The game scene as it is built: drawing order, the first screen, the console commands, missing
// ROM assets.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "support/Errors.h"
#include "vyx/devtools/Console.h"

using testing_support::GameTest;

namespace {

// The render list is the drawing order, so the button, added last, is drawn over everything else.
// The update list keeps the same relative order but leaves out layers that are only drawn, such as
// ui and the score text.
TEST_F(GameTest, DrawsAndUpdatesItsObjectsInConstructionOrder) {
  std::vector<std::shared_ptr<vyx::Renderable>> expected = {
      game->tank, game->units, game->particlesGraphics, game->projectilesGraphics, game->projectileSprites, game->ui};
  for (const auto& [name, icon] : game->icons) expected.push_back(icon);
  for (auto r : std::vector<std::shared_ptr<vyx::Renderable>>{game->tankHealth, game->selector, game->scoreText,
                                                              game->coins, game->pushProgress, game->button}) {
    expected.push_back(r);
  }
  EXPECT_EQ(game->renderList.toVector(), expected);

  std::vector<std::shared_ptr<vyx::Updateable>> updated = {game->tank, game->units, game->projectileSprites};
  for (const auto& [name, icon] : game->icons) updated.push_back(icon);
  for (auto u : std::vector<std::shared_ptr<vyx::Updateable>>{game->selector, game->coins, game->button}) {
    updated.push_back(u);
  }
  EXPECT_EQ(game->updateList.toVector(), updated);

  // Each icon's frame index equals its place in the list. The x positions step by 16 except for a
  // 40-pixel step between red at 56 and rocket at 96.
  std::vector<std::string> iconOrder;
  std::vector<std::pair<double, int32_t>> iconPlaces;
  for (const auto& [name, icon] : game->icons) {
    iconOrder.push_back(name);
    iconPlaces.emplace_back(icon->x, icon->currentFrameIndex);
    EXPECT_EQ(icon->y, 128);
  }
  EXPECT_EQ(iconOrder,
            (std::vector<std::string>{"blue", "green", "yellow", "red", "rocket", "drone", "laser", "fireball"}));
  EXPECT_EQ(iconPlaces, (std::vector<std::pair<double, int32_t>>{
                            {8, 0}, {24, 1}, {40, 2}, {56, 3}, {96, 4}, {112, 5}, {128, 6}, {144, 7}}));
}

TEST_F(GameTest, ANewGameStartsWithNothingToBuyAndFullHealth) {
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(testing_support::rowText(*game->scoreText, 0), u"Sx0");
  // "Sx0" centred on 20 columns starts at column 8.
  EXPECT_NE(game->scoreText->get(8, 0)->index, 0);
  EXPECT_EQ(game->scoreText->get(7, 0)->index, 0);
  EXPECT_TRUE(visibleIcons().empty());
  EXPECT_FALSE(game->selector->visible);
  EXPECT_EQ(game->getEmptySlots().size(), 40u);
  EXPECT_EQ(game->tank->x, 24);  // placed centred; its first update moves it
  EXPECT_EQ(game->tank->y, 10);
  EXPECT_FALSE(game->tank->wrap);

  render();
  // Row 17 holds 152 pixels of colour 8 starting at x 4, while x 3 and x 156 are a different
  // colour. The health bar therefore fills exactly the span from x 4 to 155 at full health.
  EXPECT_EQ(countInRow(17, 4, 156, 8), 152);
  EXPECT_NE(pixel(3, 17), 8);
  EXPECT_NE(pixel(156, 17), 8);

  frames(1);
  // The first update moves the tank one pixel, from 24 to 25.
  EXPECT_EQ(game->tank->x, 25);
}

// The cases show how the command parses its argument. It reads a leading signed number and ignores
// any trailing text, so "250coins" gives 250. A missing or non-numeric argument gives 0, and
// values beyond the 32-bit range clamp to its limits. The visible icons are those the score pays
// for: 250 shows blue, green, rocket and drone, while 500 adds yellow and laser.
TEST_F(GameTest, ScoreCommandSetsTheMoneyAndTheIconsItPaysFor) {
  const std::vector<std::string> all = {"blue", "green", "yellow", "red", "rocket", "drone", "laser", "fireball"};
  struct Case {
    std::u16string line;
    int32_t score;
    std::vector<std::string> icons;
    std::u16string shown;  // the score font has no minus sign
  };
  const Case cases[] = {
      {u"score 500", 500, {"blue", "green", "yellow", "rocket", "drone", "laser"}, u"Sx500"},
      {u"score 99", 99, {}, u"Sx99"},
      {u"score 1000", 1000, all, u"Sx1000"},
      {u"score", 0, {}, u"Sx0"},
      {u"score lots", 0, {}, u"Sx0"},
      {u"score 250coins", 250, {"blue", "green", "rocket", "drone"}, u"Sx250"},
      {u"score -300", -300, {}, u"Sx 300"},
      {u"score +100", 100, {"blue", "rocket"}, u"Sx100"},
      {u"score 99999999999", 2147483647, all, u"Sx2147483647"},
      {u"score -99999999999", -2147483647 - 1, {}, u"Sx 2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vyx::toUtf8(c.line));
    console(c.line);
    EXPECT_EQ(game->score, c.score);
    EXPECT_EQ(testing_support::rowText(*game->scoreText, 0), c.shown);
    EXPECT_EQ(visibleIcons(), c.icons);
  }
  // Setting the score by command counts as neither collected nor spent.
  EXPECT_EQ(game->totalScore, 0);
  EXPECT_EQ(game->totalSpent, 0);
}

// At the 32-bit maximum, incScore keeps the score there instead of wrapping.
TEST_F(GameTest, ScoreAtTheTopOfTheRangeStaysThereWhenCoinsArrive) {
  console(u"score 2147483647");
  game->incScore(5);
  EXPECT_EQ(game->score, 2147483647);
}

// The console outlives the game. Once the game and every engine reference to it are dropped, its
// commands must run without effect, and reaching SUCCEED is the pass.
TEST_F(GameTest, CommandsOfADroppedGameDoNothing) {
  auto console = engine->console;
  std::weak_ptr<GameMain> old = game;
  game.reset();
  engine->_scenes.clear();
  engine->_sceneHistory.clear();
  engine->_scene.reset();
  ASSERT_TRUE(old.expired());
  console->execute(u"score 500");
  console->execute(u"win");
  SUCCEED();
}

// A second game replaces the first, and the command changes only the newest one.
TEST_F(GameTest, CommandsReachTheNewestGame) {
  auto first = game;
  game = newGame();
  console(u"score 300");
  EXPECT_EQ(game->score, 300);
  EXPECT_EQ(first->score, 0);
}

// SetUp is empty so that no game is built from the full ROM. Each case builds its own engine from
// a ROM copy with one asset erased.
class MissingAssetTest : public GameTest, public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
 protected:
  void SetUp() override {}
};

TEST_P(MissingAssetTest, NamesTheAsset) {
  const auto& [kind, name] = GetParam();
  auto rom = testing_support::romCopy();
  if (kind == "sprite") rom->sprites.erase(name);
  if (kind == "tile set") rom->tilesets.erase(name);
  if (kind == "tile map") rom->tilemaps.erase(name);
  if (kind == "font") rom->fonts.erase(name);
  auto engine = std::make_unique<vyx::VYX>(nullptr, vyx::ResolutionPresets::GAMEBOY,
                                           std::vector<int32_t>(Main::PALETTE.begin(), Main::PALETTE.end()),
                                           vyx::classOf<GameMain>(), std::nullopt, rom);
  // Constructing the scene must fail with a message naming the asset's kind and name, for example
  // "Missing ROM sprite: mega_tank".
  EXPECT_EQ(testing_support::errorOf([&] { GameMain scene(*engine); }), "Missing ROM " + kind + ": " + name);
}

// There is one case for each asset the scene loads: sprites, the tile map, tile sets and the font.
INSTANTIATE_TEST_SUITE_P(EveryAssetTheSceneShows, MissingAssetTest,
                         ::testing::Values(std::pair<std::string, std::string>{"sprite", "mega_tank"},
                                           std::pair<std::string, std::string>{"tile map", "ui_bg"},
                                           std::pair<std::string, std::string>{"tile set", "tiles"},
                                           std::pair<std::string, std::string>{"sprite", "select"},
                                           std::pair<std::string, std::string>{"tile set", "score_font"},
                                           std::pair<std::string, std::string>{"sprite", "button"},
                                           std::pair<std::string, std::string>{"sprite", "laser"},
                                           std::pair<std::string, std::string>{"sprite", "big_laser"},
                                           std::pair<std::string, std::string>{"sprite", "rockets"},
                                           std::pair<std::string, std::string>{"sprite", "tank_bullet"},
                                           std::pair<std::string, std::string>{"font", "russian"}));

}  // namespace
