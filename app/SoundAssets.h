// The asset classes of the built-in library: each holds the bytes of its embedded resource, looked
// up by its resourceName when it is made. The library creates the sound classes by class name.
#pragma once

#include <string>

#include "vyx/Bytes.h"

namespace app {

// Registers the six classes with the asset library's class registry.
void registerAssetClasses();

}  // namespace app

class __ASSET__assets_snd_shot_wav : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__assets_snd_shot_wav();
};

class __ASSET__assets_snd_hit_wav : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__assets_snd_hit_wav();
};

class __ASSET__assets_snd_coin_wav : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__assets_snd_coin_wav();
};

class __ASSET__assets_snd_rocket_wav : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__assets_snd_rocket_wav();
};

class __ASSET__assets_snd_explosion_wav : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__assets_snd_explosion_wav();
};

class __ASSET__manifest_default_json : public vyx::ByteVector {
 public:
  static const std::string resourceName;
  __ASSET__manifest_default_json();
};
