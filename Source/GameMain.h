// The scene of one game: the boss at the top, the grid of unit places, the row of purchase icons
// with the hold bar and the on-screen button, the score line, and everything that flies between
// them. One button drives it: a tap fires, a hold runs the bar and its release buys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DeriRode.h"
#include "Projectile.h"
#include "Rocket.h"
#include "Unit.h"
#include "UnitSlot.h"
#include "vyx/Object.h"
#include "vyx/OrderedMap.h"
#include "vyx/PassList.h"
#include "vyx/Scene.h"
#include "vyx/Sprite.h"
#include "vyx/graphics/Graphics.h"
#include "vyx/text/Font.h"
#include "vyx/text/Textmap.h"
#include "vyx/tiles/Tilemap.h"

class GameMain : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "GameMain";
  // A press held this long or less is a tap.
  static constexpr double SELECT_DELAY = 0.25;
  // Seconds the bar takes to run its full length.
  static constexpr double SELECT_TIME = 4.0;
  static constexpr int32_t BAR_LENGTH = 150;
  static constexpr int32_t HEALTH_BAR_WIDTH = 152;
  static constexpr int32_t SLOT_LINES = 4;
  static constexpr int32_t SLOT_COLUMNS = 20;

  // Item name -> price, in the order of the icon row.
  static const vyx::OrderedMap<int32_t>& itemPrices();

  struct Particle {
    double x;
    double y;
    double sx;
    double sy;
    double lifeTime;
  };
  struct LaserRecord {
    double coinTime;
    double totalCoinTime;
    std::shared_ptr<vyx::Object> obj;
    int32_t damage;
    int32_t cost;
    double time;
  };
  struct SlotRecord {
    int32_t col;
    int32_t line;
    bool operator==(const SlotRecord&) const = default;
  };

  // Fails with "Missing ROM <kind>: <name>" when the ROM lacks an asset the scene shows.
  explicit GameMain(vyx::VYX& engine);
  ~GameMain() override;
  std::string classPath() const override { return CLASS_PATH; }

  // Escape at any time, or any key once the summary is complete, leaves for a new menu.
  void keyDown(int32_t keyCode) override;
  void update(double dt) override;

  void pushButton();
  // A tap fires, a hold buys the item under the bar; then the button is up again.
  void releaseButton();
  // The item under the bar that the score can pay for, or "".
  std::string getSelectedItem() const;
  // The free places, nearest the centre column first.
  std::vector<SlotRecord> getEmptySlots() const;
  // Takes the first free place; traces "No more slots" and drops the unit when there is none.
  void spawnUnit(const std::shared_ptr<Unit>& unit);
  void updateIconsVisibility();
  int32_t set_score(int32_t value);

  void spawnProjectile(int32_t x, int32_t y, int32_t dir, double speed = 80, int32_t type = 1, int32_t damage = 1,
                       int32_t cost = 1);
  void spawnLaser(double x, double y, double time = 0.5, int32_t big = 0, int32_t damage = 10, int32_t cost = 3);
  void spawnRocket(double x, double y, const std::string& kind, double time = 1.0, int32_t damage = 100,
                   int32_t cost = 10);
  void spawnTankProjectile();
  void spawnCoin(double x, double y);
  // Every hit on the boss: health, health bar, sparks, sound, coins; the hit that empties the
  // health wins the game.
  void hitTank(double x, double y, int32_t damage = 1, int32_t cost = 1);
  void smallExplosion(int32_t x, int32_t y);
  void incScore(int32_t n = 1);
  // Stops play and starts the victory sequence; a game already won stays as it is.
  void winGame();

  std::shared_ptr<vyx::Object> button;
  std::shared_ptr<vyx::text::Textmap> scoreText;
  vyx::PassList<std::shared_ptr<Projectile>> projectiles;
  std::vector<Particle> particles;
  vyx::PassList<std::shared_ptr<LaserRecord>> lasers;
  vyx::PassList<std::shared_ptr<Rocket>> rockets;
  vyx::PassList<std::shared_ptr<vyx::Object>> tankProjectiles;
  std::shared_ptr<vyx::graphics::Graphics> pushProgress;
  std::shared_ptr<vyx::graphics::Graphics> projectilesGraphics;
  std::shared_ptr<vyx::graphics::Graphics> particlesGraphics;
  std::shared_ptr<vyx::graphics::Graphics> tankHealth;
  bool buttonDown = false;
  double buttonTime = 0;
  std::shared_ptr<vyx::Object> coins;
  std::shared_ptr<vyx::Object> units;
  std::shared_ptr<vyx::Object> projectileSprites;
  std::shared_ptr<DeriRode> tank;
  std::shared_ptr<vyx::Sprite> coinSprite;
  std::shared_ptr<vyx::Sprite> iconsSprite;
  vyx::OrderedMap<std::shared_ptr<vyx::Object>> icons;
  std::shared_ptr<vyx::Object> selector;
  std::array<std::array<UnitSlot, SLOT_COLUMNS>, SLOT_LINES> unitSlots{};
  int32_t totalScore = 0;
  int32_t totalSpent = 0;
  double totalTime = 0;
  bool gameFinished = false;
  int32_t score = 0;
  bool canQuit = false;
  std::shared_ptr<vyx::tiles::Tilemap> ui;
  vyx::PassList<std::shared_ptr<Unit>> allUnits;
  // The summary text map of the victory; null until it is shown.
  std::shared_ptr<vyx::text::Textmap> victoryText;

 private:
  struct Alive {
    GameMain* scene;
  };

  // The ROM assets the construction builds from; the others are kept in the fields below.
  struct Assets {
    std::shared_ptr<vyx::Sprite> tank;
    std::shared_ptr<vyx::tiles::Tilemap> background;
    std::shared_ptr<vyx::tiles::Tileset> iconTiles;
    std::shared_ptr<vyx::Sprite> selector;
    std::shared_ptr<vyx::tiles::Tileset> scoreTiles;
    std::shared_ptr<vyx::Sprite> button;
  };

  // The steps of the construction.
  void markFreeSlots();
  Assets lookUpAssets();
  void addTank(const std::shared_ptr<vyx::Sprite>& sprite);
  void addShotCanvases();
  void addIcons(const vyx::tiles::Tileset& tiles);
  void addHealthBar();
  void addSelector(const std::shared_ptr<vyx::Sprite>& sprite);
  void addScoreLine(const std::shared_ptr<vyx::tiles::Tileset>& tiles);
  void addButton(const std::shared_ptr<vyx::Sprite>& sprite);
  void listenToTheButton();

  void resetButton();
  void selectionStep(double dt);
  void updateParticles(double dt);
  void updateProjectiles(double dt);
  void updateBombs(double dt);
  void updateRockets(double dt);
  void updateLasers(double dt);
  void destroyUnit(const std::shared_ptr<Unit>& unit);
  void removeBomb(const std::shared_ptr<vyx::Object>& bomb);
  void onUnitShot(Unit& unit, const std::string& kind);
  void onTankShot();
  void redrawHealthBar();
  void clearBattlefield();
  void depart(double x0);
  void showSummary();
  void registerCommands();

  // The boss's hit area: its sprite without the bottom rows.
  struct Box {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
  };
  Box tankBox() const;

  std::shared_ptr<vyx::Sprite> laserSprite_;
  std::shared_ptr<vyx::Sprite> bigLaserSprite_;
  std::shared_ptr<vyx::Sprite> rocketsSprite_;
  std::shared_ptr<vyx::Sprite> bombSprite_;
  std::shared_ptr<vyx::text::Font> victoryFont_;
  // Console commands hold this weakly: once the scene is gone they do nothing.
  std::shared_ptr<Alive> alive_;
};
