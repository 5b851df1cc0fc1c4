// The game's one way to play a sound effect: by asset id, and only while the sound switch is on.
#pragma once

#include <string>

void playSound(const std::string& id);
