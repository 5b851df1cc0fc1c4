/*
 * Scene classes live in one process-wide map keyed by class path, built on first use; find treats
 * an entry without a factory as absent.
 */
#include "vyx/SceneClass.h"

#include <map>

namespace vyx {

namespace {
std::map<std::string, SceneClass>& registry() {
  static std::map<std::string, SceneClass> classes;
  return classes;
}
}  // namespace

void SceneRegistry::add(SceneClass sceneClass) {
  // The path is copied before the class is moved into the map.
  auto path = sceneClass.path;
  registry()[path] = std::move(sceneClass);
}

std::optional<SceneClass> SceneRegistry::find(const std::string& path) {
  auto& classes = registry();
  auto it = classes.find(path);
  if (it == classes.end() || !it->second.factory) return std::nullopt;
  return it->second;
}

void SceneRegistry::remove(const std::string& path) { registry().erase(path); }

}  // namespace vyx
