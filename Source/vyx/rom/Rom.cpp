/*
 * Loads the assets ROM. It optionally inflates the input with zlib under a size limit, then checks
 * the magic number. It then reads records until the input ends, turning each into its asset under
 * the record's name in the matching map. Tile maps and fonts take their tile set from those
 * already read, so record order matters.
 */
#include "vyx/rom/Rom.h"

#include <zlib.h>

#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/ByteInput.h"
#include "vyx/rom/DataChunk.h"
#include "vyx/rom/FontChunk.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

namespace vyx::rom {

Rom::Rom(Tilesets tilesets_, Tilemaps tilemaps_, Sprites sprites_, Fonts fonts_, Data data_)
    : tilesets(std::move(tilesets_)),
      tilemaps(std::move(tilemaps_)),
      sprites(std::move(sprites_)),
      fonts(std::move(fonts_)),
      data(std::move(data_)) {}

// A ROM with every map empty.
std::shared_ptr<Rom> Rom::empty() { return std::make_shared<Rom>(Tilesets{}, Tilemaps{}, Sprites{}, Fonts{}, Data{}); }

Bytes Rom::inflate(const ByteVector& compressed, size_t limit) {
  z_stream zs{};
  // If init fails, the stream was never started, so there is nothing to end.
  if (inflateInit(&zs) != Z_OK) throw Error("Inflate error: cannot start");
  auto out = makeBytes();
  zs.next_in = const_cast<Bytef*>(compressed.data());
  zs.avail_in = static_cast<uInt>(compressed.size());
  // Output arrives 16 KiB at a time in a stack buffer and is appended only after the limit check.
  uint8_t chunk[16384];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    status = ::inflate(&zs, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      // Z_BUF_ERROR here means inflate could make no progress, i.e. the input ended before the
      // stream did. zlib's own message is preferred when it gives one.
      std::string message = zs.msg ? zs.msg : (status == Z_BUF_ERROR ? "unexpected end of stream" : "invalid stream");
      inflateEnd(&zs);
      throw Error("Inflate error: " + message);
    }
    size_t produced = sizeof chunk - zs.avail_out;
    // Checked before appending, so the output never grows past limit. A stream inflating to
    // exactly limit bytes (268435456 by default) still passes.
    if (out->size() + produced > limit) {
      inflateEnd(&zs);
      throw Error("Inflate error: data inflates past " + std::to_string(limit) + " bytes");
    }
    out->insert(out->end(), chunk, chunk + produced);
  }
  // Bytes left after the stream's end are read before inflateEnd, and the error is thrown after
  // it, so the stream is always ended.
  bool trailing = zs.avail_in > 0;
  inflateEnd(&zs);
  if (trailing) throw Error("Inflate error: data after the end of the stream");
  return out;
}

std::shared_ptr<Rom> Rom::fromBytes(const Bytes& bytes, bool compressed) {
  // A null buffer counts as 0 bytes and is read as empty, so the magic check fails with "End of
  // input".
  size_t stored = bytes ? bytes->size() : 0;
  VYX_TRACE("Loading ROM: " + std::to_string(stored) + " bytes" + (compressed ? " (compressed)" : ""));
  Tilesets tilesets;
  Tilemaps tilemaps;
  Sprites sprites;
  Fonts fonts;
  Data data;
  Bytes source = bytes ? bytes : makeBytes();
  // Inflated with the default MAX_INFLATED_SIZE limit.
  if (compressed) source = inflate(*source);
  ByteInput in(source);
  // The first four bytes, read little-endian, must equal MAGIC_NUMBER.
  if (in.readInt32() != MAGIC_NUMBER) throw Error("Invalid magic number");
  while (!in.atEnd()) {
    // A tile map or font whose tile set came later (or never) gets none and has nothing to draw with.
    auto chunk = RomChunk::read(in);
    // Unknown record types come back null with their bytes already consumed, so the loop continues
    // at the next record.
    if (!chunk) continue;
    switch (chunk->chunkType) {
      case RomChunk::TILESET:
        tilesets.set(chunk->name, static_cast<TilesetChunk&>(*chunk).getTileset());
        break;
      case RomChunk::TILEMAP:
        // A tile map uses the tile set stored under its own name.
        tilemaps.set(chunk->name, static_cast<TilemapChunk&>(*chunk).getTilemap(tilesets.get(chunk->name)));
        break;
      case RomChunk::SPRITE:
        sprites.set(chunk->name, static_cast<SpriteChunk&>(*chunk).getSprite());
        break;
      case RomChunk::FONT:
        // A font named "main" uses the tile set stored as "font:main".
        fonts.set(chunk->name, static_cast<FontChunk&>(*chunk).getFont(tilesets.get("font:" + chunk->name)));
        break;
      case RomChunk::DATA:
        // The payload buffer itself is stored, shared with the chunk.
        data.set(chunk->name, static_cast<DataChunk&>(*chunk).getBytes());
        break;
      default:
        break;
    }
  }
  return std::make_shared<Rom>(std::move(tilesets), std::move(tilemaps), std::move(sprites), std::move(fonts),
                               std::move(data));
}

}  // namespace vyx::rom
