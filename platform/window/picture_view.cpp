#include "platform/window/picture_view.h"

#include <algorithm>
#include <climits>

#include <FL/fl_draw.H>

#include "platform/window/picture_layout.h"

namespace platform {
namespace {

// The one font of every picture: 14-point Helvetica (DejaVu Sans on Debian), a line of 17
// pixels, near the 16 of the Windows system font that the pictures were laid out for.
constexpr Fl_Font kPictureFont = FL_HELVETICA;
constexpr Fl_Fontsize kPictureFontSize = 14;

void setColour(const Rgb& colour) { fl_color(colour.r, colour.g, colour.b); }

// Paints `picture` into the current drawing target, an area of `width` x `height`.
void paintPicture(const Picture& picture, int width, int height) {
  fl_color(FL_WHITE);
  fl_rectf(0, 0, width, height);
  Extent visible = visibleExtent(picture, width, height);
  if (visible.width == 0 || visible.height == 0) return;
  fl_push_clip(0, 0, visible.width, visible.height);
  setColour(picture.fill);
  fl_rectf(0, 0, visible.width, visible.height);
  fl_font(kPictureFont, kPictureFontSize);
  FontMetrics font{fl_height(), fl_descent()};
  for (const PictureText& text : picture.texts) {
    std::optional<Point> origin = textOrigin(text, visible, font);
    if (!origin || text.text.empty()) continue;
    setColour(text.colour);
    int length = static_cast<int>(std::min<std::size_t>(text.text.size(), INT_MAX));
    fl_draw(text.text.data(), length, origin->x, origin->y);
  }
  fl_pop_clip();
}

}  // namespace

PictureView::PictureView(int x, int y, int width, int height)
    : Fl_Widget(x, y, width, height) {}

PictureView::~PictureView() {
  if (buffer_) fl_delete_offscreen(buffer_);
}

void PictureView::setPicture(const Picture& picture) {
  picture_ = picture;
  redraw();
}

void PictureView::prepareBuffer() {
  if (buffer_ && bufferWidth_ == w() && bufferHeight_ == h()) return;
  if (buffer_) fl_delete_offscreen(buffer_);
  buffer_ = fl_create_offscreen(w(), h());
  bufferWidth_ = w();
  bufferHeight_ = h();
}

void PictureView::draw() {
  if (w() <= 0 || h() <= 0) return;
  prepareBuffer();
  {
    fl_begin_offscreen(buffer_);
    paintPicture(picture_, w(), h());
    fl_end_offscreen();
  }
  fl_copy_offscreen(x(), y(), w(), h(), buffer_, 0, 0);
}

}  // namespace platform
