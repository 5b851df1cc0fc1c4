/*
 * Tests the palette-indexed canvas. It holds one byte per cell and draws pixels, rectangles and
 * images into its buffer with clipping. On render it first runs its draw callback, then copies
 * non-zero cells to the screen at its floored position, mapping value v through index-map entry v
 * - 1, or to 0 past the map's end. A helper turns a canvas back into rows of characters so results
 * compare as pictures. Other cases check render against a direct pixel loop, a map edited between
 * renders, and a callback that replaces itself or drops the canvas's owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vyx/Error.h"
#include "vyx/graphics/Graphics.h"
#include "vyx/graphics/TestScreen.h"

namespace {

using testing_support::makeScreen;
using testing_support::picture;
using testing_support::Rows;
using vyx::graphics::Graphics;

// Wraps the entries in the shared vector the canvas keeps as its index map, so a test can hold and
// edit it after construction.
Graphics::IndexMap indexMap(std::vector<int32_t> entries) {
  return std::make_shared<std::vector<int32_t>>(std::move(entries));
}

// The canvas's pixels row by row, in the screen helper's characters.
Rows pixels(const Graphics& g) {
  // Cell values print as their character in this 36-symbol alphabet, '.' for 0; values of 36 or
  // more wrap round through % 36.
  static const std::string digits = ".123456789abcdefghijklmnopqrstuvwxyz";
  Rows rows;
  for (int32_t r = 0; r < g.height; ++r) {
    std::string row;
    for (int32_t c = 0; c < g.width; ++c) row += digits[(*g.buffer)[static_cast<size_t>(r * g.width + c)] % 36];
    rows.push_back(row);
  }
  return rows;
}

TEST(Graphics, NewCanvasIsEmptyButStillCallsDraw) {
  // The screen is pre-filled with 3, and an empty canvas leaves every cell of it untouched.
  auto screen = makeScreen(4, 2, 3);
  auto g = std::make_shared<Graphics>(4, 2, indexMap({1, 2}));
  EXPECT_EQ(g->buffer->size(), 8u);
  int calls = 0;
  // The callback receives the canvas itself and runs once per render even when there is nothing to
  // draw.
  g->draw = [&](Graphics& canvas) {
    EXPECT_EQ(&canvas, g.get());
    ++calls;
  };
  g->render(*screen);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(picture(*screen), (Rows{"3333", "3333"}));
}

TEST(Graphics, SetPixelStoresLowBitsInsideTheCanvasOnly) {
  Graphics g(3, 2, indexMap({}));
  // Without a value, setPixel stores 1.
  g.setPixel(0, 0);
  // 257 is stored as its low byte, 1.
  g.setPixel(2, 1, 257);
  g.setPixel(1, 0, 9);
  // Writes just outside the 3×2 canvas on each side are dropped.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) g.setPixel(x, y, 5);
  EXPECT_EQ(pixels(g), (Rows{"19.", "..1"}));
  g.clear();
  EXPECT_EQ(pixels(g), (Rows{"...", "..."}));
}

TEST(Graphics, DrawRectFillsItsIntersectionWithTheCanvas) {
  struct Case {
    int32_t x, y, w, h;
    Rows expected;
  };
  // Each case is a rectangle and the expected 4×4 canvas. Parts outside the canvas are cut off,
  // and zero-size or fully outside rectangles draw nothing. The extreme cases check that x + w is
  // formed without int32 overflow: -2147483647 + 2147483647 = 0, so that rectangle ends at column
  // 0 and shows nothing.
  const Case cases[] = {
      {-2, -2, 5, 5, {"777.", "777.", "777.", "...."}},
      {1, 1, 2, 2, {"....", ".77.", ".77.", "...."}},
      {2, 3, 10, 10, {"....", "....", "....", "..77"}},
      {4, 0, 5, 5, {"....", "....", "....", "...."}},
      {0, 0, 0, 5, {"....", "....", "....", "...."}},
      {0, -1, 4, 1, {"....", "....", "....", "...."}},
      {-2147483647, -2147483647, 2147483647, 2147483647, {"....", "....", "....", "...."}},
      {1, 1, 2147483647, 2147483647, {"....", ".777", ".777", ".777"}},
  };
  for (const auto& c : cases) {
    Graphics g(4, 4, indexMap({}));
    g.drawRect(c.x, c.y, c.w, c.h, 7);
    EXPECT_EQ(pixels(g), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST(Graphics, DrawImageCopiesZerosAndChecksItsSize) {
  Graphics g(3, 3, indexMap({}));
  g.drawRect(0, 0, 3, 3, 5);
  // The 2×2 image is copied including its zero, which clears the cell it lands on (row 1, column
  // 2).
  g.drawImage({1, 0, 2, 3}, 1, 1, 2, 2);
  EXPECT_EQ(pixels(g), (Rows{"555", "51.", "523"}));
  // At (2, -1) only the image's bottom-left cell reaches the canvas, at (2, 0).
  g.drawImage({4, 4, 4, 4}, 2, -1, 2, 2);
  EXPECT_EQ(pixels(g), (Rows{"554", "51.", "523"}));

  try {
    // Five values for a 2×3 image (six expected) throw before any cell is written, as the next
    // check shows.
    g.drawImage({1, 2, 3, 4, 5}, 0, 0, 2, 3);
    FAIL() << "no error";
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid data size");
  }
  EXPECT_EQ(pixels(g), (Rows{"554", "51.", "523"}));

  g.drawLine(0, 0, 2, 2, 9);
  EXPECT_EQ(pixels(g), (Rows{"554", "51.", "523"}));
}

TEST(Graphics, RenderFloorsThePositionAndClipsWithoutWrapping) {
  auto screen = makeScreen(6, 4);
  // Pixel v shows as the letter a + v - 1.
  auto letters = indexMap({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
  Graphics left(4, 3, letters);
  Graphics right(4, 3, letters);
  for (auto* g : {&left, &right}) {
    for (int32_t r = 0; r < 3; ++r) {
      for (int32_t c = 0; c < 4; ++c) g->setPixel(c, r, r * 4 + c + 1);
    }
  }
  left.x = -1.5;  // column -2
  left.y = -0.5;  // row -1
  right.x = 4.9;
  right.y = 2.2;
  left.render(*screen);
  right.render(*screen);
  // Left's cell (2, 1) holds 7, mapped through entry 6 to 16, shown as 'g'. Right starts at
  // floor(4.9) = 4 and floor(2.2) = 2, and its columns 2 and 3 fall off the right edge.
  EXPECT_EQ(picture(*screen), (Rows{"gh....",  //
                                    "kl....",  //
                                    "....ab",  //
                                    "....ef"}));

  // A column far past the screen and a NaN row must draw nothing rather than wrap into view.
  right.x = 1e300;
  right.y = std::nan("");
  screen->fill(0);
  right.render(*screen);
  EXPECT_EQ(picture(*screen), Rows(4, "......"));
}

TEST(Graphics, RenderMatchesThePixelByPixelRule) {
  // A canvas with an empty stretch, a dense stretch and values past its index map.
  Graphics g(37, 4, indexMap({3, 1, 4, 1, 5, 9, 2, 6, 300}));
  uint32_t seed = 11;
  for (int32_t r = 0; r < 4; ++r) {
    for (int32_t c = 18; c < 37; ++c) {
      seed = seed * 1103515245u + 12345u;
      // About three in four cells of columns 18 to 36 get a value from 1 to 12; columns 0 to 17
      // stay empty.
      if ((seed >> 16) % 4 != 0) g.setPixel(c, r, static_cast<int32_t>(1 + (seed >> 20) % 12));
    }
  }
  const double positions[][2] = {{0, 0}, {-5.5, -0.5}, {-20, 1}, {3.7, 2.2}, {-36, 0}, {30, -3}};
  for (const auto& pos : positions) {
    g.x = pos[0];
    g.y = pos[1];
    auto actual = makeScreen(40, 5);
    auto expected = makeScreen(40, 5);
    // Both screens start with the same i % 5 pattern, so cells the canvas leaves alone can be told
    // apart from cells it writes.
    for (size_t i = 0; i < actual->indexBuffer->size(); ++i) {
      (*actual->indexBuffer)[i] = (*expected->indexBuffer)[i] = static_cast<uint8_t>(i % 5);
    }
    g.render(*actual);
    const auto x0 = static_cast<int32_t>(std::floor(g.x)), y0 = static_cast<int32_t>(std::floor(g.y));
    for (int32_t r = 0; r < g.height; ++r) {
      for (int32_t c = 0; c < g.width; ++c) {
        const uint32_t v = (*g.buffer)[static_cast<size_t>(r * g.width + c)];
        const int32_t sx = x0 + c, sy = y0 + r;
        if (v == 0 || sx < 0 || sy < 0 || sx >= 40 || sy >= 5) continue;
        // Reference rule: value v takes map entry v - 1, or 0 when v is past the map's end.
        const int32_t index = v <= g.indecies->size() ? (*g.indecies)[v - 1] : 0;
        (*expected->indexBuffer)[static_cast<size_t>(sy * 40 + sx)] = static_cast<uint8_t>(index);
      }
    }
    EXPECT_EQ(*actual->indexBuffer, *expected->indexBuffer) << pos[0] << "," << pos[1];
  }
}

TEST(Graphics, IndexMapIsReadAtEveryRender) {
  auto screen = makeScreen(4, 1, 9);
  auto map = indexMap({1, 2});
  Graphics g(4, 1, map);
  g.drawImage({1, 2, 3, 0}, 0, 0, 4, 1);
  g.render(*screen);
  // A value past the map writes 0; an empty pixel leaves the screen as it was.
  EXPECT_EQ(picture(*screen), (Rows{"12.9"}));
  (*map)[0] = 5;
  // Edits to the shared map show at the next render: value 1 now maps to 5, and value 3 to 263,
  // whose low byte is 7.
  map->push_back(263);
  g.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"5279"}));
  // With no map at all, every non-zero cell writes 0, while the empty cell still leaves the 9.
  g.indecies = nullptr;
  g.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"...9"}));
}

TEST(Graphics, DrawCallbackIsSeenInTheSameRender) {
  auto screen = makeScreen(3, 1);
  auto g = std::make_shared<Graphics>(3, 1, indexMap({4, 5, 6}));
  g->setPixel(0, 0, 1);
  // The callback runs before the copy, so its clear and its new pixel are what reach the screen,
  // with value 3 mapped to 6.
  g->draw = [](Graphics& canvas) {
    canvas.clear();
    canvas.setPixel(2, 0, 3);
  };
  g->render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"..6"}));
}

TEST(Graphics, DrawCallbackMayReplaceItselfOrDropTheCanvas) {
  auto screen = makeScreen(2, 1);
  const std::string payload(200, 'x');  // keeps the callback's state on the heap
  std::string seen;
  auto holder = std::make_shared<Graphics>(2, 1, indexMap({8}));
  // The callback replaces itself, which destroys its own closure, and releases holder, the
  // canvas's only shared owner, while still running. The test expects render to finish anyway,
  // with the captured payload intact and the new pixel copied.
  holder->draw = [&holder, &seen, payload](Graphics& canvas) {
    canvas.draw = [](Graphics&) {};
    canvas.setPixel(1, 0, 1);
    holder.reset();
    seen = payload;
  };
  Graphics* raw = holder.get();
  raw->render(*screen);
  EXPECT_EQ(seen, payload);
  EXPECT_EQ(picture(*screen), (Rows{".8"}));
}

TEST(Graphics, SizesOfZeroOrLessBuildNoCells) {
  auto screen = makeScreen(3, 2);
  // A width or height of zero or less gives an empty buffer, and every drawing call and render
  // then changes nothing.
  for (auto [w, h] : {std::pair{-4, -4}, {0, 5}, {5, 0}, {3, -2}, {-3, 2}}) {
    Graphics g(w, h, indexMap({1}));
    EXPECT_EQ(g.buffer->size(), 0u) << w << " x " << h;
    g.setPixel(0, 0);
    g.drawRect(-10, -10, 20, 20, 1);
    g.drawImage({}, 0, 0, 0, 0);
    g.clear();
    g.render(*screen);
    EXPECT_EQ(picture(*screen), (Rows{"...", "..."}));
  }

  // A canvas whose fields were grown past its buffer draws and writes only what it holds.
  Graphics grown(2, 1, indexMap({1, 2}));
  grown.setPixel(1, 0, 2);
  // Growing width and height after construction leaves the two-cell buffer as it was. The test
  // expects render to write nothing at all, not even the 2 stored before.
  grown.width = 3;
  grown.height = 5;
  grown.setPixel(2, 2, 1);
  grown.drawRect(0, 0, 3, 5, 1);
  grown.render(*screen);
  EXPECT_EQ(picture(*screen), (Rows{"...", "..."}));
}

}  // namespace
