// Registers the game's scene classes by class path, so the menu and the game reach each other
// without including each other. Called once before the engine is built.
#pragma once

void registerGameScenes();
