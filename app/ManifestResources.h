// Registers the program's built-in asset library "default" (the five sound effects, embedded in
// the program) and lists it for the preloader.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/AssetLibrary.h"

class ManifestResources {
 public:
  static constexpr const char* CLASS_PATH = "ManifestResources";
  using Config = std::map<std::string, std::string>;

  // The manifest of the library "default", 515 characters.
  static const std::string manifest;

  static std::vector<std::shared_ptr<framework::utils::AssetLibrary>> preloadLibraries;
  static std::vector<std::string> preloadLibraryNames;
  static std::optional<std::string> rootPath;

  // Without a configuration, or without "rootPath" in it, the root path is "./".
  static void init(const std::optional<Config>& config = std::nullopt);

  ManifestResources() = delete;
};
