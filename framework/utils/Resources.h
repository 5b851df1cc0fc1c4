// Named byte blocks built into the program: the build writes them as tables of entries ending in
// one without a name, and whoever owns a table registers it before anything looks a block up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vyx/Bytes.h"

namespace framework::utils {

struct Resource {
  const char* name;  // null in the end entry
  const uint8_t* data;
  size_t size;
};

class Resources {
 public:
  Resources() = delete;
  // Adds every entry of the table up to its end entry; a name registered again takes the new bytes.
  static void registerTable(const Resource* table);
  // A new buffer holding the block's bytes, or null when no block has that name.
  static vyx::Bytes get(const std::string& name);
};

}  // namespace framework::utils
