/*
 * Builds two full-screen canvases and a private timeline. The stripe canvas takes a shared vector
 * of palette indices sorted by luminance as its index map. Its top and bottom bands hold the
 * values 1 to n, cycling across x. Rotating that vector each tick shifts the colours along the
 * bands without redrawing any pixel. The logo canvas maps every pixel to the brightest palette
 * index, and the timeline switches to mainScene after HAND_OVER_TIME.
 */
#include "vyx/extra/Splash.h"

#include <algorithm>
#include <cmath>

#include "vyx/VYX.h"
#include "vyx/data/SplashData.h"

namespace vyx::extra {

Splash::Splash(VYX& engine) : Scene(engine) {
  const int32_t w = engine.get_width();
  const int32_t h = engine.get_height();
  auto stripes = std::make_shared<std::vector<int32_t>>(engine.palette->get_byLuminance());
  const auto n = static_cast<int32_t>(stripes->size());

  paletteTest = std::make_shared<graphics::Graphics>(w, h, stripes);
  // The band is 10% of the height, at least 2 rows: h = 240 gives 24, and h = 15 gives 2.
  const auto band = static_cast<int32_t>(std::floor(std::max(2.0, h * 0.1)));
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < band; ++y) {
      // The value x % n + 1 runs from 1 to n, which selects stripes entries 0 to n - 1; 0 would be
      // transparent.
      paletteTest->setPixel(x, y, x % n + 1);
      paletteTest->setPixel(x, h - 1 - y, x % n + 1);
    }
  }
  add(paletteTest);

  logo = std::make_shared<graphics::Graphics>(
      w, h, std::make_shared<std::vector<int32_t>>(1, engine.palette->get_brightestIndex()));
  // Centred with floor: w = 256 and WIDTH = 100 put the logo at x = 78.
  logo->drawImage(*data::SplashData::DATA, static_cast<int32_t>(std::floor((w - data::SplashData::WIDTH) * 0.5)),
                  static_cast<int32_t>(std::floor((h - data::SplashData::HEIGHT) * 0.5)), data::SplashData::WIDTH,
                  data::SplashData::HEIGHT);
  add(logo);

  ownTimeline_ = std::make_shared<timeline::Timeline>();
  // The timeline callback holds the stripes weakly; paletteTest's index map keeps them alive.
  std::weak_ptr<std::vector<int32_t>> weakStripes = stripes;
  // Period 0.4 / n seconds: with n = 16 a step takes 0.025 s, and a full cycle takes 0.4 s.
  ownTimeline_->every(2.0 / n * 0.2, [weakStripes](double) {
    auto list = weakStripes.lock();
    if (!list || list->empty()) return;
    // Rotating by one over reverse iterators moves the last entry to the front, so each colour
    // shifts one place up.
    std::rotate(list->rbegin(), list->rbegin() + 1, list->rend());
  });
  VYX* vyxEngine = &engine;
  ownTimeline_->after(HAND_OVER_TIME, [vyxEngine](double) { vyxEngine->setScene(vyxEngine->mainScene); });
  add(nullptr, ownTimeline_);
}

}  // namespace vyx::extra
