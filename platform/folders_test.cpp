// Folder creation and folder search: case-insensitive reuse, files only, stable order.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "platform/clock.h"
#include "tests/support/testutil.h"

namespace {

using testutil::bytesOf;
using testutil::TempFolder;
using testutil::writeFile;

// `text` as names compare where they ignore case (as on Windows, where the system may give
// a name in either case: Wine does); as it stands elsewhere.
std::string folded(std::string text) {
  if (!testutil::caseSensitiveFileNames())
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True when `path` is `expected` (written with "/") as the toolkit shows it, but for case
// where names ignore it.
bool sameFile(const std::string& path, const std::string& expected) {
  return folded(path) == folded(testutil::shownPath(expected));
}

// Catches a second "mod" folder made beside an existing "MOD".
TEST(OpenOutputFolderTest, ReusesAnyCaseAndCreatesWhenMissing) {
  TempFolder temp;
  std::string folder, error;
  ASSERT_TRUE(platform::openOutputFolder("", "mod", folder, error)) << error;
  EXPECT_EQ(folder, "mod");
  EXPECT_TRUE(std::filesystem::is_directory("mod"));

  std::filesystem::create_directories("work/MOD");
  ASSERT_TRUE(platform::openOutputFolder("work", "mod", folder, error)) << error;
  EXPECT_TRUE(sameFile(folder, "work/MOD")) << folder;
  EXPECT_EQ(testutil::listFolder("work"), std::vector<std::string>{"MOD"});
}

// A file where the folder must go is named as such, in the case it has; where the system
// keeps "MOD" and "mod" apart, a file "MOD" stands in no folder's way.
TEST(OpenOutputFolderTest, NamesAFileThatHoldsTheFoldersName) {
  TempFolder temp;
  for (const char* file : {"mod", "MOD"}) {
    SCOPED_TRACE(file);
    const std::string parent = std::string("blocked by ") + file;
    std::filesystem::create_directory(parent);
    writeFile(parent + "/" + file, bytesOf("a file"));
    std::string folder, error;
    const bool blocked = std::string(file) == "mod" || !testutil::caseSensitiveFileNames();
    EXPECT_EQ(platform::openOutputFolder(parent, "mod", folder, error), !blocked);
    if (blocked)
      EXPECT_EQ(folded(error),
                folded(testutil::shownPath(parent + "/mod") + ": a file named \"" + file +
                       "\" stands where the folder mod must go; rename or move it"));
    else
      EXPECT_TRUE(std::filesystem::is_directory(parent + "/mod"));
    EXPECT_EQ(testutil::readFile(parent + "/" + file), bytesOf("a file"));
  }
}

TEST(MatchesPatternTest, GlobWithoutCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  for (const Case& c : {Case{"*.txt", "a.txt", true}, Case{"*.txt", "A.TXT", true},
                        Case{"*.txt", "a.txt.bak", false}, Case{"*.txt", ".txt", true},
                        Case{"*.spc", "0001.spc", true}, Case{"*.spc", "0001.sp", false},
                        Case{"?.txt", "ab.txt", false}, Case{"*a*b", "xaxxb", true},
                        Case{"*", "", true}, Case{"", "x", false}}) {
    EXPECT_EQ(platform::matchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

// Catches folders handed out as files, case-sensitive matching, and unstable order; where
// the file system keeps A.TXT and a.txt apart, a search that gives only one of them.
TEST(SearchFolderTest, FilesOnlyInByteOrder) {
  TempFolder temp;
  std::vector<std::string> expected{"C.TXT", "a.txt", "b.txt"};
  if (testutil::caseSensitiveFileNames()) expected.insert(expected.begin(), "A.TXT");
  for (const char* name : {"b.txt", "a.txt", "A.TXT", "C.TXT", "c.spc"})
    writeFile(name, bytesOf("x"));
  std::filesystem::create_directory("dir.txt");
  std::vector<std::string> names;
  int errorNumber = 0;
  ASSERT_TRUE(platform::searchFolder("", "*.txt", names, errorNumber));
  EXPECT_EQ(names, expected);
  ASSERT_TRUE(platform::searchFolder("", "*.none", names, errorNumber));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(platform::searchFolder("missing", "*", names, errorNumber));
  EXPECT_EQ(errorNumber, ENOENT);
}

// Catches a search that drops links to files or hands out links to folders as files.
TEST(SearchFolderTest, FollowsLinksToFilesOnly) {
  TempFolder temp;
  writeFile("a.txt", bytesOf("x"));
  std::filesystem::create_directory("dir");
  std::error_code cannot;
  std::filesystem::create_symlink("a.txt", "file-link.txt", cannot);
  if (cannot) GTEST_SKIP() << "this system does not let the test make links: " << cannot.message();
  std::filesystem::create_directory_symlink("dir", "folder-link.txt");
  std::filesystem::create_symlink("missing", "dangling.txt");
  std::vector<std::string> names;
  int errorNumber = 0;
  ASSERT_TRUE(platform::searchFolder("", "*.txt", names, errorNumber));
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "file-link.txt"}));
}

// Catches an input looked up by its exact case only, a folder taken for the file, and a
// missing file that comes back as some other name.
TEST(FindFileAnyCaseTest, ExactNameFirstThenAnyCase) {
  TempFolder temp;
  std::filesystem::create_directory("work");
  writeFile("work/0002.EXT", bytesOf("x"));
  writeFile("work/0003.ext", bytesOf("x"));
  writeFile("work/0003.EXT", bytesOf("x"));
  std::filesystem::create_directory("work/0004.ext");
  writeFile("MythQuilter.DAT", bytesOf("x"));
  for (const auto& [name, path] : {std::pair{"0002.ext", "work/0002.EXT"},
                                   {"0003.EXT", "work/0003.EXT"},
                                   {"0003.Ext", "work/0003.EXT"}}) {
    const std::string found = platform::findFileAnyCase("work", name);
    EXPECT_TRUE(sameFile(found, path)) << name << " gave " << found;
  }
  EXPECT_EQ(platform::findFileAnyCase("work", "0004.ext"), testutil::shownPath("work/0004.ext"));
  EXPECT_EQ(platform::findFileAnyCase("work", "0005.ext"), testutil::shownPath("work/0005.ext"));
  EXPECT_TRUE(sameFile(platform::findFileAnyCase("", "mythquilter.dat"), "MythQuilter.DAT"));
}

// Catches a folder taken for another because its name is spelt otherwise ("./", "..", a
// trailing separator, on Windows the case), and a file or a missing name taken for a folder.
TEST(SameFolderTest, OneFolderHoweverSpelt) {
  TempFolder temp;
  std::filesystem::create_directories("spc/sub");
  std::filesystem::create_directory("out");
  writeFile("spc/0001.spc", bytesOf("x"));
  for (const char* spelling : {"spc", "./spc/", "spc/sub/..", "out/../spc"})
    EXPECT_TRUE(platform::sameFolder("spc", spelling)) << spelling;
  EXPECT_EQ(platform::sameFolder("spc", "SPC"), !testutil::caseSensitiveFileNames());
  EXPECT_FALSE(platform::sameFolder("spc", "out"));
  EXPECT_FALSE(platform::sameFolder("spc", "missing"));
  EXPECT_FALSE(platform::sameFolder("missing", "missing"));
  EXPECT_FALSE(platform::sameFolder("spc/0001.spc", "spc/0001.spc"));
}

// Catches a repaint timer that stalls or fires early when the 32-bit clock wraps.
TEST(ClockTest, IntervalsSurviveTheWrap) {
  EXPECT_TRUE(platform::intervalPassed(0xFFFFFF00u, 0x000000F4u, 500));
  EXPECT_FALSE(platform::intervalPassed(0xFFFFFF00u, 0x000000F3u, 500));
  EXPECT_TRUE(platform::intervalPassed(0, 500, 500));
  std::uint32_t a = platform::tickCount();
  std::uint32_t b = platform::tickCount();
  EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);
}

}  // namespace
