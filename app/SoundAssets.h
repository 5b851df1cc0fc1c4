// The built-in asset library "default" in one table: its five sounds, in the manifest's order, with
// the place of each in the embedded resource table and how it sits in the mix. The asset classes,
// the embedded resources (the build's resource_embedder reads this table too) and the mixer's
// policies are all made from it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "vyx/Bytes.h"

namespace app {

struct BuiltinSound {
  std::string_view id;  // also the file's path in the source tree
  size_t resource;      // its block's place in the embedded resource table
  // Gains bring the five to a balanced loudness: RMS after the gain of -22.5 dBFS (shot), -21.5
  // (hit), -25.5 (coin: up to twenty at a time), -23.5 (rocket) and -18.7 (explosion: a low rumble
  // sounds quieter than its RMS). The caps keep bursts from piling up; the oldest voice gives way.
  double gainDb;
  size_t maxVoices;
};

inline constexpr std::array<BuiltinSound, 5> BUILTIN_SOUNDS = {{
    {"assets/snd/shot.wav", 1, -10.2, 3},
    {"assets/snd/hit.wav", 0, -6.5, 3},
    {"assets/snd/coin.wav", 2, -20.9, 4},
    {"assets/snd/rocket.wav", 4, -14.1, 3},
    {"assets/snd/explosion.wav", 3, 0.0, 3},
}};

// The manifest is an asset of the library as well, the last block of the resource table.
inline constexpr std::string_view MANIFEST_ASSET = "manifest/default.json";
inline constexpr size_t MANIFEST_RESOURCE = 5;

// The manifest text of the library "default", 515 characters.
inline constexpr std::string_view MANIFEST =
    R"({"name":null,"assets":"aoy4:sizei4876y4:typey5:SOUNDy9:classNamey28:__ASSET__assets_snd_shot_wavy2:idy23:assets%2Fsnd%2Fshot.wavgoR0i15836R1R2R3y27:__ASSET__assets_snd_hit_wavR5y22:assets%2Fsnd%2Fhit.wavgoR0i6354R1R2R3y28:__ASSET__assets_snd_coin_wavR5y23:assets%2Fsnd%2Fcoin.wavgoR0i62602R1R2R3y30:__ASSET__assets_snd_rocket_wavR5y25:assets%2Fsnd%2Frocket.wavgoR0i31262R1R2R3y33:__ASSET__assets_snd_explosion_wavR5y28:assets%2Fsnd%2Fexplosion.wavgh","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";

// The name of an asset's class: "__ASSET__" and the asset's path with '/' and '.' as '_'
// ("__ASSET__assets_snd_shot_wav").
inline std::string assetClassName(std::string_view asset) {
  std::string name = "__ASSET__";
  for (char c : asset) name += (c == '/' || c == '.') ? '_' : c;
  return name;
}

// The name of the embedded resource that a class reads: "__ASSET__:file_" and the class name.
inline std::string resourceNameOf(std::string_view className) { return "__ASSET__:file_" + std::string(className); }

// The one asset class of the library: a byte buffer holding the embedded resource of that name,
// looked up when it is made; the library makes one per asset, by the asset's class name.
class EmbeddedAsset : public vyx::ByteVector {
 public:
  explicit EmbeddedAsset(const std::string& resourceName);
};

// Registers a class name for every asset of the table with the asset library, and each sound's
// gain and voice cap with the shared mixer.
void registerBuiltinAssets();

}  // namespace app
