#include "datsieve/status_picture.h"

#include <algorithm>
#include <string_view>

#include "archive_unpacker/location_names.h"
#include "platform/box_text.h"
#include "platform/folders.h"

namespace datsieve {
namespace {

constexpr std::string_view kSeparator = " \\";
// The current-file line shows this many characters of the path, one fewer when the
// character at this index is the path's end.
constexpr std::size_t kCurrentFileShown = 13;
constexpr std::size_t kFilePositionWidth = 8;

std::string locationName(const archive::ArchiveFacts& facts, int row) {
  const archive::LocationNameRow& bytes = facts.locationNames[row];
  return std::string(reinterpret_cast<const char*>(bytes.data()),
                     archive::locationNameLength(facts, row));
}

// The archive's name as the size line shows it: "MythQuilter.DAT" for the game's archive
// named in any case, another name whole up to its length, longer ones cut with "...".
std::string shownArchiveName(const std::string& name) {
  constexpr std::string_view kShownName = "MythQuilter.DAT";
  if (platform::matchesPattern(std::string(archive::kArchiveName), name))
    return std::string(kShownName);
  if (name.size() <= kShownName.size()) return name;
  return name.substr(0, kShownName.size() - 3) + "...";
}

// The path as the current-file line shows it.
std::string shownPath(const std::string& path) {
  std::size_t count = path.size() > kCurrentFileShown ? kCurrentFileShown : kCurrentFileShown - 1;
  return path.substr(0, count);
}

}  // namespace

std::string numberField(std::int64_t value, std::size_t width) {
  return std::to_string(value).substr(0, width);
}

platform::Picture statusPicture(const archive::ArchiveFacts& facts, const DecodeStatus& status) {
  platform::Picture picture;
  picture.width = kStatusWidth;
  picture.height = kStatusHeight;
  picture.fill = kWindowColour;
  platform::Rgb colour = kInformationColour;
  auto draw = [&](int x, int y, std::string text) {
    picture.texts.push_back({x, y, colour, std::move(text)});
  };

  draw(10, 10,
       shownArchiveName(facts.archiveName) + ": " + numberField(facts.archiveSize, 8) + " bytes");
  draw(10, 30,
       "Decrypt Key: " + numberField(facts.archiveKey, static_cast<std::size_t>(facts.keyDigits)));

  if (facts.namesReady) {
    const archive::LocationTable& table = facts.locationTable;
    draw(10, 50,
         "Location 1: " + numberField(facts.firstLocation.position, 2) + std::string(kSeparator) +
             locationName(facts, 0));
    draw(10, 70,
         "Location 2: " + numberField(table.start[0], 7) + std::string(kSeparator) +
             locationName(facts, 1));
    for (int k = 1; k < facts.locationCount; ++k)
      draw(10, 70 + 20 * k,
           "Location " + numberField(k + 2, 1) + ": " + numberField(table.start[k], 8) +
               std::string(kSeparator) + locationName(facts, k + 1));
  }

  if (status.phase == StatusPhase::kLoading) {
    colour = kPhaseColour;
    draw(300, 10, "Loading DATA...");
    colour = kInformationColour;
  } else if (status.phase == StatusPhase::kSaving) {
    colour = kPhaseColour;
    draw(300, 10, "Saving DATA...");
  }

  if (status.showCurrentFile) {
    colour = kInformationColour;
    draw(10, 210, shownPath(status.currentFile));
    draw(10, 230, "File Position: ");
    draw(100, 230, numberField(status.filePosition, kFilePositionWidth));
  }

  if (!facts.archiveProblem.empty()) {
    // A long reason (a folder's full path in it) goes on over the lines below.
    colour = kProblemColour;
    const std::string lines = platform::wrapLine(facts.archiveProblem);
    int y = 290;
    for (std::size_t start = 0; start <= lines.size(); y += 20) {
      const std::size_t end = std::min(lines.find('\n', start), lines.size());
      draw(10, y, lines.substr(start, end - start));
      start = end + 1;
    }
  }
  return picture;
}

}  // namespace datsieve
