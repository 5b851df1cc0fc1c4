// A ROM record of a sprite: frame size and timed frame images.
#pragma once

#include <memory>

#include "vyx/Sprite.h"
#include "vyx/rom/RomChunk.h"

namespace ase::types {
struct ReaderLimits;
}

namespace vyx::rom {

class SpriteChunk : public RomChunk {
 public:
  SpriteChunk(std::string name, Bytes data) : RomChunk(SPRITE, std::move(name), std::move(data)) {}
  std::shared_ptr<Sprite> getSprite() const;

  // Tool side: every frame of an indexed Aseprite document, flattened, with its duration. The
  // result is a plain chunk of the sprite type.
  static std::shared_ptr<RomChunk> fromAseprite(const Bytes& bytes, const std::string& name);
  static std::shared_ptr<RomChunk> fromAseprite(const Bytes& bytes, const std::string& name,
                                                const ase::types::ReaderLimits& limits);
};

}  // namespace vyx::rom
