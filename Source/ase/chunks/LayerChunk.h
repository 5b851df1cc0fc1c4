// One layer of a document: flags (1 visible, 2 editable), type, nesting level, blend mode, opacity, name.
#pragma once

#include <memory>
#include <string>

#include "ase/chunks/Chunk.h"

namespace ase::chunks {

class LayerChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.LayerChunk";
  static constexpr int32_t TYPE = 0x2004;

  explicit LayerChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  static std::shared_ptr<LayerChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context = {});
  int32_t getSizeWithoutHeader() const override;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  const char* classPath() const override { return CLASS_PATH; }

  // Bits 1 and 2 are both set, so a new layer is visible and editable.
  int32_t flags = 3;
  int32_t layerType = 0;
  int32_t childLevel = 0;
  int32_t defaultWidth = 0;
  int32_t defaultHeight = 0;
  int32_t blendMode = 0;
  // Written as a single byte, so the value belongs in 0 to 255.
  int32_t opacity = 255;
  // Written with its byte length, so size counts bytes, not characters.
  std::string name = "New Layer";
};

}  // namespace ase::chunks
