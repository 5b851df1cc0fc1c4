/*
 * Decodes a cel chunk's body, writes it back and copies it. The 16-byte common part is followed by
 * width, height and pixel bytes for raw and compressed cels, or by a frame number for linked ones.
 * A compressed cel holds both its zlib stream and the inflated image; writing uses the stream, so
 * after rawData changes compressData must run before toBytes. The buffers held while reading are
 * booked first with the read context and its budget.
 */
#include "ase/chunks/CelChunk.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ase/types/Buffers.h"
#include "ase/types/Footprint.h"
#include "ase/types/Zlib.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"

namespace ase::chunks {

namespace {
// What holds an image or a stream of a buffer of its own: the vector, and the control block of the
// shared pointer that gives it back to the spare buffers.
constexpr int64_t IMAGE_HOLDER = types::footprint::block(sizeof(vyx::ByteVector)) + types::footprint::block(32);
}  // namespace

std::shared_ptr<CelChunk> CelChunk::fromBytes(std::span<const uint8_t> body, int32_t bytesPerPixel) {
  types::ReadContext context;
  // Only the pixel size is set; the rest of the context keeps its defaults.
  context.bytesPerPixel = bytesPerPixel;
  return fromBytes(body, context);
}

std::shared_ptr<CelChunk> CelChunk::fromBytes(std::span<const uint8_t> body, const types::ReadContext& context) {
  types::DecodeBudget ownBudget;
  types::DecodeBudget& budget = context.budget ? *context.budget : ownBudget;
  const int32_t bytesPerPixel = context.bytesPerPixel;
  types::BytesInput input(body);
  auto chunk = std::make_shared<CelChunk>();
  chunk->layerIndex = input.readUInt16();
  chunk->xPosition = input.readInt16();
  chunk->yPosition = input.readInt16();
  chunk->opacity = input.readByte();
  chunk->celType = input.readUInt16();
  // Seven reserved bytes close the 16-byte common part: 2 + 2 + 2 + 1 + 2 + 7.
  input.skip(7);
  switch (chunk->celType) {
    case RAW:
    case COMPRESSED: {
      chunk->width = input.readUInt16();
      chunk->height = input.readUInt16();
      // Everything after width and height is taken as the pixel bytes.
      auto rest = input.readRest();
      // The chunk, and the buffer of its image with what shares it.
      const int64_t kept = types::footprint::shared<CelChunk>() + IMAGE_HOLDER;
      if (chunk->celType == RAW) {
        // The raw bytes are booked before the copy is made.
        budget.take(static_cast<int64_t>(rest.size()));
        context.keep(kept, "a cel chunk");
        chunk->rawData = types::Buffers::copyOf(rest.data(), rest.size());
      } else {
        // The image is inflated into a buffer of its own size, so that size is booked first.
        int64_t size = int64_t{chunk->width} * chunk->height * std::max(bytesPerPixel, 0);
        // Booked from the three factors before inflating; a negative pixel size counts as 0, so 10
        // × 10 at 4 bytes books 400.
        budget.take(chunk->width, chunk->height, std::max(bytesPerPixel, 0));
        const auto* file = context.file.get();
        auto at = reinterpret_cast<uintptr_t>(rest.data());
        // The stream is shared only when it lies wholly inside the file buffer's address range;
        // then no copy is made and its cost is not booked.
        bool inFile = file && !rest.empty() && at >= reinterpret_cast<uintptr_t>(file->data()) &&
                      at + rest.size() <= reinterpret_cast<uintptr_t>(file->data()) + file->size();
        int64_t copy = IMAGE_HOLDER + types::footprint::block(static_cast<int64_t>(rest.size()));
        context.keep(kept + (inFile ? 0 : copy), "a cel chunk");
        chunk->compressedData = inFile ? types::SharedBytes(context.file, rest)
                                       : types::SharedBytes(types::Buffers::copyOf(rest.data(), rest.size()));
        chunk->rawData = types::Zlib::inflate(rest, static_cast<size_t>(size));
      }
      break;
    }
    case LINKED:
      chunk->linkedFrame = input.readUInt16();
      // Bytes after the frame number are kept and written back by writeTrailingBytes.
      chunk->keepTrailingBytes(input);
      chunk->book(context, types::footprint::shared<CelChunk>(), "a cel chunk");
      break;
    default:
      VYX_TRACE("Unknown cel type: " + std::to_string(chunk->celType));
      return nullptr;
  }
  return chunk;
}

std::span<const uint8_t> CelChunk::pixelBytes() const {
  // A raw cel writes rawData; any other type writes the compressed stream, which can lag behind
  // rawData until compressData runs.
  if (celType == RAW) {
    if (!rawData) throw vyx::Error("The cel has no rawData");
    return *rawData;
  }
  if (!compressedData) throw vyx::Error("The cel has no compressedData");
  return compressedData;
}

int32_t CelChunk::getSizeWithoutHeader() const {
  switch (celType) {
    case RAW:
    case COMPRESSED:
      // 20 is the common 16 bytes plus width and height, so a 100-byte stream passes 120 to
      // bodySize.
      return bodySize(20 + static_cast<int64_t>(pixelBytes().size()));
    case LINKED:
      // 16 plus the 2-byte frame number.
      return bodySize(18);
    default:
      // Only the common part, for an unknown type.
      return bodySize(16);
  }
}

vyx::Bytes CelChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  out.writeUInt16(layerIndex);
  out.writeInt16(xPosition);
  out.writeInt16(yPosition);
  out.writeByte(opacity);
  out.writeUInt16(celType);
  out.writeZeros(7);
  // An unknown type writes only the common part and the trailing bytes, matching the 16 in
  // getSizeWithoutHeader.
  if (celType == LINKED) {
    out.writeUInt16(linkedFrame);
  } else if (celType == RAW || celType == COMPRESSED) {
    out.writeUInt16(width);
    out.writeUInt16(height);
    out.writeBytes(pixelBytes());
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

void CelChunk::compressData() {
  if (!rawData) throw vyx::Error("The cel has no rawData");
  // Replaces any earlier stream, including one read as a view into the file.
  compressedData = types::Zlib::deflate(*rawData, 9);
}

std::shared_ptr<CelChunk> CelChunk::clone() const {
  // The copy gets a header of its own.
  auto copy = std::make_shared<CelChunk>(true);
  copy->layerIndex = layerIndex;
  copy->xPosition = xPosition;
  copy->yPosition = yPosition;
  copy->opacity = opacity;
  copy->celType = celType;
  copy->width = width;
  copy->height = height;
  copy->linkedFrame = linkedFrame;
  // extra is cloned, not shared, so edits to it don't reach the original.
  if (extra) copy->extra = extra->clone();
  // A linked copy gets no pixel buffers.
  if (celType != LINKED) {
    // rawData gets a new buffer with the same bytes.
    if (rawData) copy->rawData = vyx::makeBytes(*rawData);
    if (compressedData) copy->compressedData = compressedData.copy();
  }
  copy->trailingBytes = trailingBytes;
  return copy;
}

}  // namespace ase::chunks
