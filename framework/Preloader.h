// Loads the libraries given to it and reports progress and completion. Everything is in memory,
// so load() posts one progress report and the completion to the application's loop: they run on
// its first turn, once the loop has started. A preloader is held by a std::shared_ptr. The start-up chains two of
// these: the application's own loader, whose reports drive a second one that stands for the progress display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace framework::utils {
class AssetLibrary;
}

namespace framework {

class Application;

class Preloader : public std::enable_shared_from_this<Preloader> {
 public:
  explicit Preloader(Application& application);

  void addLibrary(std::shared_ptr<utils::AssetLibrary> library);
  void addLibraryName(const std::string& name);
  // Posts the progress report (all loaded) and then the completion; a second call does nothing.
  void load();

  // The progress display's side: takes a report, and the completion that starts it.
  void update(int32_t loaded, int32_t total);
  void start();

  std::function<void(int32_t loaded, int32_t total)> onProgress = [](int32_t, int32_t) {};
  std::function<void()> onComplete = [] {};

  const std::vector<std::shared_ptr<utils::AssetLibrary>>& libraries() const { return libraries_; }
  const std::vector<std::string>& libraryNames() const { return libraryNames_; }
  int32_t get_loaded() const { return loaded_; }
  int32_t get_total() const { return total_; }
  bool get_complete() const { return complete_; }

 private:
  Application* application_;
  std::vector<std::shared_ptr<utils::AssetLibrary>> libraries_;
  std::vector<std::string> libraryNames_;
  bool loading_ = false;
  bool complete_ = false;
  int32_t loaded_ = 0;
  int32_t total_ = 0;
};

}  // namespace framework
