/*
 * Runs one boss fight from first tap to victory summary. The constructor looks up every ROM asset,
 * builds the display objects in drawing order and wires the button, the console and the boss's
 * shot callback. Each update advances the sparks and then, until the game is won, the player's
 * shots, the boss's bombs, the rockets, the lasers and the hold bar. A purchase goes through the
 * ITEMS table: the item under the bar calls its buy function, which places a unit in a free slot
 * or launches projectiles that reach the boss through hitTank. Hits lower health and scatter coins
 * that raise the score; the hit that empties health starts winGame, which clears the field, flies
 * the boss away and shows a timed summary.
 */
#include "GameMain.h"

#include "vyx/tools/MathTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "BlueUnit.h"
#include "Coin.h"
#include "GameSound.h"
#include "GreenUnit.h"
#include "Menu.h"
#include "RedUnit.h"
#include "YellowUnit.h"
#include "vyx/Error.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/devtools/Console.h"
#include "vyx/geom/Recti.h"
#include "vyx/input/ControllerButton.h"
#include "vyx/input/Key.h"
#include "vyx/rom/Rom.h"

namespace {

// Sounds handed to playSound; the rocket sound also plays for each boss bomb.
constexpr const char* SND_SHOT = "assets/snd/shot.wav";
constexpr const char* SND_HIT = "assets/snd/hit.wav";
constexpr const char* SND_COIN = "assets/snd/coin.wav";
constexpr const char* SND_ROCKET = "assets/snd/rocket.wav";
constexpr const char* SND_EXPLOSION = "assets/snd/explosion.wav";

// Colour indices for the sparks, the hold bar and the health bar.
constexpr int32_t SHOT_COLOR = 10;
constexpr int32_t BAR_COLOR = 8;
// Bombs fall this many pixels per second, as updateBombs adds BOMB_SPEED * dt to y.
constexpr double BOMB_SPEED = 10;

// Where things stand on the 160 x 144 screen, in pixels.
constexpr int32_t TANK_Y = 10;
constexpr int32_t ICON_Y = 128;
// The selector frames an icon with a margin of 2.
constexpr int32_t SELECTOR_Y = ICON_Y - 2;
constexpr int32_t HEALTH_BAR_X = 4;
constexpr int32_t HEALTH_BAR_Y = 17;
// The score line shows 2 pixels below the top row.
constexpr int32_t SCORE_SCROLL_Y = -2;
constexpr int32_t BUTTON_X = 72;
constexpr int32_t BUTTON_Y = 121;
// The hold bar under the icons.
constexpr int32_t BAR_X = 5;
constexpr int32_t BAR_Y = 138;
constexpr int32_t BAR_HEIGHT = 2;
// A tap fires from the bottom centre.
constexpr int32_t TAP_SHOT_X = 80;
constexpr int32_t TAP_SHOT_Y = 112;
constexpr double TAP_SHOT_SPEED = 200;
// Unit places are 8-pixel cells, line 0 at this height.
constexpr int32_t SLOT_SIZE = 8;
constexpr int32_t SLOTS_Y = 72;
// Rockets and the big laser start just above the button, drones and fireballs a little lower.
constexpr double LAUNCH_X = 80;
constexpr double LAUNCH_Y = 111;
constexpr double SWARM_Y = 120;

// Each random draw in this file goes through here.
double uniform() { return vyx::Random::uniform(); }

// What buying each item puts into play.
template <class UnitKind>
void placeUnit(GameMain& game) {
  // The unit takes the icon sprite; spawnUnit may still drop it if no slot is free.
  game.spawnUnit(std::make_shared<UnitKind>(game.iconsSprite));
}

void launchRocket(GameMain& game) { game.spawnRocket(LAUNCH_X, LAUNCH_Y, "rocket"); }

// Three drones, 0.3 s apart, from left to right.
void launchDrones(GameMain& game) {
  const double xs[] = {50, 80, 110};
  for (int i = 0; i < 3; ++i) {
    const double x = xs[i];
    // Delays 0, 0.3 and 0.6 s; each drone flies for 1.5 s, deals 250 damage and drops 15 coins.
    game.timeline->after(0.3 * i, [&game, x](double) { game.spawnRocket(x, SWARM_Y, "drone", 1.5, 250, 15); });
  }
}

void fireBigLaser(GameMain& game) { game.spawnLaser(LAUNCH_X, LAUNCH_Y, 1.5, 1, 500, 20); }

// Ten fireballs across the screen, each after its own random delay under 0.3 s.
void launchFireballs(GameMain& game) {
  for (int32_t i = 0; i < 10; ++i) {
    game.timeline->after(uniform() * 0.3, [&game, i](double) {
      const double r1 = uniform();
      const double r2 = uniform();
      // Fireball i starts at x = 16 * i, from 0 to 144, at a height between 120 and 130, and flies
      // for 1 to 2 s.
      game.spawnRocket(16 * i, SWARM_Y + 10 * r2, "fireball", 1 + r1, 500, 20);
    });
  }
}

// The icon row: name, price, icon frame, icon x and what buying the item does. The bar selects an
// item once its end passes the middle of the item's icon; the selector frames the icon with a
// margin of 2.
struct ItemInfo {
  const char* name;
  int32_t price;
  int32_t frame;
  int32_t iconX;
  void (*buy)(GameMain&);
  // For blue, iconX 8 gives threshold 7 and selectorX 6.
  double threshold() const { return iconX - 1; }
  double selectorX() const { return iconX - 2; }
};
// The iconX values rise along the row, which getSelectedItem's backward walk relies on; frame
// equals the index, matching the tile order addIcons builds.
constexpr ItemInfo ITEMS[] = {
    {"blue", 100, 0, 8, placeUnit<BlueUnit>},      {"green", 200, 1, 24, placeUnit<GreenUnit>},
    {"yellow", 400, 2, 40, placeUnit<YellowUnit>}, {"red", 1000, 3, 56, placeUnit<RedUnit>},
    {"rocket", 100, 4, 96, launchRocket},          {"drone", 200, 5, 112, launchDrones},
    {"laser", 400, 6, 128, fireBigLaser},          {"fireball", 1000, 7, 144, launchFireballs}};

// A linear search by name; "" and unknown names give null, which callers take as no item.
const ItemInfo* itemInfo(const std::string& name) {
  for (const auto& item : ITEMS) {
    if (name == item.name) return &item;
  }
  return nullptr;
}

// Every pixel position in this file passes through here before it reaches a rectangle test or a
// canvas.
inline int32_t floorInt(double value) { return vyx::tools::MathTools::floorSaturated(value); }

int32_t ceilInt(double value) { return floorInt(std::ceil(value)); }

// a + b, saturated into 32 bits.
int32_t addClamped(int32_t a, int64_t b) { return vyx::tools::MathTools::clampToInt32(int64_t{a} + b); }

// Compares the two objects' rectangles at their floored positions, using each one's own width and
// height.
bool overlaps(const vyx::Object& a, const vyx::Object& b) {
  return vyx::geom::Recti::intersect(floorInt(a.x), floorInt(a.y), a.width, a.height, floorInt(b.x), floorInt(b.y),
                                     b.width, b.height);
}

// The number of a console argument: its leading digits, 0 for none, clamped into 32 bits.
int32_t parseScore(const vyx::devtools::Console::Args& args) {
  if (args.empty()) return 0;
  const std::optional<int64_t> value = vyx::scanInt(args[0]);
  // A value scanInt cannot read gives 0.
  return value ? vyx::tools::MathTools::clampToInt32(*value) : 0;
}

// Pads to at least two digits: 5 gives "05", while 125 stays "125".
std::u16string twoDigits(int64_t value) {
  std::u16string text = vyx::u16(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), u'0');
  return text;
}

template <class Map>
auto romAsset(const Map& map, const std::string& name, const char* kind) {
  const auto* found = map.find(name);
  // A missing entry and an entry holding null both throw, so the constructor stops before building
  // anything.
  if (!found || !*found) throw vyx::Error(std::string("Missing ROM ") + kind + ": " + name);
  return *found;
}

}  // namespace

const vyx::OrderedMap<int32_t>& GameMain::itemPrices() {
  // Built once, on the first call, from ITEMS in table order.
  static const vyx::OrderedMap<int32_t> prices = [] {
    vyx::OrderedMap<int32_t> map;
    for (const auto& item : ITEMS) map.set(item.name, item.price);
    return map;
  }();
  return prices;
}

// alive_ exists before registerCommands hands out weak references to it.
GameMain::GameMain(vyx::VYX& engine) : vyx::Scene(engine), alive_(std::make_shared<Alive>(Alive{this})) {
  // The slot grid must be marked before any unit can be placed.
  markFreeSlots();
  units = std::make_shared<vyx::Object>();
  // Every asset is looked up before anything is built.
  const Assets assets = lookUpAssets();
  // Added back to front: the order of the additions is the drawing order.
  addTank(assets.tank);
  add(units);
  addShotCanvases();
  projectileSprites = std::make_shared<vyx::Object>();
  add(projectileSprites);
  // clearBattlefield later blanks rows of this clone.
  ui = assets.background->clone();
  add(ui);
  addIcons(*assets.iconTiles);
  addHealthBar();
  addSelector(assets.selector);
  addScoreLine(assets.scoreTiles);
  // One frame made of tile 0 of the score font.
  coinSprite = vyx::Sprite::fromTiles(*assets.scoreTiles, {{{0}}});
  coins = std::make_shared<vyx::Object>();
  coins->wrap = false;
  add(coins);
  // Added above the coins so the hold bar draws over them.
  pushProgress = vyx->createGraphics();
  add(pushProgress);
  addButton(assets.button);
  registerCommands();
  // The button is wired last, once everything it touches exists.
  listenToTheButton();
}

// Each line offers every other column, in a checkerboard.
void GameMain::markFreeSlots() {
  for (int32_t line = 0; line < SLOT_LINES; ++line) {
    for (int32_t col = 0; col < SLOT_COLUMNS; ++col) {
      unitSlots[line][col] = (line + col) % 2 == 0 ? UnitSlot::EMPTY : UnitSlot::NONE;
    }
  }
}

GameMain::Assets GameMain::lookUpAssets() {
  const vyx::rom::Rom& rom = *vyx->rom;
  Assets assets;
  // Every lookup throws through romAsset when the asset is absent, including those stored in
  // fields.
  assets.tank = romAsset(rom.sprites, "mega_tank", "sprite");
  assets.background = romAsset(rom.tilemaps, "ui_bg", "tile map");
  assets.iconTiles = romAsset(rom.tilesets, "tiles", "tile set");
  assets.selector = romAsset(rom.sprites, "select", "sprite");
  assets.scoreTiles = romAsset(rom.tilesets, "score_font", "tile set");
  assets.button = romAsset(rom.sprites, "button", "sprite");
  laserSprite_ = romAsset(rom.sprites, "laser", "sprite");
  bigLaserSprite_ = romAsset(rom.sprites, "big_laser", "sprite");
  rocketsSprite_ = romAsset(rom.sprites, "rockets", "sprite");
  bombSprite_ = romAsset(rom.sprites, "tank_bullet", "sprite");
  victoryFont_ = romAsset(rom.fonts, "russian", "font");
  return assets;
}

// Centred at the top; its own first update moves it to its sway position.
void GameMain::addTank(const std::shared_ptr<vyx::Sprite>& sprite) {
  tank = std::make_shared<DeriRode>(sprite);
  // The tank's left edge sits at floor((screen width - tank width) / 2).
  tank->x = std::floor((vyx->get_width() - sprite->width) * 0.5);
  tank->y = TANK_Y;
  tank->wrap = false;
  // Each bomb the boss asks for comes back through onTankShot.
  tank->shot = [this] { onTankShot(); };
  add(tank);
}

// The sparks and the player's shots, each redrawn from its list before every drawing.
void GameMain::addShotCanvases() {
  particlesGraphics = vyx->createGraphics();
  // Redraws every live spark as one pixel, after clearing the previous frame.
  particlesGraphics->draw = [this](vyx::graphics::Graphics& canvas) {
    canvas.clear();
    for (const auto& p : particles) canvas.setPixel(floorInt(p.x), floorInt(p.y), SHOT_COLOR);
  };
  add(particlesGraphics);

  projectilesGraphics = vyx->createGraphics();
  projectilesGraphics->draw = [this](vyx::graphics::Graphics& canvas) {
    canvas.clear();
    for (const auto& p : projectiles) p->render(canvas);
  };
  add(projectilesGraphics);
}

// One icon per item, frame i of the sprite being tile i of the set; the sprite is also the
// picture of every unit.
void GameMain::addIcons(const vyx::tiles::Tileset& tiles) {
  std::vector<vyx::Sprite::FrameDescription> iconFrames;
  iconFrames.reserve(std::size(ITEMS));
  // One single-tile frame per item, so ITEMS' frame numbers 0 to 7 index straight into it.
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(ITEMS)); ++i) iconFrames.push_back({{i}});
  iconsSprite = vyx::Sprite::fromTiles(tiles, iconFrames);
  for (const auto& item : ITEMS) {
    auto icon = std::make_shared<vyx::Object>(iconsSprite);
    icon->currentFrameIndex = item.frame;
    icon->x = item.iconX;
    icon->y = ICON_Y;
    add(icon);
    // Kept by item name for updateIconsVisibility.
    icons.set(item.name, icon);
  }
}

void GameMain::addHealthBar() {
  tankHealth = vyx->createGraphics(HEALTH_BAR_WIDTH, 1);
  tankHealth->x = HEALTH_BAR_X;
  tankHealth->y = HEALTH_BAR_Y;
  // The bar starts full width; redrawHealthBar shrinks it.
  tankHealth->drawRect(0, 0, HEALTH_BAR_WIDTH, 1, BAR_COLOR);
  add(tankHealth);
}

// Hidden until the bar selects an item, which gives its x.
void GameMain::addSelector(const std::shared_ptr<vyx::Sprite>& sprite) {
  selector = std::make_shared<vyx::Object>(sprite);
  selector->y = SELECTOR_Y;
  selector->visible = false;
  add(selector);
}

// "Sx" and the score, centred on the top row; at 0 no icon is affordable.
void GameMain::addScoreLine(const std::shared_ptr<vyx::tiles::Tileset>& tiles) {
  // The font holds only these glyphs, so the score line uses nothing but "Sx" and digits.
  auto scoreFont = vyx->createFont("score_font", tiles, u"Sx0123456789");
  scoreText = vyx->createTextmap(scoreFont);
  scoreText->set_scrollY(SCORE_SCROLL_Y);
  add(scoreText);
  set_score(0);
  // At score 0 every icon is hidden, as each price is above 0.
  updateIconsVisibility();
}

void GameMain::addButton(const std::shared_ptr<vyx::Sprite>& sprite) {
  button = std::make_shared<vyx::Object>(sprite);
  button->x = BUTTON_X;
  button->y = BUTTON_Y;
  add(button);
}

// Any mouse button, and button A of any controller, is the one button.
void GameMain::listenToTheButton() {
  mouseEvent = [this](const vyx::input::MouseEvent& event) {
    if (event.kind == vyx::input::MouseEvent::Kind::DOWN) {
      pushButton();
    } else if (event.kind == vyx::input::MouseEvent::Kind::UP) {
      releaseButton();
    }
  };
  controllerEvent = [this](const vyx::input::ControllerEvent& event) {
    // Other controller buttons are ignored.
    if (event.button != vyx::input::ControllerButton::A) return;
    if (event.kind == vyx::input::ControllerEvent::Kind::BUTTON_DOWN) {
      pushButton();
    } else if (event.kind == vyx::input::ControllerEvent::Kind::BUTTON_UP) {
      releaseButton();
    }
  };
}

// Expires the console commands' weak references before any other member is destroyed.
GameMain::~GameMain() { alive_.reset(); }

void GameMain::registerCommands() {
  std::weak_ptr<Alive> weak = alive_;
  vyx->console->addCommand(u"score", u"Set score", [weak](const vyx::devtools::Console::Args& args) {
    auto alive = weak.lock();
    if (!alive) return;
    // Sets the score from the first argument and refreshes the icons to match.
    alive->scene->set_score(parseScore(args));
    alive->scene->updateIconsVisibility();
  });
  // Registered without help text.
  vyx->console->addCommand(u"win", std::nullopt, [weak](const vyx::devtools::Console::Args&) {
    if (auto alive = weak.lock()) alive->scene->winGame();
  });
}

// --- The button, the bar and purchases --------------------------------------------------------

void GameMain::pushButton() {
  // After victory the button does nothing.
  if (gameFinished) return;
  button->currentFrameIndex = 1;
  buttonDown = true;
}

void GameMain::releaseButton() {
  if (gameFinished) return;
  // A release after more than SELECT_DELAY buys; a hold that selects nothing buys nothing and
  // fires nothing.
  if (buttonTime > SELECT_DELAY) {
    const std::string item = getSelectedItem();
    if (const ItemInfo* info = itemInfo(item)) {
      // The item is put into play first, then paid for; getSelectedItem already checked that the
      // score covers the price.
      info->buy(*this);
      set_score(addClamped(score, -int64_t{info->price}));
      totalSpent = addClamped(totalSpent, info->price);
      updateIconsVisibility();
    }
  } else {
    // A tap fires one shot upwards from the bottom centre.
    spawnProjectile(TAP_SHOT_X, TAP_SHOT_Y, -1, TAP_SHOT_SPEED);
    playSound(SND_SHOT);
  }
  // Both branches leave the button up, the timer at 0, the bar cleared and the selector hidden.
  resetButton();
}

void GameMain::resetButton() {
  button->currentFrameIndex = 0;
  buttonDown = false;
  buttonTime = 0;
  pushProgress->clear();
  selector->visible = false;
}

// Called only while the button is held. The first SELECT_DELAY seconds only count time; after that
// the bar grows and the selector follows the affordable item under it.
void GameMain::selectionStep(double dt) {
  const double t = buttonTime;
  if (t < SELECT_DELAY) {
    buttonTime = t + dt;
    return;
  }
  // After SELECT_TIME more seconds the hold releases itself and buys what is selected.
  if (t - SELECT_DELAY > SELECT_TIME) {
    releaseButton();
    return;
  }
  // Example: at t = 2.25, p = 2.0 / 4 * 150 = 75; each call draws over the last rectangle, so the
  // bar only grows.
  const int32_t p = floorInt((t - SELECT_DELAY) / SELECT_TIME * BAR_LENGTH);
  pushProgress->drawRect(BAR_X, BAR_Y, p, BAR_HEIGHT, BAR_COLOR);
  const ItemInfo* info = itemInfo(getSelectedItem());
  selector->visible = info != nullptr;
  if (info) selector->x = info->selectorX();
  buttonTime = t + dt;
}

std::string GameMain::getSelectedItem() const {
  // Too short a hold selects nothing.
  if (buttonTime < SELECT_DELAY) return "";
  const double p = (buttonTime - SELECT_DELAY) / SELECT_TIME * BAR_LENGTH;
  const ItemInfo* under = nullptr;
  // Walks from the last item back and takes the first whose threshold the bar has passed: at p =
  // 75 that is red, threshold 55.
  for (auto it = std::rbegin(ITEMS); it != std::rend(ITEMS); ++it) {
    if (p >= it->threshold()) {
      under = &*it;
      break;
    }
  }
  if (!under) return "";
  const int32_t* price = itemPrices().find(under->name);
  // An item the score cannot pay for gives "" rather than a cheaper item: at p = 75 with a score
  // under 1000, nothing is selected.
  return price && *price <= score ? under->name : "";
}

std::vector<GameMain::SlotRecord> GameMain::getEmptySlots() const {
  std::vector<SlotRecord> slots;
  for (int32_t line = 0; line < SLOT_LINES; ++line) {
    for (int32_t col = 0; col < SLOT_COLUMNS; ++col) {
      if (unitSlots[line][col] == UnitSlot::EMPTY) slots.push_back({col, line});
    }
  }
  std::stable_sort(slots.begin(), slots.end(), [](const SlotRecord& a, const SlotRecord& b) {
    return std::abs(a.col - SLOT_COLUMNS / 2) < std::abs(b.col - SLOT_COLUMNS / 2);
  });
  return slots;
}

void GameMain::spawnUnit(const std::shared_ptr<Unit>& unit) {
  const auto slots = getEmptySlots();
  if (slots.empty()) {
    VYX_TRACE("No more slots");
    return;
  }
  const SlotRecord& s = slots.front();
  Unit* shooter = unit.get();
  // Routes the unit's shots to onUnitShot along with the unit itself.
  unit->shotCb = [this, shooter](const std::string& kind) { onUnitShot(*shooter, kind); };
  unit->x = SLOT_SIZE * s.col;
  unit->y = SLOTS_Y + SLOT_SIZE * s.line;
  unit->line = s.line;
  unit->col = s.col;
  units->add(unit);
  allUnits.push_back(unit);
  // destroyUnit frees the slot again.
  unitSlots[s.line][s.col] = UnitSlot::OCCUPIED;
}

int32_t GameMain::set_score(int32_t value) {
  // Redraws row 0 as "Sx" and the number, for example "Sx250".
  scoreText->textCentered(0, u"Sx" + vyx::u16(value));
  score = value;
  return value;
}

void GameMain::updateIconsVisibility() {
  for (const auto& [name, icon] : icons) {
    const int32_t* price = itemPrices().find(name);
    // Only icons the score can pay for are shown.
    icon->visible = price && *price <= score;
  }
}

// --- What the scene puts into play --------------------------------------------------------------

void GameMain::spawnProjectile(int32_t x, int32_t y, int32_t dir, double speed, int32_t type, int32_t damage,
                               int32_t cost) {
  auto p = std::make_shared<Projectile>(x, y, dir);
  p->speed = speed;
  p->type = type;
  p->damage = damage;
  p->cost = cost;
  // Drawn each frame by the projectiles canvas and moved by updateProjectiles.
  projectiles.push_back(p);
}

void GameMain::onUnitShot(Unit& unit, const std::string& kind) {
  if (kind == "bullet") {
    // A bullet starts 4 pixels right of the unit's left edge at speed 200 with one damage and one
    // coin.
    spawnProjectile(floorInt(unit.x + 4), floorInt(unit.y), -1, 200);
  } else if (kind == "big_bullet") {
    // A big bullet is slower but deals 10 damage and drops 5 coins.
    spawnProjectile(floorInt(unit.x + 4), floorInt(unit.y), -1, 150, 2, 10, 5);
  } else if (kind == "laser") {
    // Uses spawnLaser's defaults: 0.5 s, small beam, 10 damage, 3 coins; unknown kinds fire
    // nothing.
    spawnLaser(unit.x + 4, unit.y);
  }
}

void GameMain::spawnLaser(double x, double y, double time, int32_t big, int32_t damage, int32_t cost) {
  auto beam = std::make_shared<vyx::Object>(big != 0 ? bigLaserSprite_ : laserSprite_);
  beam->playing = true;
  // Centred on x.
  beam->x = x - beam->width * 0.5;
  // The beam's height is its start y, and updateLasers tests it as a rectangle from y 0 with that
  // height.
  beam->height = floorInt(y);
  projectileSprites->add(beam);
  // A beam of no coins still ticks once over its life rather than dividing by zero.
  const int32_t ticks = std::max(1, cost);
  // coinTime starts at 0, so the first tick hits at once; with the defaults, ticks fall about 0.5
  // / 3 = 0.167 s apart.
  lasers.push_back(std::make_shared<LaserRecord>(LaserRecord{0, time / ticks, beam, damage, cost, time}));
}

void GameMain::spawnRocket(double x, double y, const std::string& kind, double time, int32_t damage, int32_t cost) {
  auto obj = std::make_shared<vyx::Object>(rocketsSprite_);
  // Rocket frame 0, drone 1, fireball 2.
  obj->currentFrameIndex = kind == "drone" ? 1 : kind == "fireball" ? 2 : 0;
  projectileSprites->add(obj);
  rockets.push_back(std::make_shared<Rocket>(obj, x, y, time, damage, cost));
  playSound(SND_ROCKET);
}

void GameMain::spawnTankProjectile() {
  auto bomb = std::make_shared<vyx::Object>(bombSprite_);
  // The bomb's left edge sits at the tank's horizontal centre, just below its sprite.
  bomb->x = tank->x + tank->width * 0.5;
  bomb->y = tank->y + tank->height;
  projectileSprites->add(bomb);
  tankProjectiles.push_back(bomb);
}

void GameMain::onTankShot() {
  spawnTankProjectile();
  playSound(SND_ROCKET);
}

void GameMain::spawnCoin(double x, double y) {
  coins->add(std::make_shared<Coin>(coinSprite, x, y, [this] {
    playSound(SND_COIN);
    // Each coin that arrives adds 1 to both the score and the running total.
    set_score(addClamped(score, 1));
    totalScore = addClamped(totalScore, 1);
    updateIconsVisibility();
  }));
}

void GameMain::hitTank(double x, double y, int32_t damage, int32_t cost) {
  // Damage is subtracted in 64 bits and saturated, so a huge hit cannot wrap the health.
  tank->health = addClamped(tank->health, -int64_t{damage});
  if (tank->health <= 0) {
    tank->health = 0;
    // Health stops at 0 and this hit starts the victory.
    winGame();
  }
  redrawHealthBar();
  smallExplosion(floorInt(x), floorInt(y));
  playSound(SND_HIT);
  // cost coins burst from the hit point.
  for (int32_t i = 0; i < cost; ++i) spawnCoin(x, y);
}

void GameMain::redrawHealthBar() {
  const double w =
      DeriRode::maxHealth > 0 ? static_cast<double>(tank->health) / DeriRode::maxHealth * HEALTH_BAR_WIDTH : 0.0;
  tankHealth->clear();
  // The bar shrinks towards its centre: w = 76 draws from x 38 with width 76.
  tankHealth->drawRect(floorInt((HEALTH_BAR_WIDTH - w) * 0.5), 0, ceilInt(w), 1, BAR_COLOR);
}

void GameMain::smallExplosion(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 10; ++i) {
    const double speed = 50 + 30 * uniform();
    // Ten sparks spaced 36 degrees apart, each at 50 to 80 per second, living 0.2 to 0.5 s.
    const double a = 2 * std::numbers::pi * i / 10;
    const double lifeTime = 0.2 + 0.3 * uniform();
    particles.push_back(
        {static_cast<double>(x), static_cast<double>(y), std::sin(a) * speed, std::cos(a) * speed, lifeTime});
  }
}

void GameMain::incScore(int32_t n) {
  // Unlike the coin callback, this does not refresh the icons.
  set_score(addClamped(score, n));
  totalScore = addClamped(totalScore, n);
}

// --- The frame ----------------------------------------------------------------------------------

GameMain::Box GameMain::tankBox() const {
  return {floorInt(tank->x), floorInt(tank->y), tank->width, tank->height - 10};
}

void GameMain::update(double dt) {
  // The sparks still move after victory, so the explosions clearBattlefield stages are shown.
  vyx::Scene::update(dt);
  updateParticles(dt);
  // Victory freezes every other list and totalTime, which showSummary reports.
  if (gameFinished) return;
  updateProjectiles(dt);
  updateBombs(dt);
  updateRockets(dt);
  updateLasers(dt);
  if (buttonDown) selectionStep(dt);
  totalTime += dt;
}

void GameMain::updateParticles(double dt) {
  // Only this pass changes the list: dead sparks are squeezed out in place, in order.
  size_t kept = 0;
  for (Particle p : particles) {
    // A spark is moved on the pass its life runs out and dropped on the next: life 0.05 with dt
    // 0.1 ends at -0.05, is kept and drawn once more.
    if (p.lifeTime <= 0) continue;
    p.x += p.sx * dt;
    p.y += p.sy * dt;
    p.lifeTime -= dt;
    particles[kept++] = p;
  }
  particles.resize(kept);
}

void GameMain::updateProjectiles(double dt) {
  projectiles.forEach([this, dt](const std::shared_ptr<Projectile>& p) {
    // A projectile flagged remove is dropped before it moves again.
    if (p->remove) {
      projectiles.remove(p);
      return;
    }
    p->update(dt);
    const Box t = tankBox();
    // The projectile is tested as a 2-by-2 pixel box against the boss's hit area.
    if (vyx::geom::Recti::intersect(floorInt(p->x), floorInt(p->y), 2, 2, t.x, t.y, t.w, t.h)) {
      hitTank(p->x, p->y, p->damage, p->cost);
      projectiles.remove(p);
      return;
    }
    if (p->particleTime <= 0) {
      const double r = uniform();
      const double r1 = uniform();
      const double r2 = uniform();
      // When particleTime has run out, a still spark appears within 2 pixels of the projectile,
      // lives up to 0.3 s, and the next one is due within 0.1 s.
      particles.push_back({p->x + 4 * r - 2, p->y + 2 * r1, 0, 0, 0.3 * r2});
      p->particleTime = 0.1 * uniform();
    }
  });
}

void GameMain::removeBomb(const std::shared_ptr<vyx::Object>& bomb) {
  tankProjectiles.remove(bomb);
  projectileSprites->remove(bomb);
}

void GameMain::destroyUnit(const std::shared_ptr<Unit>& unit) {
  smallExplosion(floorInt(unit->x + unit->width * 0.5), floorInt(unit->y + unit->height * 0.5));
  units->remove(unit);
  allUnits.remove(unit);
  if (unit->line >= 0 && unit->line < SLOT_LINES && unit->col >= 0 && unit->col < SLOT_COLUMNS) {
    unitSlots[unit->line][unit->col] = UnitSlot::EMPTY;
  }
  playSound(SND_EXPLOSION);
}

void GameMain::updateBombs(double dt) {
  const double bottom = vyx->get_height();
  tankProjectiles.forEach([this, dt, bottom](const std::shared_ptr<vyx::Object>& bomb) {
    // A bomb is dropped once its top reaches the bottom of the screen.
    if (bomb->y >= bottom) {
      removeBomb(bomb);
      return;
    }
    allUnits.forEach([this, &bomb](const std::shared_ptr<Unit>& unit) {
      // Each unit the bomb overlaps is destroyed, and the bomb falls on.
      if (overlaps(*unit, *bomb)) destroyUnit(unit);
    });
    const double r = uniform();
    const double r1 = uniform();
    // A trail spark rising at 30 per second from somewhere along the bomb's width.
    particles.push_back({bomb->x + r * (bomb->width - 1), bomb->y, 0, -30, 0.3 * r1});
    bomb->y += BOMB_SPEED * dt;
  });
}

void GameMain::updateRockets(double dt) {
  rockets.forEach([this, dt](const std::shared_ptr<Rocket>& rocket) {
    const auto o = rocket->obj;
    const Box t = tankBox();
    if (vyx::geom::Recti::intersect(floorInt(o->x), floorInt(o->y), o->width, o->height, t.x, t.y, t.w, t.h)) {
      // A rocket hits at its top centre with its own damage and coins, and its sprite is flagged
      // for removal.
      hitTank(o->x + o->width * 0.5, o->y, rocket->damage, rocket->cost);
      o->toRemove = true;
      rockets.remove(rocket);
      return;
    }
    // A rocket shoots down each bomb it overlaps and keeps flying.
    tankProjectiles.forEach([this, &o](const std::shared_ptr<vyx::Object>& bomb) {
      if (!overlaps(*o, *bomb)) return;
      removeBomb(bomb);
      smallExplosion(floorInt(bomb->x + bomb->width * 0.5), floorInt(bomb->y + bomb->height * 0.5));
    });
    rocket->update(dt);
    // Rocket::update can flag its object; the record is then dropped with no exhaust spark.
    if (o->toRemove) {
      rockets.remove(rocket);
      return;
    }
    const double r = uniform();
    const double r1 = uniform();
    // An exhaust spark below the rocket, falling at 100 per second.
    particles.push_back({o->x + 2 + r * (o->width - 4), o->y + o->height, 0, 100, 0.3 * r1});
  });
}

void GameMain::updateLasers(double dt) {
  lasers.forEach([this, dt](const std::shared_ptr<LaserRecord>& laser) {
    const auto o = laser->obj;
    if (laser->time <= 0) {
      // When the beam's time is over, both its sprite and its record go.
      projectileSprites->remove(o);
      lasers.remove(laser);
      return;
    }
    if (laser->coinTime <= 0) {
      const Box t = tankBox();
      if (vyx::geom::Recti::intersect(floorInt(o->x) - 1, 0, o->width, o->height, t.x, t.y, t.w, t.h)) {
        // Damage is shared across ticks and rounded up: 10 over 3 coins is 4 per tick, and the big
        // laser deals 500 / 20 = 25, each tick dropping one coin.
        const double perTick = static_cast<double>(laser->damage) / std::max(1, laser->cost);
        hitTank(o->x + o->width * 0.5, tank->y + tank->height - 10, std::max(1, ceilInt(perTick)), 1);
      }
      // Adding the interval, rather than setting it, carries the overshoot into the next tick.
      laser->coinTime += laser->totalCoinTime;
    } else {
      laser->coinTime -= dt;
    }
    laser->time -= dt;
  });
}

// --- Victory and leaving ------------------------------------------------------------------------

void GameMain::winGame() {
  if (gameFinished) return;
  gameFinished = true;
  // Also empties the health when the console's win command ends the game.
  tank->health = 0;
  // After a second's pause the field is cleared.
  timeline->after(1.0, [this](double) { clearBattlefield(); });
}

void GameMain::clearBattlefield() {
  // The tank, the backdrop, the sparks and the button stay on screen.
  remove(coins);
  remove(projectileSprites);
  remove(projectilesGraphics);
  remove(tankHealth);
  remove(units);
  for (int32_t i = 0; i < 20; ++i) {
    timeline->after(i * 0.25, [this](double) {
      // Twenty explosions 0.25 s apart, inside the boss's hit area.
      const int32_t y = floorInt(tank->y + uniform() * (tank->height - 10));
      const int32_t x = floorInt(tank->x + uniform() * tank->width);
      smallExplosion(x, y);
      playSound(SND_EXPLOSION);
    });
  }
  const double x0 = tank->x;
  // x0 is taken now so depart shakes the boss about its final sway position.
  timeline->after(5.0, [this, x0](double) { depart(x0); });
  for (int32_t row = 2; row <= 12; ++row) {
    for (int32_t col = 0; col < 20; ++col) {
      // Blanks tile rows 2 to 12 of the backdrop, skipping cells out of bounds.
      if (ui->inBounds(col, row)) ui->set(col, row, 0);
    }
  }
}

void GameMain::depart(double x0) {
  auto props = std::make_shared<vyx::Record>(vyx::Record{{"y", -20}});
  auto tween = tweening->to(tank, props, 3.0);
  // Over 3 s the boss climbs to y -20 while shaking within 2 pixels of x0; the summary follows
  // once it is gone.
  tween->onUpdate([this, x0](double) { tank->x = x0 + 4 * uniform() - 2; });
  tween->then([this] { showSummary(); });
}

void GameMain::showSummary() {
  victoryText = vyx->createTextmap(victoryFont_);
  victoryText->textCentered(5, u"Победа!");
  add(victoryText);
  const double played = std::floor(totalTime);
  // Played time is floored and capped before the integer conversion so a huge value cannot
  // overflow: 125.7 s gives 125, shown as "02:05".
  const int64_t seconds = played > 0 ? static_cast<int64_t>(std::min(played, 9.0e15)) : 0;
  const std::u16string time = twoDigits(seconds / 60) + u":" + twoDigits(seconds % 60);
  auto text = victoryText;
  // The summary lines appear one a second; after 4 s any key may leave.
  timeline->after(1, [text, time](double) { text->textCentered(7, u"Время: " + time); });
  timeline->after(2, [this, text](double) { text->textCentered(8, u"Собрано " + vyx::u16(totalScore)); });
  timeline->after(3, [this, text](double) { text->textCentered(9, u"Потрачено " + vyx::u16(totalSpent)); });
  timeline->after(4, [this, text](double) {
    text->textCentered(11, u"Любая клавиша: выход");
    canQuit = true;
  });
}

void GameMain::keyDown(int32_t keyCode) {
  // Before the summary is complete only Escape leaves.
  if (keyCode != vyx::input::Key::ESCAPE && !canQuit) return;
  // The key-up of a button held now goes to the menu: the game must not buy on its own later.
  if (!gameFinished && buttonDown) resetButton();
  // The new menu is told whether the summary had not yet finished.
  vyx->setScene(std::nullopt, std::make_shared<Menu>(*vyx, !canQuit));
}
