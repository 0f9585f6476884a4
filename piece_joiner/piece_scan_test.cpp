#include "piece_joiner/piece_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace joiner {
namespace {

// Catches an end-marker search that takes the later marker, or one cut off by the end.
TEST(EndMarkerTest, FindsTheFirstWholeMarkerOfEitherKind) {
  EndMarker next = findEndMarker("ab[XN[XNXNX]cd[XSXSX]");
  EXPECT_TRUE(next.found);
  EXPECT_FALSE(next.stop);
  EXPECT_EQ(next.offset, 5u);

  EndMarker stop = findEndMarker("[XSXSX][XNXNX]");
  EXPECT_TRUE(stop.found && stop.stop);
  EXPECT_EQ(stop.offset, 0u);

  EXPECT_FALSE(findEndMarker("text[XSXSX").found);
  EXPECT_FALSE(findEndMarker("[ XNXNX]").found);  // the spaced form is closed up first
}

// Catches a FILENAME test that looks past the text or checks the byte it must skip.
TEST(FileNameMarkerTest, NeedsItsNineTestBytesInsideTheText) {
  EXPECT_EQ(findFileNameMarker("xx[:::::]FILENAME", 0), 2u);
  EXPECT_EQ(findFileNameMarker("[:::::?FI", 0), 0u);  // byte 6 is not looked at
  EXPECT_EQ(findFileNameMarker("xx[:::::]F", 0), std::string::npos);
  EXPECT_EQ(findFileNameMarker("[::::]FILE[:::::]FI", 0), 10u);
  EXPECT_EQ(findFileNameMarker("[:::::]FI[:::::]FI", 1), 9u);
}

}  // namespace
}  // namespace joiner
