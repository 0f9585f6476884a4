/*
 * Paints a picture through an abstract canvas: white over the whole area, then the fill and the
 * texts inside a clip set to the overlap.
 */
#include "platform/window/picture_painting.h"

#include <optional>

namespace platform {

void paintPicture(const Picture& picture, int width, int height, PictureCanvas& canvas) {
  canvas.fill(Extent{width, height}, Rgb{255, 255, 255});
  const Extent visible = visibleExtent(picture, width, height);
  // Leaving before beginClip keeps the clip calls paired.
  if (visible.width == 0 || visible.height == 0) return;
  canvas.beginClip(visible);
  canvas.fill(visible, picture.fill);
  // textOrigin needs these metrics to place baselines.
  const FontMetrics font = canvas.selectFont();
  for (const PictureText& text : picture.texts) {
    std::optional<Point> origin = textOrigin(text, visible, font);
    if (!origin || text.text.empty()) continue;
    canvas.drawText(*origin, text.colour, text.text);
  }
  canvas.endClip();
}

}  // namespace platform
