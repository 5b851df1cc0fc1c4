/*
 * Fills the whole frame with palette stripes. One upper row and one lower row are built once and
 * then copied to every line; if the buffer holds fewer than width × height bytes, nothing is
 * drawn.
 */
#include "vyx/devtools/PaletteRender.h"

#include <algorithm>
#include <vector>

#include "vyx/FrameBuffer.h"

namespace vyx::devtools {

PaletteRender::PaletteRender(VYX& engine, std::shared_ptr<const Palette> palette_)
    : palette(std::move(palette_)), vyx(&engine) {}

void PaletteRender::render(FrameBuffer& frameBuffer) {
  if (!palette) return;
  const int64_t width = std::max(frameBuffer.frameWidth, 0);
  const int64_t height = std::max(frameBuffer.frameHeight, 0);
  auto& buffer = *frameBuffer.indexBuffer;
  if (static_cast<int64_t>(buffer.size()) < width * height) return;
  const int64_t colours = palette->size();
  const auto& byLuminance = palette->get_byLuminance();
  // Integer division is the truncated quotient of the two sizes, both positive here.
  const int64_t stripe = colours > 0 ? std::max<int64_t>(width / colours, 1) : std::max<int64_t>(width, 1);

  std::vector<uint8_t> upper(static_cast<size_t>(width));
  std::vector<uint8_t> lower(static_cast<size_t>(width));
  for (int64_t x = 0; x < width; ++x) {
    const int64_t k = x / stripe;
    // In the upper half, stripe k shows index k + 1, so x = 35 gives index 4; in the lower half it
    // shows the k-th index by luminance, or 0 past that list's end.
    upper[static_cast<size_t>(x)] = static_cast<uint8_t>(std::min<int64_t>(k + 1, 255));
    const int32_t index = k < static_cast<int64_t>(byLuminance.size()) ? byLuminance[static_cast<size_t>(k)] : 0;
    lower[static_cast<size_t>(x)] = static_cast<uint8_t>(std::clamp(index, 0, 255));
  }
  // An odd height gives the extra row to the lower half: a height of 9 puts rows 0 to 3 above and
  // rows 4 to 8 below.
  const int64_t half = height / 2;
  for (int64_t y = 0; y < height; ++y) {
    const auto& row = y < half ? upper : lower;
    std::copy(row.begin(), row.end(), buffer.begin() + static_cast<std::ptrdiff_t>(y * width));
  }
}

}  // namespace vyx::devtools
