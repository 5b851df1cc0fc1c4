/*
 * Turns the built-in sound table into asset classes and mixer policies. Each registered class name
 * builds an EmbeddedAsset, which copies the named embedded resource when it is constructed. The
 * resource table is registered on first use.
 */
#include "app/SoundAssets.h"

#include <cmath>
#include <mutex>

#include "app/EmbeddedResources.h"
#include "framework/media/Mixer.h"
#include "framework/utils/AssetLibrary.h"
#include "framework/utils/Resources.h"
#include "vyx/Error.h"

namespace app {

void registerEmbeddedResources() {
  static std::once_flag once;
  // call_once makes repeated or concurrent calls register the table only once.
  std::call_once(once, [] { framework::utils::Resources::registerTable(EMBEDDED_RESOURCES); });
}

namespace {

vyx::ByteVector embedded(const std::string& name) {
  registerEmbeddedResources();
  vyx::Bytes bytes = framework::utils::Resources::get(name);
  // A missing resource throws instead of giving an empty buffer.
  if (!bytes) throw vyx::Error("No embedded resource " + name);
  return std::move(*bytes);
}

void registerClass(std::string_view asset) {
  const std::string className = assetClassName(asset);
  // The resource name is computed once and captured by value, so each construction reuses it.
  framework::utils::AssetLibrary::registerClass(className, [resource = resourceNameOf(className)] {
    return vyx::Bytes(std::make_shared<EmbeddedAsset>(resource));
  });
}

}  // namespace

EmbeddedAsset::EmbeddedAsset(const std::string& resourceName) : vyx::ByteVector(embedded(resourceName)) {}

void registerBuiltinAssets() {
  for (const BuiltinSound& sound : BUILTIN_SOUNDS) {
    registerClass(sound.id);
    // Decibels become a linear factor, 10^(gainDb/20): -20.9 dB gives about 0.090, and 0.0 dB
    // gives 1.
    framework::media::Mixer::shared().setPolicy(std::string(sound.id),
                                                {std::pow(10.0, sound.gainDb / 20.0), sound.maxVoices});
  }
  registerClass(MANIFEST_ASSET);
}

}  // namespace app
