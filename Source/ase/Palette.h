// The document's view of a palette chunk: entries and their colours as 0xRRGGBBAA or 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ase/chunks/PaletteChunk.h"

namespace ase {

class Palette {
 public:
  static constexpr const char* CLASS_PATH = "ase.Palette";
  // The 32 colours of DB32, 0xRRGGBBAA.
  static const std::vector<int32_t> DB32;

  // With a chunk the view wraps it; without one it makes a new chunk with one entry per colour.
  explicit Palette(std::shared_ptr<chunks::PaletteChunk> chunk = nullptr,
                   std::optional<std::vector<int32_t>> colors = std::nullopt);

  // The entry at the palette index, or null.
  chunks::PaletteEntry* getEntry(int32_t index) const;
  int32_t getRGBA(int32_t index) const;
  int32_t getARGB(int32_t index) const;
  int32_t get_firstIndex() const { return chunk->firstColorIndex; }
  int32_t get_lastIndex() const { return chunk->lastColorIndex; }

  std::shared_ptr<chunks::PaletteChunk> chunk;

 private:
  const chunks::PaletteEntry& entryAt(int32_t index) const;
};

}  // namespace ase
