#include "platform/window/picture_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Catches a picture drawn outside the area or the picture, and negative sizes passed on
// to the drawing calls.
TEST(VisibleExtentTest, IsTheSmallerOfPictureAndAreaAndNeverNegative) {
  struct Case {
    int pictureWidth, pictureHeight, areaWidth, areaHeight, width, height;
  };
  for (const Case& c : std::vector<Case>{{200, 200, 200, 175, 200, 175},
                                         {700, 500, 700, 475, 700, 475},
                                         {100, 50, 300, 200, 100, 50},
                                         {0, 0, 200, 175, 0, 0},
                                         {-5, 40, 200, 175, 0, 40},
                                         {200, 200, -1, 0, 0, 0}}) {
    Picture picture{c.pictureWidth, c.pictureHeight, {}, {}};
    Extent extent = visibleExtent(picture, c.areaWidth, c.areaHeight);
    EXPECT_EQ(extent.width, c.width) << c.pictureWidth << "x" << c.pictureHeight;
    EXPECT_EQ(extent.height, c.height) << c.pictureWidth << "x" << c.pictureHeight;
  }
}

// Catches text placed by its baseline instead of its top (drawn a line too high), texts
// on the edges dropped or kept wrongly, and the overflow of a far-out position (UBSan).
TEST(TextOriginTest, PutsTheCellTopLeftAtThePositionAndRefusesUnseenTexts) {
  const Extent visible{200, 175};
  const FontMetrics font{16, 3};
  struct Case {
    int x, y;
    std::optional<Point> origin;
  };
  for (const Case& c :
       std::vector<Case>{{10, 50, Point{10, 63}},
                         {0, 0, Point{0, 13}},
                         {199, 174, Point{199, 187}},  // last visible pixel
                         {200, 50, std::nullopt},      // starts right of the area
                         {10, 175, std::nullopt},      // starts below it
                         {-50, 20, Point{-50, 33}},    // runs into the area from the left
                         {10, -15, Point{10, -2}},     // lowest row of the cell still shows
                         {10, -16, std::nullopt},      // wholly above
                         {16000, 10, std::nullopt},
                         {-16001, 10, std::nullopt},
                         {10, INT_MAX, std::nullopt},
                         {INT_MIN, INT_MIN, std::nullopt}}) {
    PictureText text{c.x, c.y, {}, "STATUS:"};
    EXPECT_EQ(textOrigin(text, visible, font), c.origin) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace platform
