/*
 * Runs program code under one guard shared by every stage. The outermost guard catches what
 * escapes and hands it to handleError, where uncaughtError listeners may claim it before it is
 * printed and thrown on.
 */
#include "framework/display/Stage.h"

#include <string>

#include "framework/events/UncaughtErrorEvent.h"
#include "vyx/ErrorReport.h"

namespace framework::display {

namespace {

// How deep the running guards are nested, counted across all stages; 0 means none runs.
int guardDepth = 0;

}  // namespace

Stage::Stage(int32_t width, int32_t height, uint32_t color, Window* window)
    : color(color), stageWidth_(width), stageHeight_(height), window_(window) {}

void Stage::setSize(int32_t width, int32_t height) {
  stageWidth_ = width;
  stageHeight_ = height;
}

void Stage::guard(const std::function<void()>& fn) {
  if (guardDepth > 0) {
    fn();
    return;
  }
  struct Depth {
    Depth() { ++guardDepth; }
    ~Depth() { --guardDepth; }
  };
  std::exception_ptr error;
  {
    Depth depth;
    try {
      fn();
    } catch (...) {
      error = std::current_exception();
    }
  }
  // The depth is back to 0 here, so a guard run by an uncaughtError listener catches on its own.
  if (error) handleError(error);
}

void Stage::sendGuarded(events::Event& event) {
  guard([&] { dispatchEvent(event); });
}

void Stage::handleError(const std::exception_ptr& error) {
  events::UncaughtErrorEvent event(error, vyx::textOf(error));
  uncaughtErrorEvents.dispatchEvent(event);
  if (event.isDefaultPrevented()) return;
  vyx::printReport(error);
  std::rethrow_exception(error);
}

}  // namespace framework::display
