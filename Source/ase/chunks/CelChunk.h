// One cel of a frame: its layer, position, opacity and either its pixels (raw or zlib-compressed) or
// a link to the same layer's cel in another frame. The pixels are bytes; the cel view knows the depth.
#pragma once

#include <memory>

#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/Chunk.h"
#include "ase/types/ReaderLimits.h"
#include "ase/types/SharedBytes.h"

namespace ase::chunks {

class CelChunk : public Chunk {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.CelChunk";
  static constexpr int32_t TYPE = 0x2005;
  static constexpr int32_t RAW = 0;
  static constexpr int32_t LINKED = 1;
  static constexpr int32_t COMPRESSED = 2;

  explicit CelChunk(bool createHeader = false) : Chunk(createHeader, TYPE) {}

  // Gives null, after a trace line, for an unknown cel type. A compressed cel inflates to exactly
  // width × height × the context's bytes per pixel, booked against its budget before anything is
  // held (the default limits without one); its stream is kept as a view into the context's file
  // buffer when the body lies in it, as a copy otherwise.
  static std::shared_ptr<CelChunk> fromBytes(std::span<const uint8_t> body, const types::ReadContext& context);
  static std::shared_ptr<CelChunk> fromBytes(std::span<const uint8_t> body, int32_t bytesPerPixel = 4);
  int32_t getSizeWithoutHeader() const override;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  // compressedData becomes the zlib stream of rawData, level 9.
  void compressData();
  std::shared_ptr<CelChunk> clone() const;
  const char* classPath() const override { return CLASS_PATH; }

  int32_t layerIndex = 0;
  int32_t xPosition = 0;
  int32_t yPosition = 0;
  int32_t opacity = 255;
  int32_t celType = COMPRESSED;
  int32_t width = 0;
  int32_t height = 0;
  int32_t linkedFrame = 0;
  std::shared_ptr<CelExtraChunk> extra;
  vyx::Bytes rawData;
  types::SharedBytes compressedData;

 private:
  std::span<const uint8_t> pixelBytes() const;
};

}  // namespace ase::chunks
