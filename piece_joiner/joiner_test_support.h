// Test helpers: speech text files built from their lines, a private folder to run the
// joiner in, and what the joiner left there.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "piece_joiner/piece_walk.h"
#include "piece_joiner/run_state.h"

namespace joiner::testing {

// A speech text file as the SPC conversion writes it, named `name` in its FILENAME line.
inline std::string speechText(std::string_view name, const std::vector<std::string>& lines) {
  std::string text = "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: " + std::string(name) +
                     "[:::::]\r\n[:::::]HEADER: 7[:::::]\r\n[:::::]LINECOUNT: " +
                     std::to_string(lines.size()) + "[:::::]\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", (i + 1) % 10000);
    text += "[LINE:" + std::string(number) + "]" + lines[i] + "\r\n";
  }
  return text + "[:::::]Speech FINISH[:::::]";
}

// The same file as an editing tool spaces it out: a space on both sides of every marker,
// behind "[LINE:" and behind the "]" in front of each text.
inline std::string spacedSpeechText(std::string_view name, const std::vector<std::string>& lines) {
  std::string text = "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: " + std::string(name) +
                     " [:::::]\r\n[:::::] HEADER: 7 [:::::]\r\n[:::::] LINECOUNT: " +
                     std::to_string(lines.size()) + " [:::::]\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", (i + 1) % 10000);
    text += "[LINE: " + std::string(number) + "] " + lines[i] + "\r\n";
  }
  return text + "[:::::] Speech FINISH [:::::]";
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Name -> contents of every entry in `folder` (folders show as "<folder>").
inline std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : readFile(entry.path().string());
  return contents;
}

// A fresh folder under the test temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "joiner-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a folder in " << ::testing::TempDir();
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A private folder for one test, with a run state that reports into `console`/`problems`.
class JoinerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.path();
    state_.folder = folder_;
    state_.progress = [this](std::string_view line) { console_ += line; };
    state_.problem = [this](std::string_view message) { problems_.emplace_back(message); };
  }
  void writePiece(const std::string& name, std::string_view bytes) {
    writeFile(folder_ + "/" + name, bytes);
  }
  void writePieces(const std::vector<std::string>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%04zu.txt", i);
      writePiece(name, pieces[i]);
    }
  }
  void run() { joinPieces(state_); }
  std::map<std::string, std::string> outputs() { return folderContents(folder_ + "/text"); }
  // All problems in one text, for matching.
  std::string problemText() const {
    std::string all;
    for (const std::string& problem : problems_) all += problem + "\n";
    return all;
  }

  TempFolder dir_;
  std::string folder_;
  RunState state_;
  std::string console_;
  std::vector<std::string> problems_;
};

}  // namespace joiner::testing
