// How a Picture is painted, whatever draws it: the one rule for both window layers.
#pragma once

#include <string_view>

#include "platform/picture.h"
#include "platform/window/picture_layout.h"

namespace platform {

// The drawing calls a window layer offers for painting a Picture into a drawing area.
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;

  // Fills the rectangle at (0, 0) of `extent` with `colour`.
  virtual void fill(Extent extent, const Rgb& colour) = 0;
  // Cuts every following drawing off outside the rectangle at (0, 0) of `extent`, until
  // endClip().
  virtual void beginClip(Extent extent) = 0;
  virtual void endClip() = 0;
  // Selects the pictures' one font and returns its metrics.
  virtual FontMetrics selectFont() = 0;
  // Draws `text` in `colour` with the left end of its baseline at `origin`.
  virtual void drawText(Point origin, const Rgb& colour, std::string_view text) = 0;
};

// Paints `picture` onto `canvas`, an area of `width` x `height`: white everywhere, the
// picture's fill where the picture and the area overlap, then its texts in order, each
// with the top-left corner of its first character cell at its position, cut off at the
// edges of the overlap. Texts that cannot show are not drawn.
void paintPicture(const Picture& picture, int width, int height, PictureCanvas& canvas);

}  // namespace platform
