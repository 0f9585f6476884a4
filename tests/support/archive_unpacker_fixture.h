// The archive unpacker's test fixtures: sample archives and field patches. Folders and
// files come from tests/support/testutil.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace testutil
