/*
 * Exercises the display tree and bitmap pixel storage. A child belongs to one parent at a time and
 * reaches the stage through its ancestors. A bitmap's width and height are its data size times its
 * scale. BitmapData takes pixel bytes by rectangle, keeps opaque data opaque, and raises its
 * version only when it is unlocked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/display/Bitmap.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Sprite.h"
#include "framework/display/Stage.h"
#include "support/Errors.h"

using namespace framework::display;

TEST(DisplayList, ChildrenKeepOrderMoveBetweenParentsAndReachTheStage) {
  Stage stage(640, 576, 0xFFFFFF);
  auto root = std::make_shared<MovieClip>();
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  stage.addChild(root);
  root->addChild(a);
  root->addChild(b);
  EXPECT_EQ(root->get_numChildren(), 2);
  EXPECT_EQ(root->getChildAt(0), a);
  EXPECT_EQ(root->getChildAt(1), b);
  // An index outside 0..numChildren-1 gives nullptr instead of failing.
  EXPECT_EQ(root->getChildAt(2), nullptr);
  EXPECT_EQ(root->getChildAt(-1), nullptr);
  // b reaches the stage through root, two levels up.
  EXPECT_EQ(b->get_stage(), &stage);

  a->addChild(b);  // moves, does not copy
  EXPECT_EQ(root->get_numChildren(), 1);
  EXPECT_EQ(b->get_parent(), a.get());
  EXPECT_EQ(b->get_stage(), &stage);

  // No error is raised, and the tree is left as it was.
  b->addChild(root);  // would make a cycle: refused
  EXPECT_EQ(root->get_parent(), &stage);
  EXPECT_EQ(b->get_numChildren(), 0);

  // A removed child is returned, and a second removal finds nothing. b is under a, so it loses the
  // stage along with a.
  EXPECT_EQ(root->removeChild(a), a);
  EXPECT_EQ(root->removeChild(a), nullptr);
  EXPECT_EQ(b->get_stage(), nullptr);
}

TEST(DisplayList, BitmapSizeIsItsDataTimesItsScaleAndReadsBackFractions) {
  auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(160, 144, false));
  EXPECT_DOUBLE_EQ(bitmap->get_width(), 160);
  // Setting a size changes the scale: 500 / 160 = 3.125.
  bitmap->set_width(500);
  bitmap->set_height(450);
  EXPECT_DOUBLE_EQ(bitmap->scaleX, 3.125);
  EXPECT_DOUBLE_EQ(bitmap->get_width(), 500);
  EXPECT_DOUBLE_EQ(bitmap->get_height(), 450);

  Sprite container;
  container.addChild(bitmap);
  bitmap->x = 10;
  // 510 is the child's x of 10 plus its width of 500.
  EXPECT_DOUBLE_EQ(container.get_width(), 510);
  Sprite empty;
  // With no content the width stays 0, so no scale can be derived and scaleX stays 1.
  empty.set_width(100);  // nothing to scale
  EXPECT_DOUBLE_EQ(empty.get_width(), 0);
  EXPECT_DOUBLE_EQ(empty.scaleX, 1);
}

TEST(BitmapData, SetPixelsCopiesRowsKeepsItOpaqueAndCountsVersionsAtUnlock) {
  // The data is not transparent, so the colour's zero alpha is read back as FF.
  BitmapData data(3, 2, false, 0x00123456);
  EXPECT_EQ(data.getPixel32(0, 0), 0xFF123456u);
  std::vector<uint8_t> bytes;
  // Each pixel takes 4 bytes in the order blue, green, red, alpha. For pixel i that is i, 0x10,
  // 0x20, 0x00, read back as 0xFF2010ii with alpha forced to FF.
  for (uint8_t i = 0; i < 6; ++i) bytes.insert(bytes.end(), {i, 0x10, 0x20, 0x00});
  uint64_t before = data.version();
  data.lock();
  data.setPixels(data.get_rect(), bytes);
  // While the data is locked, writes do not raise the version; unlock raises it by one.
  EXPECT_EQ(data.version(), before);
  data.unlock();
  EXPECT_EQ(data.version(), before + 1);
  EXPECT_EQ(data.getPixel32(0, 0), 0xFF201000u);
  EXPECT_EQ(data.getPixel32(2, 1), 0xFF201005u);
  // Reads outside the data give 0.
  EXPECT_EQ(data.getPixel32(3, 0), 0u);

  // A rectangle partly outside: its rows still step by its own width.
  data.setPixels({2, 1, 2, 2}, std::vector<uint8_t>(16, 0x77));
  // Of the rectangle's four pixels only (2,1) lies inside the 3 x 2 data.
  EXPECT_EQ(data.getPixel32(2, 1), 0xFF777777u);
  // Pixel (1,1) keeps the value 0x04 it got from the first setPixels.
  EXPECT_EQ(data.getPixel32(1, 1), 0xFF201004u);
}

TEST(BitmapData, RefusesBadSizesAndShortBytes) {
  // A zero dimension is refused, and so is a dimension of 16385.
  EXPECT_EQ(testing_support::errorOf([] { BitmapData(0, 10); }), "Invalid bitmap size: 0 x 10");
  EXPECT_EQ(testing_support::errorOf([] { BitmapData(16385, 1); }), "Invalid bitmap size: 16385 x 1");
  BitmapData data(2, 2);
  std::vector<uint8_t> shortBytes(15, 1);
  EXPECT_EQ(testing_support::errorOf([&] { data.setPixels(data.get_rect(), shortBytes); }),
            "Not enough pixel bytes: 15 for 2 x 2 pixels");
  // The failed call left the default white pixels untouched.
  EXPECT_EQ(data.getPixel32(0, 0), 0xFFFFFFFFu);
  // The message gives the huge rectangle as 32768 x 32768, so its size is clamped before the bytes
  // are counted.
  EXPECT_EQ(testing_support::errorOf([&] {
              data.setPixels({0, 0, 1e300, 1e300}, shortBytes);
            }),
            "Not enough pixel bytes: 15 for 32768 x 32768 pixels");
}
