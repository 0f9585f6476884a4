#include "platform/window/fltk/picture_view.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>

#include "platform/window/picture_painting.h"

namespace platform {
namespace {

// The one font of every picture: 14-point Helvetica (DejaVu Sans on Debian), a line of 17
// pixels, near the 16 of the Windows system font that the pictures were laid out for.
constexpr Fl_Font kPictureFont = FL_HELVETICA;
constexpr Fl_Fontsize kPictureFontSize = 14;

void setColour(const Rgb& colour) { fl_color(colour.r, colour.g, colour.b); }

// FLTK's drawing calls on the current drawing target.
class FltkCanvas : public PictureCanvas {
 public:
  void fill(Extent extent, const Rgb& colour) override {
    setColour(colour);
    fl_rectf(0, 0, extent.width, extent.height);
  }
  void beginClip(Extent extent) override { fl_push_clip(0, 0, extent.width, extent.height); }
  void endClip() override { fl_pop_clip(); }
  FontMetrics selectFont() override {
    fl_font(kPictureFont, kPictureFontSize);
    return {fl_height(), fl_descent()};
  }
  void drawText(Point origin, const Rgb& colour, std::string_view text) override {
    setColour(colour);
    int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    fl_draw(text.data(), length, origin.x, origin.y);
  }
};

}  // namespace

PictureView::PictureView(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {}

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
    FltkCanvas canvas;
    paintPicture(picture_, w(), h(), canvas);
    fl_end_offscreen();
  }
  fl_copy_offscreen(x(), y(), w(), h(), buffer_, 0, 0);
}

}  // namespace platform
