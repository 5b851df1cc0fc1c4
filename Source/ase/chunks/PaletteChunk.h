// The colour table of a document: entries keyed by palette index, from firstColorIndex to lastColorIndex.
#pragma once

#include <map>
#include <memory>

#include "ase/chunks/Chunk.h"
#include "ase/chunks/PaletteEntry.h"

namespace ase::chunks {

class PaletteChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.PaletteChunk";
  static constexpr int32_t TYPE = 0x2019;

  explicit PaletteChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<PaletteChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context = {});
  // Appends the entry at lastColorIndex + 1 and counts it in paletteSize.
  void addEntry(PaletteEntry entry);
  int32_t getSizeWithoutHeader() const override;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t paletteSize = 0;
  int32_t firstColorIndex = 0;
  int32_t lastColorIndex = -1;
  std::map<int32_t, PaletteEntry> entries;

 private:
  const PaletteEntry& entryAt(int64_t index) const;
};

}  // namespace ase::chunks
