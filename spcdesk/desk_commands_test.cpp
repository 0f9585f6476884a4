// The converter window's commands against a recording stand-in for the window: which
// files they convert, what the status shows after each file, and what they report.
#include "spcdesk/desk_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "spcdesk/problems_box.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using spcdesk::StatusState;

struct RecordingHost {
  std::optional<std::string> answer;                         // what the dialog returns
  std::vector<std::pair<std::string, std::string>> dialogs;  // filter description, start path
  std::vector<std::string> shown;  // "<state word> <path>" of each picture shown
  std::vector<std::string> messages;
  int closes = 0;

  platform::WindowHost host() {
    platform::WindowHost recording;
    recording.chooseFile = [this](const platform::FileFilter& filter, const std::string& start) {
      dialogs.emplace_back(filter.description + " " + filter.pattern, start);
      return answer;
    };
    recording.showPicture = [this](const platform::Picture& picture) {
      std::string line = picture.texts.at(1).text;
      if (picture.texts.size() > 2) line += " " + picture.texts[2].text;
      shown.push_back(line);
    };
    recording.showMessage = [this](const std::string& caption, const std::string& text) {
      messages.push_back(caption + "|" + text);
    };
    recording.close = [this] { ++closes; };
    return recording;
  }
};

class DeskCommandsTest : public testing::Test {
 protected:
  TempFolder temp_;
  spcdesk::DeskState state_;
  RecordingHost recorder_;
};

// Catches a batch that skips files, shows the wrong state or name after a file, or ends
// the program although there were files.
TEST_F(DeskCommandsTest, BatchSpcToTextShowsEachFile) {
  writeFile("a.spc", spcFile(1, 1, {{1, "x"}}));
  writeFile("b.spc", spcFile(2, 1, {{1, "y"}}, bytesOf("\x01")));
  writeFile("c.SPC", spcFile(3, 0, {}));
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.shown,
            (std::vector<std::string>{"OPENING... a.txt", "FINISHED b.ext", "FINISHED c.txt"}));
  EXPECT_EQ(readFile("b.txt"),
            bytesOf(speechText("b.txt", "2", "1", {"[LINE:0001]y", "[:::::]Unknown DATA[:::::]"})));
  EXPECT_TRUE(std::filesystem::exists("c.txt"));
  EXPECT_EQ(recorder_.closes, 0);
  EXPECT_TRUE(recorder_.messages.empty());

  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  EXPECT_EQ(readFile("mod/a.spc"), readFile("a.spc"));
  EXPECT_EQ(readFile("mod/b.spc"), readFile("b.spc"));
  EXPECT_EQ(readFile("mod/c.spc"), readFile("c.SPC"));
}

// Catches a failed conversion that the status and the user never learn of, and a batch
// whose status ends in FINISHED because the file after the failed one converted.
TEST_F(DeskCommandsTest, BatchFailureIsShownAndListed) {
  const Bytes good = bytesOf(speechText("x.txt", "1", "1", {"[LINE:0001]x"}));
  struct Case {
    std::string failing, converting;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"b.txt", "a.txt", {"OPENING... a.spc", "FAILED b.txt"}},
      {"a.txt", "b.txt", {"OPENING... a.txt", "FINISHED b.spc", "FAILED a.txt"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    spcdesk::DeskState state;
    RecordingHost recorder;
    writeFile(c.converting, good);
    writeFile(c.failing, bytesOf("no head lines"));
    spcdesk::runCommand(state, spcdesk::kCommandAllTextToSpc, recorder.host());
    EXPECT_EQ(recorder.shown, c.shown);
    EXPECT_EQ(state.statusState, StatusState::kFailed);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0],
              "Conversion failed|Not converted:\n" + c.failing +
                  ": line 1: the \"Speech START\" line is missing; restore it; no SPC "
                  "file was written");
    EXPECT_TRUE(std::filesystem::exists("mod/" + c.converting.substr(0, 1) + ".spc"));
  }
}

// Catches a box that grows with the number of failed files until its OK button is off
// the screen, or that grows wider than the screen with each long name.
TEST_F(DeskCommandsTest, ManyFailuresMakeABoxThatFits) {
  const std::string longName(120, 'n');
  for (int i = 0; i < 300; ++i)
    writeFile(longName + std::to_string(1000 + i) + ".txt", bytesOf("no head lines"));
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  ASSERT_EQ(recorder_.messages.size(), 1u);
  std::vector<std::string> lines;
  std::istringstream text(recorder_.messages[0]);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines.size(), 20u);  // the heading, six messages of three lines, the count
  EXPECT_EQ(lines.back(), "... and 294 more");
  for (const std::string& line : lines) EXPECT_LE(line.size(), platform::kBoxLineWidth) << line;
}

// Catches warnings that never reach the user, a warned file shown or boxed as failed, and
// a box that loses one kind of problem when a batch meets both.
TEST_F(DeskCommandsTest, BatchWarningsAreListed) {
  const std::string warning =
      "b.txt: the \"Speech FINISH\" line is missing; the text was read to its end";
  writeFile("a.txt", bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x"})));
  writeFile("b.txt", bytesOf(speechText("b.txt", "2", "1", {"[LINE:0001]y"}, false)));
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  EXPECT_EQ(recorder_.shown, (std::vector<std::string>{"OPENING... a.spc", "FINISHED b.spc"}));
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{"Converted with warnings|Converted, but:\n" + warning});
  EXPECT_EQ(readFile("mod/b.spc"), spcFile(2, 1, {{1, "y"}}));

  writeFile("c.txt", bytesOf("no head lines"));
  recorder_.messages.clear();
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{
                "Conversion failed|Not converted:\nc.txt: line 1: the \"Speech START\" line is "
                "missing; restore it; no SPC file was written\n\nConverted, but:\n" +
                warning});
}

// Catches a box that leaves out the notes, so that a translator whose edited text was
// kept under a backup name by a conversion never learns where it went.
TEST_F(DeskCommandsTest, KeptEarlierFileIsNoted) {
  writeFile("a.spc", spcFile(1, 1, {{1, "x"}}));
  writeFile("a.txt", bytesOf("edited by hand"));
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.shown, std::vector<std::string>{"OPENING... a.txt"});
  ASSERT_EQ(recorder_.messages.size(), 1u);
  const std::string& box = recorder_.messages[0];
  EXPECT_EQ(box.rfind("Converted with notes|Notes:\na.txt: ", 0), 0u) << box;
  EXPECT_NE(box.find(" a.txt.bak"), std::string::npos) << box;
}

// A batch converts its files on several threads. Catches a status shown out of the order
// of the files, and two SPC files whose texts share a name ("k.SPC", "k.spc") converted in
// the wrong order: the text of the second must take the name, the first be kept aside.
TEST_F(DeskCommandsTest, BatchKeepsTheOrderOfItsFiles) {
  if (!caseSensitiveFileNames()) GTEST_SKIP() << "needs k.SPC beside k.spc, one name here";
  // The first is the bigger by far: converted side by side, it would be done last.
  std::vector<Line> records;
  std::vector<std::string> recordLines;
  for (std::uint32_t n = 1; n <= 40; ++n) {
    records.push_back({n, std::string(60000, 'a')});
    recordLines.push_back("[LINE:" + std::string(n < 10 ? "000" : "00") + std::to_string(n) + "]" +
                          records.back().text);
  }
  writeFile("k.SPC", spcFile(1, 40, records));
  writeFile("k.spc", spcFile(2, 1, {{1, "second"}}));
  std::vector<std::string> expected{"OPENING... k.txt", "FINISHED k.txt"};
  for (int i = 100; i < 130; ++i) {
    const std::string stem = "p" + std::to_string(i);
    writeFile(stem + ".spc", spcFile(static_cast<unsigned char>(i), 1, {{1, stem}}));
    expected.push_back("FINISHED " + stem + ".txt");
  }
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.shown, expected);
  EXPECT_EQ(readFile("k.txt"), bytesOf(speechText("k.txt", "2", "1", {"[LINE:0001]second"})));
  EXPECT_EQ(readFile("k.txt.bak"), bytesOf(speechText("k.txt", "1", "40", recordLines)));
  EXPECT_EQ(readFile("p129.txt"), bytesOf(speechText("p129.txt", "129", "1", {"[LINE:0001]p129"})));
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].rfind("Converted with notes|Notes:\nk.txt: ", 0), 0u)
      << recorder_.messages[0];
}

// Catches a fixed-size name buffer: found names as long as the file system allows work.
TEST_F(DeskCommandsTest, LongestFoundNames) {
  const std::string stem(251, 'n');
  writeFile(stem + ".spc", spcFile(1, 1, {{1, "x"}}));
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  EXPECT_TRUE(recorder_.messages.empty()) << recorder_.messages.front();
  EXPECT_EQ(readFile("mod/" + stem + ".spc"), readFile(stem + ".spc"));
  EXPECT_EQ(state_.session.pathBuffer, stem + ".spc");
}

// Catches a batch with nothing to do that closes the window, which looks like a crash,
// or that does not say which folder it searched for which files.
TEST_F(DeskCommandsTest, BatchWithoutFilesSaysWhereItLooked) {
  writeFile("a.spc", spcFile(1, 0, {}));
  std::filesystem::create_directory("b.txt");
  const std::string rest =
      "\n\nThe batch commands convert the files of the folder the program was started in.";
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  if (!currentFolderRemovable()) {
    EXPECT_EQ(recorder_.messages, (std::vector<std::string>{"Nothing to convert|No *.txt file in " +
                                                            temp_.path().string() + rest}));
    GTEST_SKIP()
        << "Windows cannot remove the current folder: the rest needs a folder that is gone";
  }
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove("../gone");
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  std::filesystem::current_path(temp_.path());
  EXPECT_EQ(recorder_.messages,
            (std::vector<std::string>{
                "Nothing to convert|No *.txt file in " + temp_.path().string() + rest,
                "Nothing to convert|No *.spc file in the current folder" + rest}));
  EXPECT_EQ(recorder_.closes, 0);
  EXPECT_EQ(state_.statusState, StatusState::kIdle);
  EXPECT_TRUE(recorder_.shown.empty());
}

// Catches output written into the current folder for a file chosen elsewhere, a dialog not
// offered the previous path, and a cancelled dialog that changes anything.
TEST_F(DeskCommandsTest, SingleFileChosenInAnotherFolder) {
  std::filesystem::create_directory("elsewhere");
  writeFile("elsewhere/0001.spc", spcFile(5, 1, {{7, "hi"}}));
  const std::string chosen = (temp_.path() / "elsewhere/0001.spc").string();
  recorder_.answer = chosen;
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  const std::string text = (temp_.path() / "elsewhere/0001.txt").string();
  EXPECT_EQ(state_.session.pathBuffer, text);
  EXPECT_EQ(state_.statusState, StatusState::kOpening);
  EXPECT_EQ(readFile(text), bytesOf(speechText(text, "5", "1", {"[LINE:0007]hi"})));

  recorder_.answer = text;
  spcdesk::runCommand(state_, spcdesk::kCommandTextToSpc, recorder_.host());
  EXPECT_EQ(readFile("elsewhere/mod/0001.spc"), readFile("elsewhere/0001.spc"));
  EXPECT_FALSE(std::filesystem::exists("mod"));
  EXPECT_EQ(recorder_.dialogs,
            (std::vector<std::pair<std::string, std::string>>{
                {"Speech Files (*.spc) *.spc", ""}, {"Speech Files (*.txt) *.txt", text}}));

  recorder_.answer.reset();
  state_.statusState = StatusState::kFinished;
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  EXPECT_EQ(state_.statusState, StatusState::kFinished);
  EXPECT_EQ(state_.session.pathBuffer, (temp_.path() / "elsewhere/0001.spc").string());
  EXPECT_TRUE(recorder_.messages.empty());
}

TEST_F(DeskCommandsTest, ExitAndUnknownCommands) {
  spcdesk::runCommand(state_, 4242, recorder_.host());
  EXPECT_EQ(recorder_.closes, 0);
  EXPECT_EQ(state_.statusState, StatusState::kIdle);
  spcdesk::runCommand(state_, spcdesk::kCommandExit, recorder_.host());
  EXPECT_EQ(recorder_.closes, 1);
}

TEST(DeskMenusTest, ItemsAndNumbers) {
  std::vector<platform::Menu> menus = spcdesk::deskMenus();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].label, "&File");
  EXPECT_EQ(menus[1].label, "&Batch");
  std::vector<std::pair<std::string, int>> items;
  for (const platform::Menu& menu : menus)
    for (const platform::MenuCommand& item : menu.items)
      items.emplace_back(item.label, item.command);
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"&SPC to TXT", 1003},
                                                             {"&TXT to SPC", 1002},
                                                             {"E&xit", 1001},
                                                             {"&SPC to TXT(All Files)", 2001},
                                                             {"&TXT to SPC(All Files)", 2002}}));
}

}  // namespace
