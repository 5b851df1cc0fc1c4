#include "app/SoundAssets.h"

#include <mutex>

#include "app/EmbeddedResources.h"
#include "framework/utils/AssetLibrary.h"
#include "framework/utils/Resources.h"
#include "vyx/Error.h"

namespace app {

void registerEmbeddedResources() {
  static std::once_flag once;
  std::call_once(once, [] { framework::utils::Resources::registerTable(EMBEDDED_RESOURCES); });
}

namespace {

vyx::ByteVector embedded(const std::string& name) {
  registerEmbeddedResources();
  vyx::Bytes bytes = framework::utils::Resources::get(name);
  if (!bytes) throw vyx::Error("No embedded resource " + name);
  return std::move(*bytes);
}

template <class Asset>
void registerClass(const std::string& className) {
  framework::utils::AssetLibrary::registerClass(className, [] { return vyx::Bytes(std::make_shared<Asset>()); });
}

}  // namespace

void registerAssetClasses() {
  registerClass<__ASSET__assets_snd_shot_wav>("__ASSET__assets_snd_shot_wav");
  registerClass<__ASSET__assets_snd_hit_wav>("__ASSET__assets_snd_hit_wav");
  registerClass<__ASSET__assets_snd_coin_wav>("__ASSET__assets_snd_coin_wav");
  registerClass<__ASSET__assets_snd_rocket_wav>("__ASSET__assets_snd_rocket_wav");
  registerClass<__ASSET__assets_snd_explosion_wav>("__ASSET__assets_snd_explosion_wav");
  registerClass<__ASSET__manifest_default_json>("__ASSET__manifest_default_json");
}

}  // namespace app

const std::string __ASSET__assets_snd_shot_wav::resourceName = "__ASSET__:file___ASSET__assets_snd_shot_wav";
const std::string __ASSET__assets_snd_hit_wav::resourceName = "__ASSET__:file___ASSET__assets_snd_hit_wav";
const std::string __ASSET__assets_snd_coin_wav::resourceName = "__ASSET__:file___ASSET__assets_snd_coin_wav";
const std::string __ASSET__assets_snd_rocket_wav::resourceName = "__ASSET__:file___ASSET__assets_snd_rocket_wav";
const std::string __ASSET__assets_snd_explosion_wav::resourceName =
    "__ASSET__:file___ASSET__assets_snd_explosion_wav";
const std::string __ASSET__manifest_default_json::resourceName = "__ASSET__:file___ASSET__manifest_default_json";

__ASSET__assets_snd_shot_wav::__ASSET__assets_snd_shot_wav() : vyx::ByteVector(app::embedded(resourceName)) {}
__ASSET__assets_snd_hit_wav::__ASSET__assets_snd_hit_wav() : vyx::ByteVector(app::embedded(resourceName)) {}
__ASSET__assets_snd_coin_wav::__ASSET__assets_snd_coin_wav() : vyx::ByteVector(app::embedded(resourceName)) {}
__ASSET__assets_snd_rocket_wav::__ASSET__assets_snd_rocket_wav() : vyx::ByteVector(app::embedded(resourceName)) {}
__ASSET__assets_snd_explosion_wav::__ASSET__assets_snd_explosion_wav()
    : vyx::ByteVector(app::embedded(resourceName)) {}
__ASSET__manifest_default_json::__ASSET__manifest_default_json() : vyx::ByteVector(app::embedded(resourceName)) {}
