/*
 * Turns XPM text into ARGB numbers in two stages: colour lines fill a palette keyed by pixel
 * characters, then each row is cut into keys and looked up there. The first broken rule ends the
 * read with nullopt, so no partial picture is returned.
 */
#include "platform/window/icon/xpm_pixels.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace platform {
namespace {

// The colour of a "c" value: "None" or "#RRGGBB".
std::optional<std::uint32_t> colourValue(std::string_view value) {
  if (value == "None") return 0;
  if (value.size() != 7 || value[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  for (char c : value.substr(1)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts in four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
  }
  return 0xFF000000u | rgb;
}

}  // namespace

std::optional<ArgbPixels> xpmPixels(const char* const* xpm) {
  int width = 0, height = 0, colours = 0, chars = 0;
  // The array carries no length, so it must hold at least 1 + colours + height strings.
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &chars) != 4 || width < 1 ||
      height < 1 || colours < 1 || chars < 1)
    return std::nullopt;
  std::map<std::string, std::uint32_t, std::less<>> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string_view line = xpm[i];
    const std::size_t keyEnd = static_cast<std::size_t>(chars);
    // With two characters per pixel, "ab c #1F3A68" has its key at 0, " c " at 2 and its value
    // from 5.
    if (line.size() < keyEnd + 3 || line.substr(keyEnd, 3) != " c ") return std::nullopt;
    std::optional<std::uint32_t> colour = colourValue(line.substr(keyEnd + 3));
    if (!colour) return std::nullopt;
    palette[std::string(line.substr(0, keyEnd))] = *colour;
  }
  ArgbPixels picture{width, height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    const std::string_view line = xpm[1 + colours + row];
    // An exact length means every key cut below is whole.
    if (line.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(chars))
      return std::nullopt;
    for (std::size_t at = 0; at < line.size(); at += static_cast<std::size_t>(chars)) {
      auto found = palette.find(line.substr(at, static_cast<std::size_t>(chars)));
      if (found == palette.end()) return std::nullopt;
      picture.pixels.push_back(found->second);
    }
  }
  return picture;
}

}  // namespace platform
