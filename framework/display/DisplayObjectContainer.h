// A display object with children, drawn in child order (the first one at the back).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/display/DisplayObject.h"

namespace framework::display {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Appends the child, taking it from its former parent; returns it.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  // Removes the child when it is one of ours; returns it (null when it was not).
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
  int32_t get_numChildren() const { return static_cast<int32_t>(children_.size()); }
  // The child at the index, or null outside 0 to numChildren - 1.
  std::shared_ptr<DisplayObject> getChildAt(int32_t index) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

 protected:
  // The right and bottom edges of the children, in this container's unscaled space.
  double contentWidth() const override;
  double contentHeight() const override;

 private:
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace framework::display
