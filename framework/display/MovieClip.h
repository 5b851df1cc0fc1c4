// An empty display container that the start-up puts on the stage as the root of the program.
#pragma once

#include "framework/display/Sprite.h"

namespace framework::display {

class MovieClip : public Sprite {};

}  // namespace framework::display
