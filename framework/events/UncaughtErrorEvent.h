// An error that escaped a listener, published before it ends the program.
#pragma once

#include <exception>
#include <string>

#include "framework/events/Event.h"

namespace framework::events {

class UncaughtErrorEvent : public Event {
 public:
  static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

  UncaughtErrorEvent(std::exception_ptr error, std::string text)
      : Event(UNCAUGHT_ERROR, true, true), error(std::move(error)), text(std::move(text)) {}

  std::exception_ptr error;
  std::string text;
};

}  // namespace framework::events
