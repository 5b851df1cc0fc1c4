// The picture of a stage: every visible bitmap in tree order (the first at the back) with its
// rectangle in stage pixels, fractional, after the positions and scales of its ancestors.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/display/Bitmap.h"
#include "framework/display/Stage.h"
#include "framework/geom/Rectangle.h"
#include "vyx/Bytes.h"

namespace framework::display {

void visitBitmaps(const Stage& stage, const std::function<void(const Bitmap&, const geom::Rectangle&)>& visit);

// The software picture, stageWidth x stageHeight pixels in BitmapData's byte layout: cleared with
// the stage colour, then each bitmap drawn over the pixels whose centres lie inside its rectangle,
// each sampling the bitmap pixel under its centre (nearest, no smoothing).
void composePicture(const Stage& stage, vyx::ByteVector& out);

}  // namespace framework::display
