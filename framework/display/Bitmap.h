// A display object that shows a bitmap data, scaled to its width and height without smoothing.
#pragma once

#include <memory>

#include "framework/display/BitmapData.h"
#include "framework/display/DisplayObject.h"

namespace framework::display {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false)
      : bitmapData(std::move(bitmapData)), smoothing(smoothing) {}

  std::shared_ptr<BitmapData> bitmapData;
  // Kept for callers that read it; pictures are always drawn with nearest sampling.
  bool smoothing;

 protected:
  double contentWidth() const override { return bitmapData ? bitmapData->get_width() : 0; }
  double contentHeight() const override { return bitmapData ? bitmapData->get_height() : 0; }
};

}  // namespace framework::display
