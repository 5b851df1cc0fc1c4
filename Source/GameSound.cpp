/*
 * Global sound switch, plus playback of a sound asset by id while the switch is on.
 */
#include "GameSound.h"

#include "framework/media/Sound.h"
#include "framework/utils/Assets.h"

bool sound = true;

void playSound(const std::string& id) {
  if (!sound) return;
  if (auto effect = framework::utils::Assets::getSound(id)) effect->play();
}
