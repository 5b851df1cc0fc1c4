/*
 * Keeps the children in draw order as shared owners and keeps each child's parent_ in step with
 * that list. addChild and removeChild set or clear it, and the destructor clears it for the
 * children left. The content size is the farthest right and bottom edge of the children, measured
 * from this container's origin.
 */
#include "framework/display/DisplayObjectContainer.h"

#include <algorithm>

namespace framework::display {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children can outlive the container through other owners, and clearing parent_ keeps get_parent
  // from pointing at a freed container.
  for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child || child.get() == this) return child;
  // A container may not become its own descendant.
  for (const DisplayObject* up = this; up; up = up->get_parent()) {
    if (up == child.get()) return child;
  }
  // Going through removeChild takes the child out of its former list first, so re-adding a child
  // already here moves it to the end, the front.
  if (child->parent_) child->parent_->removeChild(child);
  child->parent_ = this;
  children_.push_back(child);
  return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
  auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) return nullptr;
  std::shared_ptr<DisplayObject> removed = *found;
  children_.erase(found);
  removed->parent_ = nullptr;
  return removed;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const {
  if (index < 0 || index >= get_numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

double DisplayObjectContainer::contentWidth() const {
  double right = 0;
  // The edge starts at 0, so negative positions never give a negative size; e.g. children at x 10
  // width 30 and x 50 width 5 give 55.
  for (const auto& child : children_) right = std::max(right, child->x + child->get_width());
  return right;
}

double DisplayObjectContainer::contentHeight() const {
  double bottom = 0;
  for (const auto& child : children_) bottom = std::max(bottom, child->y + child->get_height());
  return bottom;
}

}  // namespace framework::display
