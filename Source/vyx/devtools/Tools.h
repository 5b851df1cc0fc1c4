// The developer tools' scene classes, filed in the scene registry by class path so that the console
// opens them without knowing their classes.
#pragma once

namespace vyx::devtools {

// Registers the palette viewer, the tile set viewer (built with a tile set as its one argument),
// the sprite menu and the tile map menu. Registering again replaces the entries.
void registerTools();

}  // namespace vyx::devtools
