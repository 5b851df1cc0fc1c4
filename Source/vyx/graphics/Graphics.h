// A canvas of its own size, copied into the frame buffer at its position. Its pixels are 1-based
// positions in its index map (0 is empty); a replaceable draw callback runs before each copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vyx/Bytes.h"
#include "vyx/Renderable.h"

namespace vyx::graphics {

class Graphics : public Renderable, public std::enable_shared_from_this<Graphics> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.graphics.Graphics";

  using IndexMap = std::shared_ptr<std::vector<int32_t>>;

  // The index map is shared, not copied. A width or height of 0 or less gives a canvas of no
  // pixels.
  Graphics(int32_t width, int32_t height, IndexMap indecies);

  // Pixel values are stored as their low 8 bits; positions off the canvas are skipped.
  void clear();
  void setPixel(int32_t x, int32_t y, int32_t index = 1);
  void drawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t index);
  // Copies a w × h image, zero bytes included; throws "Invalid data size" when data does not
  // hold w × h bytes.
  void drawImage(const ByteVector& data, int32_t x, int32_t y, int32_t w, int32_t h);
  // Leaves the canvas unchanged.
  void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t index);

  // Calls draw, then copies the canvas at its floored position, clipped at the screen edges.
  void render(FrameBuffer& frameBuffer) override;

  int32_t width;
  int32_t height;
  IndexMap indecies;
  double x = 0;
  double y = 0;
  Bytes buffer;
  std::function<void(Graphics&)> draw = [](Graphics&) {};

 private:
  // Index of pixel (x, y) in buffer, or -1 off the canvas.
  int64_t pixelAt(int64_t px, int64_t py) const;
};

}  // namespace vyx::graphics
