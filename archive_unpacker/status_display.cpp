/*
 * Turns the unpacker's state into a picture made of coloured text lines at fixed positions, and
 * passes it to the window's callback. Each call builds the whole picture from the state alone, so
 * no earlier drawing has to be tracked. Lines for locations, phase, current file and problem
 * appear only when the state calls for them.
 */
#include "archive_unpacker/status_display.h"

#include <string_view>

#include "archive_unpacker/location_names.h"

namespace archive {
namespace {

constexpr std::string_view kSeparator = " \\";
// The current-file line shows this many characters of the path, one fewer when the
// character at this index is the path's end.
constexpr std::size_t kCurrentFileShown = 13;
constexpr std::size_t kFilePositionWidth = 8;

std::string locationName(const UnpackerState& state, int row) {
  const LocationNameRow& bytes = state.locationNames[row];
  return std::string(reinterpret_cast<const char*>(bytes.data()), locationNameLength(state, row));
}

// The path as the current-file line shows it.
std::string shownPath(const std::string& path) {
  // A path of 12 characters is shown whole, one of 13 loses its last character, and one of 14 or
  // more shows its first 13.
  std::size_t count = path.size() > kCurrentFileShown ? kCurrentFileShown : kCurrentFileShown - 1;
  return path.substr(0, count);
}

}  // namespace

std::string numberField(std::int64_t value, std::size_t width) {
  // The cut keeps the leading digits: 123456789 in a width of 8 shows as 12345678. Shorter numbers
  // are not padded.
  return std::to_string(value).substr(0, width);
}

platform::Picture unpackerStatusPicture(const UnpackerState& state) {
  platform::Picture picture;
  picture.width = kStatusWidth;
  picture.height = kStatusHeight;
  picture.fill = kWindowColour;
  platform::Rgb colour = kInformationColour;
  // colour is captured by reference, so each line takes the colour set last before its draw call.
  auto draw = [&](int x, int y, std::string text) {
    picture.texts.push_back({x, y, colour, std::move(text)});
  };

  draw(10, 10, "MythQuilter.DAT: " + numberField(state.archiveSize, 8) + " bytes");
  draw(10, 30,
       "Decrypt Key: " + numberField(state.archiveKey, static_cast<std::size_t>(state.keyDigits)));

  if (state.namesReady) {
    const LocationTable& table = state.locationTable;
    draw(10, 50,
         "Location 1: " + numberField(state.firstLocation.position, 2) + std::string(kSeparator) +
             locationName(state, 0));
    draw(10, 70,
         "Location 2: " + numberField(table.start[0], 7) + std::string(kSeparator) +
             locationName(state, 1));
    // Locations are numbered from 1 with Location 1 kept outside the table, so k = 1 is Location
    // 3, its name in row 2, drawn at y = 90.
    for (int k = 1; k < state.locationCount; ++k)
      draw(10, 70 + 20 * k,
           "Location " + numberField(k + 2, 1) + ": " + numberField(table.start[k], 8) +
               std::string(kSeparator) + locationName(state, k + 1));
  }

  if (state.statusPhase == StatusPhase::kLoading) {
    colour = kPhaseColour;
    draw(300, 10, "Loading DATA...");
    colour = kInformationColour;
  } else if (state.statusPhase == StatusPhase::kSaving) {
    colour = kPhaseColour;
    draw(300, 10, "Saving DATA...");
  }

  if (state.showCurrentFile) {
    // The saving phase leaves kPhaseColour set, so the colour is chosen again here.
    colour = kInformationColour;
    draw(10, 210, shownPath(state.currentFileText));
    draw(10, 230, "File Position: ");
    draw(100, 230, numberField(state.filePosition, kFilePositionWidth));
  }

  if (!state.archiveProblem.empty()) {
    colour = kProblemColour;
    draw(10, 290, state.archiveProblem);
  }
  return picture;
}

void repaintStatus(const UnpackerState& state, const RunCallbacks& callbacks) {
  // Without a repaint callback the picture is not even built.
  if (callbacks.repaint) callbacks.repaint(unpackerStatusPicture(state));
}

}  // namespace archive
