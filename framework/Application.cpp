/*
 * Keeps one current application pointer and owns the window, the posted-task queue and the
 * per-frame event. The window is made once: its sizes and frame rate are checked first, and it is
 * stored only after the backend has opened it, so a failed open leaves no window and a later call
 * tries again. Posted tasks and the frame event run through the stage's guard whenever a window
 * exists.
 */
#include "framework/Application.h"

#include <string>

#include "framework/Backend.h"
#include "framework/events/Event.h"
#include "vyx/Error.h"

namespace framework {

namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application() : preloader(std::make_shared<Preloader>(*this)) { currentApplication = this; }

Application::~Application() {
  // A newer application may have replaced this one as current; it is then left in place.
  if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::current() { return currentApplication; }

std::shared_ptr<Window> Application::createWindow(const WindowAttributes& attributes) {
  if (window) return window;
  if (attributes.width < 1 || attributes.width > MAX_WINDOW_SIDE || attributes.height < 1 ||
      attributes.height > MAX_WINDOW_SIDE) {
    throw vyx::Error("Invalid window size: " + std::to_string(attributes.width) + " x " +
                     std::to_string(attributes.height));
  }
  if (!(attributes.frameRate > 0)) {
    throw vyx::Error("Invalid frame rate: " + std::to_string(attributes.frameRate));
  }
  auto made = std::make_shared<Window>(*this, attributes);
  backend().openWindow(*made);
  window = made;
  return window;
}

int Application::exec() { return backend().exec(*this); }

void Application::post(std::function<void()> task) { posted_.push_back(std::move(task)); }

void Application::runPosted() {
  // Tasks posted while these run wait for the next turn.
  std::vector<std::function<void()>> tasks;
  // Swapping first empties the queue, so a task that posts another does not lengthen this loop.
  tasks.swap(posted_);
  for (auto& task : tasks) {
    if (window) {
      window->stage->guard(task);
    } else {
      task();
    }
  }
}

void Application::enterFrame() {
  if (!window) return;
  events::Event event(events::Event::ENTER_FRAME);
  window->stage->sendGuarded(event);
}

}  // namespace framework
