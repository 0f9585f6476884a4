// Whole-file reading and safe writing: the guarantees every output of the toolkit relies on.
#include "platform/file_io.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/testutil.h"

namespace {

using testutil::bytesOf;
using testutil::readFile;
using testutil::TempFolder;
using testutil::writeFile;

std::size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

// Catches a read that loses bytes (including NULs and high bytes) or fails on an empty file.
TEST(ReadWholeFile, ReturnsEveryByte) {
  TempFolder temp;
  testutil::Bytes all;
  for (int i = 0; i < 256 * 3; ++i) all.push_back(static_cast<unsigned char>(i));
  writeFile("all.bin", all);
  writeFile("empty.bin", "");
  std::vector<unsigned char> got;
  std::string error;
  ASSERT_TRUE(platform::readWholeFile("all.bin", got, error)) << error;
  EXPECT_EQ(got, all);
  ASSERT_TRUE(platform::readWholeFile("empty.bin", got, error)) << error;
  EXPECT_TRUE(got.empty());
}

// Catches failures that do not name the file and the reason.
TEST(ReadWholeFile, FailureNamesFileAndReason) {
  TempFolder temp;
  std::filesystem::create_directory("folder");
  std::vector<unsigned char> got;
  std::string error;
  EXPECT_FALSE(platform::readWholeFile("missing.txt", got, error));
  EXPECT_EQ(error, "missing.txt: cannot open: No such file or directory");
  EXPECT_FALSE(platform::readWholeFile("folder", got, error));
  EXPECT_EQ(error, "folder: is a folder, not a file");
}

// Catches a target that appears or changes before commit, and temporary files left behind.
TEST(SafeFile, TargetChangesOnlyOnCommit) {
  TempFolder temp;
  writeFile("out.txt", bytesOf("old"));
  std::string error;
  {
    platform::SafeFile file;
    ASSERT_TRUE(file.open("out.txt", error)) << error;
    ASSERT_TRUE(file.append("new ", 4, error));
    EXPECT_EQ(readFile("out.txt"), bytesOf("old"));
    ASSERT_TRUE(file.append("bytes", 5, error));
    ASSERT_TRUE(file.commit(error)) << error;
  }
  EXPECT_EQ(readFile("out.txt"), bytesOf("new bytes"));
  EXPECT_EQ(entriesIn("."), 1u);
  struct stat st;
  ASSERT_EQ(::stat("out.txt", &st), 0);
  EXPECT_NE(st.st_mode & S_IRUSR, 0u);
  EXPECT_NE(st.st_mode & S_IRGRP, 0u) << "the file keeps the private mode of its temporary file";
}

// Catches an abandoned write that destroys the previous file or leaves its temporary file.
TEST(SafeFile, AbandonedWriteKeepsOldFile) {
  TempFolder temp;
  writeFile("out.txt", bytesOf("old"));
  std::string error;
  {
    platform::SafeFile file;
    ASSERT_TRUE(file.open("out.txt", error));
    ASSERT_TRUE(file.append("half", 4, error));
  }
  EXPECT_EQ(readFile("out.txt"), bytesOf("old"));
  EXPECT_EQ(entriesIn("."), 1u);
}

// Catches a whole-file write that is no longer atomic: one that fails half-way must keep
// the previous file and leave no temporary file. A file size limit makes the disk refuse
// the rest of the bytes (permissions would not stop a test run as root).
TEST(WriteWholeFile, FailureHalfWayKeepsPreviousFile) {
  TempFolder temp;
  writeFile("out.bin", bytesOf("previous contents"));
  const std::vector<unsigned char> big(64 * 1024, 'n');
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = platform::writeWholeFile("out.bin", big.data(), big.size(), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(error.rfind("out.bin: ", 0), 0u) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(readFile("out.bin"), bytesOf("previous contents"));
  EXPECT_EQ(entriesIn("."), 1u) << "a temporary file was left behind";
}

// Catches a write into a missing folder that reports success or a vague reason.
TEST(SafeFile, MissingFolderIsReported) {
  TempFolder temp;
  std::string error;
  EXPECT_FALSE(platform::writeWholeFile("nowhere/out.txt", "x", 1, error));
  EXPECT_EQ(error, "nowhere/out.txt: cannot create: No such file or directory");
}

TEST(PathParts, SplitAndJoin) {
  struct Case { const char* path; const char* folder; const char* name; };
  for (const Case& c : {Case{"a.txt", "", "a.txt"}, Case{"dir/a.txt", "dir", "a.txt"},
                        Case{"/x/y/a.txt", "/x/y", "a.txt"}, Case{"/a.txt", "/", "a.txt"}}) {
    EXPECT_EQ(platform::folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::nameOf(c.path), c.name) << c.path;
    EXPECT_EQ(platform::joinPath(c.folder, c.name), c.path) << c.path;
  }
}

}  // namespace
