// A display container to build on: the base of the program's own display classes.
#pragma once

#include "framework/display/DisplayObjectContainer.h"

namespace framework::display {

class Sprite : public DisplayObjectContainer {};

}  // namespace framework::display
