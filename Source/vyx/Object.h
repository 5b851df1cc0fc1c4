// An actor on screen: a position, a sprite with its frame animation, a drawing area, an optional
// index map, wrap-or-clip at the screen edges, and child objects drawn and updated with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "vyx/Fields.h"
#include "vyx/PassList.h"
#include "vyx/Renderable.h"
#include "vyx/Sprite.h"
#include "vyx/SpriteFrame.h"
#include "vyx/Updateable.h"

namespace vyx {

class FrameBuffer;

class Object : public Renderable, public Updateable, public Fields, public std::enable_shared_from_this<Object> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Object";

  using IndexMap = std::shared_ptr<std::vector<int32_t>>;

  // Either may be null; the drawing area takes the sprite's size (0 × 0 without one).
  explicit Object(std::shared_ptr<Sprite> sprite = nullptr, IndexMap paletteIndecies = nullptr);

  void render(FrameBuffer& frameBuffer) override;
  // Advances the animation, then updates the children and drops those flagged toRemove.
  // Overrides call it first.
  void update(double dt) override;

  // Draws the object at its position plus the offsets, then its children at its unrounded
  // position with the same wrap setting. A missing wrap takes the object's own.
  void renderObject(FrameBuffer& frameBuffer, double offsetX = 0, double offsetY = 0,
                    std::optional<bool> wrap = std::nullopt);

  // A child without priority gets the child count before the insertion; the list is then sorted.
  std::shared_ptr<Object> add(std::shared_ptr<Object> child);
  // Removes the first entry that is this very child.
  std::shared_ptr<Object> remove(std::shared_ptr<Object> child);
  // Stable, by ascending priority; a child whose priority is null (or NaN) comes first.
  void sortChildren();

  // The frame at currentFrameIndex, or null outside the sprite's frames (or without a sprite).
  std::shared_ptr<SpriteFrame> get_currentFrame() const;

  // Numeric fields by name; booleans read as 0 or 1 and take any non-zero value as true.
  // Integer fields store the value truncated and reject one outside the 32-bit range.
  std::optional<double> getField(std::string_view name) const override;
  void setField(std::string_view name, double value) override;

  PassList<std::shared_ptr<Object>> children;
  double x = 0;
  double y = 0;
  bool flipX = false;
  bool flipY = false;
  bool playing = false;
  int32_t animDirection = 1;
  bool loop = true;
  std::optional<double> priority;
  std::shared_ptr<Sprite> sprite;
  IndexMap paletteIndecies;
  bool wrap = true;
  bool toRemove = false;
  int32_t width = 0;
  int32_t height = 0;
  // Seconds spent in the current frame.
  double frameTime = 0;
  int32_t currentFrameIndex = 0;
  // Called when a non-looping animation runs off an end of its frames.
  std::function<void()> stopped = [] {};

 private:
  void animate(double dt);
  static constexpr int64_t MAX_STEPS_PER_UPDATE = int64_t{1} << 20;
  void drawSprite(FrameBuffer& frameBuffer, double px, double py, bool wrapAround) const;
};

}  // namespace vyx
