// Anything drawn into the frame buffer.
#pragma once

namespace vyx {

class FrameBuffer;

class Renderable {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Renderable";
  virtual ~Renderable() = default;
  virtual void render(FrameBuffer& frameBuffer) { (void)frameBuffer; }
  bool visible = true;
};

}  // namespace vyx
