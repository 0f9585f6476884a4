#include "platform/window/picture_painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Writes down every call it receives, one line each.
class RecordingCanvas : public PictureCanvas {
 public:
  void fill(Extent extent, const Rgb& colour) override {
    calls.push_back("fill " + size(extent) + " " + rgb(colour));
  }
  void beginClip(Extent extent) override { calls.push_back("clip " + size(extent)); }
  void endClip() override { calls.push_back("unclip"); }
  FontMetrics selectFont() override {
    calls.push_back("font");
    return {16, 3};
  }
  void drawText(Point origin, const Rgb& colour, std::string_view text) override {
    calls.push_back("text " + std::to_string(origin.x) + "," + std::to_string(origin.y) + " " +
                    rgb(colour) + " " + std::string(text));
  }

  std::vector<std::string> calls;

 private:
  static std::string size(Extent extent) {
    return std::to_string(extent.width) + "x" + std::to_string(extent.height);
  }
  static std::string rgb(const Rgb& colour) {
    return std::to_string(colour.r) + "/" + std::to_string(colour.g) + "/" +
           std::to_string(colour.b);
  }
};

// Catches a layer that paints the picture's fill over the whole area, draws texts
// unclipped, by their top instead of their baseline, out of order, or the unseen ones;
// and one that leaves an empty picture's area unpainted.
TEST(PaintPictureTest, WhiteAreaThenClippedFillThenTextsByBaseline) {
  Picture picture{300,
                  100,
                  {0, 0, 0},
                  {{10, 50, {255, 0, 255}, "STATUS:"},
                   {80, 50, {0, 255, 0}, "IDLE"},
                   {10, 150, {255, 0, 0}, "below"},
                   {20, 60, {1, 2, 3}, ""}}};
  RecordingCanvas canvas;
  paintPicture(picture, 200, 175, canvas);
  EXPECT_EQ(canvas.calls,
            (std::vector<std::string>{
                "fill 200x175 255/255/255", "clip 200x100", "fill 200x100 0/0/0", "font",
                "text 10,63 255/0/255 STATUS:", "text 80,63 0/255/0 IDLE", "unclip"}));

  RecordingCanvas empty;
  paintPicture(Picture{}, 200, 175, empty);
  EXPECT_EQ(empty.calls, (std::vector<std::string>{"fill 200x175 255/255/255"}));
}

}  // namespace
}  // namespace platform
