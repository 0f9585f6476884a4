#include "platform/console_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tests/support/testutil.h"

namespace {

// Each file counts once, as converted (with warnings or not) or failed, with progress shown
// or not, and an error reported outside any file still fails the batch: catches a warning
// counted against the wrong file (or against every file behind it), a file with warnings
// left out of the converted, and a status of 0 after a failure.
TEST(BatchPrinterTest, SummaryCountsEachFileOnce) {
  for (const bool showProgress : {true, false}) {
    SCOPED_TRACE(showProgress ? "progress shown" : "progress off");
    std::FILE* err = std::tmpfile();
    platform::BatchPrinter report("prog", err, showProgress);
    report.fileStarted(0, 4, "a.txt");
    report.note("a.txt: noted");
    report.fileFinished(true);
    report.fileStarted(1, 4, "b.txt");
    report.warning("b.txt: odd");
    report.fileFinished(true);
    report.fileStarted(2, 4, "c.txt");
    report.error("c.txt: bad");
    report.fileFinished(false);
    report.fileStarted(3, 4, "d.txt");
    report.fileFinished(true);
    EXPECT_EQ(report.summary(), platform::kExitFailed);
    const std::string problems = "Note: a.txt: noted\nWarning: b.txt: odd\nError: c.txt: bad\n";
    const std::string progressed =
        "[1/4] a.txt\nNote: a.txt: noted\n[2/4] b.txt\nWarning: b.txt: odd\n"
        "[3/4] c.txt\nError: c.txt: bad\n[4/4] d.txt\n";
    EXPECT_EQ(testutil::streamContents(err), (showProgress ? progressed : problems) +
                                                 "prog: 3 converted (1 with warnings), 1 failed\n");
    std::fclose(err);
  }

  std::FILE* quiet = std::tmpfile();
  platform::BatchPrinter clean("prog", quiet, /*showProgress=*/false);
  clean.fileStarted(0, 1, "a.txt");
  clean.fileFinished(true);
  EXPECT_EQ(clean.summary(), platform::kExitOk);
  clean.error("folder: unreadable");
  EXPECT_EQ(clean.summary(), platform::kExitFailed);
  EXPECT_EQ(testutil::streamContents(quiet),
            "prog: 1 converted (0 with warnings), 0 failed\nError: folder: unreadable\n"
            "prog: 1 converted (0 with warnings), 0 failed\n");
  std::fclose(quiet);
}

}  // namespace
