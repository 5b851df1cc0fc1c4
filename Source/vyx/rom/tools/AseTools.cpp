/*
 * Flattens one frame of a document into width × height palette-index bytes. merge refuses an
 * oversized document through checkSize before allocating, then copies each visible layer's cel in
 * layer order, clipped to the image, so a later layer covers an earlier one.
 */
#include "vyx/rom/tools/AseTools.h"

#include <algorithm>
#include <cstring>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "ase/Frame.h"
#include "ase/Layer.h"
#include "vyx/Error.h"

namespace vyx::rom::tools {

// The product is taken in 64 bits: 8192 × 8192 = 2^26 pixels equals MAX_PIXELS and passes, while
// 8193 × 8192 fails.
void AseTools::checkSize(int64_t width, int64_t height, int64_t maxPixels) {
  if (width * height > maxPixels) {
    throw Error("Document of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is too large to flatten");
  }
}

Bytes AseTools::merge(const ase::Ase& ase, int32_t frameIndex, int64_t maxPixels) {
  // A negative header size counts as 0, so the image is empty rather than of negative length.
  const int64_t width = std::max(ase.get_width(), 0);
  const int64_t height = std::max(ase.get_height(), 0);
  checkSize(width, height, maxPixels);
  auto image = makeBytes(static_cast<size_t>(width * height));
  if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(ase.frames.size()) || !ase.frames[frameIndex]) {
    throw Error("No frame " + std::to_string(frameIndex) + " in the document (" + std::to_string(ase.frames.size()) +
                " frames)");
  }
  const ase::Frame& frame = *ase.frames[static_cast<size_t>(frameIndex)];
  for (size_t i = 0; i < ase.layers.size(); ++i) {
    if (!ase.layers[i] || !ase.layers[i]->get_visible()) continue;
    // The reader skips the cels of tile map layers: flattening without them would lose the drawing.
    if (ase.layers[i]->chunk->layerType == TILEMAP_LAYER) {
      throw Error("Layer " + std::to_string(i) + " ('" + ase.layers[i]->get_name() +
                  "') is a tile map layer, whose cels are not read: only image layers can be flattened");
    }
    auto cel = frame.cel(static_cast<int32_t>(i));
    if (!cel) continue;
    const int64_t cw = cel->get_width(), ch = cel->get_height();
    // Checked before the pixel data, so an empty cel may carry no data at all.
    if (cw <= 0 || ch <= 0) continue;
    const auto& pixels = cel->get_pixelData();
    if (!pixels || static_cast<int64_t>(pixels->size()) < cw * ch) {
      throw Error("Cel of layer " + std::to_string(i) + " holds " + std::to_string(pixels ? pixels->size() : 0) +
                  " bytes, " + std::to_string(cw * ch) + " expected");
    }
    const int64_t cx = cel->get_xPosition(), cy = cel->get_yPosition();
    // Horizontal clip: a cel at cx = -3, cw = 10 on a 5-pixel-wide image gives x0 = 0 and x1 = 5,
    // copying source columns 3 … 7.
    const int64_t x0 = std::max<int64_t>(0, cx), x1 = std::min<int64_t>(width, cx + cw);
    if (x0 >= x1) continue;
    for (int64_t row = std::max<int64_t>(0, cy); row < std::min<int64_t>(height, cy + ch); ++row) {
      const uint8_t* from = pixels->data() + (row - cy) * cw + (x0 - cx);
      std::memcpy(image->data() + row * width + x0, from, static_cast<size_t>(x1 - x0));
    }
  }
  return image;
}

}  // namespace vyx::rom::tools
