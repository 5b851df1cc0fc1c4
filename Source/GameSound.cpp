#include "GameSound.h"

#include "Main.h"
#include "framework/media/Sound.h"
#include "framework/utils/Assets.h"

void playSound(const std::string& id) {
  if (!sound) return;
  if (auto effect = framework::utils::Assets::getSound(id)) effect->play();
}
