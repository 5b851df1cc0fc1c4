// One whole game played with the button, from the first tap to the victory summary.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

using testing_support::GameTest;
using vyx::input::Key;

namespace {

std::vector<double> lcgDraws(size_t n) {
  std::vector<double> draws;
  uint64_t state = 20240611;
  for (size_t i = 0; i < n; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    draws.push_back(static_cast<double>(state >> 11) / 9007199254740992.0);
  }
  return draws;
}

class GameReplayTest : public GameTest {
 protected:
  void typeLine(const std::u16string& line) {
    for (char16_t c : line) engine->keyboard->keyPress(c);
    engine->keyboard->keyDown(Key::ENTER);
    engine->keyboard->keyUp(Key::ENTER);
  }
  // Pixels in the icon row in colours of the icons that the background does not use.
  int32_t iconPixels() const {
    return countIn(0, 128, 70, 136, {7, 8, 9, 10, 11, 14, 15}) + countIn(90, 128, 160, 136, {7, 8, 9, 10, 11, 14, 15});
  }
  // How many pixels of the rectangle show one of the indices.
  int32_t countIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::initializer_list<int32_t> indices) const {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) {
        for (int32_t i : indices) n += pixel(x, y) == i ? 1 : 0;
      }
    }
    return n;
  }
};

TEST_F(GameReplayTest, FromTheFirstTapToTheSummary) {
  random.set(lcgDraws(997));

  // The first screen: full health bar, the button up, nothing to buy.
  frames(1);
  render();
  EXPECT_EQ(countInRow(17, 4, 156, 8), 152);
  const int32_t buttonUp = countIn(72, 121, 88, 138, {3, 5, 6, 8, 11});
  EXPECT_GT(buttonUp, 0);
  EXPECT_EQ(iconPixels(), 0) << "no icon is shown";

  // A tap: the shot flies up in colour 10 and hits the boss.
  pressZ();
  frames(1);
  render();
  EXPECT_NE(countIn(72, 121, 88, 138, {3, 5, 6, 8, 11}), buttonUp) << "the button is drawn pressed";
  releaseZ();
  frames(8);
  render();
  const auto& shot = *game->projectiles[0];
  EXPECT_EQ(pixel(static_cast<int32_t>(std::floor(shot.x)), static_cast<int32_t>(std::floor(shot.y))), 10);
  for (int i = 0; i < 64 && game->tank->health == 15000; ++i) frames(1);
  EXPECT_EQ(game->tank->health, 14999);
  seconds(2);
  EXPECT_EQ(game->score, 1);

  // Money from the console, then fireballs bought with long holds until the boss falls.
  engine->keyboard->keyPress(96);
  ASSERT_NE(engine->get_scene(), game);
  typeLine(u"score 20000");
  engine->keyboard->keyDown(Key::ESCAPE);
  engine->keyboard->keyUp(Key::ESCAPE);
  ASSERT_EQ(engine->get_scene(), game);
  EXPECT_EQ(game->score, 20000);
  render();
  EXPECT_GT(iconPixels(), 100) << "every icon is shown";

  int purchases = 0;
  bool checkedBar = false;
  while (!game->gameFinished && purchases < 16) {
    pressZ();
    while (game->buttonDown && !game->gameFinished) {
      frames(1);
      if (!checkedBar && game->buttonTime > 2.0) {
        render();
        EXPECT_GT(countInRow(138, 0, 160, 8), 60);
        EXPECT_GT(countIn(static_cast<int32_t>(game->selector->x), 126, static_cast<int32_t>(game->selector->x) + 12,
                          138, {14, 15}),
                  0);
        checkedBar = true;
      }
    }
    releaseZ();
    purchases = game->totalSpent / 1000;
    for (int i = 0; i < 64 && !game->gameFinished; ++i) frames(1);
  }
  ASSERT_TRUE(game->gameFinished);
  EXPECT_GE(purchases, 3);
  EXPECT_EQ(game->tank->health, 0);
  const double played = game->totalTime;

  size_t soundsAtSummary = 0;
  for (int i = 0; i < 64 * 15 && !game->canQuit; ++i) {
    frames(1);
    if (game->victoryText && soundsAtSummary == 0) soundsAtSummary = framework::media::Sound::playLog().size();
  }
  ASSERT_TRUE(game->canQuit);
  EXPECT_EQ(game->totalTime, played);

  // The summary in the russian font's colours over a cleared field.
  render();
  EXPECT_GT(countIn(40, 40, 120, 48, {9, 10}), 20) << "Победа!";
  EXPECT_GT(countIn(0, 88, 160, 96, {9, 10}), 40) << "the prompt";
  EXPECT_EQ(countInRow(17, 4, 156, 8) < 152, true) << "no health bar";
  const int64_t s = static_cast<int64_t>(played);
  EXPECT_EQ(testing_support::rowText(*game->victoryText, 7),
            u"Время: " + std::u16string(s / 60 < 10 ? u"0" : u"") + vyx::u16(s / 60) + u":" +
                std::u16string(s % 60 < 10 ? u"0" : u"") + vyx::u16(s % 60));
  EXPECT_EQ(testing_support::rowText(*game->victoryText, 8), u"Собрано " + vyx::u16(game->totalScore));
  EXPECT_EQ(testing_support::rowText(*game->victoryText, 9), u"Потрачено " + vyx::u16(game->totalSpent));
  EXPECT_EQ(game->totalSpent, purchases * 1000);

  // The sounds in order: the tap, its hit and coin, then the fireballs' launches and hits, and
  // twenty explosions to close; nothing once the summary is up.
  const auto sounds = testing_support::soundIds();
  ASSERT_GE(sounds.size(), 23u);
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
            (std::vector<std::string>{testing_support::SHOT, testing_support::HIT, testing_support::COIN}));
  EXPECT_EQ(sounds[3], testing_support::ROCKET);
  EXPECT_EQ(std::vector<std::string>(sounds.end() - 20, sounds.end()),
            std::vector<std::string>(20, testing_support::EXPLOSION));
  EXPECT_EQ(sounds.size(), soundsAtSummary);
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), testing_support::ROCKET), purchases * 10);
}

}  // namespace
