#include "datsieve/status_picture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace datsieve {
namespace {

using archive::ArchiveFacts;
using platform::PictureText;

const platform::Rgb kInfo = kInformationColour;

// A state as a run leaves it: three chained locations with names.
ArchiveFacts stateWithLocations() {
  ArchiveFacts state;
  state.archiveSize = 12345678;
  state.archiveKey = 90;
  state.keyDigits = 2;
  state.namesReady = true;
  state.firstLocation = {32, 4, 16};
  state.locationTable.start = {1234567, 23456789, 34567890, 45678901};
  state.locationTable.nameLength = {3, 0, 5};
  state.locationCount = 3;
  std::memcpy(state.locationNames[0].data(), "Root", 4);
  std::memcpy(state.locationNames[1].data(), "one", 3);
  std::memcpy(state.locationNames[3].data(), "th\0ee", 5);
  return state;
}

// Number fields show the leading characters of the number, and only its digits when it is
// shorter than the field (no stray bytes behind them).
TEST(NumberFieldTest, LeadingCharactersUpToTheWidth) {
  struct Case {
    std::int64_t value;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {12345678, 8, "12345678"},
      {123456789, 8, "12345678"},
      {5, 8, "5"},
      {100, 2, "10"},
      {10, 1, "1"},
      {11, 1, "1"},
      {-5, 2, "-5"},
      {-123, 2, "-1"},
      {7, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(numberField(c.value, c.width), c.shown) << c.value;
}

// Right after start-up only the size line and the bare key label are drawn, on a 700 x 500
// picture filled with the window colour.
TEST(StatusPictureTest, StartUpShowsSizeAndKeyLabelOnly) {
  ArchiveFacts state;
  DecodeStatus status;
  state.archiveSize = 4096;
  platform::Picture picture = statusPicture(state, status);
  EXPECT_EQ(picture.width, 700);
  EXPECT_EQ(picture.height, 500);
  EXPECT_EQ(picture.fill, (platform::Rgb{255, 255, 255}));
  EXPECT_EQ(picture.texts, (std::vector<PictureText>{
                               {10, 10, kInfo, "MythQuilter.DAT: 4096 bytes"},
                               {10, 30, kInfo, "Decrypt Key: "},
                           }));
}

// Every location line: its label, the field width of its position (Location 1 in 2,
// Location 2 in 7, later ones in 8, the location number in 1), the separator and the name.
TEST(StatusPictureTest, LocationLinesWithTheirFieldWidths) {
  ArchiveFacts state = stateWithLocations();
  DecodeStatus status;
  state.firstLocation.position = 123;
  EXPECT_EQ(statusPicture(state, status).texts,
            (std::vector<PictureText>{
                {10, 10, kInfo, "MythQuilter.DAT: 12345678 bytes"},
                {10, 30, kInfo, "Decrypt Key: 90"},
                {10, 50, kInfo, "Location 1: 12 \\Root"},
                {10, 70, kInfo, "Location 2: 1234567 \\one"},
                {10, 90, kInfo, "Location 3: 23456789 \\"},
                {10, 110, kInfo, std::string("Location 4: 34567890 \\th\0ee", 27)},
            }));

  // Locations 10 and 11 show the number "1"; starts shorter than 8 show their digits only.
  state.locationCount = 10;
  state.locationTable.start[8] = 99;
  state.locationTable.start[9] = 987654321;
  std::vector<PictureText> texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts[11], (PictureText{10, 230, kInfo, "Location 1: 99 \\"}));
  EXPECT_EQ(texts[12], (PictureText{10, 250, kInfo, "Location 1: 98765432 \\"}));
}

// With no chained location recorded the Location 1 and Location 2 lines still appear.
TEST(StatusPictureTest, NoChainedLocationStillDrawsTheFirstTwoLines) {
  ArchiveFacts state = stateWithLocations();
  DecodeStatus status;
  state.locationCount = 0;
  std::vector<PictureText> texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[3].text, "Location 2: 1234567 \\one");
}

// Key digits follow keyDigits: one digit for a key below 10, three from 100 on.
TEST(StatusPictureTest, KeyLineHasKeyDigitsDigits) {
  ArchiveFacts state;
  DecodeStatus status;
  state.archiveKey = 7;
  state.keyDigits = 1;
  EXPECT_EQ(statusPicture(state, status).texts[1].text, "Decrypt Key: 7");
  state.archiveKey = 255;
  state.keyDigits = 3;
  EXPECT_EQ(statusPicture(state, status).texts[1].text, "Decrypt Key: 255");
}

// The phase labels appear only in their phase, in the phase colour, after the location
// lines; the lines drawn after "Loading DATA..." are back in the information colour.
TEST(StatusPictureTest, PhaseLabels) {
  ArchiveFacts state = stateWithLocations();
  DecodeStatus status;
  status.phase = StatusPhase::kLoading;
  state.archiveProblem = "x";
  std::vector<PictureText> texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[6], (PictureText{300, 10, {47, 240, 56}, "Loading DATA..."}));

  state.archiveProblem.clear();
  status.phase = StatusPhase::kSaving;
  texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[6], (PictureText{300, 10, {47, 240, 56}, "Saving DATA..."}));

  status.phase = StatusPhase::kIdle;
  EXPECT_EQ(statusPicture(state, status).texts.size(), 6u);
}

// The current-file lines: the path cut to 13 characters (12 when it has exactly 13), the
// label, and the position in a field of 8; they appear only while showCurrentFile is set.
TEST(StatusPictureTest, CurrentFileLines) {
  struct Case {
    const char* path;
    std::int64_t position;
    const char* shownPath;
    const char* shownPosition;
  } cases[] = {
      {"d2d/abcdefgh", 1234, "d2d/abcdefgh", "1234"},
      {"d2d/abcdefghi", 12345678, "d2d/abcdefgh", "12345678"},
      {"spc/abcdefghij", 123456789, "spc/abcdefghi", "12345678"},
      {"spc/a", 0, "spc/a", "0"},
  };
  for (const Case& c : cases) {
    ArchiveFacts state;
    DecodeStatus status;
    status.currentFile = c.path;
    status.filePosition = c.position;
    status.showCurrentFile = true;
    std::vector<PictureText> texts = statusPicture(state, status).texts;
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[2], (PictureText{10, 210, kInfo, c.shownPath}));
    EXPECT_EQ(texts[3], (PictureText{10, 230, kInfo, "File Position: "}));
    EXPECT_EQ(texts[4], (PictureText{100, 230, kInfo, c.shownPosition}));
    status.showCurrentFile = false;
    EXPECT_EQ(statusPicture(state, status).texts.size(), 2u);
  }
}

// What is wrong with the archive is shown, last and in its own colour; a reason that
// names a long folder goes on over more lines instead of running off the window.
TEST(StatusPictureTest, ArchiveProblemLine) {
  ArchiveFacts state;
  DecodeStatus status;
  state.archiveProblem = "MythQuilter.dat: cannot open: No such file or directory";
  std::vector<PictureText> texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], (PictureText{10, 290, kProblemColour, state.archiveProblem}));

  const std::string folder = "C:\\Users\\translator\\" + std::string(60, 'f');
  state.archiveProblem += " (looked in " + folder + ")";
  texts = statusPicture(state, status).texts;
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], (PictureText{10, 290, kProblemColour,
                                   "MythQuilter.dat: cannot open: No such file or directory "
                                   "(looked in"}));
  EXPECT_EQ(texts[3], (PictureText{10, 310, kProblemColour, "  " + folder + ")"}));
}

}  // namespace
}  // namespace datsieve
