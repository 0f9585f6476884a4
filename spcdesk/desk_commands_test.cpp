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

// How the Open dialog gives a file: by its byte path, or by its folder and name alone, as
// for a folder that has no byte name.
enum class Given { kByPath, kInsideFolder };

// The Open dialog's answer for the file at `path`, a byte path from the current folder.
platform::ChosenFile chosenAt(const std::string& path, Given given = Given::kByPath) {
  const std::string folder = platform::folderOf(path);
  return {platform::SystemFolder::at(folder.empty() ? "." : folder), platform::nameOf(path),
          given == Given::kByPath ? platform::nativeSeparators(path) : "", ""};
}

struct RecordingHost {
  std::optional<platform::ChosenFile> answer;  // what the Open dialog returns
  // Of each Open dialog: its filter ("<description> <pattern>") and the name offered.
  std::vector<std::pair<std::string, std::string>> dialogs;
  std::vector<std::string> shown;  // "<state word> <path>" of each picture shown
  std::vector<std::string> messages;
  std::vector<platform::MessageIcon> icons;  // of each message
  int closes = 0;
  // Questions: the answers given in turn (none: the host cannot ask), and each question
  // asked as "<caption>|<text>|<choice>,<choice>...|<default>".
  std::optional<std::vector<std::size_t>> answers;
  std::vector<std::string> questions;
  // The folder dialog: what it returns, each "<title>|<start folder>" asked, each title set.
  std::optional<platform::SystemFolder> folderAnswer;
  std::vector<std::string> folderDialogs;
  std::vector<std::string> titles;

  platform::WindowHost host() {
    platform::WindowHost recording;
    recording.chooseFile = [this](const platform::FileFilter& filter, const std::string& offered) {
      dialogs.emplace_back(filter.description + " " + filter.pattern, offered);
      return answer;
    };
    recording.showPicture = [this](const platform::Picture& picture) {
      std::string line = picture.texts.at(1).text;
      if (picture.texts.size() > 2) line += " " + picture.texts[2].text;
      shown.push_back(line);
    };
    recording.showMessage = [this](const std::string& caption, const std::string& text,
                                   platform::MessageIcon icon) {
      messages.push_back(caption + "|" + text);
      icons.push_back(icon);
    };
    recording.close = [this] { ++closes; };
    recording.chooseFolder = [this](const std::string& title, const platform::SystemFolder& start) {
      folderDialogs.push_back(title + "|" + (start.empty() ? "" : start.shown()));
      return folderAnswer;
    };
    recording.setTitle = [this](const std::string& title) { titles.push_back(title); };
    if (answers) {
      recording.askQuestion = [this](const std::string& caption, const std::string& text,
                                     const std::vector<std::string>& choices,
                                     std::size_t defaultChoice) {
        std::string question = caption + "|" + text + "|";
        for (const std::string& choice : choices) question += choice + ",";
        questions.push_back(question + "|" + std::to_string(defaultChoice));
        const std::size_t given =
            questions.size() <= answers->size() ? (*answers)[questions.size() - 1] : defaultChoice;
        return given;
      };
    }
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
// the screen, or that grows wider than the screen with each long name; a list past the
// box that can be read nowhere; and a failure shown with the icon of a warning.
TEST_F(DeskCommandsTest, ManyFailuresMakeABoxThatFits) {
  const std::string longName(120, 'n');
  for (int i = 0; i < 300; ++i)
    writeFile(longName + std::to_string(1000 + i) + ".txt", bytesOf("no head lines"));
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.icons, std::vector{platform::MessageIcon::kError});
  // The heading, six messages of three lines, the count; then where the whole list is.
  const std::string where = platform::wrapLine(
      "The whole list is in " + (std::filesystem::current_path() / "spcdesk.log").string() + ".");
  const std::string& box = recorder_.messages[0];
  ASSERT_TRUE(box.ends_with("\n... and 294 more\n\n" + where)) << box;
  std::vector<std::string> lines;
  std::istringstream text(box.substr(0, box.size() - where.size()));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines.size(), 21u);  // the empty line before `where` too
  for (const std::string& line : lines) EXPECT_LE(line.size(), platform::kBoxLineWidth) << line;

  const std::string log = readText("spcdesk.log");
  std::string expected = "spcdesk: Conversion failed\r\nNot converted:\r\n";
  for (int i = 0; i < 300; ++i)
    expected += longName + std::to_string(1000 + i) +
                ".txt: line 1: the \"Speech START\" line is missing; restore it; no SPC file "
                "was written\r\n";
  EXPECT_EQ(log, expected);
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

// A batch that meets edited texts asks for each whether to replace or keep it, until an
// answer for all. Catches an edit replaced without asking or without a backup, a kept
// file that is written or counted as failed, an answer for all that is asked again or
// not followed, and a question or note that names the wrong files.
TEST_F(DeskCommandsTest, BatchAsksBeforeReplacingAnEdit) {
  enum { kReplace, kReplaceAll, kKeep, kKeepAll };
  struct Case {
    std::vector<std::size_t> answers;
    std::string replaced;  // the stems of the texts replaced; the others are kept
    std::size_t asked;
  };
  const Case cases[] = {
      {{kReplace, kKeepAll}, "a", 2},
      {{kReplaceAll}, "abc", 1},
      {{kKeep, kReplace, kKeep}, "b", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replaced);
    TempFolder folder;
    spcdesk::DeskState state;
    RecordingHost recorder;
    recorder.answers = c.answers;
    std::string notes;
    for (const std::string stem : {"a", "b", "c"}) {
      writeFile(stem + ".spc", spcFile(1, 1, {{1, stem}}));
      writeFile(stem + ".txt", bytesOf("edited " + stem));
      const bool replaced = c.replaced.find(stem) != std::string::npos;
      notes += "\n" + (replaced ? stem +
                                      ".txt: the file there held other contents; they were "
                                      "kept as " +
                                      stem + ".txt.bak"
                                : stem + ".spc: not converted, as you chose: " + stem +
                                      ".txt is left as it is");
    }
    writeFile("d.spc", spcFile(1, 1, {{1, "d"}}));
    spcdesk::runCommand(state, spcdesk::kCommandAllSpcToText, recorder.host());
    for (const std::string stem : {"a", "b", "c"}) {
      const bool replaced = c.replaced.find(stem) != std::string::npos;
      EXPECT_EQ(
          readText(stem + ".txt"),
          replaced ? speechText(stem + ".txt", "1", "1", {"[LINE:0001]" + stem}) : "edited " + stem)
          << stem;
      EXPECT_EQ(std::filesystem::exists(stem + ".txt.bak"), replaced) << stem;
    }
    EXPECT_TRUE(std::filesystem::exists("d.txt"));
    ASSERT_EQ(recorder.questions.size(), c.asked);
    EXPECT_EQ(recorder.questions[0],
              "Replace or keep?|a.txt is already there and differs from what SPC to TXT makes "
              "of a.spc.\nIt may hold your edits.\n\nReplace: write a fresh one and keep yours as "
              "a.txt.bak.\nKeep: leave yours as it is; a.spc is not converted.\n\nReplace all, "
              "Keep all: the same for every other such file of this batch.|&Replace,Replace "
              "&all,&Keep,Keep a&ll,|2");
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"Converted with notes|Notes:" + notes});
    EXPECT_EQ(state.statusState, StatusState::kFinished);
  }
}

// The single-file command asks too, with no answer for all. Catches a question that
// leaves out the unknown data file, a replace that keeps only one of the two, and a host
// that cannot ask getting anything but the refusal.
TEST_F(DeskCommandsTest, SingleFileAsksBeforeReplacingAnEdit) {
  const Bytes spc = spcFile(1, 1, {{1, "x"}}, bytesOf("\x01"));
  const std::string chosen = (temp_.path() / "a.spc").string();
  const std::string stem = (temp_.path() / "a").string();
  writeFile("a.spc", spc);
  writeFile("a.txt", bytesOf("edited"));
  writeFile("a.ext", bytesOf("other"));
  recorder_.answer = chosenAt(chosen);
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{
                "Conversion failed|Not converted:\n" +
                platform::wrapLine(chosen + ": not converted: " + stem + ".txt and " + stem +
                                   ".ext are already there and differ from what the "
                                   "conversion gives (edited?), so they are left as they "
                                   "are; to get fresh ones, run again with --replace, which "
                                   "keeps the old ones as a.txt.bak and a.ext.bak, or move "
                                   "them away")});
  EXPECT_EQ(state_.statusState, StatusState::kOpeningFailed);

  const std::string question =
      "Replace or keep?|" +
      platform::wrapLine(stem + ".txt and " + stem + ".ext are already there and differ from " +
                         "what SPC to TXT makes of " + chosen + ".") +
      "\nThey may hold your edits.\n\nReplace: write fresh ones and keep yours as a.txt.bak and "
      "a.ext.bak.\n" +
      platform::wrapLine("Keep: leave yours as they are; " + chosen + " is not converted.") +
      "|&Replace,&Keep,|1";
  recorder_.answers = std::vector<std::size_t>{1};
  recorder_.messages.clear();
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.questions, std::vector<std::string>{question});
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{
                "Converted with notes|Notes:\n" +
                platform::wrapLine(chosen + ": not converted, as you chose: " + stem + ".txt and " +
                                   stem + ".ext are left as they are")});
  EXPECT_EQ(readFile("a.txt"), bytesOf("edited"));
  EXPECT_EQ(state_.statusState, StatusState::kOpening);

  recorder_.answers = std::vector<std::size_t>{0};
  recorder_.questions.clear();
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.questions, std::vector<std::string>{question});
  EXPECT_EQ(readFile("a.txt.bak"), bytesOf("edited"));
  EXPECT_EQ(readFile("a.ext.bak"), bytesOf("other"));
  EXPECT_EQ(readFile("a.ext"), bytesOf("\x01"));
  EXPECT_EQ(state_.session.pathBuffer, stem + ".ext");
  EXPECT_EQ(state_.statusState, StatusState::kOpening);
}

// A batch converts its files on several threads. Catches a status shown out of the order
// of the files, and two SPC files whose texts share a name ("k.SPC", "k.spc") converted in
// the wrong order: the text of the second must take the name (replace is answered), the
// first be kept aside.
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
  recorder_.answers = std::vector<std::size_t>{0};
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
    EXPECT_EQ(recorder_.messages,
              (std::vector<std::string>{
                  "Nothing to convert|" +
                  platform::wrapLine("No *.txt file in " + temp_.path().string()) + rest}));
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
                "Nothing to convert|" +
                    platform::wrapLine("No *.txt file in " + temp_.path().string()) + rest,
                "Nothing to convert|No *.spc file in the current folder" + rest}));
  EXPECT_EQ(recorder_.closes, 0);
  EXPECT_EQ(state_.statusState, StatusState::kIdle);
  EXPECT_TRUE(recorder_.shown.empty());
}

// Catches output written into the current folder for a file chosen elsewhere, and a
// cancelled dialog that changes anything.
TEST_F(DeskCommandsTest, SingleFileChosenInAnotherFolder) {
  std::filesystem::create_directory("elsewhere");
  writeFile("elsewhere/0001.spc", spcFile(5, 1, {{7, "hi"}}));
  // As the dialog gives a file outside the current folder: by its full path.
  const std::string chosen =
      platform::nativeSeparators((temp_.path() / "elsewhere/0001.spc").string());
  recorder_.answer = chosenAt(chosen);
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  const std::string text =
      platform::nativeSeparators((temp_.path() / "elsewhere/0001.txt").string());
  EXPECT_EQ(state_.session.pathBuffer, text);
  EXPECT_EQ(state_.statusState, StatusState::kOpening);
  EXPECT_EQ(readFile(text), bytesOf(speechText(text, "5", "1", {"[LINE:0007]hi"})));

  recorder_.answer = chosenAt(text);
  spcdesk::runCommand(state_, spcdesk::kCommandTextToSpc, recorder_.host());
  EXPECT_EQ(readFile("elsewhere/mod/0001.spc"), readFile("elsewhere/0001.spc"));
  EXPECT_FALSE(std::filesystem::exists("mod"));

  recorder_.answer.reset();
  state_.statusState = StatusState::kFinished;
  spcdesk::runCommand(state_, spcdesk::kCommandSpcToText, recorder_.host());
  EXPECT_EQ(state_.statusState, StatusState::kFinished);
  EXPECT_EQ(state_.session.pathBuffer, chosen);
  EXPECT_TRUE(recorder_.messages.empty());
}

// The Open dialog's name field holds the file the status area names only when that is a
// file of the kind the dialog lists, in the working folder, so that Return converts it
// again. Catches the SPC file that TXT to SPC wrote into mod/ offered by the name the status
// gives it, which is the original's beside the text (Return would convert that again), an
// unknown data file offered for a text, a file of another folder offered by its bare name, a
// name counted from the wrong folder, and a name offered that no longer exists.
TEST_F(DeskCommandsTest, OpenDialogOffersOnlyAFileOfItsKindInTheWorkingFolder) {
  struct Case {
    std::string what;
    int command;
    std::string chosen;
    Given given;
    std::string removed;    // after the conversion
    std::string spcOffer;   // then offered by SPC to TXT
    std::string textOffer;  // and by TXT to SPC
  };
  const Case cases[] = {
      {"after SPC to TXT", spcdesk::kCommandSpcToText, "a.spc", Given::kByPath, "", "", "a.txt"},
      {"an unknown data file", spcdesk::kCommandSpcToText, "b.spc", Given::kByPath, "", "", ""},
      {"after TXT to SPC", spcdesk::kCommandTextToSpc, "c.txt", Given::kByPath, "", "", ""},
      {"a file that failed", spcdesk::kCommandSpcToText, "bad.spc", Given::kByPath, "", "bad.spc",
       ""},
      {"a file in another folder", spcdesk::kCommandSpcToText, "sub/d.spc", Given::kByPath, "", "",
       ""},
      {"a name in another folder", spcdesk::kCommandSpcToText, "sub/e.spc", Given::kInsideFolder,
       "", "", ""},
      {"a missing file", spcdesk::kCommandSpcToText, "a.spc", Given::kByPath, "a.txt", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    spcdesk::DeskState state;
    RecordingHost recorder;
    std::filesystem::create_directory("sub");
    writeFile("a.spc", spcFile(1, 1, {{1, "a"}}));
    writeFile("b.spc", spcFile(2, 1, {{1, "b"}}, bytesOf("\x01")));
    writeFile("c.txt", bytesOf(speechText("c.txt", "3", "1", {"[LINE:0001]c"})));
    writeFile("c.spc", spcFile(3, 1, {{1, "c"}}));  // its original, beside it
    writeFile("bad.spc", bytesOf("bad"));           // too short
    writeFile("sub/d.spc", spcFile(4, 1, {{1, "d"}}));
    writeFile("sub/e.spc", spcFile(5, 1, {{1, "e"}}));
    writeFile("e.txt", bytesOf(speechText("e.txt", "5", "1", {"[LINE:0001]e"})));
    recorder.answer = chosenAt(c.chosen, c.given);
    spcdesk::runCommand(state, c.command, recorder.host());
    if (!c.removed.empty()) std::filesystem::remove(c.removed);
    recorder.answer.reset();
    spcdesk::runCommand(state, spcdesk::kCommandSpcToText, recorder.host());
    spcdesk::runCommand(state, spcdesk::kCommandTextToSpc, recorder.host());
    EXPECT_EQ(recorder.dialogs,
              (std::vector<std::pair<std::string, std::string>>{
                  {c.command == spcdesk::kCommandSpcToText ? "Speech Files (*.spc) *.spc"
                                                           : "Speech Files (*.txt) *.txt",
                   ""},
                  {"Speech Files (*.spc) *.spc", c.spcOffer},
                  {"Speech Files (*.txt) *.txt", c.textOffer}}));
  }
}

// The file chosen is reached as the dialog gives it: by its byte path, or by its name inside
// its folder when the folder has no byte name (the current folder the same afterwards); a
// file that cannot be reached is refused in a box with the error icon, and the status stays.
// Catches outputs written into the working folder, a folder left entered, and a refusal
// that converts anything or passes in silence.
TEST_F(DeskCommandsTest, ChosenFileIsReachedAsTheDialogGivesIt) {
  const std::string problem =
      "C:\\x\\L.spc: its name holds letters that the ANSI code page (1252) cannot spell; "
      "rename the file";
  struct Case {
    std::string what;
    std::string chosen;  // "": a file that has no byte name
    Given given;
    std::string pathAfter;  // the text sub/v.txt made, by the name the status shows ("": none)
    StatusState statusAfter;
  };
  const Case cases[] = {
      {"by its path", "sub/v.spc", Given::kByPath, platform::nativeSeparators("sub/v.txt"),
       StatusState::kOpening},
      {"inside its folder", "sub/v.spc", Given::kInsideFolder, "v.txt", StatusState::kOpening},
      {"a name without bytes", "", Given::kByPath, "", StatusState::kIdle},
      {"a folder that cannot be entered", "gone/v.spc", Given::kInsideFolder, "",
       StatusState::kIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    spcdesk::DeskState state;
    RecordingHost recorder;
    std::filesystem::create_directory("sub");
    writeFile("sub/v.spc", spcFile(1, 1, {{1, "v"}}));
    recorder.answer =
        c.chosen.empty() ? platform::ChosenFile{{}, "", "", problem} : chosenAt(c.chosen, c.given);
    std::string refusal = problem;
    if (!c.chosen.empty() && !platform::isFolder(platform::folderOf(c.chosen)))
      refusal = (folder.path() / platform::folderOf(c.chosen)).string() +
                ": cannot enter the folder: No such file or directory; v.spc was not converted";
    spcdesk::runCommand(state, spcdesk::kCommandSpcToText, recorder.host());
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
    EXPECT_EQ(state.statusState, c.statusAfter);
    EXPECT_EQ(state.session.pathBuffer, c.pathAfter);
    EXPECT_EQ(listFolder("."), std::vector<std::string>{"sub"});
    if (c.pathAfter.empty()) {
      EXPECT_EQ(listFolder("sub"), std::vector<std::string>{"v.spc"});
      EXPECT_EQ(recorder.messages, std::vector<std::string>{"Conversion failed|Not converted:\n" +
                                                            platform::wrapLine(refusal)});
      EXPECT_EQ(recorder.icons, std::vector{platform::MessageIcon::kError});
    } else {
      EXPECT_EQ(readFile("sub/v.txt"),
                bytesOf(speechText(c.pathAfter, "1", "1", {"[LINE:0001]v"})));
      EXPECT_TRUE(recorder.messages.empty());
    }
  }
}

TEST_F(DeskCommandsTest, ExitAndUnknownCommands) {
  spcdesk::runCommand(state_, 4242, recorder_.host());
  EXPECT_EQ(recorder_.closes, 0);
  EXPECT_EQ(state_.statusState, StatusState::kIdle);
  spcdesk::runCommand(state_, spcdesk::kCommandExit, recorder_.host());
  EXPECT_EQ(recorder_.closes, 1);
}

// Files given at start or dropped are converted by the kind their names show, in any case,
// as one batch. Catches a file of another kind that stops the rest or is passed over in
// silence, a status that ends on the last file converted although one failed, a .txt
// converted the wrong way, and pending files converted twice.
TEST_F(DeskCommandsTest, GivenFilesAreConvertedByKind) {
  writeFile("a.spc", spcFile(1, 1, {{1, "x"}}));
  writeFile("b.TXT", bytesOf(speechText("b.TXT", "2", "1", {"[LINE:0001]y"})));
  writeFile("c.SPC", spcFile(3, 0, {}));
  writeFile("notes.doc", bytesOf("notes"));
  state_.pendingFiles = {"a.spc", "notes.doc", "b.TXT", "c.SPC"};
  spcdesk::convertPendingFiles(state_, recorder_.host());
  EXPECT_TRUE(state_.pendingFiles.empty());
  EXPECT_EQ(readFile("a.txt"), bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x"})));
  EXPECT_EQ(readFile("mod/b.spc"), spcFile(2, 1, {{1, "y"}}));
  EXPECT_TRUE(std::filesystem::exists("c.txt"));
  EXPECT_EQ(readFile("notes.doc"), bytesOf("notes"));
  EXPECT_FALSE(std::filesystem::exists("mod/notes.spc"));
  EXPECT_EQ(recorder_.shown,
            (std::vector<std::string>{"OPENING... a.txt", "FAILED notes.doc", "FINISHED b.spc",
                                      "FINISHED c.txt", "FAILED notes.doc"}));
  EXPECT_EQ(state_.statusState, StatusState::kFailed);
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{"Conversion failed|Not converted:\nnotes.doc: neither an "
                                     "SPC file (.spc) nor a speech text (.txt); it was left as "
                                     "it is"});

  recorder_ = RecordingHost();
  spcdesk::convertPendingFiles(state_, recorder_.host());
  EXPECT_TRUE(recorder_.shown.empty());
  EXPECT_TRUE(recorder_.messages.empty());
}

// A folder among the files stands for its *.spc files, converted as SPC to TXT(All Files)
// converts them in that folder. Catches a folder's texts converted too, outputs written
// into the current folder or named otherwise than by the batch, the current folder left
// moved, and a folder without SPC files that is passed over in silence.
TEST_F(DeskCommandsTest, GivenFolderConvertsItsSpcFiles) {
  std::filesystem::create_directories("game/spc");
  std::filesystem::create_directory("empty");
  writeFile("game/spc/0001.spc", spcFile(1, 1, {{1, "x"}}));
  writeFile("game/spc/0002.SPC", spcFile(2, 1, {{1, "y"}}));
  writeFile("game/spc/0003.txt", bytesOf(speechText("0003.txt", "3", "1", {"[LINE:0001]z"})));
  writeFile("single.spc", spcFile(4, 1, {{1, "w"}}));
  const std::string folder = (temp_.path() / "game/spc").string();
  spcdesk::convertFiles(state_, {folder, "empty", "single.spc"}, recorder_.host());
  EXPECT_EQ(std::filesystem::current_path(), temp_.path());
  EXPECT_EQ(readFile("game/spc/0001.txt"),
            bytesOf(speechText("0001.txt", "1", "1", {"[LINE:0001]x"})));
  EXPECT_TRUE(std::filesystem::exists("game/spc/0002.txt"));
  EXPECT_FALSE(std::filesystem::exists("game/spc/mod"));
  EXPECT_TRUE(std::filesystem::exists("single.txt"));
  EXPECT_EQ(listFolder("."),
            (std::vector<std::string>{"empty", "game", "single.spc", "single.txt"}));
  EXPECT_EQ(recorder_.shown,
            (std::vector<std::string>{"OPENING... 0001.txt", "FINISHED 0002.txt", "FAILED empty",
                                      "FINISHED single.txt", "FAILED empty"}));
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{
                "Conversion failed|Not converted:\nempty: no *.spc file in "
                "this folder; of a folder only its SPC files are converted (SPC to TXT)"});
}

// File > Open Folder moves the batch commands to the folder chosen and names it in the
// title. Catches a batch that still converts the first folder, a title not set or set on
// cancel, a cancelled or failed choice that moves anything, and a "Nothing to convert" box
// that sends the user back to the folder the program was started in.
TEST_F(DeskCommandsTest, OpenFolderMovesTheBatch) {
  std::filesystem::create_directory("chosen");
  writeFile("top.spc", spcFile(1, 1, {{1, "top"}}));
  writeFile("chosen/inner.spc", spcFile(2, 1, {{1, "in"}}));

  spcdesk::runCommand(state_, spcdesk::kCommandOpenFolder, recorder_.host());  // cancelled
  EXPECT_EQ(std::filesystem::current_path(), temp_.path());
  EXPECT_TRUE(recorder_.titles.empty());
  EXPECT_TRUE(state_.chosenFolder.empty());

  recorder_.folderAnswer = platform::SystemFolder::at("gone");  // no such folder
  spcdesk::runCommand(state_, spcdesk::kCommandOpenFolder, recorder_.host());
  EXPECT_EQ(std::filesystem::current_path(), temp_.path());
  EXPECT_TRUE(recorder_.titles.empty());
  ASSERT_EQ(recorder_.messages.size(), 1u);
  const std::string cannot =
      platform::wrapLine("Cannot enter the folder " + (temp_.path() / "gone").string() +
                         ": No such file or directory");
  EXPECT_EQ(recorder_.messages[0].rfind("Open Folder|" + cannot + "\n\n", 0), 0u)
      << recorder_.messages[0];
  EXPECT_EQ(recorder_.icons, std::vector{platform::MessageIcon::kError});

  const std::string chosen = (temp_.path() / "chosen").string();
  recorder_.folderAnswer = platform::SystemFolder::at("chosen");
  spcdesk::runCommand(state_, spcdesk::kCommandOpenFolder, recorder_.host());
  EXPECT_EQ(recorder_.titles, std::vector<std::string>{"MythQuilter SPC - " + chosen});
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.shown, std::vector<std::string>{"OPENING... inner.txt"});
  EXPECT_TRUE(std::filesystem::exists(temp_.path() / "chosen/inner.txt"));
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "top.txt"));
  spcdesk::runCommand(state_, spcdesk::kCommandAllTextToSpc, recorder_.host());
  EXPECT_TRUE(std::filesystem::exists(temp_.path() / "chosen/mod/inner.spc"));

  recorder_.messages.clear();
  std::filesystem::remove(temp_.path() / "chosen/inner.spc");
  std::filesystem::remove(temp_.path() / "chosen/inner.txt");
  spcdesk::runCommand(state_, spcdesk::kCommandAllSpcToText, recorder_.host());
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{"Nothing to convert|" +
                                     platform::wrapLine("No *.spc file in " + chosen) +
                                     "\n\nThe batch commands convert the files of the folder "
                                     "chosen with File > Open Folder."});
  EXPECT_EQ(recorder_.folderDialogs, (std::vector<std::string>{"Folder of the batch commands|",
                                                               "Folder of the batch commands|",
                                                               "Folder of the batch commands|"}));
  spcdesk::runCommand(state_, spcdesk::kCommandOpenFolder, recorder_.host());
  EXPECT_EQ(recorder_.folderDialogs.back(), "Folder of the batch commands|" + chosen);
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
                                                             {"&Open Folder...", 1004},
                                                             {"&SPC to TXT(All Files)", 2001},
                                                             {"&TXT to SPC(All Files)", 2002}}));
}

}  // namespace
