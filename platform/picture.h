// A status picture as data: a filled background and texts at given positions and colours.
// Programs build Pictures (tests check them without a display); the window layer draws them.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One text, drawn with the top-left corner of its first character cell at (x, y).
struct PictureText {
  int x = 0;
  int y = 0;
  Rgb colour;
  std::string text;  // bytes as they are drawn; no terminator, may hold any byte
  friend bool operator==(const PictureText&, const PictureText&) = default;
};

// A width x height picture: `fill` everywhere, then `texts` in order. Texts are clipped at
// the picture's edges.
struct Picture {
  int width = 0;
  int height = 0;
  Rgb fill;
  std::vector<PictureText> texts;
  friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace platform
