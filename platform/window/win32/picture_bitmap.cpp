/*
 * Keeps a picture in a 32-bit bitmap that stays selected into a memory device context for the
 * object's whole life. paint() wraps that context in a short-lived GdiCanvas and lets
 * paintPicture() make the drawing calls; copyTo() and pixel() then read the same context without
 * redrawing.
 */
#include "platform/window/win32/picture_bitmap.h"

#include <algorithm>
#include <climits>

#include "platform/window/picture_painting.h"

namespace platform {
namespace {

COLORREF colourRef(const Rgb& colour) { return RGB(colour.r, colour.g, colour.b); }

// GDI's drawing calls on a memory device context.
class GdiCanvas : public PictureCanvas {
 public:
  GdiCanvas(HDC dc, HFONT font) : dc_(dc), font_(font) {}

  void fill(Extent extent, const Rgb& colour) override {
    const RECT area{0, 0, extent.width, extent.height};
    HBRUSH brush = ::CreateSolidBrush(colourRef(colour));
    ::FillRect(dc_, &area, brush);
    ::DeleteObject(brush);
  }
  void beginClip(Extent extent) override {
    ::IntersectClipRect(dc_, 0, 0, extent.width, extent.height);
  }
  // A null region removes the clip altogether, not just the last rectangle, so clips do not nest.
  void endClip() override { ::SelectClipRgn(dc_, nullptr); }
  // TA_BASELINE makes drawText()'s origin.y the baseline of the text; transparent mode keeps the
  // fill visible behind the letters.
  FontMetrics selectFont() override {
    ::SelectObject(dc_, font_);
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc_, &metrics);
    return {metrics.tmHeight, metrics.tmDescent};
  }
  void drawText(Point origin, const Rgb& colour, std::string_view text) override {
    ::SetTextColor(dc_, colourRef(colour));
    // TextOutA takes a counted length, so a zero byte does not end the text; the size is capped to
    // fit an int.
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    ::TextOutA(dc_, origin.x, origin.y, text.data(), length);
  }

 private:
  HDC dc_;
  HFONT font_;
};

// The one font of every picture: 14-pixel Arial, a line of about 16 pixels like the
// Windows system font that the pictures were laid out for (and the FLTK layer's
// 14-point Helvetica).
HFONT createPictureFont() {
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the whole cell.
  return ::CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, "Arial");
}

}  // namespace

PictureBitmap::PictureBitmap(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), dc_(::CreateCompatibleDC(nullptr)) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width_;
  format.bmiHeader.biHeight = -height_;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  previousBitmap_ = ::SelectObject(dc_, bitmap_);
  font_ = createPictureFont();
  paint(Picture{});
}

// GDI does not delete an object that is still selected into a context, so the earlier bitmap goes
// back first, and the font is deleted only after the context that may hold it.
PictureBitmap::~PictureBitmap() {
  ::SelectObject(dc_, previousBitmap_);
  ::DeleteObject(bitmap_);
  ::DeleteDC(dc_);
  ::DeleteObject(font_);
}

void PictureBitmap::paint(const Picture& picture) {
  GdiCanvas canvas(dc_, font_);
  paintPicture(picture, width_, height_, canvas);
  ::GdiFlush();
}

void PictureBitmap::copyTo(HDC target) const {
  ::BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}

Rgb PictureBitmap::pixel(int x, int y) const {
  const COLORREF colour = ::GetPixel(dc_, x, y);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace platform
