// Runs the ROM chunk builders on arbitrary bytes read as an Aseprite document, and reads back
// what they build: any failure must be a clean vyx::Error. Small limits on the read and on the
// flattened images keep the time on the structure of the input.
#include <cstddef>
#include <cstdint>

#include "ase/Ase.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

namespace {
const ase::types::ReaderLimits limits{int64_t{1} << 20, int64_t{1} << 20, int64_t{1} << 20};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vyx::setTraceSink([](const std::string&) {}), true);
  (void)quiet;
  auto bytes = vyx::makeBytes(vyx::ByteVector(data, data + size));
  try {
    vyx::rom::TilesetChunk::fromAseprite(bytes, "t", size % 2 == 0, limits)->getTileset();
  } catch (const vyx::Error&) {
  }
  try {
    auto built = vyx::rom::TilemapChunk::fromAseprite(bytes, "m", limits);
    built.tilemapChunk->getTilemap(built.tilesetChunk->getTileset());
  } catch (const vyx::Error&) {
  }
  try {
    auto chunk = vyx::rom::SpriteChunk::fromAseprite(bytes, "s", limits);
    vyx::rom::SpriteChunk(chunk->name, chunk->data).getSprite();
  } catch (const vyx::Error&) {
  }
  return 0;
}
