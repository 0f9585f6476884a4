// Test helpers: a fresh scratch folder as the current folder, sample archives, and a
// recorder of what a run shows.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archive_unpacker/run_callbacks.h"
#include "tools/sample_archive.h"
#include "platform/file_io.h"

namespace archive::testing {

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The unpacker works on fixed names in the current folder: each test runs in a fresh one.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string templ =
        (std::filesystem::temp_directory_path() / "archive_unpacker-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    folder_ = templ;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static void writeFile(const std::string& path, const Bytes& bytes) {
    std::string error;
    ASSERT_TRUE(platform::writeWholeFile(path, bytes.data(), bytes.size(), error)) << error;
  }
  static Bytes readFile(const std::string& path) {
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(platform::readWholeFile(path, bytes, error)) << error;
    return bytes;
  }
  // Names in `folder` (relative to the scratch folder), sorted.
  static std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

inline Bytes buildArchive(const devtools::SampleArchivePlan& plan, devtools::SampleArchiveLayout& layout) {
  Bytes bytes;
  std::string error;
  EXPECT_TRUE(devtools::buildSampleArchive(plan, bytes, layout, error)) << error;
  return bytes;
}

inline Bytes buildArchive(const devtools::SampleArchivePlan& plan) {
  devtools::SampleArchiveLayout layout;
  return buildArchive(plan, layout);
}

inline void putField(Bytes& bytes, std::int64_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[static_cast<std::size_t>(at) + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Everything a run hands to its window.
struct RunRecorder {
  std::vector<platform::Picture> pictures;
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  int quitRequests = 0;
  // "repaint", "box <caption>" and "quit", in the order they came.
  std::vector<std::string> events;

  RunCallbacks callbacks() {
    return RunCallbacks{[this](const platform::Picture& picture) {
                          pictures.push_back(picture);
                          events.push_back("repaint");
                        },
                        [this](const std::string& caption, const std::string& text) {
                          messages.emplace_back(caption, text);
                          events.push_back("box " + caption);
                        },
                        [this] {
                          ++quitRequests;
                          events.push_back("quit");
                        }};
  }
};

}  // namespace archive::testing
