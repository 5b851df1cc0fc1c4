// Runs the ROM chunk builders on arbitrary bytes read as an Aseprite document, and reads back
// what they build: any failure must be a clean vyx::Error.
#include <cstddef>
#include <cstdint>

#include "ase/Ase.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vyx::setTraceSink([](const std::string&) {});
  auto bytes = vyx::makeBytes(vyx::ByteVector(data, data + size));
  try {
    // Documents the builders may flatten into hundreds of megabytes are left to the unit tests.
    auto doc = ase::Ase::fromBytes(bytes);
    if (int64_t{doc->get_width()} * doc->get_height() > (int64_t{1} << 20)) return 0;
  } catch (const vyx::Error&) {
    return 0;
  }
  try {
    vyx::rom::TilesetChunk::fromAseprite(bytes, "t", size % 2 == 0)->getTileset();
  } catch (const vyx::Error&) {
  }
  try {
    auto built = vyx::rom::TilemapChunk::fromAseprite(bytes, "m");
    built.tilemapChunk->getTilemap(built.tilesetChunk->getTileset());
  } catch (const vyx::Error&) {
  }
  try {
    auto chunk = vyx::rom::SpriteChunk::fromAseprite(bytes, "s");
    vyx::rom::SpriteChunk(chunk->name, chunk->data).getSprite();
  } catch (const vyx::Error&) {
  }
  return 0;
}
