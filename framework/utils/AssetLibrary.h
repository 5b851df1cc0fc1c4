// The assets of one manifest, looked up by id. An asset's bytes come from its asset class: the
// program registers a factory for each class name, and the library creates the named class's
// bytes when an asset is asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/AssetManifest.h"
#include "vyx/Bytes.h"

namespace framework::media {
class Sound;
}

namespace framework::utils {

class AssetLibrary {
 public:
  using ClassFactory = std::function<vyx::Bytes()>;

  // Registering a class name again replaces its factory.
  static void registerClass(const std::string& className, ClassFactory factory);

  static std::shared_ptr<AssetLibrary> fromManifest(const AssetManifest& manifest);

  const std::string& rootPath() const { return rootPath_; }
  const std::vector<AssetInfo>& assets() const { return assets_; }
  // The asset of that id (and type, when one is given), or null.
  const AssetInfo* find(const std::string& id, const std::string& type = "") const;

  // Fail with a vyx::Error when the id is not in the library as a sound (getSound) or at all
  // (getBytes), when no factory is registered for its class, or when the bytes do not decode.
  vyx::Bytes getBytes(const std::string& id) const;
  std::shared_ptr<media::Sound> getSound(const std::string& id) const;

 private:
  std::string rootPath_;
  std::vector<AssetInfo> assets_;
};

}  // namespace framework::utils
