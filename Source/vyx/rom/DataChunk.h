// A ROM record of raw bytes.
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"

namespace vyx::rom {

class DataChunk : public RomChunk {
 public:
  DataChunk(std::string name, Bytes data) : RomChunk(DATA, std::move(name), std::move(data)) {}
  // The payload buffer itself.
  const Bytes& getBytes() const { return data; }

  // Tool side: wraps the bytes as they are, not copied.
  static std::shared_ptr<DataChunk> fromBytes(Bytes bytes, const std::string& name) {
    return std::make_shared<DataChunk>(name, std::move(bytes));
  }
};

}  // namespace vyx::rom
