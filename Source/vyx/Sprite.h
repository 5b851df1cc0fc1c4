// The image material of an animation: a size in pixels and its frames, shared by every object
// that shows it. Position and playback state belong to the objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vyx/Bytes.h"
#include "vyx/SpriteFrame.h"

namespace vyx {

namespace tiles {
class Tileset;
}

class Sprite {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Sprite";

  using FrameList = std::shared_ptr<std::vector<std::shared_ptr<SpriteFrame>>>;
  // Rows from top to bottom, each a list of 0-based positions in a tile set's list of tiles.
  using FrameDescription = std::vector<std::vector<int32_t>>;

  // A given list becomes the sprite's own list (not a copy). Throws "Invalid frame size" at the
  // first frame whose data does not hold width × height bytes.
  Sprite(int32_t width, int32_t height, FrameList frames = nullptr);

  // Appends a frame sharing data; throws "Invalid frame size" (list unchanged) on a wrong length.
  void addFrame(Bytes data, int32_t duration);

  // One 100 ms frame per description, assembled from the tile set's tiles.
  static std::shared_ptr<Sprite> fromTiles(const tiles::Tileset& tileset, const std::vector<FrameDescription>& frames);

  FrameList frames;
  int32_t width;
  int32_t height;

 private:
  bool fits(const std::shared_ptr<SpriteFrame>& frame) const;
};

}  // namespace vyx
