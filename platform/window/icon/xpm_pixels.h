// The pixels of an XPM picture, for window layers that take an icon as plain pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A width x height picture, row by row from the top, each pixel 0xAARRGGBB; alpha is 0
// for "None" and 0xFF for every other colour.
struct ArgbPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Reads the XPM array `xpm`: a "W H COLOURS CHARS_PER_PIXEL" line, one line per colour
// ("CHARS c #RRGGBB" or "CHARS c None"), then H rows of W pixels. nullopt for an array
// that breaks these rules (an unknown colour, a short row, other colour forms).
std::optional<ArgbPixels> xpmPixels(const char* const* xpm);

}  // namespace platform
