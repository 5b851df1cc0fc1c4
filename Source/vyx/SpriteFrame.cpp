/*
 * Stores one frame's shared pixel buffer and its duration as given.
 */
#include "vyx/SpriteFrame.h"

#include <utility>

namespace vyx {

SpriteFrame::SpriteFrame(Bytes data_, int32_t duration_) : data(std::move(data_)), duration(duration_) {}

}  // namespace vyx
