// Speed of the speech conversions beside plain copies of the same files.
//
// Made once in a temporary folder under /tmp: one 40 MB SPC file of 65,535 records, a
// folder of 10,000 SPC files of 2-4 KB, and the speech text files of both. Each of the four
// conversions (big file and folder, each way) runs as the programs run it: in the files'
// folder, over the names a folder search gives, with one session for the whole batch.
// Beside each stand two floors over the same input files: one `cp` process, and an
// in-process copy through the whole-file read and write that the conversions use. The
// table at the end gives each conversion's time as a multiple of both.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/reporter.h"
#include "speech_core/conversions.h"
#include "tests/support/speech_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum Way { kCp, kReadWrite, kConvert };

// One conversion direction over one folder: every file there that `pattern` matches.
struct Job {
  std::string label;                 // row of the summary
  std::string key;                   // benchmark name prefix
  fs::path folder;                   // where the job runs
  std::string pattern;               // "*.spc" or "*.txt"
  bool toText = true;                // spcToText, else textToSpc
  int iterations = 1;                // timed runs of each Way
  fs::path copyFolder{};             // where the two floors put their copies
  std::vector<std::string> names{};  // the files the search finds there, for the floors
  std::uintmax_t bytes = 0;          // their total size
  double seconds[3] = {0, 0, 0};     // mean time of one run, by Way
};

// A record text of `length` random printable bytes other than "[", so that no text holds a
// line end, a record tag or a marker and every text converts back as it is.
std::string randomText(std::uint32_t length, std::mt19937& rng) {
  std::string text(length, ' ');
  for (char& c : text) {
    c = static_cast<char>(' ' + rng() % 95);
    if (c == '[') c = '(';
  }
  return text;
}

// Records 1..65535 of 410 to 810 text bytes: about 40 MB. The text keeps only four digits
// of the line count and of line numbers above 9999, so the way back gives an SPC file of the
// same size with other numbers; both conversions still do all of their work.
testutil::Bytes bigSpc(std::mt19937& rng) {
  constexpr std::uint32_t kRecords = 65535;
  std::vector<testutil::Line> lines;
  lines.reserve(kRecords);
  for (std::uint32_t n = 1; n <= kRecords; ++n)
    lines.push_back({n, randomText(static_cast<std::uint32_t>(410 + rng() % 401), rng)});
  return testutil::spcFile(7, kRecords, lines);
}

// Records of 20 to 300 text bytes, numbered from 1, up to a size between 2 and 4 KB.
testutil::Bytes smallSpc(std::mt19937& rng) {
  const std::size_t target = 2048 + rng() % 2049;
  std::vector<testutil::Line> lines;
  std::size_t size = 5;
  while (size + 6 < target) {
    const std::size_t room = target - size - 6;
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(room, 20 + rng() % 281));
    lines.push_back({static_cast<std::uint32_t>(lines.size() + 1), randomText(length, rng)});
    size += 6 + length;
  }
  return testutil::spcFile(7, static_cast<std::uint32_t>(lines.size()), lines);
}

// Runs `body` with `folder` as the current folder, as the programs run their batches.
template <typename Body>
bool inFolder(const fs::path& folder, Body body) {
  const fs::path back = fs::current_path();
  fs::current_path(folder);
  const bool ok = body();
  fs::current_path(back);
  return ok;
}

// The batch command: search the current folder, then convert name after name.
bool convertFolder(const Job& job, std::string& error) {
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", job.pattern, names, errorNumber)) {
    error = "folder search failed: error " + std::to_string(errorNumber);
    return false;
  }
  speech::SpeechSession session;
  platform::ReportLog problems;
  for (const std::string& name : names) {
    session.pathBuffer = name;
    if (!(job.toText ? speech::spcToText(session, problems)
                     : speech::textToSpc(session, problems))) {
      error = problems.messages(platform::Severity::kError).back();
      return false;
    }
  }
  return true;
}

// One `cp -t <copy folder> <names...>` process, run to its end.
bool copyWithCp(const Job& job, std::string& error) {
  std::vector<std::string> args{"cp", "-t", job.copyFolder.string()};
  args.insert(args.end(), job.names.begin(), job.names.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) {
    error = "cannot start cp";
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "cp failed";
    return false;
  }
  return true;
}

// Each file read whole into memory and written whole, as the conversions read and write.
bool copyInProcess(const Job& job, std::string& error) {
  std::vector<unsigned char> contents;
  for (const std::string& name : job.names)
    if (!platform::readWholeFile(name, contents, error) ||
        !platform::writeWholeFile((job.copyFolder / name).string(), contents.data(),
                                  contents.size(), error))
      return false;
  return true;
}

// Removes the files that the last run wrote, so that every run writes new files, as a first
// conversion does. (Replacing existing files makes ext4 start writing their data out at
// once: several times slower, for cp as well.)
void clearOutputs(const Job& job, Way way) {
  if (way == kConvert && job.toText) {
    for (const std::string& name : job.names)
      fs::remove(job.folder / (name.substr(0, name.size() - 3) + "txt"));
  } else {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(way == kConvert ? job.folder / "mod" : job.copyFolder))
      fs::remove(entry.path());
  }
}

// Times `way` over the job's files; the mean run goes into the summary. The disk is flushed
// first, so that no writing left by an earlier benchmark runs alongside.
void runJob(benchmark::State& state, Job& job, Way way) {
  sync();
  double total = 0;
  inFolder(job.folder, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      clearOutputs(job, way);
      state.ResumeTiming();
      std::string error;
      const auto start = std::chrono::steady_clock::now();
      const bool ok = way == kConvert ? convertFolder(job, error)
                      : way == kCp    ? copyWithCp(job, error)
                                      : copyInProcess(job, error);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!ok) {
        state.SkipWithError(error.c_str());
        return false;
      }
      state.SetIterationTime(took.count());
      total += took.count();
    }
    return true;
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(job.bytes) * state.iterations());
  if (state.iterations() > 0) job.seconds[way] = total / static_cast<double>(state.iterations());
}

// Writes the SPC inputs, converts them once to make the texts and the "mod" folders, and
// lists each job's files.
bool prepare(const fs::path& root, std::vector<Job>& jobs, std::string& error) {
  std::mt19937 rng(20240611);
  const fs::path big = root / "big";
  const fs::path batch = root / "batch";
  fs::create_directories(big);
  fs::create_directories(batch);
  const testutil::Bytes bigFile = bigSpc(rng);
  if (!platform::writeWholeFile((big / "big.spc").string(), bigFile.data(), bigFile.size(), error))
    return false;
  for (int i = 0; i < 10000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.spc", i);
    const testutil::Bytes file = smallSpc(rng);
    if (!platform::writeWholeFile((batch / name).string(), file.data(), file.size(), error))
      return false;
  }

  jobs = {
      {"40 MB file, SPC -> text", "big/spc_to_text", big, "*.spc", true, 5},
      {"40 MB file, text -> SPC", "big/text_to_spc", big, "*.txt", false, 5},
      {"10,000 files, SPC -> text", "batch/spc_to_text", batch, "*.spc", true, 3},
      {"10,000 files, text -> SPC", "batch/text_to_spc", batch, "*.txt", false, 3},
  };
  for (Job& job : jobs) {
    // The texts come from the SPC files, so each job's input exists once the job before it ran.
    if (!inFolder(job.folder, [&] { return convertFolder(job, error); })) return false;
    int errorNumber = 0;
    if (!platform::searchFolder(job.folder.string(), job.pattern, job.names, errorNumber)) {
      error = job.folder.string() + ": folder search failed";
      return false;
    }
    for (const std::string& name : job.names) job.bytes += fs::file_size(job.folder / name);
    job.copyFolder = root / "copies" / job.key;
    fs::create_directories(job.copyFolder);
  }
  return true;
}

void printSummary(const std::vector<Job>& jobs) {
  std::printf("\nMean time of one run; goal: each conversion within 1.5x of cp.\n");
  std::printf("%-27s %9s %13s %9s %7s %13s %7s\n", "", "MB in", "conversion ms", "cp ms", "x cp",
              "read+write ms", "x r+w");
  for (const Job& job : jobs) {
    const double convert = job.seconds[kConvert], cp = job.seconds[kCp],
                 rw = job.seconds[kReadWrite];
    if (convert == 0 || cp == 0 || rw == 0) continue;
    std::printf("%-27s %9.1f %13.1f %9.1f %7.2f %13.1f %7.2f%s\n", job.label.c_str(),
                static_cast<double>(job.bytes) / 1e6, convert * 1e3, cp * 1e3, convert / cp,
                rw * 1e3, convert / rw, convert > 1.5 * cp ? "  over 1.5x" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  char rootName[] = "/tmp/speech_bench.XXXXXX";
  if (mkdtemp(rootName) == nullptr) {
    std::perror("speech_bench: cannot make a temporary folder");
    return 1;
  }
  const fs::path root = rootName;
  std::vector<Job> jobs;
  std::string error;
  if (!prepare(root, jobs, error)) {
    std::fprintf(stderr, "speech_bench: cannot prepare the inputs: %s\n", error.c_str());
    fs::remove_all(root);
    return 1;
  }

  const char* wayNames[] = {"cp", "read_write", "convert"};
  for (Job& job : jobs)
    for (Way way : {kCp, kReadWrite, kConvert})
      benchmark::RegisterBenchmark(
          (job.key + "/" + wayNames[way]).c_str(),
          [&job, way](benchmark::State& state) { runJob(state, job, way); })
          ->UseManualTime()
          ->Iterations(job.iterations)
          ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  printSummary(jobs);
  benchmark::Shutdown();
  fs::remove_all(root);
  return 0;
}
