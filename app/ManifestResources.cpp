/*
 * Fills the static lists that create hands to the preloader. Each init clears them, settles the
 * root path, registers the built-in asset classes, then registers "default" built from the parsed
 * manifest.
 */
#include "app/ManifestResources.h"

#include "app/SoundAssets.h"
#include "framework/utils/AssetManifest.h"
#include "framework/utils/Assets.h"

const std::string ManifestResources::manifest{app::MANIFEST};

std::vector<std::shared_ptr<framework::utils::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::optional<std::string> ManifestResources::rootPath;

void ManifestResources::init(const std::optional<Config>& config) {
  using framework::utils::AssetLibrary;
  using framework::utils::AssetManifest;
  using framework::utils::Assets;

  // Clearing makes a repeated init start empty instead of appending.
  preloadLibraries.clear();
  preloadLibraryNames.clear();
  rootPath.reset();

  std::string root = "./";
  if (config) {
    if (auto it = config->find("rootPath"); it != config->end()) root = it->second;
  }
  rootPath = root;

  app::registerBuiltinAssets();
  Assets::registerLibrary("default", AssetLibrary::fromManifest(AssetManifest::parse(manifest, rootPath)));

  // If the registry returns the library, it is preloaded as an object; otherwise it is preloaded
  // by name.
  if (auto library = Assets::getLibrary("default")) {
    preloadLibraries.push_back(library);
  } else {
    preloadLibraryNames.push_back("default");
  }
}
