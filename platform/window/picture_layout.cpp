/*
 * Integer geometry for painting: one function finds the overlap of picture and area, the other
 * tests a text against such an extent and moves its top to the baseline.
 */
#include "platform/window/picture_layout.h"

#include <algorithm>

namespace platform {

Extent visibleExtent(const Picture& picture, int areaWidth, int areaHeight) {
  return {std::max(0, std::min(picture.width, areaWidth)),
          std::max(0, std::min(picture.height, areaHeight))};
}

std::optional<Point> textOrigin(const PictureText& text, Extent visible, FontMetrics font) {
  // Checked first so that adding font.height below cannot overflow, even for INT_MAX.
  auto outOfRange = [](int v) { return v < -kMaxTextCoordinate || v > kMaxTextCoordinate; };
  if (outOfRange(text.x) || outOfRange(text.y)) return std::nullopt;
  if (text.x >= visible.width || text.y >= visible.height || text.y + font.height <= 0) {
    return std::nullopt;
  }
  // Height 16 and descent 3 turn y 50 into 63.
  return Point{text.x, text.y + font.height - font.descent};
}

}  // namespace platform
