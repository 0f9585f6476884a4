// The status picture of each state, and the one transition that drawing makes.
#include "converter_window/status_picture.h"

#include <gtest/gtest.h>

namespace {

using platform::PictureText;

TEST(PaintStatus, EachState) {
  const platform::Rgb magenta{255, 0, 255}, green{0, 255, 0}, red{255, 0, 0};
  // `after` is the state expected once the picture is drawn; it differs from `state` only in the
  // two kOpening rows.
  struct Case {
    std::int32_t state;
    bool failed;
    std::vector<PictureText> texts;
    std::int32_t after;
  };
  // Those two rows expect the same texts and differ in `failed`, so the flag may pick the next
  // state but not alter the current picture.
  const Case cases[] = {
      {desk::kIdle, false, {{10, 50, magenta, "STATUS:"}, {80, 50, green, "IDLE"}}, desk::kIdle},
      {desk::kOpening, false,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "OPENING..."}, {80, 70, green, "a.txt"}}, desk::kFinished},
      {desk::kOpening, true,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "OPENING..."}, {80, 70, green, "a.txt"}}, desk::kFailed},
      {desk::kFinished, false,
       {{10, 50, magenta, "STATUS:"}, {80, 50, green, "FINISHED"}, {80, 70, green, "a.txt"}}, desk::kFinished},
      {desk::kFailed, true, {{10, 50, magenta, "STATUS:"}, {80, 50, red, "FAILED"}, {80, 70, red, "a.txt"}}, desk::kFailed},
  };
  for (const Case& c : cases) {
    // A fresh state for each row, since paintStatus may change the one it is given.
    desk::DeskState state;
    // Set for the idle row too, whose expected texts have no path.
    state.session.pathBuffer = "a.txt";
    state.statusState = c.state;
    state.lastConversionFailed = c.failed;
    platform::Picture picture = desk::paintStatus(state);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(picture.texts, c.texts) << "state " << c.state;
    EXPECT_EQ(state.statusState, c.after) << "state " << c.state;
  }
}

}  // namespace
