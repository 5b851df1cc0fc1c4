/*
 * Keeps asset libraries by name and a cache of sounds by asset id in one process-wide state;
 * getSound fills the cache only from the library "default", and any registration empties it.
 */
#include "framework/utils/Assets.h"

#include <unordered_map>

#include "framework/media/Sound.h"
#include "vyx/Error.h"

namespace framework::utils {

namespace {

struct State {
  std::unordered_map<std::string, std::shared_ptr<AssetLibrary>> libraries;
  std::unordered_map<std::string, std::shared_ptr<media::Sound>> sounds;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

// The cache is emptied even when the name is not "default", since cached sounds are keyed only by
// id.
void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
  if (library) {
    state().libraries[name] = std::move(library);
  } else {
    state().libraries.erase(name);
  }
  state().sounds.clear();
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
  auto it = state().libraries.find(name);
  return it == state().libraries.end() ? nullptr : it->second;
}

// With useCache false the cache is neither read nor written, so an older cached sound stays; a
// failing lookup throws before anything is stored.
std::shared_ptr<media::Sound> Assets::getSound(const std::string& id, bool useCache) {
  if (useCache) {
    auto it = state().sounds.find(id);
    if (it != state().sounds.end()) return it->second;
  }
  std::shared_ptr<AssetLibrary> library = getLibrary("default");
  if (!library) throw vyx::Error("There is no asset library named \"default\"");
  std::shared_ptr<media::Sound> sound = library->getSound(id);
  if (useCache) state().sounds[id] = sound;
  return sound;
}

}  // namespace framework::utils
