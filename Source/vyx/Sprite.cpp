/*
 * Sprite keeps one shared frame list and checks that each frame holds exactly width × height
 * bytes, row by row. fromTiles checks each frame description against the tile set, then copies
 * tile pixels into a new buffer per frame; every frame must have the size of the first.
 */
#include "vyx/Sprite.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "vyx/Error.h"
#include "vyx/tiles/Tileset.h"

namespace vyx {

namespace {

constexpr int32_t TILE_FRAME_DURATION = 100;

[[noreturn]] void invalidFrameSize() { throw Error("Invalid frame size"); }

}  // namespace

// A null list is replaced by a new empty one, so frames is never null.
Sprite::Sprite(int32_t width_, int32_t height_, FrameList frames_)
    : frames(frames_ ? std::move(frames_) : std::make_shared<std::vector<std::shared_ptr<SpriteFrame>>>()),
      width(width_),
      height(height_) {
  for (const auto& frame : *frames) {
    if (!fits(frame)) invalidFrameSize();
  }
}

bool Sprite::fits(const std::shared_ptr<SpriteFrame>& frame) const {
  // A null frame or null data never fits; the product is taken in 64 bits so it cannot overflow.
  return frame && frame->data && static_cast<int64_t>(frame->data->size()) == int64_t{width} * height;
}

void Sprite::addFrame(Bytes data, int32_t duration) {
  auto frame = std::make_shared<SpriteFrame>(std::move(data), duration);
  if (!fits(frame)) invalidFrameSize();
  frames->push_back(std::move(frame));
}

std::shared_ptr<Sprite> Sprite::fromTiles(const tiles::Tileset& tileset, const std::vector<FrameDescription>& frames) {
  const int64_t ts = tileset.tileSize;
  auto list = std::make_shared<std::vector<std::shared_ptr<SpriteFrame>>>();
  int64_t width = 0;
  int64_t height = 0;

  for (size_t n = 0; n < frames.size(); ++n) {
    const FrameDescription& rows = frames[n];
    const std::string where = "frame description " + std::to_string(n);
    if (rows.empty()) throw Error("Invalid " + where + ": no rows");
    const size_t columns = rows.front().size();
    for (size_t j = 0; j < rows.size(); ++j) {
      if (rows[j].size() != columns) {
        throw Error("Invalid " + where + ": row " + std::to_string(j) + " has " + std::to_string(rows[j].size()) +
                    " tiles, " + std::to_string(columns) + " expected");
      }
      for (int32_t position : rows[j]) {
        if (!tileset.get(position)) {
          throw Error("Invalid tile position " + std::to_string(position) + " in " + where + " (" +
                      std::to_string(tileset.get_numTiles()) + " tiles)");
        }
      }
    }
    if (ts < 0) throw Error("Invalid tile size: " + std::to_string(ts));

    // Example: tile size 8 with 3 columns and 2 rows gives a 24 × 16 frame; every later frame must
    // match it.
    const int64_t w = static_cast<int64_t>(columns) * ts;
    const int64_t h = static_cast<int64_t>(rows.size()) * ts;
    if (w > std::numeric_limits<int32_t>::max() || h > std::numeric_limits<int32_t>::max()) invalidFrameSize();
    if (n == 0) {
      width = w;
      height = h;
    } else if (w != width || h != height) {
      invalidFrameSize();
    }

    auto buffer = makeBytes(static_cast<size_t>(width * height));
    for (size_t j = 0; j < rows.size(); ++j) {
      for (size_t k = 0; k < columns; ++k) {
        const auto tile = tileset.get(rows[j][k]);
        const ByteVector* pixels = tile->indecies.get();
        const int64_t available = pixels ? static_cast<int64_t>(pixels->size()) : 0;
        // Tile row i goes to frame offset (j × ts + i) × width + k × ts: with ts 8 in a 24-wide
        // frame, row 3 of the tile at row 1, column 2 starts at (8 + 3) × 24 + 16 = 280.
        for (int64_t i = 0; i < ts; ++i) {
          // Bytes past the end of a short tile buffer stay 0.
          const int64_t count = std::clamp<int64_t>(available - i * ts, 0, ts);
          // Also stops at a tile with no pixel buffer, whose available count is 0, before that
          // buffer is read.
          if (count == 0) break;
          const int64_t target = (static_cast<int64_t>(j) * ts + i) * width + static_cast<int64_t>(k) * ts;
          std::memcpy(buffer->data() + target, pixels->data() + i * ts, static_cast<size_t>(count));
        }
      }
    }
    list->push_back(std::make_shared<SpriteFrame>(std::move(buffer), TILE_FRAME_DURATION));
  }
  // With no descriptions the sprite is 0 × 0 with an empty frame list.
  return std::make_shared<Sprite>(static_cast<int32_t>(width), static_cast<int32_t>(height), std::move(list));
}

}  // namespace vyx
