/*
 * Records connections and keeps a copy of each rendered frame's bytes, for inspection without a
 * window.
 */
#include "vyx/platforms/HeadlessPlatform.h"

#include "vyx/VYX.h"

namespace vyx::platforms {

void HeadlessPlatform::connect(VYX& engine) {
  connected = &engine;
  ++connectCount;
}

void HeadlessPlatform::render(VYX& engine) {
  ++renderCount;
  const Bytes& frame = engine.frameBuffer->getFrame();
  // Copies the bytes, so lastFrame keeps this frame even after the frame buffer changes.
  lastFrame.assign(frame->begin(), frame->end());
}

}  // namespace vyx::platforms
