/*
 * Builds the status area's picture from the desk state as text entries at fixed positions, and
 * advances that state as it does so: drawing OPENING also settles the command as finished or
 * failed.
 */
#include "converter_window/status_picture.h"

namespace desk {

platform::Picture paintStatus(DeskState& state) {
  platform::Picture picture;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.fill = kBackground;
  auto text = [&](int x, int y, platform::Rgb colour, const std::string& bytes) {
    picture.texts.push_back({x, y, colour, bytes});
  };
  const std::string& path = state.session.pathBuffer;
  switch (state.statusState) {
    case kIdle:
      text(10, 50, kLabelColour, "STATUS:");
      text(80, 50, kStateColour, "IDLE");
      break;
    case kFinished:
      text(10, 50, kLabelColour, "STATUS:");
      text(80, 50, kStateColour, "FINISHED");
      text(80, 70, kStateColour, path);
      break;
    case kFailed:
      text(10, 50, kLabelColour, "STATUS:");
      text(80, 50, kFailedColour, "FAILED");
      text(80, 70, kFailedColour, path);
      break;
    case kOpening:
      text(10, 50, kLabelColour, "STATUS:");
      text(80, 50, kStateColour, "OPENING...");
      text(80, 70, kStateColour, path);
      // Set after the OPENING texts are added, so this picture still says OPENING... and the next
      // call draws the outcome from the flag as it stands now.
      state.statusState = state.lastConversionFailed ? kFailed : kFinished;
      break;
  }
  return picture;
}

}  // namespace desk
