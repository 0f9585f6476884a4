// The off-screen picture of a Win32 drawing area.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/picture.h"

namespace platform {

// A `width` x `height` bitmap (sides below 1 are raised to 1) that holds the last Picture
// painted into it, white at first. A window copies it onto the screen whenever it is
// exposed, so the picture shows again without the program's help.
class PictureBitmap {
 public:
  PictureBitmap(int width, int height);
  ~PictureBitmap();
  PictureBitmap(const PictureBitmap&) = delete;
  PictureBitmap& operator=(const PictureBitmap&) = delete;

  // Paints `picture` into the bitmap (paintPicture), replacing what it held.
  void paint(const Picture& picture);

  // Copies the bitmap to (0, 0) of `target`.
  void copyTo(HDC target) const;

  // The colour of the bitmap's pixel at (x, y), which must lie inside it.
  Rgb pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previousBitmap_;
  HFONT font_;
};

}  // namespace platform
