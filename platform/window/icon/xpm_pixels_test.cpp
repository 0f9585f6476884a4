#include "platform/window/icon/xpm_pixels.h"

#include <gtest/gtest.h>

#include "platform/window/icon/app_icon.xpm"

namespace platform {
namespace {

// Catches colours read in the wrong byte order, transparency lost, pixels taken from the
// wrong column when a pixel has more than one character, and rows read past their end.
TEST(XpmPixelsTest, ReadsColoursTransparencyAndMultiCharacterPixels) {
  static const char* const picture[] = {"3 2 3 2",      ".. c None", "ab c #1F3A68",
                                        "AB c #f4e7b8", "..abAB",    "ABab.."};
  std::optional<ArgbPixels> pixels = xpmPixels(picture);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 3);
  EXPECT_EQ(pixels->height, 2);
  EXPECT_EQ(pixels->pixels,
            (std::vector<std::uint32_t>{0, 0xFF1F3A68, 0xFFF4E7B8, 0xFFF4E7B8, 0xFF1F3A68, 0}));

  static const char* const shortRow[] = {"2 1 1 1", "a c #000000", "a"};
  static const char* const unknownPixel[] = {"1 1 1 1", "a c #000000", "b"};
  static const char* const namedColour[] = {"1 1 1 1", "a c black", "a"};
  static const char* const badDigit[] = {"1 1 1 1", "a c #00000G", "a"};
  for (const char* const* broken : {shortRow, unknownPixel, namedColour, badDigit}) {
    EXPECT_EQ(xpmPixels(broken), std::nullopt) << broken[1];
  }
}

// Catches an icon that the Win32 layer cannot make: the programs' own icon must read as
// 32 x 32 pixels with transparent corners.
TEST(XpmPixelsTest, ReadsTheProgramsIcon) {
  std::optional<ArgbPixels> icon = xpmPixels(app_icon_xpm);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->pixels.front(), 0u);
  EXPECT_EQ(icon->pixels.size(), 32u * 32u);
}

}  // namespace
}  // namespace platform
