/*
 * Draws the status area from the desk state and moves that state on after it has been shown.
 * Painting takes the state as const, so the same state gives the same picture until statusShown is
 * called. The caller therefore has to paint first and call statusShown afterwards, or OPENING
 * would never be seen.
 */
#include "spcdesk/status_picture.h"

namespace spcdesk {
namespace {

struct StateLook {
  const char* word;
  platform::Rgb colour;  // of the word and of the file name below it
};

StateLook lookOf(StatusState state) {
  switch (state) {
    case StatusState::kIdle:
      return {"IDLE", kStateColour};
    case StatusState::kOpening:
    // A failure looks the same as a success here; the red word comes with the picture after it.
    case StatusState::kOpeningFailed:
      return {"OPENING...", kStateColour};
    case StatusState::kFinished:
      return {"FINISHED", kStateColour};
    case StatusState::kFailed:
      return {"FAILED", kFailedColour};
  }
  return {"", kStateColour};
}

}  // namespace

platform::Picture paintStatus(const DeskState& state) {
  platform::Picture picture;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.fill = kBackground;
  const StateLook look = lookOf(state.statusState);
  picture.texts.push_back({10, 50, kLabelColour, "STATUS:"});
  picture.texts.push_back({80, 50, look.colour, look.word});
  // The path takes the colour of the word, so a failed file's name is red too.
  if (state.statusState != StatusState::kIdle)
    picture.texts.push_back({80, 70, look.colour, state.session.pathBuffer});
  return picture;
}

void statusShown(DeskState& state) {
  // The two tests cannot both apply in one call, since kFinished is not kOpeningFailed.
  if (state.statusState == StatusState::kOpening) state.statusState = StatusState::kFinished;
  if (state.statusState == StatusState::kOpeningFailed) state.statusState = StatusState::kFailed;
}

}  // namespace spcdesk
