/*
 * Builds a menu of the ROM's tile sets in the map's iteration order. Choosing a row pops with that
 * tile set, and "Back" pops with nothing, so the caller tells the two apart by the result.
 */
#include "vyx/devtools/tilesets/TilesetMenu.h"

#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/rom/Rom.h"

namespace vyx::devtools::tilesets {

namespace {
std::shared_ptr<ui::Menu> buildMenu(VYX& engine) {
  auto menu = ui::MenuScene::screenMenu(engine);
  VYX* e = &engine;
  for (const auto& [name, tileset] : engine.rom->tilesets) {
    // The init-capture copies the shared pointer into each row's action.
    menu->addItem(fromUtf8(name), [e, tileset = tileset] { e->popScene(tileset); });
  }
  menu->addItem(u"[ < Back ]", [e] { e->popScene(); });
  return menu;
}
}  // namespace

TilesetMenu::TilesetMenu(VYX& engine) : MenuScene(engine, buildMenu(engine)) {}

}  // namespace vyx::devtools::tilesets
