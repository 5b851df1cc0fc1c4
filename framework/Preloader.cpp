/*
 * Counts the libraries and names it is given, and on load posts two tasks to the application: one
 * records and reports everything as loaded, the next fires completion once. The captured shared
 * self keeps the preloader alive until both tasks have run.
 */
#include "framework/Preloader.h"

#include "framework/Application.h"

namespace framework {

Preloader::Preloader(Application& application) : application_(&application) {}

void Preloader::addLibrary(std::shared_ptr<utils::AssetLibrary> library) { libraries_.push_back(std::move(library)); }

void Preloader::addLibraryName(const std::string& name) { libraryNames_.push_back(name); }

void Preloader::load() {
  if (loading_) return;
  loading_ = true;
  auto total = static_cast<int32_t>(libraries_.size() + libraryNames_.size());
  auto self = shared_from_this();
  application_->post([self, total] {
    self->update(total, total);
    // The callback is copied before the call, so a handler that reassigns onProgress does not
    // destroy the function while it runs.
    auto progress = self->onProgress;
    progress(total, total);
  });
  application_->post([self] { self->start(); });
}

void Preloader::update(int32_t loaded, int32_t total) {
  loaded_ = loaded;
  total_ = total;
}

void Preloader::start() {
  if (complete_) return;
  complete_ = true;
  auto complete = onComplete;
  complete();
}

}  // namespace framework
