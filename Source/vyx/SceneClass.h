// A scene class as a value: its class path and a factory that builds a scene from the engine and
// further arguments. Classes that must not include each other meet through the registry by path.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "vyx/Error.h"

namespace vyx {

class VYX;
class Scene;

using SceneArgs = std::vector<std::any>;

struct SceneClass {
  std::string path;
  std::function<std::shared_ptr<Scene>(VYX&, const SceneArgs&)> factory;
};

// T is built with (VYX&, const SceneArgs&) when it has such a constructor, else with (VYX&),
// which refuses further arguments.
template <class T>
SceneClass classOf() {
  return SceneClass{T::CLASS_PATH, [](VYX& engine, const SceneArgs& args) -> std::shared_ptr<Scene> {
                      if constexpr (std::is_constructible_v<T, VYX&, const SceneArgs&>) {
                        return std::make_shared<T>(engine, args);
                      } else {
                        if (!args.empty()) {
                          throw Error(std::string("Scene class ") + T::CLASS_PATH + " takes no arguments");
                        }
                        return std::make_shared<T>(engine);
                      }
                    }};
}

class SceneRegistry {
 public:
  SceneRegistry() = delete;
  // Registering a path again replaces its class.
  static void add(SceneClass sceneClass);
  static std::optional<SceneClass> find(const std::string& path);
  static void remove(const std::string& path);
};

}  // namespace vyx
