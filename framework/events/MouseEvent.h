// The pointer moved, or its primary button went down or up, at a position in the window's content.
#pragma once

#include "framework/events/Event.h"

namespace framework::events {

class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_UP = "mouseUp";

  MouseEvent(std::string type, double localX, double localY) : Event(std::move(type)), localX(localX), localY(localY) {}

  double localX;
  double localY;
};

}  // namespace framework::events
