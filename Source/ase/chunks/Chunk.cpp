/*
 * Reads one whole chunk by parsing its header and handing the body to the reader its type code
 * selects. It also holds the pieces every kind uses to write itself back: the header write that
 * derives the size from the body, the checks against the 32-bit range, the budget booking and the
 * trailing bytes. A kind's fromBytes calls keepTrailingBytes before book, because booking counts
 * those bytes. Its toBytes calls writeHeaderBytes before its fields, because the header comes
 * first and takes its size from getSizeWithoutHeader.
 */
#include "ase/chunks/Chunk.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "ase/chunks/CelChunk.h"
#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/MaskChunk.h"
#include "ase/chunks/OldPaleteChunk.h"
#include "ase/chunks/PaletteChunk.h"
#include "ase/chunks/SliceChunk.h"
#include "ase/chunks/TagsChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "ase/types/Footprint.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"

namespace ase::chunks {

// Without createHeader the header stays empty; Chunk::fromBytes sets it after reading, and
// writeHeaderBytes throws until one is set.
Chunk::Chunk(bool createHeader, int32_t type) {
  if (createHeader) header = ChunkHeader(type);
}

namespace {

// Both old palette codes go to the same reader. An unknown code is traced and yields null, so
// Chunk::fromBytes returns null without attaching a header.
std::shared_ptr<Chunk> readBody(int32_t type, std::span<const uint8_t> body, const types::ReadContext& context) {
  switch (type) {
    case OldPaleteChunk::TYPE:
    case OldPaleteChunk::TYPE_64:
      return OldPaleteChunk::fromBytes(body, context);
    case LayerChunk::TYPE:
      return LayerChunk::fromBytes(body, context);
    case CelChunk::TYPE:
      return CelChunk::fromBytes(body, context);
    case CelExtraChunk::TYPE:
      return CelExtraChunk::fromBytes(body, context);
    case ColorProfileChunk::TYPE:
      return ColorProfileChunk::fromBytes(body, context);
    case MaskChunk::TYPE:
      return MaskChunk::fromBytes(body, context);
    case TagsChunk::TYPE:
      return TagsChunk::fromBytes(body, context);
    case PaletteChunk::TYPE:
      return PaletteChunk::fromBytes(body, context);
    case UserDataChunk::TYPE:
      return UserDataChunk::fromBytes(body, context);
    case SliceChunk::TYPE:
      return SliceChunk::fromBytes(body, context);
    default: {
      char code[8];
      // The header reads the type as 16 bits, so four hex digits and the terminator fit, e.g.
      // 0x2FFF traces "Unknown chunk type: 0x2FFF".
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(type));
      VYX_TRACE(std::string("Unknown chunk type: 0x") + code);
      return nullptr;
    }
  }
}

}  // namespace

std::shared_ptr<Chunk> Chunk::fromBytes(std::span<const uint8_t> bytes, const types::ReadContext& context) {
  types::BytesInput input(bytes);
  ChunkHeader header = ChunkHeader::fromBytes(input.read(ChunkHeader::BYTE_SIZE));
  // header.size counts the 6 header bytes, so the body is the rest; e.g. a size of 42 gives the
  // 36-byte body of a cel extra chunk.
  auto body = input.read(int64_t{header.size} - ChunkHeader::BYTE_SIZE);
  auto chunk = readBody(header.type, body, context);
  // The kinds' readers build chunks without a header, so the header that was read is attached
  // here.
  if (chunk) chunk->header = header;
  return chunk;
}

int32_t Chunk::getSizeWithoutHeader() const {
  throw vyx::Error(std::string(classPath()) + ".getSizeWithoutHeader() is not implemented");
}

// The message names only the part of classPath after the last dot, e.g. "MaskChunk.toBytes() is
// not implemented", since MaskChunk does not override toBytes.
vyx::Bytes Chunk::toBytes(types::BytesOutput*) {
  std::string_view path = classPath();
  auto dot = path.find_last_of('.');
  if (dot != std::string_view::npos) path = path.substr(dot + 1);
  throw vyx::Error(std::string(path) + ".toBytes() is not implemented");
}

void Chunk::writeHeaderBytes(types::BytesOutput& output) {
  if (!header) throw vyx::Error(std::string(classPath()) + " has no chunk header");
  // The size is recomputed on every write so that edited fields are reflected, and it is stored
  // into the chunk's own header.
  header->size = get_size();
  header->toBytes(&output);
}

int32_t Chunk::get_size() const {
  // Summed in 64 bits so that a body near INT32_MAX is caught here instead of wrapping.
  int64_t size = int64_t{getSizeWithoutHeader()} + ChunkHeader::BYTE_SIZE;
  if (size > INT32_MAX) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  return static_cast<int32_t>(size);
}

void Chunk::book(const types::ReadContext& context, int64_t bytes, std::string_view what) const {
  context.keep(bytes + types::footprint::buffer(trailingBytes), what);
}

void Chunk::keepTrailingBytes(types::BytesInput& input) {
  auto rest = input.readRest();
  // Takes everything the kind did not read, which is empty when the body ends at the last field.
  trailingBytes.assign(rest.begin(), rest.end());
}

int32_t Chunk::bodySize(int64_t fieldBytes) const {
  int64_t size = fieldBytes + static_cast<int64_t>(trailingBytes.size());
  // The bound leaves room for the 6 header bytes, so get_size can add them without passing
  // INT32_MAX.
  if (size > INT32_MAX - ChunkHeader::BYTE_SIZE) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  return static_cast<int32_t>(size);
}

void Chunk::writeTrailingBytes(types::BytesOutput& output) const { output.writeBytes(trailingBytes); }

}  // namespace ase::chunks
