// Joining numbered pieces against copying the same bytes.
//
// 2,000 pieces of 64 KB (128 MB) cut from speech text files of about 40 KB each, generated
// once into a scratch folder, plain and spaced out. Join is a whole txtmerge run (every
// piece read whole, cut at its FILENAME lines, each output written whole and renamed into
// place); JoinSpacedOut also re-aligns every piece. Copy is the floor: each piece read
// whole and written whole to a file of its own through the same file services. The ratios
// Join / Copy, of real and of CPU time, are printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tools/piece_cutter.h"
#include "piece_joiner/piece_walk.h"
#include "piece_joiner/run_state.h"
#include "platform/file_io.h"

namespace {

constexpr std::size_t kPieces = 2000;
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::size_t kFileSize = 40 * 1024;

// One speech text file of about kFileSize bytes with dialogue from a small vocabulary.
std::string speechFile(int number, std::mt19937& random, bool spaced) {
  static const char* const kWords[] = {"the", "quilt", "of", "myth", "river", "stone", "guard",
                                       "merchant", "north", "gate", "lantern", "ember", "ask",
                                       "traveller", "coins", "road", "silver", "night", "old"};
  char name[32];
  std::snprintf(name, sizeof name, "%04d.txt", number);
  const char* gap = spaced ? " " : "";
  std::string lines;
  int count = 0;
  while (lines.size() < kFileSize) {
    char head[32];
    std::snprintf(head, sizeof head, "[LINE:%s%04d]%s", gap, ++count % 10000, gap);
    lines += head;
    for (int w = 6 + static_cast<int>(random() % 10); w > 0; --w)
      lines += std::string(kWords[random() % (sizeof kWords / sizeof kWords[0])]) +
               (w > 1 ? " " : ".");
    lines += "\r\n";
  }
  std::string g = gap;
  return "[:::::]" + g + "Speech START" + g + "[:::::]\r\n[:::::]" + g + "FILENAME: " + name + g +
         "[:::::]\r\n[:::::]" + g + "HEADER: 1" + g + "[:::::]\r\n[:::::]" + g + "LINECOUNT: " +
         std::to_string(count) + g + "[:::::]\r\n" + lines + "[:::::]" + g + "Speech FINISH" + g +
         "[:::::]";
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

std::optional<BenchFolders> generated;

const BenchFolders& benchFolders() {
  if (generated) return *generated;
  std::string templ = (std::filesystem::temp_directory_path() / "joiner_bench-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) std::abort();
  BenchFolders folders{templ, std::filesystem::path(templ) / "plain",
                       std::filesystem::path(templ) / "spaced", 0};
  makePieces(folders.plain, false);
  makePieces(folders.spaced, true);
  for (const auto& entry : std::filesystem::directory_iterator(folders.plain))
    if (entry.is_regular_file()) folders.plainBytes += static_cast<std::int64_t>(entry.file_size());
  ::sync();  // the first benchmark should not pay for writing out the generated pieces
  generated = folders;
  return *generated;
}

void runJoin(benchmark::State& state, const std::filesystem::path& folder) {
  for (auto _ : state) {
    joiner::RunState run;
    run.folder = folder.string();
    std::string firstProblem;
    run.problem = [&](std::string_view message) {
      if (firstProblem.empty()) firstProblem = message;
    };
    joiner::joinPieces(run);
    if (run.failed) state.SkipWithError(firstProblem.c_str());
  }
  state.counters["output_files"] = static_cast<double>(std::distance(
      std::filesystem::directory_iterator(folder / "text"), std::filesystem::directory_iterator{}));
  state.SetBytesProcessed(state.iterations() * benchFolders().plainBytes);
}

void BM_Join(benchmark::State& state) { runJoin(state, benchFolders().plain); }
BENCHMARK(BM_Join)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_JoinSpacedOut(benchmark::State& state) { runJoin(state, benchFolders().spaced); }
BENCHMARK(BM_JoinSpacedOut)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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

// Prints the console report and remembers each benchmark's real and CPU time per run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                             run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::pair<double, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto copy = reporter.times.find("BM_Copy");
  for (const char* join : {"BM_Join", "BM_JoinSpacedOut"}) {
    auto found = reporter.times.find(join);
    if (found == reporter.times.end() || copy == reporter.times.end()) continue;
    const auto& [real, cpu] = found->second;
    if (copy->second.first > 0 && copy->second.second > 0)
      std::printf("%s / BM_Copy: %.2f real time, %.2f CPU time\n", join, real / copy->second.first,
                  cpu / copy->second.second);
  }
  benchmark::Shutdown();
  std::error_code ignored;
  if (generated) std::filesystem::remove_all(generated->root, ignored);
  return 0;
}
