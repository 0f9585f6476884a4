// The order a batch passes its files on in, with the files converted on several threads:
// a stand-in conversion that takes no files shows each file's place.
#include "speech_core/batch_conversion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/console_printer.h"

namespace {

// Says which file it converts (a step that carries the name) and fails the names that end
// in "7"; a name that starts with "slow" takes a while.
bool standIn(speech::SpeechSession& session, platform::Reporter& reporter) {
  const std::string name = session.pathBuffer;
  if (name.rfind("slow", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  reporter.progress({platform::Step::kPieceOpened, 0, name});
  if (name.back() == '7') {
    reporter.error(name + ": refused");
    return false;
  }
  session.pathBuffer = name + ".out";
  reporter.warning(name + ": converted");
  return true;
}

// The stand-in's step as "converting <name>".
const platform::Transcript kSaysConverting{
    [](const platform::Progress& progress, std::string& text) {
      text += "converting " + std::string(progress.name);
    },
    nullptr};

// Catches files passed on out of order, twice or not at all, a file's report or outcome
// given to another, and a batch that stops for good when the calling thread falls far
// behind the workers (more files than may be converted ahead of it, passed on slowly).
TEST(ConvertInOrderTest, PassesEveryFileOnInItsPlace) {
  std::vector<std::string> names{"slow0"};
  for (int i = 1; i < 3000; ++i) names.push_back("f" + std::to_string(i));
  std::size_t expected = 0;
  speech::convertInOrder(standIn, names, {}, [&](std::size_t i, speech::ConvertedFile& file) {
    ASSERT_EQ(i, expected++);
    if (i % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::ReportLog reported{platform::ReportLog::Events::kKept};
    file.reported.passOn(reported);
    const bool fails = names[i].back() == '7';
    EXPECT_EQ(file.ok, !fails) << names[i];
    EXPECT_EQ(platform::transcriptOf(reported, kSaysConverting), "converting " + names[i]);
    ASSERT_EQ(reported.problems().size(), 1u) << names[i];
    EXPECT_EQ(reported.problems()[0].message, names[i] + (fails ? ": refused" : ": converted"));
    EXPECT_EQ(file.pathAfter, fails ? names[i] : names[i] + ".out");
  });
  EXPECT_EQ(expected, names.size());
}

}  // namespace
