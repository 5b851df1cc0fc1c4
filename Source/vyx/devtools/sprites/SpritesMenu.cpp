/*
 * Builds the sprite menu once, when the scene is made: a create entry, one entry for each ROM
 * sprite, and a back entry that pops the scene.
 */
#include "vyx/devtools/sprites/SpritesMenu.h"

#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/rom/Rom.h"

namespace vyx::devtools::sprites {

namespace {
std::shared_ptr<ui::Menu> buildMenu(VYX& engine) {
  auto menu = ui::MenuScene::screenMenu(engine);
  menu->addItem(u"[ + Create ]", [] {});
  for (const auto& [name, sprite] : engine.rom->sprites) {
    std::u16string text = fromUtf8(name) + u" (";
    // A null sprite is listed as its name followed by empty brackets.
    if (sprite) text += u16(sprite->width) + u"x" + u16(sprite->height);
    menu->addItem(text + u")", [] {});
  }
  VYX* e = &engine;
  menu->addItem(u"[ \u2190 Back ]", [e] { e->popScene(); });
  return menu;
}
}  // namespace

SpritesMenu::SpritesMenu(VYX& engine) : MenuScene(engine, buildMenu(engine)) {}

}  // namespace vyx::devtools::sprites
