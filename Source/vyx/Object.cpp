#include "vyx/Object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "vyx/Error.h"
#include "vyx/FrameBuffer.h"
#include "vyx/graphics/Blend.h"
#include "vyx/tools/MathTools.h"

namespace vyx {

namespace {

// Truncates toward zero; a value that no 32-bit integer can hold is refused.
int32_t truncateField(std::string_view name, double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    throw Error("Value out of range for field:" + std::string(name));
  }
  return static_cast<int32_t>(value);
}

// The mathematical remainder of a whole number, as wrapi gives it, for any finite position.
int64_t wrapPosition(double whole, int64_t m) {
  if (std::fabs(whole) < 0x1p62) {
    const int64_t r = static_cast<int64_t>(whole) % m;
    return r < 0 ? r + m : r;
  }
  double r = std::fmod(whole, static_cast<double>(m));
  if (r < 0) r += static_cast<double>(m);
  return static_cast<int64_t>(r);
}

// Where a drawing lands: columns [kStart, kEnd) and rows [iStart, iEnd) of the drawing area,
// starting at screen column dx0 and screen row sy0.
struct Placement {
  uint8_t* screen;
  int64_t fw, fh;
  const uint8_t* source;
  int64_t sourceLength, sw, sh;
  int64_t kStart, kEnd, iStart, iEnd, dx0, sy0;
  bool wrap;
};

// A run of pixels that neither the sprite's repeat nor the screen's edge breaks: screen column,
// sprite column, length. Every row is cut into the same runs.
struct Span {
  int64_t dx, sc, n;
};
constexpr size_t MAX_SPANS = 16;

template <class Fn>
void walkColumns(const Placement& p, Fn&& fn) {
  int64_t k = p.kStart;
  int64_t dx = p.dx0;
  int64_t sc = p.kStart % p.sw;
  while (k < p.kEnd) {
    int64_t n = std::min(p.kEnd - k, p.sw - sc);
    if (p.wrap) n = std::min(n, p.fw - dx);
    if (!fn(Span{dx, sc, n})) return;
    k += n;
    dx += n;
    if (dx == p.fw) dx = 0;
    sc += n;
    if (sc == p.sw) sc = 0;
  }
}

// blendRow with plain values 8 at a time in a 64-bit word: sprite rows are mostly narrower than
// the 16 values that blendRow takes at once.
template <bool Mapped>
inline void blendSpan(uint8_t* out, const uint8_t* in, int64_t n, const graphics::IndexLookup* lut) {
  if constexpr (!Mapped) {
    for (; n >= 8 && n < 16; n -= 8, in += 8, out += 8) {
      uint64_t s;
      uint64_t d;
      std::memcpy(&s, in, sizeof s);
      std::memcpy(&d, out, sizeof d);
      const uint64_t take = graphics::nonZeroBytes(s);
      d = (d & ~take) | (s & take);
      std::memcpy(out, &d, sizeof d);
    }
  }
  graphics::blendRow<Mapped>(out, in, n, lut);
}

template <bool Mapped>
void paint(const Placement& p, const graphics::IndexLookup* lut) {
  std::array<Span, MAX_SPANS> spans;
  size_t spanCount = 0;
  bool allSpans = true;
  walkColumns(p, [&](Span span) {
    if (spanCount == spans.size()) return allSpans = false;
    spans[spanCount++] = span;
    return true;
  });

  const bool wholeFrame = p.sourceLength >= p.sw * p.sh;
  // When no screen pixel is written twice the order of the writes does not matter, and each
  // run is drawn down all rows at once.
  const bool writesOnce = !p.wrap || (p.kEnd - p.kStart <= p.fw && p.iEnd - p.iStart <= p.fh);
  if (allSpans && wholeFrame && writesOnce) {
    for (size_t s = 0; s < spanCount; ++s) {
      const Span span = spans[s];
      const uint8_t* column = p.source + span.sc;
      uint8_t* target = p.screen + span.dx;
      int64_t sy = p.sy0;
      int64_t sourceRow = p.iStart % p.sh;
      for (int64_t i = p.iStart; i < p.iEnd; ++i) {
        blendSpan<Mapped>(target + sy * p.fw, column + sourceRow * p.sw, span.n, lut);
        if (++sy == p.fh) sy = 0;
        if (++sourceRow == p.sh) sourceRow = 0;
      }
    }
    return;
  }

  int64_t sy = p.sy0;
  int64_t sourceRow = p.iStart % p.sh;
  for (int64_t i = p.iStart; i < p.iEnd; ++i) {
    uint8_t* line = p.screen + sy * p.fw;
    // Bytes past the end of the frame's data read 0.
    const int64_t rowStart = sourceRow * p.sw;
    const int64_t available = wholeFrame ? p.sw : std::clamp<int64_t>(p.sourceLength - rowStart, 0, p.sw);
    if (available > 0) {
      const uint8_t* row = p.source + rowStart;
      auto put = [&](Span span) {
        const int64_t n = wholeFrame ? span.n : std::min(span.n, available - span.sc);
        if (n > 0) blendSpan<Mapped>(line + span.dx, row + span.sc, n, lut);
        return true;
      };
      if (allSpans) {
        for (size_t s = 0; s < spanCount; ++s) put(spans[s]);
      } else {
        walkColumns(p, put);
      }
    }
    if (++sy == p.fh) sy = 0;
    if (++sourceRow == p.sh) sourceRow = 0;
  }
}

// Null and NaN priorities form one class in front of every number.
inline bool unranked(const Object* o) { return !o || !o->priority || std::isnan(*o->priority); }

// A functor rather than a function pointer, so that the list's sort inlines it.
struct ComesBefore {
  bool operator()(const std::shared_ptr<Object>& a, const std::shared_ptr<Object>& b) const {
    if (unranked(b.get())) return false;
    return unranked(a.get()) || *a->priority < *b->priority;
  }
};

}  // namespace

Object::Object(std::shared_ptr<Sprite> sprite_, IndexMap paletteIndecies_)
    : sprite(std::move(sprite_)), paletteIndecies(std::move(paletteIndecies_)) {
  if (sprite) {
    width = sprite->width;
    height = sprite->height;
  }
}

void Object::render(FrameBuffer& frameBuffer) { renderObject(frameBuffer); }

void Object::update(double dt) {
  // A callback may drop the last other reference to this object.
  const auto self = weak_from_this().lock();
  animate(dt);
  children.forEach([&](const std::shared_ptr<Object>& child) {
    if (!child) return;
    if (child->toRemove) {
      children.remove(child);
    } else {
      child->update(dt);
    }
  });
}

void Object::animate(double dt) {
  // Held locally: the stopped callback may replace the sprite or its frame list.
  const std::shared_ptr<Sprite> material = sprite;
  if (!material || !playing || !material->frames) return;
  const auto frames = material->frames;
  if (currentFrameIndex < 0 || static_cast<size_t>(currentFrameIndex) >= frames->size()) return;
  const auto& frame = (*frames)[static_cast<size_t>(currentFrameIndex)];
  if (!frame) return;

  const double d = frame->duration / 1000.0;
  // A frame of 0 ms or less, or a time too large to shrink by d, is left one step per update; any
  // other backlog is worked off in a bounded number of steps.
  const bool singleStep = !(d > 0) || !std::isfinite(frameTime) || frameTime - d == frameTime;
  int64_t steps = 0;
  while (frameTime > d && steps++ < MAX_STEPS_PER_UPDATE) {
    currentFrameIndex = tools::MathTools::clampToInt32(int64_t{currentFrameIndex} + animDirection);
    if (d > 0) frameTime -= d;
    const auto count = static_cast<int64_t>(frames->size());
    if (animDirection == 1 && currentFrameIndex >= count) {
      if (loop) {
        currentFrameIndex = 0;
      } else {
        playing = false;
        currentFrameIndex = tools::MathTools::clampToInt32(count - 1);
        auto callback = stopped;
        if (callback) callback();
      }
    }
    if (animDirection == -1 && currentFrameIndex < 0) {
      if (loop) {
        currentFrameIndex = tools::MathTools::clampToInt32(static_cast<int64_t>(frames->size()) - 1);
      } else {
        currentFrameIndex = 0;
        playing = false;
        auto callback = stopped;
        if (callback) callback();
      }
    }
    if (singleStep) break;
  }
  frameTime += dt;
}

void Object::renderObject(FrameBuffer& frameBuffer, double offsetX, double offsetY, std::optional<bool> wrapArg) {
  const bool wrapAround = wrapArg.value_or(wrap);
  if (!visible) return;
  const double px = offsetX + x;
  const double py = offsetY + y;
  if (sprite) drawSprite(frameBuffer, px, py, wrapAround);
  // Drawing runs no callbacks, so the list cannot change under this walk.
  for (const auto& child : children) {
    if (child) child->renderObject(frameBuffer, px, py, wrapAround);
  }
}

void Object::drawSprite(FrameBuffer& frameBuffer, double px, double py, bool wrapAround) const {
  const Sprite& material = *sprite;
  if (!material.frames || currentFrameIndex < 0 || static_cast<size_t>(currentFrameIndex) >= material.frames->size()) {
    return;
  }
  const SpriteFrame* frame = (*material.frames)[static_cast<size_t>(currentFrameIndex)].get();
  if (!frame) return;

  const int64_t sw = material.width;
  const int64_t sh = material.height;
  const int64_t areaW = width;
  const int64_t areaH = height;
  const int64_t fw = frameBuffer.frameWidth;
  const int64_t fh = frameBuffer.frameHeight;
  if (sw <= 0 || sh <= 0 || areaW <= 0 || areaH <= 0 || fw <= 0 || fh <= 0) return;
  if (!frameBuffer.indexBuffer || static_cast<int64_t>(frameBuffer.indexBuffer->size()) < fw * fh) return;
  const double fx = std::floor(px);
  const double fy = std::floor(py);
  if (!std::isfinite(fx) || !std::isfinite(fy)) return;

  Placement p{};
  p.screen = frameBuffer.indexBuffer->data();
  p.fw = fw;
  p.fh = fh;
  p.source = frame->data ? frame->data->data() : nullptr;
  p.sourceLength = frame->data ? static_cast<int64_t>(frame->data->size()) : 0;
  p.sw = sw;
  p.sh = sh;
  p.wrap = wrapAround;
  p.kEnd = areaW;
  p.iEnd = areaH;
  if (wrapAround) {
    p.dx0 = wrapPosition(fx, fw);
    p.sy0 = wrapPosition(fy, fh);
  } else {
    if (fx >= static_cast<double>(fw) || fy >= static_cast<double>(fh) || fx + static_cast<double>(areaW) <= 0 ||
        fy + static_cast<double>(areaH) <= 0) {
      return;
    }
    const auto x0 = static_cast<int64_t>(fx);
    const auto y0 = static_cast<int64_t>(fy);
    p.kStart = std::max<int64_t>(0, -x0);
    p.kEnd = std::min(areaW, fw - x0);
    p.iStart = std::max<int64_t>(0, -y0);
    // Rows from fh on are cut by their number inside the object, wherever the object stands.
    p.iEnd = std::min({areaH, fh - y0, fh});
    p.dx0 = x0 + p.kStart;
    p.sy0 = y0 + p.iStart;
    if (p.kEnd <= p.kStart || p.iEnd <= p.iStart) return;
  }

  if (paletteIndecies) {
    graphics::IndexLookup lut;
    graphics::buildLookup(paletteIndecies.get(), lut);
    paint<true>(p, &lut);
  } else {
    paint<false>(p, nullptr);
  }
}

std::shared_ptr<Object> Object::add(std::shared_ptr<Object> child) {
  if (!child) return child;
  if (!child->priority) child->priority = static_cast<double>(children.size());
  children.push_back(child);
  sortChildren();
  return child;
}

std::shared_ptr<Object> Object::remove(std::shared_ptr<Object> child) {
  children.remove(child);
  return child;
}

void Object::sortChildren() { children.stableSort(ComesBefore{}); }

std::shared_ptr<SpriteFrame> Object::get_currentFrame() const {
  if (!sprite || !sprite->frames || currentFrameIndex < 0 ||
      static_cast<size_t>(currentFrameIndex) >= sprite->frames->size()) {
    return nullptr;
  }
  return (*sprite->frames)[static_cast<size_t>(currentFrameIndex)];
}

std::optional<double> Object::getField(std::string_view name) const {
  auto flag = [](bool b) { return b ? 1.0 : 0.0; };
  if (name == "x") return x;
  if (name == "y") return y;
  if (name == "visible") return flag(visible);
  if (name == "flipX") return flag(flipX);
  if (name == "flipY") return flag(flipY);
  if (name == "playing") return flag(playing);
  if (name == "animDirection") return animDirection;
  if (name == "loop") return flag(loop);
  if (name == "priority") return priority;
  if (name == "wrap") return flag(wrap);
  if (name == "toRemove") return flag(toRemove);
  if (name == "width") return width;
  if (name == "height") return height;
  if (name == "frameTime") return frameTime;
  if (name == "currentFrameIndex") return currentFrameIndex;
  return std::nullopt;
}

void Object::setField(std::string_view name, double value) {
  const bool on = value != 0;
  if (name == "x") {
    x = value;
  } else if (name == "y") {
    y = value;
  } else if (name == "visible") {
    visible = on;
  } else if (name == "flipX") {
    flipX = on;
  } else if (name == "flipY") {
    flipY = on;
  } else if (name == "playing") {
    playing = on;
  } else if (name == "animDirection") {
    animDirection = truncateField(name, value);
  } else if (name == "loop") {
    loop = on;
  } else if (name == "priority") {
    priority = value;
  } else if (name == "wrap") {
    wrap = on;
  } else if (name == "toRemove") {
    toRemove = on;
  } else if (name == "width") {
    width = truncateField(name, value);
  } else if (name == "height") {
    height = truncateField(name, value);
  } else if (name == "frameTime") {
    frameTime = value;
  } else if (name == "currentFrameIndex") {
    currentFrameIndex = truncateField(name, value);
  } else {
    invalidField(name);
  }
}

}  // namespace vyx
