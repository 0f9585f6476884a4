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

// The Open dialog's answer for the file at `path`, a byte path from the current folder; with
// `byPath` false by its folder and name alone, as for a folder that has no byte name.
platform::ChosenFile chosenAt(const std::string& path, bool byPath = true) {
  const std::string folder = platform::folderOf(path);
  return {platform::SystemFolder::at(folder.empty() ? "." : folder), platform::nameOf(path),
          byPath ? platform::nativeSeparators(path) : "", ""};
}

class ArchiveChoiceTest : public ::testing::Test {
 protected:
  ArchiveChoiceTest() { measure(); }
  void measure() {
    platform::ReportLog startUp;
    archive::measureArchive(facts, startUp);
  }
  platform::WindowHost host() { return recorder.host(); }
  std::string topLine() const { return statusPicture(facts, status).texts.at(0).text; }

  testutil::TempFolder scratch;
  archive::ArchiveFacts facts;
  DecodeStatus status;
  testutil::RunRecorder recorder;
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

  recorder.chosenFile = chosenAt("game/Backup.DAT");
  chooseArchive(facts, status, host());
  EXPECT_EQ(recorder.dialogs, (std::vector<std::string>{"Game Archive (*.dat) *.dat|",
                                                        "Game Archive (*.dat) *.dat|"}));
  EXPECT_EQ(fs::current_path(), scratch.path() / "game");
  const std::string size = std::to_string(fs::file_size("Backup.DAT"));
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
  EXPECT_EQ(recorder.dialogs.back(), "Game Archive (*.dat) *.dat|Backup.DAT");

  // A damaged archive of another name is named as it is in every message.
  ASSERT_TRUE(testutil::writeFile(scratch.path() / "cut.dat", Bytes(10, 1)));
  recorder.chosenFile = chosenAt((scratch.path() / "cut.dat").string());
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

  // Gone, it is offered no more.
  fs::remove(scratch.path() / "cut.dat");
  chooseArchive(facts, status, host());
  EXPECT_EQ(recorder.dialogs.back(), "Game Archive (*.dat) *.dat|");
}

// The Open dialog's name field holds the archive of the working folder, in any case, when it
// is a file there, and nothing else. Catches a missing archive or a folder of its name offered,
// which Return would take, and another archive of the folder offered in its place.
TEST_F(ArchiveChoiceTest, OpenDialogOffersTheArchiveOfTheWorkingFolder) {
  struct Case {
    std::string what;
    std::string file;    // made in the working folder
    std::string folder;  // made there too
    std::string offered;
  };
  const Case cases[] = {
      {"no archive", "", "", ""},
      {"the archive", "MythQuilter.dat", "", "MythQuilter.dat"},
      {"a folder of its name", "", "MythQuilter.dat", ""},
      {"another archive", "Other.dat", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TempFolder folder;
    if (!c.file.empty()) {
      ASSERT_TRUE(testutil::writeFile(c.file, bytesOf("archive")));
    }
    if (!c.folder.empty()) fs::create_directory(c.folder);
    recorder = testutil::RunRecorder();
    facts = archive::ArchiveFacts{};
    measure();
    chooseArchive(facts, status, host());
    EXPECT_EQ(recorder.dialogs,
              std::vector<std::string>{"Game Archive (*.dat) *.dat|" + c.offered});
  }
}

// The archive chosen in a folder that has no byte name is taken by its folder and name, and
// unpacked beside itself; one whose own name has no byte name is refused in an error box and
// changes nothing. Catches a folder not entered (outputs in the working folder) and a
// refusal that takes anything or passes in silence.
TEST_F(ArchiveChoiceTest, ChosenArchiveIsTakenByItsFolder) {
  fs::create_directory("game");
  ASSERT_TRUE(testutil::writeFile("game/Backup.DAT", testutil::buildArchive(smallPlan())));
  const std::string problem =
      "C:\\x\\L.dat: its name holds letters that the ANSI code page (1252) cannot spell; "
      "rename the file";
  recorder.chosenFile = platform::ChosenFile{{}, "", "", problem};
  chooseArchive(facts, status, host());
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(
      recorder.messages[0],
      std::make_pair(std::string("Open Archive"),
                     platform::wrapLine(problem + "; nothing was changed.") + "\n\n" +
                         platform::wrapLine("Decode still unpacks MythQuilter.dat of " +
                                            platform::SystemFolder::current().shown() + ".")));
  EXPECT_EQ(recorder.icons, std::vector{platform::MessageIcon::kError});
  EXPECT_EQ(fs::current_path(), scratch.path());
  EXPECT_EQ(facts.archiveName, "MythQuilter.dat");
  EXPECT_TRUE(recorder.pictures.empty());

  recorder = testutil::RunRecorder();
  recorder.chosenFile = chosenAt("game/Backup.DAT", false);
  chooseArchive(facts, status, host());
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(fs::current_path(), scratch.path() / "game");
  EXPECT_EQ(facts.archiveName, "Backup.DAT");
  requestDecode(status);
  performRun(facts, status, host());
  EXPECT_EQ(readFile(scratch.path() / "game/spc/0001.spc"), bytesOf("speech"));
  EXPECT_EQ(listFolder(scratch.path()), std::vector<std::string>{"game"});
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
  EXPECT_TRUE(recorder.dialogs.empty());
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
