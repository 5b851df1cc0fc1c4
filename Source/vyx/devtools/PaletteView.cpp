/*
 * A scene holding only the palette stripes, drawn over the full screen; ESCAPE pops it.
 */
#include "vyx/devtools/PaletteView.h"

#include "vyx/VYX.h"
#include "vyx/devtools/PaletteRender.h"
#include "vyx/input/Key.h"

namespace vyx::devtools {

PaletteView::PaletteView(VYX& engine) : Scene(engine) {
  renderList.push_back(std::make_shared<PaletteRender>(engine, engine.palette));
}

void PaletteView::keyDown(int32_t keyCode) {
  if (keyCode == input::Key::ESCAPE) vyx->popScene();
}

}  // namespace vyx::devtools
