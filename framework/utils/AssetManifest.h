// The list of assets of one library: parsed from the manifest's JSON text, whose "assets" member
// holds the asset records in the framework's compact serialization.
//
// Compact serialization: "a" ... "h" a list, "o" ... "g" a record of name and value pairs,
// "y<length>:<text>" a new text (URL-encoded, length counted in encoded characters), "R<n>" the
// n-th text seen so far (from 0, in order of first appearance), "i<number>" an integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework::utils {

struct AssetInfo {
  std::string id;
  std::string type;       // "SOUND" for the sounds
  std::string className;  // the asset class that makes its bytes
  int32_t size = 0;       // the file's byte count
  bool operator==(const AssetInfo&) const = default;
};

class AssetManifest {
 public:
  std::optional<std::string> name;
  std::vector<AssetInfo> assets;
  std::string rootPath;
  int32_t version = 0;
  std::vector<std::string> libraryArgs;
  std::optional<std::string> libraryType;

  // Parses a manifest text; a given root path replaces the manifest's own. Text that is not such a
  // manifest fails with a vyx::Error that begins "Invalid asset manifest: " and says where.
  static AssetManifest parse(std::string_view text, const std::optional<std::string>& rootPath = std::nullopt);
};

}  // namespace framework::utils
