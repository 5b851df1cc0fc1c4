// The victory sequence, leaving for the menu and coming back, and the sound switch.
#include <gtest/gtest.h>

#include "BlueUnit.h"
#include "GameTestSupport.h"
#include "Menu.h"

using testing_support::GameTest;
using vyx::input::Key;

namespace {

// summaryRow returns "(none)" until the victory text exists. currentMenu is null unless the
// current scene is a Menu, and in that case menuLabels is empty.
class VictoryTest : public GameTest {
 protected:
  std::u16string summaryRow(int32_t row) const {
    return game->victoryText ? testing_support::rowText(*game->victoryText, row) : u"(none)";
  }
  std::shared_ptr<Menu> currentMenu() const { return std::dynamic_pointer_cast<Menu>(engine->get_scene()); }
  std::vector<std::u16string> menuLabels() const {
    std::vector<std::u16string> labels;
    if (auto menu = currentMenu()) {
      for (const auto& item : menu->items) labels.push_back(item.txt());
    }
    return labels;
  }
  bool drawn(const std::shared_ptr<vyx::Renderable>& r) const { return game->renderList.contains(r); }
};

// This checks the victory timeline from the win. By about 1 s the coins, projectile layers, health
// bar and units are no longer drawn, units stop updating, and ui rows 2 to 12 are cleared. By
// about 5.9 s twenty explosions have played while the tank stays put. It then rises from y 10 to
// -20, and the victory text appears last in the render list. Rows then appear one per second, and
// canQuit turns true only with the prompt in row 11, about 13 s after the win.
TEST_F(VictoryTest, TheWinCommandRunsTheWholeSequenceOnTheScenesTimeline) {
  frames(1);
  const double x0 = game->tank->x;
  console(u"win");
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->tank->health, 0);
  EXPECT_FALSE(game->canQuit);

  seconds(0.98);
  EXPECT_TRUE(drawn(game->coins));
  seconds(0.04);
  for (const auto& r : std::vector<std::shared_ptr<vyx::Renderable>>{
           game->coins, game->projectileSprites, game->projectilesGraphics, game->tankHealth, game->units}) {
    EXPECT_FALSE(drawn(r));
  }
  for (const auto& r : std::vector<std::shared_ptr<vyx::Renderable>>{game->tank, game->particlesGraphics, game->ui,
                                                                     game->icons.get("blue"), game->scoreText,
                                                                     game->pushProgress, game->button}) {
    EXPECT_TRUE(drawn(r));
  }
  EXPECT_FALSE(game->updateList.contains(game->units));
  for (int32_t row = 0; row < 18; ++row) {
    int32_t filled = 0;
    for (int32_t col = 0; col < 20; ++col) filled += game->ui->get(col, row)->index != 0 ? 1 : 0;
    if (row >= 2 && row <= 12) {
      EXPECT_EQ(filled, 0) << row;
    }
  }

  seconds(4.9);
  EXPECT_EQ(game->tank->y, 10);
  EXPECT_EQ(game->tank->x, x0);
  const auto sounds = testing_support::soundIds();
  EXPECT_EQ(sounds, std::vector<std::string>(20, testing_support::EXPLOSION));

  seconds(1.5);  // halfway up
  EXPECT_LT(game->tank->y, 10);
  EXPECT_GT(game->tank->y, -20);
  EXPECT_NEAR(game->tank->x, x0, 2);
  EXPECT_EQ(game->victoryText, nullptr);

  seconds(1.6);  // 9.1 s after the win
  EXPECT_EQ(game->tank->y, -20);
  ASSERT_NE(game->victoryText, nullptr);
  EXPECT_EQ(game->renderList.toVector().back(), game->victoryText);
  EXPECT_EQ(summaryRow(5), u"Победа!");
  EXPECT_EQ(summaryRow(7), u"");

  seconds(1);
  EXPECT_EQ(summaryRow(7), u"Время: 00:00");
  EXPECT_EQ(summaryRow(8), u"");
  seconds(1);
  EXPECT_EQ(summaryRow(8), u"Собрано 0");
  seconds(1);
  EXPECT_EQ(summaryRow(9), u"Потрачено 0");
  EXPECT_FALSE(game->canQuit);
  seconds(1);
  EXPECT_EQ(summaryRow(11), u"Любая клавиша: выход");
  EXPECT_TRUE(game->canQuit);

  // The boss hangs with its bottom rows on screen; the summary is drawn over everything.
  render();
  int32_t tankRows = 0;
  for (int32_t y = 0; y < 12; ++y) tankRows += countInRow(y, 0, 160, 12) > 0 ? 1 : 0;
  EXPECT_GT(tankRows, 0);
}

// The time shows minutes and seconds, each with at least two digits, and fractions are dropped.
// For example, 125.7 gives 02:05 and 0.4 gives 00:00. Minutes are not capped or turned into hours,
// so 6005 gives 100:05 and 3600 gives 60:00. The collected and spent rows show totalScore and
// totalSpent as set.
TEST_F(VictoryTest, TheSummaryShowsTimeCollectedAndSpent) {
  struct Case {
    double played;
    std::u16string time;
  };
  for (const Case& c : {Case{125.7, u"02:05"}, Case{59.9, u"00:59"}, Case{6005, u"100:05"}, Case{0.4, u"00:00"},
                        Case{3600, u"60:00"}}) {
    SCOPED_TRACE(vyx::toUtf8(c.time));
    game = newGame();
    game->totalTime = c.played;
    game->totalScore = 37;
    game->totalSpent = 1300;
    console(u"win");
    seconds(13.2);
    EXPECT_EQ(summaryRow(7), u"Время: " + c.time);
    EXPECT_EQ(summaryRow(8), u"Собрано 37");
    EXPECT_EQ(summaryRow(9), u"Потрачено 1300");
  }
}

// A single 15000-point hit wins at once. The coins it releases are still in flight when the field
// is cleared, so neither the score nor the collected total grows.
TEST_F(VictoryTest, CoinsStillInFlightAtTheClearingAreNeverCounted) {
  frames(1);
  game->hitTank(80, 20, 15000, 10);
  EXPECT_TRUE(game->gameFinished);
  seconds(14);
  EXPECT_EQ(game->totalScore, 0);
  EXPECT_EQ(summaryRow(8), u"Собрано 0");
  EXPECT_EQ(game->score, 0);
}

// The tank is left at 1 health so the shot fired in frame 64 wins. totalTime stops at 64 frames of
// DT and stays there during the frames that follow.
TEST_F(VictoryTest, PlayTimeCountsUpToTheFrameOfTheWinningHit) {
  frames(63);
  game->tank->health = 1;
  game->spawnProjectile(80, 30, -1, 64);
  frames(1);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->totalTime, 64 * DT);
  frames(10);
  EXPECT_EQ(game->totalTime, 64 * DT);
}

// Escape mid-game opens a four-item menu led by the continue item and keeps this game in the scene
// history. While the menu runs, the game does not update. Continuing brings back the same game
// with its unit and score intact, and the tank moves again on the next frame.
TEST_F(VictoryTest, EscapeDuringPlayOffersToContinueTheSameGame) {
  console(u"score 100");
  hold(34);
  frames(30);
  ASSERT_EQ(game->allUnits.size(), 1u);
  const double tankX = game->tank->x;
  engine->keyboard->keyDown(Key::ESCAPE);
  ASSERT_NE(currentMenu(), nullptr);
  EXPECT_EQ(menuLabels().front(), u"Продолжить");
  EXPECT_EQ(menuLabels().size(), 4u);
  EXPECT_EQ(engine->_sceneHistory.back(), game);
  frames(100);  // the menu runs; the game stands still
  EXPECT_EQ(game->tank->x, tankX);

  engine->keyboard->keyUp(Key::ESCAPE);
  engine->keyboard->keyDown(Key::ENTER);  // START on the first item
  engine->keyboard->keyUp(Key::ENTER);
  EXPECT_EQ(engine->get_scene(), game);
  EXPECT_EQ(game->allUnits.size(), 1u);
  EXPECT_EQ(game->score, 0);
  frames(1);
  EXPECT_NE(game->tank->x, tankX);
}

// While the game scene is away, the victory timeline does not run. Three seconds passed before
// leaving, and the text appears between 5.9 and 6.2 s after the return. That gives 8.9 to 9.2 s of
// game time in total, matching the roughly 9.1 s seen in the uninterrupted run.
TEST_F(VictoryTest, BeforeThePromptOnlyEscapeLeavesAndTheVictoryWaitsForTheReturn) {
  console(u"win");
  seconds(3);
  for (int32_t code : {Key::SPACE, Key::ENTER, Key::Z, Key::S}) {
    engine->keyboard->keyDown(code);
    engine->keyboard->keyUp(code);
    ASSERT_EQ(engine->get_scene(), game) << code;
  }
  engine->keyboard->keyDown(Key::ESCAPE);
  EXPECT_EQ(menuLabels().front(), u"Продолжить");
  frames(1000);
  EXPECT_EQ(game->victoryText, nullptr);

  engine->setScene(vyx::classOf<GameMain>());
  seconds(5.9);
  EXPECT_EQ(game->victoryText, nullptr);
  seconds(0.3);
  EXPECT_NE(game->victoryText, nullptr);
}

// Key code 96 opens the console, and the win's timeline is held while it is open. The coins are
// still drawn 200 frames later. Only after 0.5 + 0.6 = 1.1 s of game time, past the roughly 1 s
// removal point, are they gone.
TEST_F(VictoryTest, TheVictoryPausesWhileTheConsoleIsOpen) {
  console(u"win");
  seconds(0.5);
  engine->keyboard->keyPress(96);
  ASSERT_NE(engine->get_scene(), game);
  frames(200);
  EXPECT_TRUE(drawn(game->coins));
  engine->keyboard->keyDown(Key::ESCAPE);
  ASSERT_EQ(engine->get_scene(), game);
  seconds(0.6);
  EXPECT_FALSE(drawn(game->coins));
}

// Once canQuit is set, each of these keys opens a three-item menu led by the new-game item, with
// no continue item.
TEST_F(VictoryTest, AfterThePromptAnyKeyLeavesWithoutTheContinueItem) {
  for (int32_t code : {Key::SPACE, Key::ESCAPE, Key::Z}) {
    SCOPED_TRACE(code);
    game = newGame();
    console(u"win");
    seconds(13.2);
    ASSERT_TRUE(game->canQuit);
    engine->keyboard->keyDown(code);
    ASSERT_NE(currentMenu(), nullptr);
    EXPECT_EQ(menuLabels().size(), 3u);
    EXPECT_EQ(menuLabels().front(), u"Новая игра");
    engine->keyboard->keyUp(code);
  }
}

// A win in the middle of a press freezes the button as pressed and ignores every release, so no
// shot fires. A second win does not restart the sequence, so seven seconds later there are still
// exactly twenty explosions.
TEST_F(VictoryTest, AWonGameIgnoresTheButtonAndAFurtherWin) {
  pressZ();
  frames(20);
  console(u"win");
  releaseZ();
  EXPECT_TRUE(game->buttonDown);  // drawn pressed as it was
  EXPECT_EQ(game->button->currentFrameIndex, 1);
  EXPECT_TRUE(game->projectiles.empty());
  pressZ();
  releaseZ();
  EXPECT_TRUE(game->projectiles.empty());
  console(u"win");
  seconds(7);
  const auto sounds = testing_support::soundIds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), testing_support::EXPLOSION), 20);
}

// Everything that makes a sound, with the switch off: in a new game and in one continued from the menu.
TEST_F(VictoryTest, WithTheSoundSwitchOffNothingIsHeard) {
  // In the fresh case sound is set off directly. In the continued case it starts on and is
  // switched off through the menu's sound item before returning.
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued);
    game = newGame();
    sound = continued;  // a continued game has it switched off in the menu
    if (continued) {
      frames(5);
      engine->keyboard->keyDown(Key::ESCAPE);
      engine->keyboard->keyUp(Key::ESCAPE);
      auto menu = currentMenu();
      ASSERT_NE(menu, nullptr);
      menu->set_selectedItem(2);  // the sound item
      ASSERT_EQ(menu->items[2].id, "snd");
      engine->keyboard->keyDown(Key::ENTER);
      engine->keyboard->keyUp(Key::ENTER);
      ASSERT_FALSE(sound);
      menu->set_selectedItem(0);
      engine->keyboard->keyDown(Key::ENTER);
      engine->keyboard->keyUp(Key::ENTER);
      ASSERT_EQ(engine->get_scene(), game);
    }
    framework::media::Sound::clearPlayLog();
    // The steps that follow make the game produce a shot, a rocket, a unit destroyed by a bomb,
    // coins and the victory explosions.
    tap();
    console(u"score 1000");
    hold(190);  // a rocket
    game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
    game->spawnTankProjectile();
    auto bomb = game->tankProjectiles[0];
    bomb->x = game->allUnits[0]->x;
    bomb->y = game->allUnits[0]->y;
    // Setting the delay to zero makes the tank bomb on the next frame, onto the unit the bomb was
    // moved onto.
    game->tank->shotDelay = 0;  // the boss bombs in the next frame
    seconds(3);
    // These checks prove each event really happened. The empty play log therefore shows the sounds
    // were muted, not that the events never occurred.
    EXPECT_TRUE(game->allUnits.empty());
    EXPECT_GT(game->totalScore, 0);
    EXPECT_LT(game->tank->health, 15000);
    console(u"win");
    seconds(7);
    EXPECT_EQ(testing_support::soundIds(), std::vector<std::string>{});
  }
}

}  // namespace
