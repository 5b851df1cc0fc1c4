#include "framework/display/Stage.h"

#include <cstdio>
#include <string>

#include "framework/events/UncaughtErrorEvent.h"
#include "vyx/ErrorReport.h"

namespace framework::display {

namespace {

int guardDepth = 0;

std::string textOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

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
  if (error) handleError(error);
}

void Stage::sendGuarded(events::Event& event) {
  guard([&] { dispatchEvent(event); });
}

void Stage::handleError(const std::exception_ptr& error) {
  std::string text = textOf(error);
  events::UncaughtErrorEvent event(error, text);
  uncaughtErrorEvents.dispatchEvent(event);
  if (event.isDefaultPrevented()) return;
  std::string report;
  for (const auto& line : vyx::stackLines(vyx::stackOf(error))) report += line + "\n";
  report += text + "\n";
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  std::rethrow_exception(error);
}

}  // namespace framework::display
