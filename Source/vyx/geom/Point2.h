// A pair of coordinates, and its integer form handed out by the controllers.
#pragma once

#include <cstdint>

namespace vyx::geom {

template <class T>
class Point2 {
 public:
  Point2(T x_, T y_) : x(x_), y(y_) {}
  Point2& set(T x_, T y_) {
    x = x_;
    y = y_;
    return *this;
  }
  T x;
  T y;
};

class Point2i : public Point2<int32_t> {
 public:
  Point2i(int32_t x_, int32_t y_) : Point2<int32_t>(x_, y_) {}
};

}  // namespace vyx::geom
