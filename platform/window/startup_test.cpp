#include <gtest/gtest.h>

#include <optional>

#include "platform/window/app_window.h"
#include "platform/window/file_dialog.h"
#include "platform/window/message_box.h"
#include "tests/support/testutil.h"

namespace platform {
namespace {

// Catches the window layer ending the process (FLTK: exit code 1) when there is no
// display: opening must fail quietly, the loop must end with 0, and the start-up message
// must reach stderr.
TEST(StartupWithoutDisplayTest, OpenFailsAndTheMessageGoesToStandardError) {
  testutil::unsetEnvironment("DISPLAY");
  AppWindow window;
  EXPECT_FALSE(window.open("Demo", 200, 200, {{"&File", {{"E&xit", 1}}}}, nullptr));
  EXPECT_FALSE(window.pumpEvents(10));
  EXPECT_EQ(window.exitCode(), 0);
  window.showPicture(Picture{200, 200, {}, {{10, 50, {255, 0, 255}, "STATUS:"}}});

  testing::internal::CaptureStderr();
  showMessageBox("Error!", "Window Creation Failed!", MessageIcon::kError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error! Window Creation Failed!\n");
  EXPECT_EQ(chooseFileToOpen({"Speech Files (*.spc)", "*.spc"}, "0001.spc"), std::nullopt);
}

}  // namespace
}  // namespace platform
