// Whole-file reading and safe writing: the guarantees every output of the toolkit relies on.
#include "platform/file_io.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/folders.h"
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

// The file read into a ByteBuffer, as a vector for comparing.
bool readIntoByteBuffer(const std::string& path, std::vector<unsigned char>& got,
                        std::string& error) {
  platform::ByteBuffer buffer;
  std::string ignored;
  platform::readWholeFile("all.bin", buffer,
                          ignored);  // a buffer read into again holds only the new file
  const bool ok = platform::readWholeFile(path, buffer, error);
  got.assign(buffer.data(), buffer.data() + buffer.size());
  return ok;
}

// Both forms of readWholeFile: into a std::vector and into a ByteBuffer.
using ReadForm = bool (*)(const std::string&, std::vector<unsigned char>&, std::string&);
const ReadForm kReadForms[] = {platform::readWholeFile, readIntoByteBuffer};

// Catches a read that loses bytes (including NULs and high bytes) or fails on an empty file.
TEST(ReadWholeFileTest, ReturnsEveryByte) {
  TempFolder temp;
  testutil::Bytes all;
  for (int i = 0; i < 256 * 3; ++i) all.push_back(static_cast<unsigned char>(i));
  testutil::Bytes big;  // big enough to be read into memory asked for huge pages
  for (std::size_t i = 0; i < (std::size_t{3} << 20) + 5; ++i)
    big.push_back(static_cast<unsigned char>(i * 7));
  writeFile("all.bin", all);
  writeFile("big.bin", big);
  writeFile("empty.bin", "");
  for (ReadForm read : kReadForms) {
    std::vector<unsigned char> got;
    std::string error;
    ASSERT_TRUE(read("all.bin", got, error)) << error;
    EXPECT_EQ(got, all);
    ASSERT_TRUE(read("big.bin", got, error)) << error;
    EXPECT_TRUE(got == big);
    ASSERT_TRUE(read("empty.bin", got, error)) << error;
    EXPECT_TRUE(got.empty());
  }
}

// Bytes read stay as they were read when another program cuts the file short afterwards:
// catches a read that only maps the file, which then ends the program when it touches a
// page that the file no longer has.
TEST(ReadWholeFileTest, BytesStayWhenTheFileIsCutShortAfterwards) {
  TempFolder temp;
  testutil::Bytes big(std::size_t{4} << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i % 251);
  writeFile("big.bin", big);
  platform::ByteBuffer buffer;
  std::string error;
  ASSERT_TRUE(platform::readWholeFile("big.bin", buffer, error)) << error;
  std::filesystem::resize_file("big.bin", 0);
  ASSERT_EQ(buffer.size(), big.size());
  EXPECT_TRUE(std::equal(big.begin(), big.end(), buffer.data()));
}

// A file cut short and written back by another program over and over while it is read:
// each read gives a file of one of the lengths it had, or fails saying that the file
// changed. Catches a crash, and a read that passes off a file cut short part-way through
// the read as the file. (Bytes rewritten in place at the same length cannot be told.)
TEST(ReadWholeFileTest, FileCutShortWhileItIsReadFailsOrIsWhole) {
  TempFolder temp;
  std::string full(std::size_t{2} << 20, '\0');
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<char>('a' + i % 23);
  const std::size_t half = full.size() / 2;
  writeFile("moving.txt", full);
  std::atomic<bool> stop{false};
  std::jthread changer([&] {
    while (!stop) {
      std::error_code ignored;
      std::filesystem::resize_file("moving.txt", half, ignored);
      std::fstream tail("moving.txt", std::ios::binary | std::ios::in | std::ios::out);
      tail.seekp(static_cast<std::streamoff>(half));
      tail.write(full.data() + half, static_cast<std::streamsize>(full.size() - half));
    }
  });
  struct StopAtEnd {
    std::atomic<bool>& stop;
    ~StopAtEnd() { stop = true; }
  } stopAtEnd{stop};
  int read = 0, changed = 0;
  for (int i = 0; i < 150; ++i) {
    for (ReadForm readForm : kReadForms) {
      std::vector<unsigned char> got;
      std::string error;
      if (readForm("moving.txt", got, error)) {
        ++read;
        ASSERT_GE(got.size(), half);
        ASSERT_LE(got.size(), full.size());
        ASSERT_TRUE(
            std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(half), full.begin()));
      } else {
        ++changed;
        ASSERT_EQ(error,
                  "moving.txt: the file changed while it was read; nothing was written for it");
        ASSERT_TRUE(got.empty());
      }
    }
  }
  RecordProperty("read", read);
  RecordProperty("changed", changed);
}

// Catches failures that do not name the file and the reason, or leave bytes behind.
TEST(ReadWholeFileTest, FailureNamesFileAndReason) {
  TempFolder temp;
  std::filesystem::create_directory("folder");
  for (ReadForm read : kReadForms) {
    std::vector<unsigned char> got;
    std::string error;
    EXPECT_FALSE(read("missing.txt", got, error));
    EXPECT_EQ(error, "missing.txt: cannot open: No such file or directory" + testutil::lookedIn());
    EXPECT_FALSE(read("folder", got, error));
    EXPECT_EQ(error, "folder: is a folder, not a file");
    EXPECT_TRUE(got.empty());
  }
}

// Catches a target that appears or changes before commit, and temporary files left behind.
TEST(SafeFileTest, TargetChangesOnlyOnCommit) {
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
}

// An output gets the permissions of any new file, 0666 less the umask, whatever umask the
// user has: catches the private mode of a temporary file kept, and a mode fixed in the code.
TEST(SafeFileTest, OutputHasTheModeOfAnyNewFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no mode bits";
#else
  TempFolder temp;
  const mode_t userMask = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    ::umask(mask);
    std::string error;
    for (const char* name : {"new.txt", "replaced.txt"}) {
      if (std::string(name) == "replaced.txt") writeFile(name, bytesOf("old"));
      ASSERT_TRUE(platform::writeWholeFile(name, "x", 1, error)) << error;
      struct stat st;
      ASSERT_EQ(::stat(name, &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << name << " under umask 0" << std::oct << mask;
      std::filesystem::remove(name);
    }
  }
  ::umask(userMask);
#endif
}

// Catches a file being written that shows under a name of its own on Linux, where the
// system can keep it nameless: a crash half-way would leave it in the user's folder.
TEST(SafeFileTest, UnfinishedFileHasNoNameOnLinux) {
#ifndef __linux__
  GTEST_SKIP() << "only Linux makes nameless files";
#else
  TempFolder temp;
  std::string error;
  for (const bool earlier : {false, true}) {
    if (earlier) writeFile("out.txt", bytesOf("old"));
    platform::SafeFile file;
    ASSERT_TRUE(file.open("out.txt", error)) << error;
    ASSERT_TRUE(file.append("new", 3, error)) << error;
    EXPECT_EQ(entriesIn("."), earlier ? 1u : 0u);
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(readFile("out.txt"), bytesOf("new"));
    EXPECT_EQ(entriesIn("."), 1u);
  }
#endif
}

// Catches line-end translation or an end at byte 0x1A in either direction (a file opened
// in text mode on Windows), and a second write that cannot replace the first (a rename
// that refuses an existing target, as Windows' own does).
TEST(WriteWholeFileTest, KeepsEveryByteAndReplacesTheLastWrite) {
  TempFolder temp;
  testutil::Bytes all = bytesOf("line\nwindows line\r\nend\x1A after the end\r\r\n\n\r");
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<unsigned char>(i));
  std::vector<unsigned char> got;
  std::string error;
  for (const testutil::Bytes& bytes : {all, bytesOf("second\r\n"), all}) {
    ASSERT_TRUE(platform::writeWholeFile("out.bin", bytes.data(), bytes.size(), error)) << error;
    EXPECT_EQ(readFile("out.bin"), bytes);
    ASSERT_TRUE(platform::readWholeFile("out.bin", got, error)) << error;
    EXPECT_EQ(got, bytes);
  }
  EXPECT_EQ(entriesIn("."), 1u);
}

// Catches an abandoned write that destroys the previous file or leaves its temporary file.
TEST(SafeFileTest, AbandonedWriteKeepsOldFile) {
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
TEST(WriteWholeFileTest, FailureHalfWayKeepsPreviousFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit with which a test can make the disk refuse bytes";
#else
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
#endif
}

// Catches a write into a missing folder that reports success or a vague reason.
TEST(SafeFileTest, MissingFolderIsReported) {
  TempFolder temp;
  std::string error;
  EXPECT_FALSE(platform::writeWholeFile("nowhere/out.txt", "x", 1, error));
  EXPECT_EQ(error, "nowhere/out.txt: cannot create: No such file or directory");
}

// Catches a path that is cut at the wrong separator or loses its root, on Windows a typed
// "sub\0001.txt" taken for one name (its output would then go nowhere), and a join with
// another separator than the system's.
TEST(PathPartsTest, SplitAndJoin) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"a.txt", "", "a.txt", "a.txt"},
      {"/a.txt", "/", "a.txt", "/a.txt"},
#ifdef _WIN32
      {"dir/a.txt", "dir", "a.txt", "dir\\a.txt"},
      {"/x/y/a.txt", "/x/y", "a.txt", "/x/y\\a.txt"},
      {"sub\\0001.txt", "sub", "0001.txt", "sub\\0001.txt"},
      {"C:\\x\\a.txt", "C:\\x", "a.txt", "C:\\x\\a.txt"},
      {"C:\\a.txt", "C:\\", "a.txt", "C:\\a.txt"},
      {"C:a.txt", "C:", "a.txt", "C:a.txt"},
      {"\\a.txt", "\\", "a.txt", "\\a.txt"},
#else
      {"dir/a.txt", "dir", "a.txt", "dir/a.txt"},
      {"/x/y/a.txt", "/x/y", "a.txt", "/x/y/a.txt"},
      {"sub\\0001.txt", "", "sub\\0001.txt", "sub\\0001.txt"},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::nameOf(c.path), c.name) << c.path;
    EXPECT_EQ(platform::joinPath(c.folder, c.name), c.joined) << c.path;
  }
}

// Catches a path longer than Windows' classic limit of 259 characters that fails with a
// reason that does not say so (Windows itself reports such a path as not found): a long
// path either works or fails saying it is too long; a name too long for any system fails.
TEST(LongPathsTest, WorkOrSayTheyAreTooLong) {
  TempFolder temp;
  const std::string part(100, 'p');
  std::string first, second, third, error;
  std::vector<unsigned char> got;
  if (platform::openOutputFolder("", part, first, error) &&
      platform::openOutputFolder(first, part, second, error) &&
      platform::openOutputFolder(second, part, third, error)) {
    const std::string path = platform::joinPath(third, part + ".txt");
    if (platform::writeWholeFile(path, "long", 4, error) &&
        platform::readWholeFile(path, got, error)) {
      EXPECT_EQ(got, bytesOf("long"));
    }
  }
  if (!error.empty()) {
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
  }

  const std::string tooLong(300, 'n');
  error.clear();
  EXPECT_FALSE(platform::writeWholeFile(tooLong, "x", 1, error));
  EXPECT_EQ(error.rfind(tooLong + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
