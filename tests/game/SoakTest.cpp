// The whole program, started as the player starts it, over the headless backend, played for a long
// stretch of game time by a seeded random player: taps and long holds of the button, money typed
// into the console, pauses and continues, new games, victories, the developer tools. Nothing may
// fail, and memory may grow only by what the scene history keeps.
//
// VYX_SOAK_SECONDS sets the game time (default 300), VYX_SOAK_SEED the player's seed.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameMain.h"
#include "GameSound.h"
#include "Main.h"
#include "Menu.h"
#include "app/ApplicationMain.h"
#include "app/DocumentClass.h"
#include "framework/Application.h"
#include "framework/HeadlessBackend.h"
#include "framework/WindowArguments.h"
#include "framework/media/Sound.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/VYX.h"
#include "vyx/devtools/Console.h"
#include "vyx/input/Key.h"
#include "vyx/ui/MenuScene.h"

#if defined(__SANITIZE_ADDRESS__)
#define VYX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYX_SOAK_ASAN 1
#endif
#endif

namespace {

using vyx::input::Key;

class ScriptedBackend : public framework::HeadlessBackend {
 public:
  int exec(framework::Application& app) override { return script(app); }
  std::function<int(framework::Application&)> script = [](framework::Application&) { return 0; };
};

// Bytes the program holds on the heap now, or nothing where it cannot be told (the sanitizers
// replace the allocator).
std::optional<int64_t> heapInUse() {
#if defined(__GLIBC__) && !defined(VYX_SOAK_ASAN)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
  return std::nullopt;
#endif
}

int64_t envNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return end && *end == 0 && value > 0 ? value : fallback;
}

// The player at the keyboard of the running program. Every step runs whole frames at 60 a second
// on the backend's clock, so game time is exact whatever the machine's speed.
class Player {
 public:
  Player(ScriptedBackend& backend, vyx::VYX& engine, uint64_t seed) : backend_(backend), engine_(engine), rng_(seed) {}

  static constexpr int32_t FPS = 60;

  void frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      ++frame_;
      backend_.setTime(static_cast<int32_t>(frame_ * 1000 / FPS));
      backend_.runFrames(1);
    }
  }
  void seconds(double s) { frames(static_cast<int64_t>(s * FPS)); }
  double gameSeconds() const { return static_cast<double>(frame_) / FPS; }

  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng_); }

  // One key struck: down with its character, up a frame later.
  void key(int32_t keyCode, int32_t charCode = 0) {
    backend_.keyDown(keyCode, charCode);
    frames(1);
    backend_.keyUp(keyCode);
    frames(1);
  }
  void type(const std::string& text) {
    for (char c : text) {
      const int32_t code = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
      key(code, c);
    }
  }

  std::shared_ptr<vyx::Scene> scene() const { return engine_.get_scene(); }
  std::shared_ptr<GameMain> game() const { return std::dynamic_pointer_cast<GameMain>(scene()); }
  std::shared_ptr<Menu> menu() const { return std::dynamic_pointer_cast<Menu>(scene()); }
  bool inConsole() const { return scene() == engine_.console; }

  // The console's grave accent, a command line, Enter.
  void command(const std::string& line) {
    key(Key::QWERTY_TILDE, '`');
    EXPECT_TRUE(inConsole()) << "at " << gameSeconds() << " s";
    type(line);
    key(Key::ENTER, 13);
  }
  void closeConsole() {
    key(Key::ESCAPE, 27);
    EXPECT_FALSE(inConsole()) << "at " << gameSeconds() << " s";
  }

  // The menu's item with the id, chosen with the arrows and Enter.
  void choose(const std::string& id) {
    auto m = menu();
    ASSERT_TRUE(m) << "no menu at " << gameSeconds() << " s";
    int32_t target = -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
      if (m->items[i].id == id) target = static_cast<int32_t>(i);
    }
    ASSERT_GE(target, 0) << "no item " << id << " at " << gameSeconds() << " s";
    while (m->selectedItem != target) key(uniform() < 0.5 ? Key::UP : Key::DOWN);
    key(Key::ENTER, 13);
  }

  struct Tally {
    int64_t taps = 0, holds = 0, purchases = 0, fundings = 0, pauses = 0, soundToggles = 0, newGames = 0,
            consoleWins = 0, realWins = 0, tools = 0, sounds = 0;
  } tally;

  // One move of the player in a running game.
  void playStep() {
    auto g = game();
    const double r = uniform();
    if (r < 0.34) {
      ++tally.taps;
      backend_.keyDown(Key::Z, 'z');
      frames(between(1, 12));
      backend_.keyUp(Key::Z);
      frames(between(0, 20));
    } else if (r < 0.56) {
      ++tally.holds;
      const int32_t spentBefore = g->totalSpent;
      backend_.keyDown(Key::Z, 'z');
      seconds(0.3 + uniform() * 4.4);
      backend_.keyUp(Key::Z);
      frames(1);
      if (g->totalSpent != spentBefore) ++tally.purchases;
    } else if (r < 0.70) {
      seconds(0.2 + uniform() * 2.5);
    } else if (r < 0.80) {
      ++tally.fundings;
      command("score " + std::to_string(between(1000, 99999)));
      closeConsole();
      EXPECT_EQ(scene(), g);
    } else if (r < 0.87) {
      ++tally.pauses;
      key(Key::ESCAPE, 27);
      frames(between(1, 90));
      if (uniform() < 0.2) {
        ++tally.soundToggles;
        choose("snd");
      }
      choose("cnt");
      EXPECT_EQ(scene(), g) << "continue resumes the game at " << gameSeconds() << " s";
    } else if (r < 0.90) {
      ++tally.tools;
      openTool();
      EXPECT_EQ(scene(), g) << "back in the game at " << gameSeconds() << " s";
    } else if (r < 0.93) {
      // A spree: plenty of money, then the dear units and weapons bought one after another.
      ++tally.fundings;
      command("score 99999");
      closeConsole();
      for (int64_t n = between(3, 10); n > 0 && !g->gameFinished; --n) {
        ++tally.holds;
        const int32_t spentBefore = g->totalSpent;
        backend_.keyDown(Key::Z, 'z');
        // Past about 3.6 s the bar reaches the laser and the fireball; at 4.25 s it buys by itself.
        seconds(uniform() < 0.5 ? 1.3 + uniform() * 2.3 : 3.7 + uniform() * 1.3);
        backend_.keyUp(Key::Z);
        frames(between(1, 30));
        if (g->totalSpent != spentBefore) ++tally.purchases;
      }
    } else if (r < 0.97) {
      ++tally.newGames;
      key(Key::ESCAPE, 27);
      choose("new");
      EXPECT_NE(game(), nullptr);
      EXPECT_NE(game(), g);
    } else {
      ++tally.consoleWins;
      wonByConsole_ = g.get();
      command("win");
      closeConsole();
      EXPECT_TRUE(g->gameFinished);
    }
  }

  // A developer tool from the console, looked at, left, and the console closed.
  void openTool() {
    const char* names[] = {"palette", "sprite", "tilemap"};
    const std::string name = names[between(0, 2)];
    command(name);
    EXPECT_FALSE(inConsole()) << name << " opens at " << gameSeconds() << " s";
    frames(between(1, 60));
    if (name == "palette") {
      key(Key::ESCAPE, 27);
    } else {
      // The last item of the tool's menu goes back; a tool opened before keeps its selection.
      auto tool = std::dynamic_pointer_cast<vyx::ui::MenuScene>(scene());
      ASSERT_TRUE(tool && tool->menu && !tool->menu->items.empty()) << name << " at " << gameSeconds() << " s";
      for (int64_t moves = between(0, 4); moves > 0; --moves) key(Key::DOWN);
      const auto last = static_cast<int32_t>(tool->menu->items.size()) - 1;
      while (tool->menu->get_selectedIndex() != last) key(Key::UP);
      key(Key::ENTER, 13);
    }
    EXPECT_TRUE(inConsole()) << name << " goes back to the console at " << gameSeconds() << " s";
    closeConsole();
  }

  // A finished game: the summary, then any key leads to the menu and a new game.
  void finishStep() {
    auto g = game();
    if (g.get() != wonByConsole_) ++tally.realWins;
    wonByConsole_ = nullptr;
    for (int i = 0; i < 30 * FPS && !g->canQuit; ++i) frames(1);
    ASSERT_TRUE(g->canQuit) << "the summary completes at " << gameSeconds() << " s";
    seconds(uniform() * 2);
    if (uniform() < 0.5) {
      key(Key::SPACE, ' ');
    } else {
      key(Key::Z, 'z');
    }
    ASSERT_TRUE(menu()) << "a key after the summary opens the menu at " << gameSeconds() << " s";
    EXPECT_EQ(menu()->items.front().id, "new");
    frames(between(1, 60));
    choose("new");
    ++tally.newGames;
    ASSERT_TRUE(game()) << "a new game at " << gameSeconds() << " s";
    EXPECT_NE(game(), g);
  }

  // Plays until the game time is spent or a check fails; then stands in a running game.
  void play(double untilSeconds) {
    while (gameSeconds() < untilSeconds && !::testing::Test::HasFatalFailure()) {
      auto g = game();
      ASSERT_TRUE(g) << "between moves the game is current, at " << gameSeconds() << " s";
      if (g->gameFinished) {
        finishStep();
      } else {
        playStep();
      }
      checkGame();
    }
  }

  // The game's own bounds, checked between moves.
  void checkGame() {
    auto g = game();
    if (!g) return;
    EXPECT_GE(g->tank->health, 0);
    EXPECT_LE(g->tank->health, g->tank->maxHealth);
    EXPECT_LE(g->allUnits.size(), static_cast<size_t>(GameMain::SLOT_LINES * GameMain::SLOT_COLUMNS / 2));
    EXPECT_GE(g->score, 0);
  }

  // Pause and continue: the game and a new menu go onto the history.
  void pauseAndContinue() {
    key(Key::ESCAPE, 27);
    choose("cnt");
  }

  // A fresh game left standing a moment, so that heap figures compare like with like.
  void settle() {
    wonByConsole_ = nullptr;
    if (game() && !game()->gameFinished) {
      key(Key::ESCAPE, 27);
    } else {
      for (int i = 0; i < 30 * FPS && game() && !game()->canQuit; ++i) frames(1);
      key(Key::SPACE, ' ');
    }
    choose("new");
    seconds(1);
    clearSounds();
  }

  // The play log of sounds is the headless stand-in for the speakers; the test counts and empties it.
  void clearSounds() {
    tally.sounds += static_cast<int64_t>(framework::media::Sound::playLog().size());
    framework::media::Sound::clearPlayLog();
  }

 private:
  ScriptedBackend& backend_;
  vyx::VYX& engine_;
  std::mt19937_64 rng_;
  int64_t frame_ = 0;
  // The game the console's "win" ended, until its summary is left (not owned).
  const GameMain* wonByConsole_ = nullptr;
};

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::setBackend(backend);
    const char* args[] = {"game"};
    framework::setCommandLine(1, args);
    vyx::Exit::setHook([this](int status) { exitStatus = status; });
    vyx::setTraceSink([](const std::string&) {});
    sound = true;
    // The game's own draws, seeded too, so a run can be repeated.
    auto gameRandom = std::make_shared<std::mt19937_64>(seed() ^ 0x9E3779B97F4A7C15ULL);
    vyx::Random::setSource([gameRandom] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gameRandom); });
  }
  void TearDown() override {
    vyx::Random::setSource(nullptr);
    vyx::Exit::setHook(nullptr);
    vyx::setTraceSink(nullptr);
    framework::setBackend(nullptr);
    framework::media::Sound::clearPlayLog();
    sound = true;
  }

  static uint64_t seed() { return static_cast<uint64_t>(envNumber("VYX_SOAK_SEED", 20260611)); }

  // Runs the program with the body as its event loop, from the moment the menu is up.
  void run(const std::function<void(Player&, vyx::VYX&)>& body) {
    backend->script = [&](framework::Application& app) {
      backend->runFrames(1);
      auto root =
          std::dynamic_pointer_cast<framework::display::DisplayObjectContainer>(app.window->stage->getChildAt(0));
      auto document = root ? std::dynamic_pointer_cast<DocumentClass>(root->getChildAt(0)) : nullptr;
      if (!document || !document->get_engine()) {
        ADD_FAILURE() << "the program did not start";
        return 1;
      }
      vyx::VYX& engine = *document->get_engine();
      Player player(*backend, engine, seed());
      player.seconds(1.5);
      if (!player.menu()) {
        ADD_FAILURE() << "no menu after the splash";
        return 1;
      }
      player.choose("new");
      body(player, engine);
      return 0;
    };
    // An error that escapes a frame ends the program with 255 and prints itself.
    EXPECT_EQ(ApplicationMain::entry(), 0);
    EXPECT_EQ(exitStatus, 0);
  }

  std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
  std::optional<int> exitStatus;
};

TEST_F(SoakTest, EachPauseKeepsTheGameAndOneMenuInTheHistory) {
  run([](Player& player, vyx::VYX& engine) {
    // Warm-up: the game's first seconds fill its buffers, and every scene the cycle touches exists.
    player.seconds(20);
    auto game = player.game();
    ASSERT_TRUE(game);
    for (int i = 0; i < 5; ++i) player.pauseAndContinue();

    // The history's own array grows by doubling; its slots are left out so that cycles compare.
    auto heap = [&engine]() -> std::optional<int64_t> {
      const auto bytes = heapInUse();
      if (!bytes) return std::nullopt;
      return *bytes - static_cast<int64_t>(engine._sceneHistory.capacity() * sizeof(engine._sceneHistory[0]));
    };
    constexpr int CYCLES = 100;
    const size_t history0 = engine._sceneHistory.size();
    const auto heap0 = heap();
    for (int i = 0; i < CYCLES; ++i) player.pauseAndContinue();
    const auto heap1 = heap();
    for (int i = 0; i < CYCLES; ++i) player.pauseAndContinue();
    const auto heap2 = heap();

    EXPECT_EQ(player.game(), game);
    ASSERT_EQ(engine._sceneHistory.size(), history0 + 4 * CYCLES);
    for (size_t i = history0; i < engine._sceneHistory.size(); i += 2) {
      EXPECT_EQ(engine._sceneHistory[i], game);
      EXPECT_TRUE(std::dynamic_pointer_cast<Menu>(engine._sceneHistory[i + 1]));
    }
    if (!heap0) GTEST_SKIP() << "no heap figures under this allocator";

    const int64_t first = (*heap1 - *heap0) / CYCLES;
    const int64_t second = (*heap2 - *heap1) / CYCLES;
    std::printf("[ soak ] bytes per pause-and-continue cycle: %lld, then %lld\n", static_cast<long long>(first),
                static_cast<long long>(second));
    EXPECT_GT(first, 0);
    // The same cost every cycle: nothing else piles up.
    EXPECT_LE(std::abs(second - first), 64);

    // Without the history the cycles' memory is given back.
    engine._sceneHistory.clear();
    engine._sceneHistory.shrink_to_fit();
    const auto heap3 = heap();
    EXPECT_LT(*heap3 - *heap0, 4 * 1024) << "from " << *heap0 << " to " << *heap3;
  });
}

TEST_F(SoakTest, TheWholeGamePlayedAtRandom) {
  const double length = static_cast<double>(envNumber("VYX_SOAK_SECONDS", 300));
  const auto wallStart = std::chrono::steady_clock::now();
  run([&](Player& player, vyx::VYX& engine) {
    const double warmUp = std::min(60.0, length / 5);
    player.play(warmUp);
    if (::testing::Test::HasFatalFailure()) return;

    // The baseline: a fresh game and no history.
    player.settle();
    engine._sceneHistory.clear();
    engine._sceneHistory.shrink_to_fit();
    const auto baseline = heapInUse();

    int64_t peak = baseline.value_or(0);
    size_t peakHistory = 0;
    for (double checkpoint = warmUp + 60; !::testing::Test::HasFatalFailure(); checkpoint += 60) {
      player.play(std::min(checkpoint, length));
      player.clearSounds();
      if (const auto heap = heapInUse()) peak = std::max(peak, *heap);
      peakHistory = std::max(peakHistory, engine._sceneHistory.size());
      if (player.gameSeconds() >= length) break;
    }
    if (::testing::Test::HasFatalFailure()) return;

    const auto withHistory = heapInUse();
    const size_t history = engine._sceneHistory.size();
    player.settle();
    engine._sceneHistory.clear();
    engine._sceneHistory.shrink_to_fit();
    const auto final = heapInUse();

    const auto& t = player.tally;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "[ soak ] %.0f s of game time in %.1f s of wall time; taps %lld, holds %lld, purchases %lld, "
        "fundings %lld, pauses %lld (sound toggled %lld), tools %lld, new games %lld, wins %lld real + %lld from "
        "the console, %lld sounds played; history %zu scenes at the end (peak %zu)\n",
        player.gameSeconds(), wall, static_cast<long long>(t.taps), static_cast<long long>(t.holds),
        static_cast<long long>(t.purchases), static_cast<long long>(t.fundings), static_cast<long long>(t.pauses),
        static_cast<long long>(t.soundToggles), static_cast<long long>(t.tools), static_cast<long long>(t.newGames),
        static_cast<long long>(t.realWins), static_cast<long long>(t.consoleWins), static_cast<long long>(t.sounds),
        history, peakHistory);
    EXPECT_GT(t.purchases, 0);
    EXPECT_GT(t.pauses, 0);
    if (!baseline) return;
    std::printf("[ soak ] heap: %lld after warm-up, peak %lld, %lld at the end with the history, %lld without\n",
                static_cast<long long>(*baseline), static_cast<long long>(peak), static_cast<long long>(*withHistory),
                static_cast<long long>(*final));
    // Beyond the history nothing accumulates: a fresh game costs what it did after warm-up, give
    // or take the tools' scenes cached on first use.
    EXPECT_LT(*final - *baseline, 256 * 1024) << "from " << *baseline << " to " << *final;
  });
}

}  // namespace
