/*
 * Looks up asset records by id in a library copied from a parsed manifest, and makes their bytes
 * through factories kept per class name in one table shared by every library in the process.
 * getBytes and getSound both go through find and then createBytes. Nothing is cached here, so
 * every call runs the factory again.
 */
#include "framework/utils/AssetLibrary.h"

#include <unordered_map>

#include "framework/media/Sound.h"
#include "vyx/Error.h"

namespace framework::utils {

namespace {

// A function-local static, so the table exists before the first registerClass call, even when that
// call runs during another file's static initialization.
std::unordered_map<std::string, AssetLibrary::ClassFactory>& classes() {
  static std::unordered_map<std::string, AssetLibrary::ClassFactory> map;
  return map;
}

// An absent class name, a registered but empty std::function, and a factory that yields empty
// bytes all end in a vyx::Error naming the asset.
vyx::Bytes createBytes(const AssetInfo& asset) {
  auto it = classes().find(asset.className);
  if (it == classes().end() || !it->second) {
    throw vyx::Error("No asset class " + asset.className + " for \"" + asset.id + "\"");
  }
  vyx::Bytes bytes = it->second();
  if (!bytes) throw vyx::Error("Asset class " + asset.className + " made no bytes for \"" + asset.id + "\"");
  return bytes;
}

}  // namespace

void AssetLibrary::registerClass(const std::string& className, ClassFactory factory) {
  classes()[className] = std::move(factory);
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const AssetManifest& manifest) {
  auto library = std::make_shared<AssetLibrary>();
  library->rootPath_ = manifest.rootPath;
  library->assets_ = manifest.assets;
  return library;
}

// Scans in manifest order, so with duplicate ids the first matching record wins; an empty type
// matches any type.
const AssetInfo* AssetLibrary::find(const std::string& id, const std::string& type) const {
  for (const AssetInfo& asset : assets_) {
    if (asset.id == id && (type.empty() || asset.type == type)) return &asset;
  }
  return nullptr;
}

vyx::Bytes AssetLibrary::getBytes(const std::string& id) const {
  const AssetInfo* asset = find(id);
  if (asset == nullptr) throw vyx::Error("There is no asset with an ID of \"" + id + "\"");
  return createBytes(*asset);
}

std::shared_ptr<media::Sound> AssetLibrary::getSound(const std::string& id) const {
  // Only a record typed exactly "SOUND" qualifies, so an id present under another type fails here
  // though getBytes would find it.
  const AssetInfo* asset = find(id, "SOUND");
  if (asset == nullptr) throw vyx::Error("There is no sound asset with an ID of \"" + id + "\"");
  vyx::Bytes bytes = createBytes(*asset);
  return media::Sound::fromBytes(*bytes, id);
}

}  // namespace framework::utils
