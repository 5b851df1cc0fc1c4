// A ROM record of raw bytes.
#pragma once

#include "vyx/rom/RomChunk.h"

namespace vyx::rom {

class DataChunk : public RomChunk {
 public:
  DataChunk(std::string name, Bytes data) : RomChunk(DATA, std::move(name), std::move(data)) {}
  // The payload buffer itself.
  const Bytes& getBytes() const { return data; }
};

}  // namespace vyx::rom
