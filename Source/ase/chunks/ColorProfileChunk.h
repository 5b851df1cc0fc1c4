// The colour space of a document's colours: none, sRGB, or an embedded ICC profile.
#pragma once

#include <memory>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class ColorProfileChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.ColorProfileChunk";
  static constexpr int32_t TYPE = 0x2007;
  // The only profile type whose body carries a length and ICC bytes.
  static constexpr int32_t EmbeddedICC = 2;

  explicit ColorProfileChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<ColorProfileChunk> fromBytes(std::span<const uint8_t> body,
                                                      const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  // Defaults to 1, a type that writes no profile bytes.
  int32_t colorProfileType = 1;
  int32_t flags = 0;
  double gamma = 0;
  // Must hold data before a chunk of type EmbeddedICC is sized or written.
  vyx::Bytes iccProfileData;

 private:
  // Throws when no profile is held; the size computation relies on it.
  const vyx::Bytes& requireProfile() const;
};

}  // namespace ase::chunks
