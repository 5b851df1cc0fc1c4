/*
 * Keeps a cel chunk's pixels in step with its document. The colour depth is found by walking from
 * the cel's frame to that frame's document, and it sizes every buffer and places every pixel.
 * Pixels are stored row by row, with each pixel's lowest byte first. Changes to the buffer end in
 * recompress, either directly or through setPixelData, so a compressed chunk's stream follows
 * rawData. link, and the constructor for a linked type, leave the pixels alone.
 */
#include "ase/Cel.h"

#include <algorithm>

#include "ase/Ase.h"
#include "ase/Frame.h"
#include "vyx/Error.h"

namespace ase {

namespace {
constexpr const char* OUTSIDE_DATA = "Pixel outside the cel's data";
}

// The type is set before the link check, so an explicit LINKED returns with no pixel buffer. With
// no type given, the chunk keeps its own type, and a size given in that case still runs init,
// which needs the frame to reach a document.
Cel::Cel(std::shared_ptr<chunks::CelChunk> chunk_, std::optional<int32_t> celType, std::weak_ptr<Frame> frame_,
         int32_t layerIndex, std::optional<int32_t> width, std::optional<int32_t> height)
    : frame(std::move(frame_)), chunk(chunk_ ? std::move(chunk_) : std::make_shared<chunks::CelChunk>(true)) {
  if (celType) chunk->celType = *celType;
  chunk->layerIndex = layerIndex;
  if (celType == chunks::CelChunk::LINKED) return;
  if (width && height) init(*width, *height);
}

// Whole division: 32 gives 4, 16 gives 2 and 8 gives 1.
int32_t Cel::bytesPerPixel(int32_t colorDepth) { return colorDepth / 8; }

int32_t Cel::colorDepth() const {
  auto owner = frame.lock();
  auto document = owner ? owner->ase.lock() : nullptr;
  // A frame that is gone, a frame without a document, or a document without a header all throw
  // here, so the pixel methods need the cel placed in a live document.
  if (!document || !document->header) throw vyx::Error("The cel belongs to no document");
  return document->get_colorDepth();
}

vyx::ByteVector& Cel::pixels() const {
  if (!chunk->rawData) throw vyx::Error("The cel has no pixel data");
  return *chunk->rawData;
}

// Widened to 64 bits first, because 65535 × 65535 × 4 is about 17.2 billion, past the 32-bit
// range.
int64_t Cel::get_pixelDataLength() const { return int64_t{chunk->width} * chunk->height * bytesPerPixel(colorDepth()); }

void Cel::init(int32_t width, int32_t height) {
  if (chunk->celType == chunks::CelChunk::LINKED) throw vyx::Error("Can't initalize pixel data for a linked cel");
  // Both sides must fit the 16-bit fields the chunk writes them in.
  if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF) throw vyx::Error("Invalid cel size");
  int32_t bpp = bytesPerPixel(colorDepth());
  if (bpp < 0) throw vyx::Error("Invalid colour depth: " + std::to_string(colorDepth()));
  int64_t length = int64_t{width} * height * bpp;
  // The size is stored before setPixelData, which checks the buffer against the chunk's size; e.g.
  // 10 × 4 at 32 bits gives 160 bytes.
  chunk->height = height;
  chunk->width = width;
  setPixelData(vyx::makeBytes(static_cast<size_t>(length)));
}

void Cel::setPixelData(vyx::Bytes data, std::optional<int32_t> width, std::optional<int32_t> height) {
  int32_t w = chunk->width;
  int32_t h = chunk->height;
  if (width && height) {
    w = *width;
    h = *height;
  }
  int64_t expected = int64_t{w} * h * bytesPerPixel(colorDepth());
  // Checked before anything is assigned, so a wrong size throws with the chunk unchanged; e.g. 3 ×
  // 2 at 16 bits needs exactly 12 bytes. A width given without a height is ignored.
  if (!data || static_cast<int64_t>(data->size()) != expected) throw vyx::Error("Invalid data size");
  chunk->rawData = std::move(data);
  chunk->width = w;
  chunk->height = h;
  recompress();
}

void Cel::recompress() {
  if (chunk->celType == chunks::CelChunk::COMPRESSED) chunk->compressData();
}

std::optional<int32_t> Cel::getPixel(int32_t x, int32_t y) const {
  if (x < 0 || x >= chunk->width || y < 0 || y >= chunk->height) return std::nullopt;
  int32_t depth = colorDepth();
  // Only 8, 16 and 32 bits are read; any other depth gives 0 without touching the buffer.
  int32_t size = depth == 8 ? 1 : depth == 16 ? 2 : depth == 32 ? 4 : 0;
  if (size == 0) return 0;
  const vyx::ByteVector& bytes = pixels();
  // Row-major offset: x 2, y 1 in a 4-wide 32-bit cel gives (2 + 4) × 4 = 24.
  int64_t at = (int64_t{x} + int64_t{y} * chunk->width) * bytesPerPixel(depth);
  uint32_t value = 0;
  for (int32_t i = 0; i < size; ++i) {
    int64_t p = at + i;
    // Little-endian: bytes 11 22 33 44 give 0x44332211.
    if (p < static_cast<int64_t>(bytes.size())) value |= uint32_t{bytes[static_cast<size_t>(p)]} << (8 * i);
  }
  return static_cast<int32_t>(value);
}

void Cel::setPixel(int32_t x, int32_t y, int32_t value) {
  if (x < 0 || x >= chunk->width || y < 0 || y >= chunk->height) return;
  int32_t depth = colorDepth();
  int32_t size = depth == 8 ? 1 : depth == 16 ? 2 : depth == 32 ? 4 : 0;
  vyx::ByteVector& bytes = pixels();
  int64_t at = (int64_t{x} + int64_t{y} * chunk->width) * bytesPerPixel(depth);
  // Unlike getPixel, a short buffer throws here, before any byte is written.
  if (size > 0 && at + size > static_cast<int64_t>(bytes.size())) throw vyx::Error(OUTSIDE_DATA);
  auto bits = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < size; ++i) bytes[static_cast<size_t>(at + i)] = static_cast<uint8_t>(bits >> (8 * i));
  // Hands the chunk's own buffer back so the size is checked again and a compressed cel is
  // recompressed.
  setPixelData(chunk->rawData);
}

void Cel::fillIndex(int32_t index) {
  // Every byte gets the low 8 bits, so 0x1FF writes 0xFF; at 16 or 32 bits each byte of every
  // pixel holds that value.
  std::fill(pixels().begin(), pixels().end(), static_cast<uint8_t>(index & 0xFF));
  recompress();
}

void Cel::fillColor(int32_t color) {
  if (bytesPerPixel(colorDepth()) != 4) throw vyx::Error("fillColor needs a 32-bit document");
  vyx::ByteVector& bytes = pixels();
  int64_t count = int64_t{chunk->width} * chunk->height;
  if (count * 4 > static_cast<int64_t>(bytes.size())) throw vyx::Error(OUTSIDE_DATA);
  auto bits = static_cast<uint32_t>(color);
  for (int64_t pixel = 0; pixel < count; ++pixel) {
    // Lowest byte first: 0x11223344 writes 44 33 22 11 into each pixel.
    for (int32_t i = 0; i < 4; ++i) bytes[static_cast<size_t>(pixel * 4 + i)] = static_cast<uint8_t>(bits >> (8 * i));
  }
  recompress();
}

void Cel::link(int32_t linkedFrame) {
  // Only the type and the target change; rawData stays in the chunk, but toBytes writes just the
  // frame number for a linked cel.
  chunk->celType = chunks::CelChunk::LINKED;
  chunk->linkedFrame = linkedFrame;
}

std::shared_ptr<Cel> Cel::clone() const {
  // No type and no size are given, so the constructor keeps the copied type and runs no init.
  return std::make_shared<Cel>(chunk->clone(), std::nullopt, frame, chunk->layerIndex);
}

}  // namespace ase
