/*
 * Puts GameMain in the scene registry, where the menu finds it by name.
 */
#include "GameScenes.h"

#include "GameMain.h"
#include "vyx/SceneClass.h"

void registerGameScenes() { vyx::SceneRegistry::add(vyx::classOf<GameMain>()); }
