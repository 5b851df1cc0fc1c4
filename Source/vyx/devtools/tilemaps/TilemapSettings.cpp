/*
 * Collects a new map's name and size, then creates the map. Each of the three rows opens a
 * ValueInputScene through ask. The answer is written into a field by that row's apply lambda, and
 * updateText redraws the rows. "[ OK ]" checks the sizes with sizeRefusal: a refusal is traced and
 * the scene stays. Otherwise the map is created and popScene hands it back, while "[ CANCEL ]"
 * pops with nothing.
 */
#include "vyx/devtools/tilemaps/TilemapSettings.h"

#include <any>
#include <string>

#include "vyx/Trace.h"
#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/ui/ValueInputScene.h"

namespace vyx::devtools::tilemaps {

namespace {
// The integer at the start of the text, 0 when it holds none.
int32_t parseCount(const std::u16string& text) {
  int32_t value = 0;
  // When parseInt fails the field becomes 0, which sizeRefusal then rejects as below 1.
  return parseInt(text, value) ? value : 0;
}

// "Hor. Tiles 2000 is above 1024", or "" for a size that fits.
std::string sizeFault(const char* label, int32_t size) {
  // Example: sizeFault("Hor. Tiles", 0) gives "Hor. Tiles 0 is below 1".
  if (size < 1) return std::string(label) + " " + std::to_string(size) + " is below 1";
  if (size > TilemapSettings::MAX_TILES) {
    return std::string(label) + " " + std::to_string(size) + " is above " + std::to_string(TilemapSettings::MAX_TILES);
  }
  return "";
}
}  // namespace

std::string TilemapSettings::sizeRefusal(int32_t hTiles, int32_t vTiles) {
  std::string faults;
  // Both sizes are checked, and their faults are joined with ", ". Example: sizeRefusal(0, 2000)
  // gives "Cannot create a 0 x 2000 tile map: Hor. Tiles 0 is below 1, Vert. Tiles 2000 is above
  // 1024; each size must be from 1 to 1024".
  for (const auto& fault : {sizeFault("Hor. Tiles", hTiles), sizeFault("Vert. Tiles", vTiles)}) {
    if (fault.empty()) continue;
    faults += (faults.empty() ? "" : ", ") + fault;
  }
  if (faults.empty()) return "";
  return "Cannot create a " + std::to_string(hTiles) + " x " + std::to_string(vTiles) + " tile map: " + faults +
         "; each size must be from 1 to " + std::to_string(MAX_TILES);
}

TilemapSettings::TilemapSettings(VYX& engine, const std::shared_ptr<tiles::Tileset>& tileset)
    : MenuScene(engine, screenMenu(engine)) {
  // The rows start with empty text; updateText fills them once all three items exist.
  nameItem = menu->addItem(u"", [this] {
    ask(u"Name", tilemapName, [](TilemapSettings& s, const std::u16string& text) { s.tilemapName = text; });
  });
  hTilesItem = menu->addItem(u"", [this] {
    ask(u"Hor. Tiles", u16(hTiles),
        [](TilemapSettings& s, const std::u16string& text) { s.hTiles = parseCount(text); });
  });
  vTilesItem = menu->addItem(u"", [this] {
    ask(u"Vert. Tiles", u16(vTiles),
        [](TilemapSettings& s, const std::u16string& text) { s.vTiles = parseCount(text); });
  });
  // The tileset pointer is captured by value, so the OK action holds its own reference to it.
  menu->addItem(u"[ OK ]", [this, tileset] { create(tileset); });
  menu->addItem(u"[ CANCEL ]", [this] { vyx->popScene(); });
  updateText();
}

void TilemapSettings::updateText() {
  nameItem->text = u"Name       : " + tilemapName;
  hTilesItem->text = u"Hor. Tiles : " + u16(hTiles);
  vTilesItem->text = u"Vert. Tiles: " + u16(vTiles);
  menu->updateText();
}

void TilemapSettings::ask(const std::u16string& title, const std::u16string& value,
                          std::function<void(TilemapSettings&, const std::u16string&)> apply) {
  // The answer may come after this scene is gone (the console pops with no result): hold it weakly.
  std::weak_ptr<Scene> self = weak_from_this();
  vyx->pushScene(classOf<ui::ValueInputScene>(), nullptr, SceneArgs{title, value}, true, false,
                 [self, apply = std::move(apply)](const std::any& result) {
                   // self came from this TilemapSettings, so the downcast matches. A failed lock
                   // means the scene is gone, and the answer is dropped.
                   auto scene = std::static_pointer_cast<TilemapSettings>(self.lock());
                   const auto* text = std::any_cast<std::u16string>(&result);
                   // A result that is not a u16string, as when the input closes with no result,
                   // changes nothing.
                   if (!scene || !text) return;
                   apply(*scene, *text);
                   scene->updateText();
                 });
}

void TilemapSettings::create(const std::shared_ptr<tiles::Tileset>& tileset) {
  // The sizes are checked before createTilemap is called, so an out-of-range map is never
  // requested.
  const std::string refusal = sizeRefusal(hTiles, vTiles);
  if (!refusal.empty()) {
    VYX_TRACE(refusal);
    return;
  }
  auto tilemap = vyx->createTilemap(toUtf8(tilemapName), tileset, hTiles, vTiles);
  // The map reaches the callback of whoever pushed this scene, which is onSettings in TilemapMenu.
  vyx->popScene(tilemap);
}

}  // namespace vyx::devtools::tilemaps
