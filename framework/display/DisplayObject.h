// Something on the display list: a position and scale within its parent, visibility, and events.
#pragma once

#include <memory>

#include "framework/events/EventDispatcher.h"

namespace framework::display {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public events::EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  ~DisplayObject() override = default;

  // The size in the parent's space: the unscaled content size times the scale. Setting it changes
  // the scale; an object without content keeps scale 1.
  double get_width() const { return contentWidth() * scaleX; }
  double get_height() const { return contentHeight() * scaleY; }
  void set_width(double value);
  void set_height(double value);

  DisplayObjectContainer* get_parent() const { return parent_; }
  // The stage this object is on, or null.
  virtual Stage* get_stage() const;

  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  bool visible = true;

 protected:
  virtual double contentWidth() const { return 0; }
  virtual double contentHeight() const { return 0; }

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace framework::display
