/*
 * Turns the XPM image compiled into the program into a Win32 icon. The decoded ARGB pixels fill a
 * colour bitmap, their alpha decides a one-bit mask, and both are joined into one handle that
 * later calls share.
 */
#include "platform/window/win32/app_icon.h"

#include <cstring>
#include <optional>

#include "platform/window/icon/app_icon.xpm"
#include "platform/window/icon/xpm_pixels.h"

namespace platform {
namespace {

// An icon of `picture`: its colours in a 32-bit bitmap with alpha, and a mask that is
// set where the picture is transparent.
HICON iconOf(const ArgbPixels& picture) {
  BITMAPV5HEADER format{};
  format.bV5Size = sizeof format;
  format.bV5Width = picture.width;
  format.bV5Height = -picture.height;  // top row first
  format.bV5Planes = 1;
  format.bV5BitCount = 32;
  format.bV5Compression = BI_BITFIELDS;
  format.bV5RedMask = 0x00FF0000;
  format.bV5GreenMask = 0x0000FF00;
  format.bV5BlueMask = 0x000000FF;
  format.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&format),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  // Rows of 32-bit pixels need no padding, so one copy fills the bitmap; `picture.pixels` must not
  // hold more than width * height entries.
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof picture.pixels[0]);
  HBITMAP mask = ::CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  HDC maskDc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(maskDc, mask);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Only alpha 0 counts as transparent: 0x00123456 sets the mask bit (white), 0x01123456
      // clears it.
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      ::SetPixel(maskDc, x, y, (pixel >> 24) == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  }
  ::SelectObject(maskDc, previous);
  ::DeleteDC(maskDc);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = colour;
  // The icon gets its own copies of both bitmaps, so they are still owned here and deleted
  // afterwards.
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return icon;
}

}  // namespace

HICON appIcon() {
  // Runs once; a failure is kept too, as nullptr. Callers share the handle and must not destroy
  // it.
  static const HICON icon = [] {
    std::optional<ArgbPixels> picture = xpmPixels(app_icon_xpm);
    return picture ? iconOf(*picture) : nullptr;
  }();
  return icon;
}

}  // namespace platform
