// Joining numbered pieces against copying the same bytes.
//
// 2,000 pieces of 64 KB (128 MB) cut from speech text files of about 40 KB each, generated
// once into a scratch folder, plain and spaced out. Join is a whole txtmerge run (every
// piece read whole, cut at its FILENAME lines, each output written whole and renamed into
// place); JoinSpacedOut also re-aligns every piece. Copy is the floor: each piece read
// whole and written whole to a file of its own through the same file services. The ratios
// Join / Copy, of real and of CPU time, are printed at the end. JoinInMemory and
// JoinSpacedOutInMemory are the joiner's own work on the same pieces held in memory, with
// the outputs dropped: what a run costs beyond reading and writing files. JoinUnclosedNames
// times one hostile piece of growing size. Each Join starts without the output folder's
// files of the one before (which it would find there and leave as they are).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_folder.h"
#include "piece_joiner/piece_walk.h"
#include "platform/file_io.h"
#include "platform/reporter.h"
#include "tests/support/speech_files.h"
#include "tests/support/testutil.h"
#include "tools/piece_cutter.h"

namespace {

constexpr std::size_t kPieces = 2000;
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::size_t kFileSize = 40 * 1024;

// One speech text file of about kFileSize bytes with dialogue from a small vocabulary.
std::string speechFile(int number, std::mt19937& random, bool spaced) {
  static const char* const kWords[] = {"the",     "quilt",  "of",       "myth",      "river",
                                       "stone",   "guard",  "merchant", "north",     "gate",
                                       "lantern", "ember",  "ask",      "traveller", "coins",
                                       "road",    "silver", "night",    "old"};
  char name[32];
  std::snprintf(name, sizeof name, "%04d.txt", number);
  const std::size_t lineExtra = spaced ? 15 : 13;  // "[LINE: 0001] " and CR LF around a text
  std::vector<std::string> texts;
  for (std::size_t size = 0; size < kFileSize; size += texts.back().size() + lineExtra) {
    std::string& text = texts.emplace_back();
    for (int w = 6 + static_cast<int>(random() % 10); w > 0; --w)
      text +=
          std::string(kWords[random() % (sizeof kWords / sizeof kWords[0])]) + (w > 1 ? " " : ".");
  }
  return testutil::numberedSpeechText(name, texts, spaced);
}

// The first line start at or behind `at` that is not a FILENAME line.
std::size_t lineStartCut(const std::string& text, std::size_t at) {
  for (std::size_t p = text.find("\r\n", at); p != std::string::npos; p = text.find("\r\n", p + 1))
    if (text.compare(p + 2, 9, "[:::::] F") != 0) return p + 2;
  return text.size();
}

// Writes kPieces pieces of about kPieceSize bytes into `folder`.
void makePieces(const std::filesystem::path& folder, bool spaced) {
  std::mt19937 random(spaced ? 2 : 1);
  std::string joined;
  for (int number = 0; joined.size() < kPieces * kPieceSize; ++number)
    joined += speechFile(number, random, spaced);
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i < kPieces; ++i)
    cuts.push_back(spaced ? lineStartCut(joined, i * kPieceSize)
                          : devtools::nextSafeCut(joined, i * kPieceSize));
  std::filesystem::create_directories(folder);
  std::string error;
  if (!devtools::writePieces(folder.string(),
                             spaced ? devtools::cutIntoPieces(joined, cuts, "[ XNXNX]", "[ XSXSX]")
                                    : devtools::cutIntoPieces(joined, cuts),
                             error)) {
    std::fprintf(stderr, "joiner_bench: %s\n", error.c_str());
    std::abort();
  }
}

struct BenchFolders {
  std::filesystem::path root;
  std::filesystem::path plain;
  std::filesystem::path spaced;
  std::int64_t plainBytes = 0;
};

// The pieces, generated on first use into the current folder (main's scratch folder).
const BenchFolders& benchFolders() {
  static const BenchFolders folders = [] {
    const std::filesystem::path root = std::filesystem::current_path();
    BenchFolders made{root, root / "plain", root / "spaced", 0};
    makePieces(made.plain, false);
    makePieces(made.spaced, true);
    for (const auto& entry : std::filesystem::directory_iterator(made.plain))
      if (entry.is_regular_file()) made.plainBytes += static_cast<std::int64_t>(entry.file_size());
    ::sync();  // the first benchmark should not pay for writing out the generated pieces
    return made;
  }();
  return folders;
}

void runJoin(benchmark::State& state, const std::filesystem::path& folder) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder / "text");
    state.ResumeTiming();
    platform::ReportLog reporter;
    joiner::joinPieceFiles(folder.string(), true, reporter);
    if (reporter.count(platform::Severity::kError) > 0)
      state.SkipWithError(reporter.problems().front().message.c_str());
  }
  const std::size_t outputs = testutil::listFolder(folder / "text").size();
  state.counters["output_files"] = static_cast<double>(outputs);
  state.SetBytesProcessed(state.iterations() * benchFolders().plainBytes);
}

void BM_Join(benchmark::State& state) { runJoin(state, benchFolders().plain); }
BENCHMARK(BM_Join)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_JoinSpacedOut(benchmark::State& state) { runJoin(state, benchFolders().spaced); }
BENCHMARK(BM_JoinSpacedOut)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Outputs that are only counted.
class CountedOutputs : public joiner::OutputSink {
 public:
  std::string pathOf(std::string_view name) const override { return std::string(name); }
  bool open(std::string_view, std::string&) override { return true; }
  bool append(std::string_view, std::string&) override { return true; }
  bool commit(std::string&) override {
    ++files_;
    return true;
  }
  void discard() override {}

  std::size_t files() const { return files_; }

 private:
  std::size_t files_ = 0;
};

// The pieces in `folder`, in order, as the joiner on bytes takes them.
std::vector<std::string> piecesOf(const std::filesystem::path& folder) {
  std::vector<std::string> pieces;
  for (const std::string& name : testutil::listFolder(folder))
    if (name != "text") pieces.push_back(testutil::readText(folder / name));
  return pieces;
}

void runJoinInMemory(benchmark::State& state, const std::filesystem::path& folder) {
  joiner::PiecesInMemory source(piecesOf(folder));
  std::size_t files = 0;
  for (auto _ : state) {
    CountedOutputs outputs;
    platform::ReportLog reporter;
    joiner::joinPieces(source, outputs, reporter);
    if (reporter.count(platform::Severity::kError) > 0)
      state.SkipWithError(reporter.problems().front().message.c_str());
    files = outputs.files();
  }
  state.counters["output_files"] = static_cast<double>(files);
  state.SetBytesProcessed(state.iterations() * benchFolders().plainBytes);
}

void BM_JoinInMemory(benchmark::State& state) { runJoinInMemory(state, benchFolders().plain); }
BENCHMARK(BM_JoinInMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_JoinSpacedOutInMemory(benchmark::State& state) {
  runJoinInMemory(state, benchFolders().spaced);
}
BENCHMARK(BM_JoinSpacedOutInMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Problems counted, not kept.
class CountingReporter : public platform::Reporter {
 protected:
  void onProblem(platform::Severity, std::string_view) override {}
};

// One piece of N hand-made FILENAME lines whose names all run on to its end, joined in
// memory, for N from 25,000 to 400,000 (0.6 to 10 MB): the complexity fitted over the sizes
// shows how a run's time grows with a piece's size whatever it holds (N: linear). Each name
// starts a file, which is checked and refused (it has no start line).
void BM_JoinUnclosedNames(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  joiner::PiecesInMemory source({testutil::unclosedNamesPiece(lines)});
  for (auto _ : state) {
    CountedOutputs outputs;
    CountingReporter reporter;
    joiner::joinPieces(source, outputs, reporter);
    if (reporter.count(platform::Severity::kError) != static_cast<int>(lines))
      state.SkipWithError("not every name gave a file that was checked");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0) * 25);
}
BENCHMARK(BM_JoinUnclosedNames)
    ->RangeMultiplier(2)
    ->Range(25'000, 400'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Copy(benchmark::State& state) {
  const BenchFolders& folders = benchFolders();
  std::filesystem::path out = folders.root / "copy";
  std::filesystem::create_directories(out);
  std::vector<unsigned char> bytes;
  std::string error;
  char name[32];
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPieces; ++i) {
      std::snprintf(name, sizeof name, "%04zu.txt", i);
      if (!platform::readWholeFile((folders.plain / name).string(), bytes, error) ||
          !platform::writeWholeFile((out / name).string(), bytes.data(), bytes.size(), error))
        state.SkipWithError(error.c_str());
    }
  }
  state.SetBytesProcessed(state.iterations() * folders.plainBytes);
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Join / Copy of the benchmarks that ran, in real and in CPU time.
void printRatios(const std::map<std::string, bench::Times>& times) {
  auto copy = times.find("BM_Copy");
  if (copy == times.end() || copy->second.real <= 0 || copy->second.cpu <= 0) return;
  for (const char* join : {"BM_Join", "BM_JoinSpacedOut"}) {
    auto found = times.find(join);
    if (found != times.end())
      std::printf("%s / BM_Copy: %.2f real time, %.2f CPU time\n", join,
                  found->second.real / copy->second.real, found->second.cpu / copy->second.cpu);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  testutil::TempFolder scratch;  // the generated pieces; removed with it
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter.times);
  benchmark::Shutdown();
  return 0;
}
