// An axis-aligned rectangle: top-left corner and size.
#pragma once

namespace framework::geom {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

}  // namespace framework::geom
