/*
 * Tests Sprite construction, frame appending and building frames from tiles, and checks frame
 * sizes and the error texts thrown for bad input. frameList builds shared frame lists with given
 * byte lengths and durations. threeTiles builds a set of three 2 × 2 tiles whose pixel values make
 * each tile's placement visible in the output. Errors are read back as message strings through
 * errorOf.
 */
#include <gtest/gtest.h>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/Sprite.h"
#include "vyx/tiles/Tileset.h"

using testing_support::errorOf;

namespace {

using vyx::Sprite;
using vyx::SpriteFrame;

// Each pair gives one frame's byte count and duration; only the length matters to the size checks
// the sprite makes.
Sprite::FrameList frameList(std::vector<std::pair<size_t, int32_t>> sizesAndDurations) {
  auto list = std::make_shared<std::vector<std::shared_ptr<SpriteFrame>>>();
  for (auto [size, duration] : sizesAndDurations) {
    list->push_back(std::make_shared<SpriteFrame>(vyx::makeBytes(size), duration));
  }
  return list;
}

// Three 2 × 2 tiles: 1 2 / 3 4, 5 6 / 7 8, 9 10 / 11 12.
vyx::tiles::Tileset threeTiles() {
  // Tiles are 2 pixels square; tile t holds 4t+1 to 4t+4, so tile 2 is 9 10 / 11 12.
  vyx::tiles::Tileset set(2, 16, 16);
  for (uint8_t t = 0; t < 3; ++t) {
    set.pushTile(vyx::makeBytes({uint8_t(4 * t + 1), uint8_t(4 * t + 2), uint8_t(4 * t + 3), uint8_t(4 * t + 4)}));
  }
  return set;
}

TEST(Sprite, ConstructorKeepsTheGivenListAndChecksEveryFrame) {
  auto list = frameList({{6, 100}, {6, 50}});
  // A 3 × 2 sprite needs 6 bytes per frame, so both frames pass.
  Sprite sprite(3, 2, list);
  EXPECT_EQ(sprite.frames, list);
  EXPECT_EQ(sprite.width, 3);
  EXPECT_EQ(sprite.height, 2);

  Sprite empty(16, 16);
  ASSERT_NE(empty.frames, nullptr);
  EXPECT_TRUE(empty.frames->empty());

  // One wrong frame anywhere in the list fails the whole constructor: 5 and 7 bytes are both
  // refused when width × height is 6, and a null buffer gives the same message.
  EXPECT_EQ(errorOf([] { Sprite(3, 2, frameList({{6, 100}, {5, 100}})); }), "Invalid frame size");
  EXPECT_EQ(errorOf([] { Sprite(3, 2, frameList({{7, 100}})); }), "Invalid frame size");
  auto withNull = frameList({{6, 100}});
  withNull->push_back(std::make_shared<SpriteFrame>(nullptr, 100));
  EXPECT_EQ(errorOf([&] { Sprite(3, 2, withNull); }), "Invalid frame size");
}

TEST(Sprite, AddFrameAppendsASharedBufferOrRefusesAWrongLength) {
  Sprite sprite(2, 2);
  auto data = vyx::makeBytes(4, 7);
  // The frame keeps the very buffer passed in, since the pointer compares equal.
  sprite.addFrame(data, 80);
  ASSERT_EQ(sprite.frames->size(), 1u);
  EXPECT_EQ(sprite.frames->at(0)->data, data);
  EXPECT_EQ(sprite.frames->at(0)->duration, 80);

  EXPECT_EQ(errorOf([&] { sprite.addFrame(vyx::makeBytes(3), 80); }), "Invalid frame size");
  EXPECT_EQ(errorOf([&] { sprite.addFrame(nullptr, 80); }), "Invalid frame size");
  // Failed adds leave the list at its single frame.
  EXPECT_EQ(sprite.frames->size(), 1u);
}

TEST(Sprite, FromTilesPlacesTilesRowByRowInDescriptionOrder) {
  auto set = threeTiles();
  // Each description is rows of tile positions; two rows of two 2-pixel tiles make a 4 × 4 sprite.
  // In frame 0, row 0 is tiles 0 and 1, so pixel row 0 reads 1 2 5 6.
  auto sprite = Sprite::fromTiles(set, {{{0, 1}, {2, 0}}, {{2, 2}, {1, 0}}});
  ASSERT_EQ(sprite->width, 4);
  ASSERT_EQ(sprite->height, 4);
  ASSERT_EQ(sprite->frames->size(), 2u);
  EXPECT_EQ(*sprite->frames->at(0)->data, (vyx::ByteVector{1, 2, 5, 6,   //
                                                           3, 4, 7, 8,   //
                                                           9, 10, 1, 2,  //
                                                           11, 12, 3, 4}));
  EXPECT_EQ(*sprite->frames->at(1)->data, (vyx::ByteVector{9, 10, 9, 10,    //
                                                           11, 12, 11, 12,  //
                                                           5, 6, 1, 2,      //
                                                           7, 8, 3, 4}));
  // fromTiles gives every frame a duration of 100.
  for (const auto& frame : *sprite->frames) EXPECT_EQ(frame->duration, 100);
  // The frames own their pixels: the tiles are copied, not shared.
  (*set.tiles[0]->indecies)[0] = 99;
  EXPECT_EQ(sprite->frames->at(0)->data->at(0), 1);

  // An empty description list yields a 0 × 0 sprite with no frames rather than an error.
  auto none = Sprite::fromTiles(set, {});
  EXPECT_EQ(none->width, 0);
  EXPECT_EQ(none->height, 0);
  EXPECT_TRUE(none->frames->empty());
}

TEST(Sprite, FromTilesRefusesBadDescriptions) {
  auto set = threeTiles();
  struct Case {
    std::vector<Sprite::FrameDescription> frames;
    std::string error;
  };
  // A later description whose shape differs from the first fails with the frame size error. A
  // ragged row inside one description is reported by description and row, and positions outside
  // 0..2 are reported with the tile count.
  const std::vector<Case> cases = {
      {{{{0}}, {{0, 1}}}, "Invalid frame size"},
      {{{{0}}, {{0}, {1}}}, "Invalid frame size"},
      {{{}}, "Invalid frame description 0: no rows"},
      {{{{0}}, {}}, "Invalid frame description 1: no rows"},
      {{{{0, 1}, {2}}}, "Invalid frame description 0: row 1 has 1 tiles, 2 expected"},
      {{{{0}, {1, 2}}}, "Invalid frame description 0: row 1 has 2 tiles, 1 expected"},
      {{{{0, 3}}}, "Invalid tile position 3 in frame description 0 (3 tiles)"},
      {{{{0}}, {{-1}}}, "Invalid tile position -1 in frame description 1 (3 tiles)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { Sprite::fromTiles(set, c.frames); }), c.error);
  }
}

}  // namespace
