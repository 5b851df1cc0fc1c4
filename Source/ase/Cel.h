// The working view of one cel: its chunk and the frame that holds it. Through the frame's document it
// knows the colour depth, so it reads and writes single pixels; every change of the pixels goes
// through setPixelData, which checks the size and recompresses a compressed cel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ase/chunks/CelChunk.h"
#include "vyx/Bytes.h"

namespace ase {

class Frame;

class Cel {
 public:
  static constexpr const char* CLASS_PATH = "ase.Cel";

  // Without a chunk the cel makes a new compressed one; with a width and a height (and not linked)
  // it starts with a blank image of that size.
  Cel(std::shared_ptr<chunks::CelChunk> chunk, std::optional<int32_t> celType, std::weak_ptr<Frame> frame,
      int32_t layerIndex, std::optional<int32_t> width = std::nullopt, std::optional<int32_t> height = std::nullopt);

  // The whole part of colorDepth / 8.
  static int32_t bytesPerPixel(int32_t colorDepth);

  void init(int32_t width, int32_t height);
  // Takes the buffer itself, which must hold width × height pixels (the chunk's size unless both given).
  void setPixelData(vyx::Bytes data, std::optional<int32_t> width = std::nullopt,
                    std::optional<int32_t> height = std::nullopt);
  // The pixel's value, or none outside the cel; bytes past the end of a short buffer read as 0.
  std::optional<int32_t> getPixel(int32_t x, int32_t y) const;
  // Outside the cel nothing happens.
  void setPixel(int32_t x, int32_t y, int32_t value);
  void fillIndex(int32_t index);
  // Every pixel of a 32-bit image becomes the colour.
  void fillColor(int32_t color);
  void link(int32_t linkedFrame);
  // A view on a copy of the chunk, in the same frame; not added to it.
  std::shared_ptr<Cel> clone() const;

  const vyx::Bytes& get_pixelData() const { return chunk->rawData; }
  int64_t get_pixelDataLength() const;
  int32_t get_width() const { return chunk->width; }
  int32_t get_height() const { return chunk->height; }
  int32_t get_layerIndex() const { return chunk->layerIndex; }
  int32_t set_layerIndex(int32_t value) { return chunk->layerIndex = value; }
  int32_t get_xPosition() const { return chunk->xPosition; }
  int32_t set_xPosition(int32_t value) { return chunk->xPosition = value; }
  int32_t get_yPosition() const { return chunk->yPosition; }
  int32_t set_yPosition(int32_t value) { return chunk->yPosition = value; }

  std::weak_ptr<Frame> frame;
  std::shared_ptr<chunks::CelChunk> chunk;

 private:
  int32_t colorDepth() const;
  vyx::ByteVector& pixels() const;
  void recompress();
};

}  // namespace ase
