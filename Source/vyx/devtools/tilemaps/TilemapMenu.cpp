/*
 * Builds the list of the ROM's tile maps and wires the flow that creates a new one. "[ + Create ]"
 * pushes a TilesetMenu, and its result goes to onTileset. onTileset pushes TilemapSettings, whose
 * result goes to onSettings. onSettings then replaces the current scene with a TilemapEditor on
 * the new map. Each step stops without a message when the scene before it hands back nothing, a
 * null pointer or a value of another type.
 */
#include "vyx/devtools/tilemaps/TilemapMenu.h"

#include <any>

#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/devtools/tilemaps/TilemapEditor.h"
#include "vyx/devtools/tilemaps/TilemapSettings.h"
#include "vyx/devtools/tilesets/TilesetMenu.h"
#include "vyx/rom/Rom.h"

namespace vyx::devtools::tilemaps {

namespace {
// The settings returned a map (or nothing): edit it.
void onSettings(VYX& engine, const std::any& result) {
  // any_cast on a pointer yields null instead of throwing when result is empty or holds another
  // type, as after a "Back" pop.
  const auto* tilemap = std::any_cast<std::shared_ptr<tiles::Tilemap>>(&result);
  if (!tilemap || !*tilemap) return;
  engine.setScene(std::nullopt, std::make_shared<TilemapEditor>(engine, *tilemap));
}

// The tile set menu returned a tile set (or nothing): ask for the new map's settings.
void onTileset(VYX& engine, const std::any& result) {
  const auto* tileset = std::any_cast<std::shared_ptr<tiles::Tileset>>(&result);
  if (!tileset || !*tileset) return;
  // The callback keeps a raw pointer, not a reference, so the lambda stays copyable.
  VYX* e = &engine;
  engine.pushScene(std::nullopt, std::make_shared<TilemapSettings>(engine, *tileset), std::nullopt, false, false,
                   [e](const std::any& r) { onSettings(*e, r); });
}

std::shared_ptr<ui::Menu> buildMenu(VYX& engine) {
  auto menu = ui::MenuScene::screenMenu(engine);
  VYX* e = &engine;
  menu->addItem(u"[ + Create ]", [e] {
    e->pushScene(classOf<tilesets::TilesetMenu>(), nullptr, std::nullopt, false, false,
                 [e](const std::any& r) { onTileset(*e, r); });
  });
  // Rows for existing maps have empty actions; choosing one does nothing.
  for (const auto& entry : engine.rom->tilemaps) menu->addItem(u"* " + fromUtf8(entry.first), [] {});
  menu->addItem(u"[ \u2190 Back ]", [e] { e->popScene(); });
  return menu;
}
}  // namespace

TilemapMenu::TilemapMenu(VYX& engine) : MenuScene(engine, buildMenu(engine)) {}

}  // namespace vyx::devtools::tilemaps
