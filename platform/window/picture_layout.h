// Where the parts of a Picture land in a drawing area. Pure arithmetic, no display needed.
#pragma once

#include <optional>

#include "platform/picture.h"

namespace platform {

struct Extent {
  int width = 0;
  int height = 0;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Line height and the pixels of it below the baseline, as the font reports them.
struct FontMetrics {
  int height = 0;
  int descent = 0;
};

// X keeps positions in 16 bits; texts placed farther out than this are not drawn.
constexpr int kMaxTextCoordinate = 16000;

// The part of `picture` that an area of `areaWidth` x `areaHeight` shows when both share
// their top-left corner: the smaller of each side, never negative.
Extent visibleExtent(const Picture& picture, int areaWidth, int areaHeight);

// The point from which a window layer draws `text` (left end of its baseline) so that the top-left
// corner of its first character cell sits at (text.x, text.y), as Windows places text.
// Refuses (nullopt) a text whose line lies wholly above, below or right of `visible`, and
// one placed beyond kMaxTextCoordinate in any direction.
std::optional<Point> textOrigin(const PictureText& text, Extent visible, FontMetrics font);

}  // namespace platform
