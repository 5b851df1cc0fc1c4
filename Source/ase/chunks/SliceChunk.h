// A named rectangle of the sprite with one key per frame from which it applies. Flag bit 1: every key
// has a 9-slice centre; bit 2: every key has a pivot.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ase/chunks/Chunk.h"
#include "ase/chunks/SliceKey.h"

namespace ase::chunks {

class SliceChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.SliceChunk";
  static constexpr int32_t TYPE = 0x2022;

  explicit SliceChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<SliceChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context = {});
  // The keys' optional parts are counted, like written, by the bits of flags.
  int32_t getSizeWithoutHeader() const override;
  // Writes numSliceKeys as the number of keys held.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t numSliceKeys = 0;
  int32_t flags = 0;
  std::optional<std::string> name;
  std::vector<std::shared_ptr<SliceKey>> sliceKeys;
  bool has9Slices = false;
  bool hasPivot = false;

 private:
  int64_t keySize() const;
};

}  // namespace ase::chunks
