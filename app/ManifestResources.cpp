#include "app/ManifestResources.h"

#include "app/SoundAssets.h"
#include "framework/utils/AssetManifest.h"
#include "framework/utils/Assets.h"

const std::string ManifestResources::manifest =
    R"({"name":null,"assets":"aoy4:sizei4876y4:typey5:SOUNDy9:classNamey28:__ASSET__assets_snd_shot_wavy2:idy23:assets%2Fsnd%2Fshot.wavgoR0i15836R1R2R3y27:__ASSET__assets_snd_hit_wavR5y22:assets%2Fsnd%2Fhit.wavgoR0i6354R1R2R3y28:__ASSET__assets_snd_coin_wavR5y23:assets%2Fsnd%2Fcoin.wavgoR0i62602R1R2R3y30:__ASSET__assets_snd_rocket_wavR5y25:assets%2Fsnd%2Frocket.wavgoR0i31262R1R2R3y33:__ASSET__assets_snd_explosion_wavR5y28:assets%2Fsnd%2Fexplosion.wavgh","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";

std::vector<std::shared_ptr<framework::utils::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::optional<std::string> ManifestResources::rootPath;

void ManifestResources::init(const std::optional<Config>& config) {
  using framework::utils::AssetLibrary;
  using framework::utils::AssetManifest;
  using framework::utils::Assets;

  preloadLibraries.clear();
  preloadLibraryNames.clear();
  rootPath.reset();

  std::string root = "./";
  if (config) {
    if (auto it = config->find("rootPath"); it != config->end()) root = it->second;
  }
  rootPath = root;

  app::registerAssetClasses();
  Assets::registerLibrary("default", AssetLibrary::fromManifest(AssetManifest::parse(manifest, rootPath)));

  if (auto library = Assets::getLibrary("default")) {
    preloadLibraries.push_back(library);
  } else {
    preloadLibraryNames.push_back("default");
  }
}
