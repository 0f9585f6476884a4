#include "archive_unpacker/entry_extraction.h"

#include <gtest/gtest.h>

#include <string>

namespace archive {
namespace {

// Names decide paths: anything that could leave d2d/ or spc/, name a folder, or overflow
// the 256-byte output path is refused; ordinary names, even odd ones, pass.
TEST(EntryNameProblemTest, RefusesNamesThatAreNotPlainFileNames) {
  for (const std::string& name :
       {std::string(""), std::string("."), std::string(".."), std::string("..."),
        std::string("a/b"), std::string("/abs"), std::string("a\\b"), std::string("c:x"),
        std::string("a\0b", 3), std::string(252, 'n')})
    EXPECT_FALSE(entryNameProblem(name).empty()) << name;
  for (const std::string& name :
       {std::string("0001.spc"), std::string("...a"), std::string(".hidden"), std::string("a b"),
        std::string("\x81\xFE"), std::string(251, 'n')})
    EXPECT_EQ(entryNameProblem(name), "") << name;
}

}  // namespace
}  // namespace archive
