// An event sent through an EventDispatcher: its type name, its flags and the object it was sent to.
#pragma once

#include <string>

namespace framework::events {

class EventDispatcher;

class Event {
 public:
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* FULLSCREEN = "fullScreen";
  static constexpr const char* RESIZE = "resize";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
  virtual ~Event() = default;

  // Marks a cancelable event as handled; no effect on others.
  void preventDefault() {
    if (cancelable) defaultPrevented = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented; }

  std::string type;
  bool bubbles;
  bool cancelable;
  bool defaultPrevented = false;
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;
};

// The window went into or out of full-screen mode.
class FullScreenEvent : public Event {
 public:
  FullScreenEvent(std::string type, bool bubbles, bool cancelable, bool fullScreen, bool interactive)
      : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}
  bool fullScreen;
  bool interactive;
};

}  // namespace framework::events
