// Named frame ranges of the animation, each with a loop direction and a colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class TagsChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.TagsChunk";
  static constexpr int32_t TYPE = 0x2018;

  struct Tag {
    int32_t fromFrame = 0;
    int32_t toFrame = 0;
    int32_t animDirection = 0;
    vyx::ByteVector reserved = vyx::ByteVector(8, 0);
    // Red, green and blue read as one signed 24-bit little-endian integer.
    int32_t tagColor = 0;
    int32_t extraByte = 0;
    std::string tagName;
  };

  explicit TagsChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<TagsChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  // Writes numTags as the number of tags held.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t numTags = 0;
  std::vector<Tag> tags;
};

}  // namespace ase::chunks
