// The asset libraries by name, and sounds by asset id from the library "default", decoded once
// and kept (unless the caller asks past the cache).
#pragma once

#include <memory>
#include <string>

#include "framework/utils/AssetLibrary.h"

namespace framework::media {
class Sound;
}

namespace framework::utils {

class Assets {
 public:
  Assets() = delete;

  // Registering a name again replaces its library, a null library removes it; either way the sound
  // cache is emptied.
  static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
  // The library of that name, or null.
  static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);

  // Fails with a vyx::Error when "default" is not registered or does not hold the sound.
  static std::shared_ptr<framework::media::Sound> getSound(const std::string& id, bool useCache = true);
};

}  // namespace framework::utils
