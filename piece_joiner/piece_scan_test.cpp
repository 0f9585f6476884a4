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

// The one pass over a piece: catches a scan that misses an end marker in front of the
// point where FILENAME markers are looked for again (behind a cut), takes a FILENAME marker
// or start line there, goes on behind the first end marker, or takes a marker or start line
// cut off by the text's end.
TEST(PieceItemTest, EndMarkersCountFromTheStartFileNameMarkersOnlyFromTheirOwn) {
  struct Case {
    std::string text;
    std::size_t from, fileNamesFrom;
    ItemKind kind;
    std::size_t offset;
  };
  const Case cases[] = {
      {"[:::::]FI[XNXNX]", 0, 0, ItemKind::kFileName, 0},
      {"[:::::]FI[XNXNX]", 1, 18, ItemKind::kNextPiece, 9},
      {"[:::::]FI[:::::]FI", 1, 18, ItemKind::kNone, 18},
      {"[:::::]FI[:::::]FI", 1, 9, ItemKind::kFileName, 9},
      {"ab[XSXSX][:::::]FI[XNXNX]", 0, 0, ItemKind::kStop, 2},
      {"[XNXN[:::::]FI", 0, 0, ItemKind::kFileName, 5},
      {"[LINE:0001][XNXNX", 0, 0, ItemKind::kNone, 17},
      {"x[", 0, 0, ItemKind::kNone, 2},
      {"ab[:::::]Speech START[:::::]", 0, 0, ItemKind::kHead, 2},
      {"ab[:::::]Speech START", 0, 3, ItemKind::kNone, 21},
      {"[:::::]Speech STAR[XNXNX]", 0, 0, ItemKind::kNextPiece, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    const PieceItem item = findItem(c.text, c.from, c.fileNamesFrom);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.offset, c.offset);
  }
}

// Catches a FILENAME test that looks past the text or checks the byte it must skip.
TEST(FileNameMarkerTest, NeedsItsNineTestBytesInsideTheText) {
  EXPECT_EQ(findFileNameMarker("xx[:::::]FILENAME", 0), 2u);
  EXPECT_EQ(findFileNameMarker("[:::::?FI", 0), 0u);  // byte 6 is not looked at
  EXPECT_EQ(findFileNameMarker("xx[:::::]F", 0), std::string::npos);
  EXPECT_EQ(findFileNameMarker("[::::]FILE[:::::]FI", 0), 10u);
  EXPECT_EQ(findFileNameMarker("[:::::]FI[:::::]FI", 1), 9u);
}

// Catches a name cut to eight bytes, one that starts a byte late where re-alignment took
// out the space behind "FILENAME:", a bracket in a name taken for its closing marker, a
// line without closing marker that runs into the next line, a name that the text's end
// cuts off taken as whole, and a name that runs on into (or behind) the end marker.
TEST(FileNameFieldTest, RunsFromBehindTheLabelToTheClosingMarkerOrLineEnd) {
  struct Case {
    std::string text;  // a FILENAME line at offset 2
    std::size_t begin, end, lineEnd;
    bool closed;
  };
  const Case cases[] = {
      {"xx[:::::]FILENAME: 0001.txt[:::::]\r\n", 19, 27, 34, true},
      {"xx[:::::]FILENAME: intro01.txt[:::::]", 19, 30, 37, true},
      {"xx[:::::]FILENAME:ab.txt[:::::]", 18, 24, 31, true},
      {"xx[:::::]FILENAME: a[b].txt[:::::]", 19, 27, 34, true},
      {"xx[:::::]FILENAME: ab.txt\r\n[:::::]", 19, 25, 26, true},
      {"xx[:::::]FILENAME: ab.txt\n", 19, 25, 26, true},
      {"xx[:::::]FILENAME: [:::::]", 19, 19, 26, true},
      {"xx[:::::]FILENAME: 0001.txt[:::", 19, 31, 31, false},
      {"xx[:::::]FILENAME: ", 19, 19, 19, false},
      {"xx[:::::]FILENAME:", 18, 18, 18, false},
      {"xx[:::::]FILENAME: 00[XNXNX]01.txt[:::::]", 19, 21, 21, false},
      {"xx[:::::]FILENAME:[XSXSX]\r\n", 18, 18, 18, false},
      {"xx[:::::]FI[XSXSX]LENAME: a.txt\r\n", 11, 11, 11, false},
      {"xx[:::::]FILENAME:\r[XNXNX]", 18, 18, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FileNameField field = findFileName(c.text, 2);
    EXPECT_EQ(field.begin, c.begin);
    EXPECT_EQ(field.end, c.end);
    EXPECT_EQ(field.lineEnd, c.lineEnd);
    EXPECT_EQ(field.closed, c.closed);
  }
}

}  // namespace
}  // namespace joiner
