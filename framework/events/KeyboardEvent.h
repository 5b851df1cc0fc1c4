// A key went down (auto-repeats included) or up: the browser's key code and the character code.
#pragma once

#include <cstdint>

#include "framework/events/Event.h"

namespace framework::events {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, int32_t keyCode, int32_t charCode = 0)
      : Event(std::move(type)), keyCode(keyCode), charCode(charCode) {}

  int32_t keyCode;
  int32_t charCode;
};

}  // namespace framework::events
