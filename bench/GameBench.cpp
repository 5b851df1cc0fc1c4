// The busiest frame of a real game: 40 units firing, their lasers and the big laser, rockets, 100
// coins in flight, sparks and trails, and the boss bombing; one update, one render and the packed
// frame, at 60 frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "BlueUnit.h"
#include "BuiltinRom.h"
#include "GameMain.h"
#include "GameSound.h"
#include "GreenUnit.h"
#include "Main.h"
#include "RedUnit.h"
#include "YellowUnit.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/VYX.h"
#include "vyx/rom/Rom.h"

namespace {

constexpr double DT = 1.0 / 60;

struct BusyGame {
  std::unique_ptr<vyx::VYX> engine;
  std::shared_ptr<GameMain> game;
  uint64_t state = 12345;

  BusyGame() {
    vyx::setTraceSink([](const std::string&) {});
    vyx::Random::setSource([this] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    });
    sound = false;
    auto rom =
        vyx::rom::Rom::fromBytes(Main::decodeHex(std::string_view(BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH)), true);
    engine = std::make_unique<vyx::VYX>(nullptr, vyx::ResolutionPresets::GAMEBOY,
                                        std::vector<int32_t>(Main::PALETTE.begin(), Main::PALETTE.end()),
                                        vyx::classOf<GameMain>(), std::nullopt, rom);
    game = std::dynamic_pointer_cast<GameMain>(engine->setScene(vyx::classOf<GameMain>()));
    // Three seconds of play bring every unit into its firing rhythm.
    for (int i = 0; i < 180; ++i) {
      topUp();
      engine->update(DT);
    }
  }

  ~BusyGame() {
    vyx::Random::setSource(nullptr);
    vyx::setTraceSink(nullptr);
  }

  // Keeps the frame as busy as the fullest moment of a game: the boss never falls, the grid stays
  // full, 100 coins, ten rockets, the big laser and bombs above the units are always in flight.
  void topUp() {
    game->tank->health = DeriRode::maxHealth;
    while (game->allUnits.size() < 40) {
      switch (game->allUnits.size() % 4) {
        case 0:
          game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
          break;
        case 1:
          game->spawnUnit(std::make_shared<GreenUnit>(game->iconsSprite));
          break;
        case 2:
          game->spawnUnit(std::make_shared<YellowUnit>(game->iconsSprite));
          break;
        default:
          game->spawnUnit(std::make_shared<RedUnit>(game->iconsSprite));
          break;
      }
    }
    auto& coins = game->coins->children;
    while (coins.size() < 100) game->spawnCoin(20 + coins.size(), 30);
    while (coins.size() > 100) coins.removeAt(0);
    while (game->rockets.size() < 10) game->spawnRocket(8 + 16 * game->rockets.size(), 120, "fireball", 1.5, 1, 1);
    const auto big = engine->rom->sprites.get("big_laser");
    bool bigLaser = false;
    for (const auto& laser : game->lasers) bigLaser = bigLaser || laser->obj->sprite == big;
    if (!bigLaser) game->spawnLaser(80, 111, 1.5, 1, 500, 20);
    game->tankProjectiles.forEach([this](const std::shared_ptr<vyx::Object>& bomb) {
      if (bomb->y > 62) {
        game->tankProjectiles.remove(bomb);
        game->projectileSprites->remove(bomb);
      }
    });
    while (game->tankProjectiles.size() < 4) {
      game->spawnTankProjectile();
      game->tankProjectiles[game->tankProjectiles.size() - 1]->y += 5 * game->tankProjectiles.size();
    }
  }
};

void BM_BusiestGameFrame(benchmark::State& st) {
  BusyGame busy;
  size_t objects = 0;
  size_t particles = 0;
  for (auto _ : st) {
    st.PauseTiming();
    busy.topUp();
    st.ResumeTiming();
    busy.engine->update(DT);
    busy.engine->render();
    benchmark::DoNotOptimize(busy.engine->frameBuffer->getFrame()->data());
    objects += busy.game->projectiles.size();
    particles += busy.game->particles.size();
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["shots"] = static_cast<double>(objects) / n;
  st.counters["particles"] = static_cast<double>(particles) / n;
  st.counters["coins"] = static_cast<double>(busy.game->coins->children.size());
  st.counters["units"] = static_cast<double>(busy.game->allUnits.size());
  st.counters["lasers"] = static_cast<double>(busy.game->lasers.size());
}
BENCHMARK(BM_BusiestGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
