// The piece joiner's test fixtures: a private folder to run the joiner in, output files kept in
// memory for the joiner on bytes, and what a run showed on the console and reported.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_folder.h"
#include "piece_joiner/piece_walk.h"
#include "platform/console_printer.h"
#include "platform/reporter.h"
#include "speech_core/realign.h"
#include "tests/support/speech_files.h"
#include "tests/support/testutil.h"
#include "tools/piece_cutter.h"
#include "txtmerge/transcript.h"

namespace testutil {

using Files = std::map<std::string, std::string>;

// Speech text files as the conversion writes them, one behind the other in the pieces.
inline const std::string kFirst = numberedSpeechText("0001.txt", {"Hello.", "</n>Bye"});
inline const std::string kSecond =
    numberedSpeechText("0002.txt", {"One", "Two", "", "Three </n> four"});
inline const std::string kThird = numberedSpeechText("0003.txt", {"x"});

// `text` as an editor saves it with `lineEnd` for every CR LF, CR alone and LF alone.
inline std::string withLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n')
      out += lineEnd;
    else
      out += text[i];
  }
  return out;
}

// `text` as a tool that turns only CR LF pairs into LF saves it (a CR or LF alone stays).
inline std::string withPairsAsLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// `text` as the joiner re-aligns a spaced-out piece.
inline std::string joinerRealigned(std::string text) {
  text.resize(speech::realignText(reinterpret_cast<unsigned char*>(text.data()), text.size(),
                                  speech::RealignVariant::kPieceJoiner));
  return text;
}

// Output files kept in memory: the committed ones by name. Messages name each one by
// `pathPrefix` and its name. An append to the file named `failingName` fails, as on a full
// disk. A call out of turn (no file open, or one open already) fails the test.
class OutputsInMemory : public joiner::OutputSink {
 public:
  explicit OutputsInMemory(std::string pathPrefix = "") : prefix_(std::move(pathPrefix)) {}

  std::string pathOf(std::string_view name) const override { return prefix_ + std::string(name); }
  bool open(std::string_view name, std::string& /*error*/) override {
    EXPECT_FALSE(open_) << "opened " << name << " while " << name_ << " is open";
    open_ = true;
    name_ = name;
    bytes_.clear();
    return true;
  }
  bool append(std::string_view bytes, std::string& error) override {
    EXPECT_TRUE(open_) << "append with no file open";
    if (name_ == failingName) {
      error = pathOf(name_) + ": cannot write: no space left";
      open_ = false;
      return false;
    }
    bytes_ += bytes;
    return true;
  }
  bool commit(std::string& /*error*/) override {
    EXPECT_TRUE(open_) << "commit with no file open";
    open_ = false;
    files[name_] = bytes_;
    return true;
  }
  void discard() override {
    EXPECT_TRUE(open_) << "discard with no file open";
    open_ = false;
  }

  std::map<std::string, std::string> files;
  std::string failingName;

 private:
  std::string prefix_;
  bool open_ = false;
  std::string name_;
  std::string bytes_;
};

class JoinerTest : public ::testing::Test {
 protected:
  void writePiece(const std::string& name, std::string_view bytes) {
    ASSERT_TRUE(writeFile(dir_.path() / name, bytes)) << name;
  }
  // The pieces as 0000.txt, 0001.txt, ...
  void writePieces(const std::vector<std::string>& pieces) {
    std::string error;
    ASSERT_TRUE(devtools::writePieces(folder_, pieces, error)) << error;
  }
  // Runs txtmerge's join in the folder; `join` false stands for any answer but "y".
  void run(bool join = true) { joiner::joinPieceFiles(folder_, join, reporter_); }
  // Joins `pieces` in memory into memory_.
  void joinInMemory(std::vector<std::string> pieces) {
    joiner::PiecesInMemory source(std::move(pieces));
    joiner::joinPieces(source, memory_, reporter_);
  }

  Files outputs() const { return folderContents(dir_.path() / "text"); }
  // How messages name the output `name` of a run in the folder (run()).
  std::string outputPath(const std::string& name) const {
    return folder_ + shownPath("/text/" + name);
  }
  // What the run showed on the console.
  std::string console() const { return platform::transcriptOf(reporter_, txtmerge::kTranscript); }
  // Every problem reported, in order, whatever its severity.
  std::vector<std::string> problems() const {
    std::vector<std::string> messages;
    for (const auto& problem : reporter_.problems()) messages.push_back(problem.message);
    return messages;
  }
  // All problems in one text, for matching.
  std::string problemText() const {
    std::string all;
    for (const std::string& problem : problems()) all += problem + "\n";
    return all;
  }
  bool failed() const { return reporter_.count(platform::Severity::kError) > 0; }

  TempFolder dir_;  // the current folder while the test runs
  const std::string folder_ = dir_.path().string();
  platform::ReportLog reporter_{platform::ReportLog::Events::kKept};
  OutputsInMemory memory_{"text/"};
};

}  // namespace testutil
