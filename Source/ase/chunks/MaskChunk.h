// An old chunk kind that files may still carry: its position and size are read; it is never written.
#pragma once

#include <memory>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class MaskChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.MaskChunk";
  static constexpr int32_t TYPE = 0x2016;

  explicit MaskChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<MaskChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context = {});
  const char* classPath() const override { return CLASS_PATH; }

  int32_t xPosition = 0;
  int32_t yPosition = 0;
  int32_t width = 0;
  int32_t height = 0;
};

}  // namespace ase::chunks
