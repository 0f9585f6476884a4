// The converter window's status area as a picture.
#pragma once

#include "platform/picture.h"
#include "spcdesk/desk_state.h"

namespace spcdesk {

constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 200;
constexpr platform::Rgb kBackground{0, 0, 0};
constexpr platform::Rgb kLabelColour{255, 0, 255};
constexpr platform::Rgb kStateColour{0, 255, 0};
constexpr platform::Rgb kFailedColour{255, 0, 0};

// The 200 x 200 status picture for the current state: "STATUS:" and the state word, and
// below them the file that pathBuffer names (except when idle).
platform::Picture paintStatus(const DeskState& state);

// Called once a picture of the state has been shown: OPENING, shown once, moves on to
// FINISHED (or FAILED), so that the next picture shows how the command ended. Other
// states stay.
void statusShown(DeskState& state);

}  // namespace spcdesk
