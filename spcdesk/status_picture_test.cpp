// The status picture of each state, and the one transition that showing it makes.
#include "spcdesk/status_picture.h"

#include <gtest/gtest.h>

namespace {

using platform::PictureText;
using spcdesk::StatusState;

// Runs each state through one paint and one statusShown, in that order, because the second call
// may change the state that the picture is checked against.
TEST(PaintStatusTest, EachState) {
  const platform::Rgb magenta{255, 0, 255}, green{0, 255, 0}, red{255, 0, 0};
  struct Case {
    StatusState state;
    std::vector<PictureText> texts;
    StatusState after;
  };
  // Colours, positions and words are spelled out here instead of taken from the header, so
  // changing a constant there makes a case fail.
  const Case cases[] = {
      {StatusState::kIdle,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "IDLE"}},
       StatusState::kIdle},
      {StatusState::kOpening,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "OPENING..."}, {80, 70, green, "a.txt"}},
       StatusState::kFinished},
      {StatusState::kOpeningFailed,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "OPENING..."}, {80, 70, green, "a.txt"}},
       StatusState::kFailed},
      {StatusState::kFinished,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "FINISHED"}, {80, 70, green, "a.txt"}},
       StatusState::kFinished},
      {StatusState::kFailed,
       {{10, 50, magenta, "STATUS:"}, {80, 50, red, "FAILED"}, {80, 70, red, "a.txt"}},
       StatusState::kFailed},
  };
  for (const Case& c : cases) {
    // A new state for each case keeps the transition of one from reaching the next.
    spcdesk::DeskState state;
    // Set for the idle case as well: its two expected texts show that the path is left out
    // although there is one.
    state.session.pathBuffer = "a.txt";
    state.statusState = c.state;
    platform::Picture picture = spcdesk::paintStatus(state);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 200);
    // Compares the whole list, so an extra, missing or reordered text fails too.
    EXPECT_EQ(picture.texts, c.texts) << "state " << static_cast<int>(c.state);
    spcdesk::statusShown(state);
    EXPECT_EQ(state.statusState, c.after) << "state " << static_cast<int>(c.state);
  }
}

}  // namespace
