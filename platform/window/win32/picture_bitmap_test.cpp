#include "platform/window/win32/picture_bitmap.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// True when some pixel of the `width` x `height` rectangle at (x, y) is exactly `colour`.
bool holds(const PictureBitmap& bitmap, int x, int y, int width, int height, const Rgb& colour) {
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      if (bitmap.pixel(column, row) == colour) return true;
  return false;
}

// Catches a bitmap that is not painted as the picture says: the fill missing or spilling
// past the picture, a text drawn a line too high or not in its exact colour (which the
// GUI tests look for on the screen), and a later picture that leaves the earlier one.
TEST(PictureBitmapTest, HoldsThePaintedPicture) {
  PictureBitmap bitmap(200, 100);
  EXPECT_EQ(bitmap.pixel(0, 0), (Rgb{255, 255, 255}));
  const Rgb magenta{255, 0, 255};
  bitmap.paint(Picture{150, 80, {0, 0, 0}, {{10, 40, magenta, "STATUS:"}}});
  EXPECT_EQ(bitmap.pixel(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(bitmap.pixel(149, 79), (Rgb{0, 0, 0}));
  EXPECT_EQ(bitmap.pixel(150, 79), (Rgb{255, 255, 255}));
  EXPECT_EQ(bitmap.pixel(149, 80), (Rgb{255, 255, 255}));
  EXPECT_TRUE(holds(bitmap, 10, 40, 70, 20, magenta));
  EXPECT_FALSE(holds(bitmap, 0, 0, 150, 40, magenta));

  bitmap.paint(Picture{200, 100, {0, 0, 255}, {}});
  EXPECT_FALSE(holds(bitmap, 0, 0, 200, 100, magenta));
}

}  // namespace
}  // namespace platform
