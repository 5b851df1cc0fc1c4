/*
 * Decodes a sprite payload: width byte, height byte, int32 frame count, then for each frame an
 * int32 duration followed by width times height bytes of image.
 */
#include "vyx/rom/SpriteChunk.h"

#include "vyx/rom/ByteInput.h"

namespace vyx::rom {

std::shared_ptr<Sprite> SpriteChunk::getSprite() const {
  ByteInput in(data);
  int32_t w = in.readByte();
  int32_t h = in.readByte();
  int32_t n = in.readInt32();
  auto frames = std::make_shared<std::vector<std::shared_ptr<SpriteFrame>>>();
  // A count of zero or below gives a sprite with no frames.
  if (n > 0) {
    int64_t frameBytes = int64_t{w} * h;
    // Each frame takes 4 duration bytes plus its image, checked for all frames before any is
    // built. For example, 3 frames of 16x16 need 3 x 260 = 780 bytes.
    in.require(n, 4 + frameBytes);
    for (int32_t i = 0; i < n; ++i) {
      int32_t duration = in.readInt32();
      frames->push_back(std::make_shared<SpriteFrame>(in.readBytes(frameBytes), duration));
    }
  }
  return std::make_shared<Sprite>(w, h, frames);
}

}  // namespace vyx::rom
