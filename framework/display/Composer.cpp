/*
 * Walks the display tree depth first and hands each visible bitmap its rectangle in stage space.
 * composePicture uses that walk to paint a software picture: it clears to the stage colour, then
 * copies bitmaps back to front with nearest sampling.
 */
#include "framework/display/Composer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace framework::display {

namespace {

struct Transform {
  double x = 0, y = 0, sx = 1, sy = 1;
};

void visitTree(const DisplayObject& object, Transform parent,
               const std::function<void(const Bitmap&, const geom::Rectangle&)>& visit) {
  // An invisible object hides its whole subtree.
  if (!object.visible) return;
  // The child's offset is scaled by the accumulated scale before the parent's position is added: a
  // parent at x 10 with scale 2 and a child at x 5 put the child at 20.
  Transform t{parent.x + object.x * parent.sx, parent.y + object.y * parent.sy, parent.sx * object.scaleX,
              parent.sy * object.scaleY};
  // A bitmap ends its branch, and a bitmap without data yields no rectangle.
  if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    if (bitmap->bitmapData) {
      visit(*bitmap, {t.x, t.y, bitmap->bitmapData->get_width() * t.sx, bitmap->bitmapData->get_height() * t.sy});
    }
    return;
  }
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children()) visitTree(*child, t, visit);
  }
}

// The first pixel whose centre lies at or right of edge, clamped into [0, limit].
int32_t firstCentre(double edge, int32_t limit) {
  // Pixel i has its centre at i + 0.5, so ceil(edge - 0.5) finds the first centre at or right of
  // edge: edge 2.3 gives 2 (centre 2.5), and edge 2.6 gives 3.
  double first = std::ceil(edge - 0.5);
  if (!(first > 0)) return 0;
  if (first >= limit) return limit;
  return static_cast<int32_t>(first);
}

// The source pixel under a destination centre, clamped into [0, size - 1].
int32_t sample(double centre, double origin, double extent, int32_t size) {
  // Maps the centre's place in the rectangle onto source pixels: centre 5.5 in a rectangle at 0,
  // 10 wide, over a bitmap 4 wide gives floor(2.2), so 2.
  double s = std::floor((centre - origin) / extent * size);
  if (!(s > 0)) return 0;
  if (s >= size - 1) return size - 1;
  return static_cast<int32_t>(s);
}

}  // namespace

void visitBitmaps(const Stage& stage, const std::function<void(const Bitmap&, const geom::Rectangle&)>& visit) {
  for (const auto& child : stage.children()) visitTree(*child, Transform{}, visit);
}

void composePicture(const Stage& stage, vyx::ByteVector& out) {
  // A negative stage size becomes an empty picture.
  int32_t width = std::max(stage.get_stageWidth(), 0);
  int32_t height = std::max(stage.get_stageHeight(), 0);
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t clear[4] = {static_cast<uint8_t>(stage.color), static_cast<uint8_t>(stage.color >> 8),
                      static_cast<uint8_t>(stage.color >> 16), 0xFF};
  for (size_t i = 0; i < out.size(); i += 4) std::memcpy(&out[i], clear, 4);

  visitBitmaps(stage, [&](const Bitmap& bitmap, const geom::Rectangle& r) {
    // A zero, negative (mirrored) or NaN extent draws nothing.
    if (!(r.width > 0) || !(r.height > 0)) return;
    const BitmapData& data = *bitmap.bitmapData;
    // Both edges use the same centre rule, so rectangles that share an edge neither overlap nor
    // leave a gap.
    int32_t x0 = firstCentre(r.x, width), x1 = firstCentre(r.x + r.width, width);
    int32_t y0 = firstCentre(r.y, height), y1 = firstCentre(r.y + r.height, height);
    const uint8_t* src = data.pixels().data();
    for (int32_t y = y0; y < y1; ++y) {
      int32_t sy = sample(y + 0.5, r.y, r.height, data.get_height());
      const uint8_t* row = src + static_cast<size_t>(sy) * static_cast<size_t>(data.get_width()) * 4;
      uint8_t* dst = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(width)) * 4;
      for (int32_t x = x0; x < x1; ++x) {
        int32_t sx = sample(x + 0.5, r.x, r.width, data.get_width());
        // Three bytes copy blue, green and red; the source alpha is never read.
        std::memcpy(dst + static_cast<size_t>(x) * 4, row + static_cast<size_t>(sx) * 4, 3);
        dst[static_cast<size_t>(x) * 4 + 3] = 0xFF;  // opaque
      }
    }
  });
}

}  // namespace framework::display
