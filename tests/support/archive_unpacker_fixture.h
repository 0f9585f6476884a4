// The archive unpacker's test fixtures: sample archives, field patches, and a recorder of
// what a run shows. Folders and files come from tests/support/testutil.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "archive_unpacker/run_callbacks.h"
#include "tests/support/testutil.h"
#include "tools/sample_archive.h"

namespace testutil {

inline Bytes buildArchive(const devtools::SampleArchivePlan& plan,
                          devtools::SampleArchiveLayout& layout) {
  Bytes bytes;
  std::string error;
  EXPECT_TRUE(devtools::buildSampleArchive(plan, bytes, layout, error)) << error;
  return bytes;
}

inline Bytes buildArchive(const devtools::SampleArchivePlan& plan) {
  devtools::SampleArchiveLayout layout;
  return buildArchive(plan, layout);
}

// Overwrites the 32-bit little-endian field at `at`.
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

  archive::RunCallbacks callbacks() {
    return archive::RunCallbacks{[this](const platform::Picture& picture) {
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

  // The lines of the "Decode" box that ends a run with problems; none without that box.
  std::vector<std::string> decodeReports() const {
    std::vector<std::string> lines;
    for (const auto& [caption, text] : messages) {
      if (caption != "Decode") continue;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }
};

}  // namespace testutil
