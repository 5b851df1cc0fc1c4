// The program's embedded resources: the five sound files and the manifest text, in this order,
// then the end entry. The build generates it from the table of built-in assets (app/SoundAssets.h).
#pragma once

#include "framework/utils/Resources.h"

namespace app {

extern const framework::utils::Resource EMBEDDED_RESOURCES[];

// Registers the table with the framework's resources; calling it again does nothing.
void registerEmbeddedResources();

}  // namespace app
