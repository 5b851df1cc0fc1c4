/*
 * Maps resource names to byte blocks from static tables and hands out copies of them.
 */
#include "framework/utils/Resources.h"

#include <span>
#include <unordered_map>

namespace framework::utils {

namespace {

std::unordered_map<std::string, std::span<const uint8_t>>& blocks() {
  static std::unordered_map<std::string, std::span<const uint8_t>> map;
  return map;
}

}  // namespace

void Resources::registerTable(const Resource* table) {
  if (table == nullptr) return;
  // The table ends at the first null name; only views are kept, so its data must stay valid, and a
  // repeated name takes the later block.
  for (const Resource* r = table; r->name != nullptr; ++r) {
    blocks()[r->name] = std::span<const uint8_t>(r->data, r->size);
  }
}

vyx::Bytes Resources::get(const std::string& name) {
  auto it = blocks().find(name);
  // An unknown name gives empty bytes, not an error.
  if (it == blocks().end()) return nullptr;
  return vyx::makeBytes(vyx::ByteVector(it->second.begin(), it->second.end()));
}

}  // namespace framework::utils
