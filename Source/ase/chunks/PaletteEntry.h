// One colour of a palette chunk: flags, red, green, blue, alpha and, with flag bit 1, a name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ase/types/BytesInput.h"
#include "ase/types/BytesOutput.h"
#include "vyx/Bytes.h"

namespace ase::chunks {

class PaletteEntry {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.PaletteEntry";
  static constexpr int32_t SIZE = 6;

  // A name sets flag bit 1; a colour is 0xRRGGBBAA.
  explicit PaletteEntry(std::optional<std::string> name = std::nullopt, std::optional<int32_t> color = std::nullopt);

  static PaletteEntry fromBytes(std::span<const uint8_t> bytes);
  static PaletteEntry read(types::BytesInput& input);
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) const;
  // The bytes toBytes writes.
  int64_t byteSize() const;
  std::string toString() const;

  bool get_hasName() const { return (flags & 1) != 0; }
  bool set_hasName(bool value);

  int32_t flags = 0;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  int32_t alpha = 0;
  std::optional<std::string> name;
};

}  // namespace ase::chunks
