/*
 * Turns a requested width or height into a scale over the content's own size, and finds the stage
 * through the parent chain.
 */
#include "framework/display/DisplayObject.h"

#include "framework/display/DisplayObjectContainer.h"

namespace framework::display {

void DisplayObject::set_width(double value) {
  double content = contentWidth();
  // With zero content size the request is ignored, so nothing divides by zero.
  if (content != 0) scaleX = value / content;
}

void DisplayObject::set_height(double value) {
  double content = contentHeight();
  if (content != 0) scaleY = value / content;
}

// Asks up the parent chain; a detached object gets null.
Stage* DisplayObject::get_stage() const { return parent_ ? parent_->get_stage() : nullptr; }

}  // namespace framework::display
