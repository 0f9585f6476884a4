// The archive the window unpacks, given, dropped or chosen: where its outputs go, what the
// status shows of it, and what is refused.
#include "datsieve/archive_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "archive_unpacker/archive_file.h"
#include "datsieve/decode_run.h"
#include "datsieve/status_picture.h"
#include "platform/box_text.h"
#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/datsieve_fixture.h"
#include "tests/support/testutil.h"

namespace datsieve {
namespace {

namespace fs = std::filesystem;
using testutil::Bytes;
using testutil::bytesOf;
using testutil::listFolder;
using testutil::readFile;

devtools::SampleArchivePlan smallPlan() {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {{"map.d2d", bytesOf("map")}};
  plan.spcMembers = {{"0001.spc", bytesOf("speech")}};
  return plan;
}

class ArchiveChoiceTest : public ::testing::Test {
 protected:
  ArchiveChoiceTest() {
    platform::ReportLog startUp;
    archive::measureArchive(facts, startUp);
  }
  // The recorder's host, with an Open dialog that returns `answer` and notes each call.
  platform::WindowHost host() {
    platform::WindowHost host = recorder.host();
    host.chooseFile = [this](const platform::FileFilter& filter, const std::string& start) {
      dialogs.push_back(filter.description + " " + filter.pattern + "|" + start);
      return answer;
    };
    return host;
  }
  std::string topLine() const { return statusPicture(facts, status).texts.at(0).text; }

  testutil::TempFolder scratch;
  archive::ArchiveFacts facts;
  DecodeStatus status;
  testutil::RunRecorder recorder;
  std::optional<std::string> answer;
  std::vector<std::string> dialogs;
};

// File > Open Archive takes an archive of any name in another folder; Decode writes d2d/
// and spc/ beside it. Catches outputs written into the folder the program started in, a
// status that goes on showing MythQuilter.dat, messages that name MythQuilter.dat for
// another archive, and a cancelled dialog that changes anything.
TEST_F(ArchiveChoiceTest, ChosenArchiveIsUnpackedBesideItself) {
  const devtools::SampleArchivePlan plan = smallPlan();
  fs::create_directory("game");
  ASSERT_TRUE(testutil::writeFile("game/Backup.DAT", testutil::buildArchive(plan)));
  EXPECT_EQ(topLine(), "MythQuilter.DAT: 0 bytes");

  chooseArchive(facts, status, host());  // cancelled
  EXPECT_EQ(fs::current_path(), scratch.path());
  EXPECT_EQ(facts.archiveName, "MythQuilter.dat");
  EXPECT_TRUE(recorder.pictures.empty());

  answer = (scratch.path() / "game/Backup.DAT").string();
  chooseArchive(facts, status, host());
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Game Archive (*.dat) *.dat|MythQuilter.dat",
                                               "Game Archive (*.dat) *.dat|MythQuilter.dat"}));
  const std::string size = std::to_string(fs::file_size(*answer));
  EXPECT_EQ(topLine(), "Backup.DAT: " + size + " bytes");
  ASSERT_EQ(recorder.pictures.size(), 1u);
  EXPECT_EQ(recorder.pictures[0], statusPicture(facts, status));
  EXPECT_EQ(status.runMode, RunMode::kNoRunYet);

  requestDecode(status);
  performRun(facts, status, host());
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(readFile(scratch.path() / "game/d2d/map.d2d"), bytesOf("map"));
  EXPECT_EQ(readFile(scratch.path() / "game/spc/0001.spc"), bytesOf("speech"));
  EXPECT_EQ(listFolder(scratch.path()), std::vector<std::string>{"game"});

  chooseArchive(facts, status, host());
  EXPECT_EQ(dialogs.back(), "Game Archive (*.dat) *.dat|Backup.DAT");

  // A damaged archive of another name is named as it is in every message.
  ASSERT_TRUE(testutil::writeFile(scratch.path() / "cut.dat", Bytes(10, 1)));
  answer = (scratch.path() / "cut.dat").string();
  chooseArchive(facts, status, host());
  const std::string problem =
      "cut.dat: too short to be an archive: 10 bytes, the key byte at offset 14 is missing";
  EXPECT_EQ(facts.archiveProblem, problem);
  requestDecode(status);
  performRun(facts, status, host());
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].second,
            problem + "; the archive is damaged or incomplete; copy it from the game again");
  EXPECT_FALSE(fs::exists(scratch.path() / "d2d"));
}

// A .dat file dropped is taken and unpacked; whatever else is dropped is refused in a box
// and changes nothing. Catches a text file or a folder taken for an archive, several files
// of which one is picked at random, and a refusal that still moves the program's folder.
TEST_F(ArchiveChoiceTest, DroppedArchiveIsUnpackedAndOtherDropsRefused) {
  fs::create_directories("drop/folder.dat");
  ASSERT_TRUE(testutil::writeFile("drop/notes.txt", bytesOf("notes")));
  ASSERT_TRUE(testutil::writeFile("drop/MYTH.Dat", testutil::buildArchive(smallPlan())));
  const std::string drop = (scratch.path() / "drop").string() + "/";
  struct Refused {
    std::vector<std::string> paths;
    std::string message;
  };
  const Refused refusals[] = {
      {{drop + "notes.txt"},
       drop + "notes.txt: not a game archive (its name does not end in .dat); nothing was "
              "unpacked."},
      {{drop + "folder.dat"},
       drop + "folder.dat: a folder, not a game archive; nothing was "
              "unpacked."},
      {{drop + "MYTH.Dat", drop + "notes.txt"},
       "2 files were dropped together; nothing was unpacked."},
  };
  for (const Refused& refused : refusals) {
    recorder = testutil::RunRecorder();
    ArchiveRequests requests{false, refused.paths};
    handleArchiveRequests(requests, facts, status, host());
    EXPECT_TRUE(requests.dropped.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, "Not unpacked");
    EXPECT_EQ(recorder.messages[0].second,
              platform::wrapLine(refused.message) +
                  "\n\nDrop one game archive (a .dat file) onto the window to unpack it.");
    EXPECT_EQ(fs::current_path(), scratch.path());
    EXPECT_EQ(status.runMode, RunMode::kNoRunYet);
    EXPECT_EQ(facts.archiveName, "MythQuilter.dat");
  }

  recorder = testutil::RunRecorder();
  ArchiveRequests requests{false, {drop + "MYTH.Dat"}};
  handleArchiveRequests(requests, facts, status, host());
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(status.runMode, RunMode::kRequested);
  EXPECT_EQ(facts.archiveName, "MYTH.Dat");
  performRun(facts, status, host());
  EXPECT_EQ(listFolder(scratch.path() / "drop"),
            (std::vector<std::string>{"MYTH.Dat", "d2d", "folder.dat", "notes.txt", "spc"}));
  EXPECT_TRUE(dialogs.empty());
}

// An archive whose folder cannot be entered leaves everything as it was, and says so.
TEST_F(ArchiveChoiceTest, ArchiveInAFolderThatCannotBeEnteredChangesNothing) {
  const std::string path = (scratch.path() / "missing/x.dat").string();
  EXPECT_FALSE(takeArchive(path, facts, status, host()));
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].first, "Open Archive");
  EXPECT_EQ(recorder.messages[0].second.rfind("Cannot enter the folder", 0), 0u);
  EXPECT_NE(recorder.messages[0].second.find("Decode still unpacks MythQuilter.dat of"),
            std::string::npos);
  EXPECT_EQ(fs::current_path(), scratch.path());
  EXPECT_EQ(facts.archiveName, "MythQuilter.dat");
}

// The size line names the archive: MythQuilter.dat in any case as before, a long name cut.
TEST(ShownArchiveNameTest, SizeLineNamesTheArchive) {
  const std::pair<std::string, std::string> cases[] = {
      {"mythquilter.DAT", "MythQuilter.DAT: 0 bytes"},
      {"game.dat", "game.dat: 0 bytes"},
      {"the-backup-copy.dat", "the-backup-c...: 0 bytes"},
  };
  for (const auto& [name, line] : cases) {
    archive::ArchiveFacts facts;
    facts.archiveName = name;
    EXPECT_EQ(statusPicture(facts, DecodeStatus{}).texts.at(0).text, line);
  }
}

}  // namespace
}  // namespace datsieve
