/*
 * Files the developer tools in the scene registry. Three of them use the class built by classOf;
 * the tile set viewer needs a factory of its own because its constructor takes a tile set.
 */
#include "vyx/devtools/Tools.h"

#include <any>

#include "vyx/Error.h"
#include "vyx/SceneClass.h"
#include "vyx/devtools/PaletteView.h"
#include "vyx/devtools/TilesetView.h"
#include "vyx/devtools/sprites/SpritesMenu.h"
#include "vyx/devtools/tilemaps/TilemapMenu.h"

namespace vyx::devtools {

namespace {
SceneClass tilesetViewClass() {
  return SceneClass{TilesetView::CLASS_PATH, [](VYX& engine, const SceneArgs& args) -> std::shared_ptr<Scene> {
                      // The arguments must be exactly one value holding a non-null shared_ptr to a
                      // Tileset. The pointer form of any_cast gives null for any other type, so
                      // every other call ends in the error.
                      const auto* tileset =
                          args.size() == 1 ? std::any_cast<std::shared_ptr<tiles::Tileset>>(&args[0]) : nullptr;
                      if (!tileset || !*tileset) throw Error("TilesetView needs a tile set");
                      return std::make_shared<TilesetView>(engine, *tileset);
                    }};
}
}  // namespace

void registerTools() {
  SceneRegistry::add(classOf<PaletteView>());
  SceneRegistry::add(tilesetViewClass());
  SceneRegistry::add(classOf<sprites::SpritesMenu>());
  SceneRegistry::add(classOf<tilemaps::TilemapMenu>());
}

}  // namespace vyx::devtools
