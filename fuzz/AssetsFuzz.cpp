// The asset manifest parser and the WAV decoder on arbitrary bytes: each either succeeds or
// throws a vyx::Error, and never reads out of range.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/media/Sound.h"
#include "framework/utils/AssetManifest.h"
#include "vyx/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    framework::utils::AssetManifest::parse(std::string_view(reinterpret_cast<const char*>(data), size), "./");
  } catch (const vyx::Error&) {
  }
  try {
    framework::media::Sound::fromBytes(std::span<const uint8_t>(data, size), "fuzz");
  } catch (const vyx::Error&) {
  }
  return 0;
}
