// The drawing area of a program's window.
#pragma once

#include <FL/Fl_Widget.H>
#include <FL/x.H>

#include "platform/picture.h"

namespace platform {

// Shows the last Picture given to it with its (0, 0) at the area's top-left corner, cut
// off at the picture's and the area's edges; the rest of the area is white. Each draw
// paints into an off-screen buffer and copies that onto the window in one go, so an
// exposed window shows the picture again without the program's help.
class PictureView : public Fl_Widget {
 public:
  PictureView(int x, int y, int width, int height);
  ~PictureView() override;
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Keeps `picture` and marks the area for drawing; Fl::flush() puts it on the screen.
  void setPicture(const Picture& picture);

 protected:
  void draw() override;

 private:
  // Makes sure buffer_ exists at the area's current size.
  void prepareBuffer();

  Picture picture_;
  Fl_Offscreen buffer_ = 0;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
};

}  // namespace platform
