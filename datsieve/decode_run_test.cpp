#include "datsieve/decode_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "archive_unpacker/archive_file.h"
#include "datsieve/status_picture.h"
#include "platform/box_text.h"
#include "platform/reporter.h"
#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/datsieve_fixture.h"
#include "tests/support/testutil.h"

namespace datsieve {
namespace {

using platform::PictureText;
using testutil::buildArchive;
using testutil::Bytes;
using testutil::bytesOf;
using testutil::listFolder;
using testutil::readFile;
using testutil::RunRecorder;

Bytes randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

Bytes speechLike(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i)
    text += "line " + std::to_string(i) + ": the quilt remembers\r\n";
  return bytesOf(text);
}

devtools::SampleArchivePlan membersPlan() {
  devtools::SampleArchivePlan plan;
  plan.key = 0xC3;
  plan.filler = Bytes(17, 0);
  plan.d2dMembers = {{"map01.d2d", randomBytes(1000, 1)},
                     {"empty.d2d", {}},
                     {"bytes.d2d", randomBytes(70000, 2)},
                     {"a", bytesOf("short name")}};
  plan.spcMembers = {{"0001.spc", speechLike(300)},
                     {"0002.spc", randomBytes(5000, 3)},
                     {"0003.spc", {}},
                     {"long-speech-name.spc", speechLike(4000)}};
  return plan;
}

// The text drawn last at (x, y), if any: the current-file line is drawn over the
// Location 9 line.
std::optional<std::string> textAt(const platform::Picture& picture, int x, int y) {
  std::optional<std::string> found;
  for (const PictureText& text : picture.texts)
    if (text.x == x && text.y == y) found = text.text;
  return found;
}

bool showsText(const platform::Picture& picture, const std::string& wanted) {
  for (const PictureText& text : picture.texts)
    if (text.text == wanted) return true;
  return false;
}

// The archive's problem as the picture shows it: its lines from (10, 290) down.
std::string problemShown(const platform::Picture& picture) {
  std::string lines;
  for (const PictureText& text : picture.texts)
    if (text.x == 10 && text.y >= 290) lines += (lines.empty() ? "" : "\n") + text.text;
  return lines;
}

class DecodeRunTest : public ::testing::Test {
 protected:
  void writeArchive(const devtools::SampleArchivePlan& plan) {
    archiveBytes = buildArchive(plan, layout);
    ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", archiveBytes));
  }
  void decode(RunRecorder& recorder) {
    requestDecode(status);
    ASSERT_EQ(status.runMode, RunMode::kRequested);
    performRun(state, status, recorder.host());
    EXPECT_EQ(status.runMode, RunMode::kFinished);
    EXPECT_EQ(status.phase, StatusPhase::kIdle);
  }
  void expectMembersWritten(const devtools::SampleArchivePlan& plan) {
    for (auto [folder, members] :
         {std::pair{"d2d", &plan.d2dMembers}, std::pair{"spc", &plan.spcMembers}}) {
      std::vector<std::string> names;
      for (const devtools::SampleMember& m : *members) {
        names.push_back(m.name);
        EXPECT_EQ(readFile(std::string(folder) + "/" + m.name), m.bytes) << m.name;
      }
      std::sort(names.begin(), names.end());
      EXPECT_EQ(listFolder(folder), names);
    }
  }

  testutil::TempFolder scratch;
  archive::ArchiveFacts state;
  DecodeStatus status;
  // What the steps outside a run (measuring at start-up) report.
  platform::ReportLog startUp;
  Bytes archiveBytes;
  devtools::SampleArchiveLayout layout;
};

// A whole run over a generated archive writes every member byte for byte and nothing
// else, and shows: "Loading DATA..." with the new key, "Saving DATA..." with the location
// lines, one picture per entry with its path and walk position, and the final status.
TEST_F(DecodeRunTest, WholeRunWritesEveryMemberAndShowsEachStep) {
  devtools::SampleArchivePlan plan = membersPlan();
  writeArchive(plan);
  ASSERT_TRUE(archive::measureArchive(state, startUp));
  platform::Picture startUpPicture = statusPicture(state, status);
  EXPECT_EQ(startUpPicture.texts.size(), 2u);
  EXPECT_EQ(startUpPicture.texts[1].text, "Decrypt Key: ");

  RunRecorder recorder;
  decode(recorder);
  expectMembersWritten(plan);
  EXPECT_EQ(listFolder("."), (std::vector<std::string>{"MythQuilter.dat", "d2d", "spc"}));
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(recorder.quitRequests, 0);

  const std::size_t entries = plan.d2dMembers.size() + plan.spcMembers.size();
  ASSERT_EQ(recorder.pictures.size(), 2 + entries + 1);
  const platform::Picture& loading = recorder.pictures[0];
  EXPECT_TRUE(showsText(loading, "Loading DATA..."));
  EXPECT_TRUE(showsText(loading, "Decrypt Key: 195"));
  EXPECT_EQ(textAt(loading, 10, 50), std::nullopt);

  const platform::Picture& saving = recorder.pictures[1];
  EXPECT_TRUE(showsText(saving, "Saving DATA..."));
  std::string storedTail = "ter";
  for (char& c : storedTail) c = static_cast<char>(c ^ 0xC3);
  EXPECT_EQ(textAt(saving, 10, 50), "Location 1: 32 \\MythQuil" + storedTail);
  EXPECT_EQ(textAt(saving, 10, 70),
            "Location 2: " + std::to_string(layout.chainedStarts[0]) + " \\system");
  EXPECT_EQ(textAt(saving, 10, 250),
            "Location 1: " + numberField(layout.chainedStarts[9], 8) + " \\interface");

  // Entry pictures: the first entry of a pass shows the walk start, later ones the end of
  // the entry before, which is their own start.
  std::size_t p = 2;
  for (auto [folder, members, walkStart, starts] :
       {std::tuple{"d2d/", &plan.d2dMembers, layout.d2dWalkStart, &layout.d2dEntries},
        std::tuple{"spc/", &plan.spcMembers, layout.spcWalkStart, &layout.spcEntries}}) {
    for (std::size_t i = 0; i < members->size(); ++i, ++p) {
      const platform::Picture& picture = recorder.pictures[p];
      const std::string path = testutil::shownPath(folder + (*members)[i].name);
      EXPECT_EQ(textAt(picture, 10, 210), path.substr(0, path.size() == 13 ? 12 : 13));
      std::int64_t position = i == 0 ? walkStart : (*starts)[i];
      EXPECT_EQ(textAt(picture, 100, 230), numberField(position, 8)) << path;
      EXPECT_FALSE(showsText(picture, "Saving DATA..."));
    }
  }
  const platform::Picture& last = recorder.pictures.back();
  EXPECT_EQ(textAt(last, 100, 230), std::nullopt);
  EXPECT_EQ(textAt(last, 300, 10), std::nullopt);
  EXPECT_EQ(last, statusPicture(state, status));
  EXPECT_EQ(textAt(last, 10, 10),
            "MythQuilter.DAT: " + numberField(static_cast<std::int64_t>(archiveBytes.size()), 8) +
                " bytes");

  // Decoding again repeats the same run with the same results; only its "Loading DATA..."
  // picture differs, since the location lines stay on from the first run.
  RunRecorder again;
  decode(again);
  expectMembersWritten(plan);
  ASSERT_EQ(again.pictures.size(), recorder.pictures.size());
  EXPECT_NE(textAt(again.pictures[0], 10, 50), std::nullopt);
  EXPECT_TRUE(
      std::equal(again.pictures.begin() + 1, again.pictures.end(), recorder.pictures.begin() + 1));
}

// A missing or too short archive: no run, nothing written, the status and an "Error!" box
// say why; a later run on a good archive goes ahead.
TEST_F(DecodeRunTest, UnusableArchiveIsReportedAndNotRun) {
  archive::measureArchive(state, startUp);
  for (const std::optional<Bytes>& contents :
       {std::optional<Bytes>{}, std::optional<Bytes>{Bytes(10, 1)}}) {
    if (contents) {
      ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", *contents));
    }
    RunRecorder recorder;
    decode(recorder);
    ASSERT_EQ(recorder.pictures.size(), 1u);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, "Error!");
    // A short archive's box says what to do too; the status line keeps to the reason.
    EXPECT_EQ(recorder.messages[0].second,
              state.archiveProblem +
                  (contents ? "; the archive is damaged or incomplete; copy it from the game again"
                            : ""));
    // A long reason (the full folder of a missing archive) goes on over more lines.
    EXPECT_EQ(problemShown(recorder.pictures[0]), platform::wrapLine(state.archiveProblem));
    EXPECT_FALSE(state.namesReady);
    EXPECT_FALSE(std::filesystem::exists("d2d"));
  }
  EXPECT_EQ(state.archiveProblem,
            "MythQuilter.dat: too short to be an archive: 10 bytes, the key byte at offset 14 is "
            "missing");

  devtools::SampleArchivePlan plan = membersPlan();
  writeArchive(plan);
  RunRecorder recorder;
  decode(recorder);
  expectMembersWritten(plan);
  EXPECT_TRUE(state.archiveProblem.empty());
  EXPECT_FALSE(showsText(recorder.pictures.back(),
                         "MythQuilter.dat: too short to be an archive: "
                         "10 bytes, the key byte at offset 14 is missing"));
}

// An archive replaced after start-up by a larger one is read whole: its members beyond the
// old size are written too.
TEST_F(DecodeRunTest, ArchiveReplacedSinceStartUpIsReadWhole) {
  devtools::SampleArchivePlan small;
  small.d2dMembers = {{"one", bytesOf("1")}};
  writeArchive(small);
  ASSERT_TRUE(archive::measureArchive(state, startUp));
  const std::int64_t oldSize = state.archiveSize;

  devtools::SampleArchivePlan large = membersPlan();
  writeArchive(large);
  ASSERT_GT(static_cast<std::int64_t>(archiveBytes.size()), oldSize);
  RunRecorder recorder;
  decode(recorder);
  expectMembersWritten(large);
  EXPECT_EQ(state.archiveSize, static_cast<std::int64_t>(archiveBytes.size()));
}

// Catches an archive looked up by its exact name only: a copy named in other case, as
// Windows keeps names, is unpacked the same.
TEST_F(DecodeRunTest, ArchiveNamedInAnyCaseIsFound) {
  const devtools::SampleArchivePlan plan = membersPlan();
  writeArchive(plan);
  std::filesystem::rename("MythQuilter.dat", "mythquilter.DAT");
  ASSERT_TRUE(archive::measureArchive(state, startUp));
  RunRecorder recorder;
  decode(recorder);
  expectMembersWritten(plan);
  EXPECT_TRUE(recorder.messages.empty());
}

// Many reports make one box of readable size: the first 20 lines and how many more, and
// the whole list in datsieve.log beside the folders unpacked into. Catches reports past
// the box that can be read nowhere, and a log left by a run whose box showed everything.
TEST(ReportsTextTest, ShowsTwentyLinesAndCountsTheRest) {
  testutil::TempFolder scratch;
  platform::ReportLog reports;
  std::string log = "datsieve: Decode\r\n";
  for (int i = 0; i < 25; ++i) {
    reports.error("r" + std::to_string(i));
    log += "r" + std::to_string(i) + "\r\n";
  }
  std::string text = reportsText(reports);
  EXPECT_EQ(text.rfind("r0\nr1\n", 0), 0u);
  // A long folder wraps the line that names the log, as any long line of a box.
  EXPECT_NE(text.find("\nr19\n... and 5 more\n\n" +
                      platform::wrapLine(
                          "The whole list is in " +
                          (std::filesystem::current_path() / "datsieve.log").string() + ".")),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("r20"), std::string::npos);
  EXPECT_EQ(testutil::readText("datsieve.log"), log);

  std::filesystem::remove("datsieve.log");
  platform::ReportLog one;
  one.error("only");
  EXPECT_EQ(reportsText(one), "only");
  EXPECT_FALSE(std::filesystem::exists("datsieve.log"));
}

}  // namespace
}  // namespace datsieve
