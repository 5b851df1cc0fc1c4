// Flattens one frame of an indexed Aseprite document into one palette index per pixel.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"

namespace ase {
class Ase;
}

namespace vyx::rom::tools {

class AseTools {
 public:
  static constexpr const char* CLASS_PATH = "vyx.rom.tools.AseTools";
  // Larger documents are refused rather than flattened into gigabytes.
  static constexpr int64_t MAX_PIXELS = int64_t{1} << 26;
  // Layer type of a tile map layer: its cels (type 3) are skipped by the reader.
  static constexpr int32_t TILEMAP_LAYER = 2;

  // Refuses a document of more than maxPixels, as its header gives its size.
  static void checkSize(int64_t width, int64_t height, int64_t maxPixels = MAX_PIXELS);
  // The document's width × height bytes: every visible layer's cel in layer order, each cel
  // replacing what lies under its whole rectangle (0 included), cut at the document's edges.
  // A frame that does not exist or a cel whose data is shorter than its size fails, and so does a
  // document of more than maxPixels (a caller may hold it to a limit of its own).
  static Bytes merge(const ase::Ase& ase, int32_t frame = 0, int64_t maxPixels = MAX_PIXELS);
};

}  // namespace vyx::rom::tools
