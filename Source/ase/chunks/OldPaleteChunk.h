// The colour table of older documents (types 0x0004 and 0x0011): packets of RGB triples, each after a
// number of entries to skip. Held and written back as read.
#pragma once

#include <memory>
#include <vector>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class OldPaleteChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.OldPaleteChunk";
  static constexpr int32_t TYPE = 0x0004;
  static constexpr int32_t TYPE_64 = 0x0011;

  struct Color {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
  };
  struct Packet {
    int32_t skipEntries = 0;
    // The count byte as the file holds it: 0 stands for 256 colours.
    int32_t numColors = 0;
    std::vector<Color> colors;
  };

  explicit OldPaleteChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<OldPaleteChunk> fromBytes(std::span<const uint8_t> body,
                                                   const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  // Writes numPackets and each count byte as the lists hold them.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t numPackets = 0;
  std::vector<Packet> packets;
};

}  // namespace ase::chunks
