// The game's sound switch and its one way to play a sound effect: by asset id, and only while the
// switch is on.
#pragma once

#include <string>

// On at start, toggled only by the menu, checked before every sound.
extern bool sound;

void playSound(const std::string& id);
