// The precise bounds of a cel, in fractional sprite pixels; in a file it follows its cel chunk.
#pragma once

#include <memory>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class CelExtraChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.CelExtraChunk";
  static constexpr int32_t TYPE = 0x2006;

  explicit CelExtraChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<CelExtraChunk> fromBytes(std::span<const uint8_t> body,
                                                  const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  std::shared_ptr<CelExtraChunk> clone() const;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t flags = 0;
  double preciseXPosition = 0;
  double preciseYPosition = 0;
  double widthInSprite = 0;
  double heightInSprite = 0;
};

}  // namespace ase::chunks
