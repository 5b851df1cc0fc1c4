// What every writable structure of an Aseprite document offers: it appends itself to an output (or to
// a new one), leaves the output open, and returns what the output holds afterwards.
#pragma once

#include "ase/types/BytesOutput.h"
#include "vyx/Bytes.h"

namespace ase::types {

class Serializable {
 public:
  static constexpr const char* CLASS_PATH = "ase.types.Serializable";

  virtual ~Serializable() = default;
  virtual vyx::Bytes toBytes(BytesOutput* output = nullptr) = 0;
};

}  // namespace ase::types
