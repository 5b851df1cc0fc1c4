// A text and a colour that a user attached to the chunk before this one in its frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class UserDataChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.UserDataChunk";
  static constexpr int32_t TYPE = 0x2020;

  explicit UserDataChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<UserDataChunk> fromBytes(std::span<const uint8_t> body,
                                                  const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  // Flag bits 1 and 2 are written as hasText and hasColor say, so the flags match the body.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t flags = 0;
  std::optional<std::string> text;
  bool hasText = false;
  bool hasColor = false;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  int32_t alpha = 0;
};

}  // namespace ase::chunks
