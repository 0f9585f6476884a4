// Unpacking a large archive against its floor.
//
// The archive holds 20,000 text-like spc members of about 25 KB each (about 500 MB once
// inflated) and 20 d2d members; it is generated once into a scratch folder. Unpack is a
// whole Decode run (key, load, locations, names, extraction with one status picture per
// entry, files written whole and renamed into place). Floor is the least that work needs:
// the same members inflated with zlib alone and written with plain open/write/close. The
// ratio of the two is printed at the end. Each iteration starts with empty output folders
// and no dirty pages (untimed), so both sides create their files in the same conditions.
// UnpackBytes is the run without files: the archive's bytes unpacked in memory, every
// member handed to a sink that drops it (what the fuzz target runs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "archive_unpacker/unpack_bytes.h"
#include "bench/ratio_reporter.h"
#include "datsieve/decode_run.h"
#include "platform/file_io.h"
#include "tools/sample_archive.h"

namespace {

constexpr int kSpcMembers = 20000;
constexpr std::size_t kMemberSize = 25 * 1024;
constexpr int kD2dMembers = 20;

struct BenchArchive {
  std::filesystem::path folder;
  std::vector<unsigned char> archiveBytes;
  std::size_t inflatedTotal = 0;
  std::vector<devtools::SampleMember> d2dMembers;
  std::vector<std::string> spcNames;
  std::vector<std::vector<unsigned char>> spcStored;
};

// Speech-like lines of words drawn from a small vocabulary; each member has its own seed.
std::vector<unsigned char> textMember(unsigned seed) {
  static const char* const kWords[] = {
      "the",       "quilt", "of",   "myth",    "threads", "river", "stone",  "guard",
      "merchant",  "north", "gate", "lantern", "ember",   "ask",   "me",     "again",
      "traveller", "coins", "road", "silver",  "night",   "long",  "is",     "not",
      "where",     "you",   "came", "from",    "keeper",  "old",   "bridge", "sings"};
  std::mt19937 random(seed);
  std::string text;
  int line = 0;
  while (text.size() < kMemberSize) {
    text += "[LINE:" + std::to_string(1000 + line++) + "]";
    int words = 6 + static_cast<int>(random() % 10);
    for (int w = 0; w < words; ++w) {
      text += kWords[random() % (sizeof(kWords) / sizeof(kWords[0]))];
      text += w + 1 < words ? ' ' : '.';
    }
    text += "\r\n";
  }
  text.resize(kMemberSize - (seed % 512));
  return std::vector<unsigned char>(text.begin(), text.end());
}

BenchArchive makeBenchArchive() {
  BenchArchive bench;
  std::string templ = (std::filesystem::temp_directory_path() / "archive_bench-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) std::abort();
  bench.folder = templ;

  devtools::SampleArchivePlan plan;
  plan.key = 0xA7;
  plan.filler.assign(17, 0);
  char name[32];
  for (int i = 0; i < kD2dMembers; ++i) {
    std::snprintf(name, sizeof name, "map%03d.d2d", i);
    plan.d2dMembers.push_back({name, textMember(100000u + static_cast<unsigned>(i))});
  }
  for (int i = 0; i < kSpcMembers; ++i) {
    std::snprintf(name, sizeof name, "%05d.spc", i);
    plan.spcMembers.push_back({name, textMember(static_cast<unsigned>(i))});
    bench.spcNames.push_back(name);
    bench.inflatedTotal += plan.spcMembers.back().bytes.size();
  }
  for (const auto& m : plan.d2dMembers) bench.inflatedTotal += m.bytes.size();

  std::vector<unsigned char> bytes;
  devtools::SampleArchiveLayout layout;
  std::string error;
  if (!devtools::buildSampleArchive(plan, bytes, layout, error) ||
      !platform::writeWholeFile((bench.folder / "MythQuilter.dat").string(), bytes.data(),
                                bytes.size(), error)) {
    std::fprintf(stderr, "archive_bench: %s\n", error.c_str());
    std::abort();
  }
  bench.archiveBytes = std::move(bytes);
  bench.d2dMembers = std::move(plan.d2dMembers);
  bench.spcStored = std::move(layout.spcStored);
  return bench;
}

std::optional<BenchArchive> generated;

const BenchArchive& benchArchive() {
  if (!generated) generated = makeBenchArchive();
  return *generated;
}

// Untimed: removes the outputs of the last iteration and writes back every dirty page, so
// that each timed iteration creates its files afresh and pays for no one else's writes.
void startClean(benchmark::State& state, const std::vector<std::filesystem::path>& outputs) {
  state.PauseTiming();
  for (const auto& folder : outputs) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ::sync();
  state.ResumeTiming();
}

void plainWrite(const std::string& path, const void* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
}

void BM_Unpack(benchmark::State& state) {
  const BenchArchive& bench = benchArchive();
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(bench.folder);
  archive::ArchiveFacts unpacker;
  datsieve::DecodeStatus status;
  std::size_t pictures = 0;
  // A run with problems ends with a box saying what they were.
  std::string box;
  platform::WindowHost host;
  host.showPicture = [&](const platform::Picture&) { ++pictures; };
  host.showMessage = [&](const std::string& caption, const std::string& text,
                         platform::MessageIcon) { box = caption + ": " + text; };
  for (auto _ : state) {
    startClean(state, {bench.folder / "d2d", bench.folder / "spc"});
    datsieve::requestDecode(status);
    datsieve::performRun(unpacker, status, host);
    if (!box.empty()) state.SkipWithError(box.c_str());
  }
  std::filesystem::current_path(previous);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.inflatedTotal));
  state.counters["archive_MB"] = static_cast<double>(bench.archiveBytes.size()) / 1e6;
  state.counters["pictures_per_run"] =
      static_cast<double>(pictures) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

class DroppingSink : public archive::MemberSink {
 public:
  void take(const archive::ArchiveMember& member) override {
    benchmark::DoNotOptimize(member.bytes.data());
  }
};

void BM_UnpackBytes(benchmark::State& state) {
  const BenchArchive& bench = benchArchive();
  archive::ArchiveFacts unpacker;
  DroppingSink sink;
  for (auto _ : state) {
    platform::ReportLog reports;
    archive::unpackArchiveBytes(bench.archiveBytes, unpacker, sink, reports);
    if (!reports.problems().empty()) state.SkipWithError(reports.problems()[0].message.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.inflatedTotal));
}
BENCHMARK(BM_UnpackBytes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Floor(benchmark::State& state) {
  const BenchArchive& bench = benchArchive();
  std::filesystem::path out = bench.folder / "floor";
  std::vector<unsigned char> buffer(archive::kInflateBufferSize);
  for (auto _ : state) {
    startClean(state, {out / "d2d", out / "spc"});
    for (const devtools::SampleMember& m : bench.d2dMembers)
      plainWrite((out / "d2d" / m.name).string(), m.bytes.data(), m.bytes.size());
    for (std::size_t i = 0; i < bench.spcStored.size(); ++i) {
      uLongf size = buffer.size();
      if (::uncompress(buffer.data(), &size, bench.spcStored[i].data(),
                       static_cast<uLong>(bench.spcStored[i].size())) != Z_OK)
        std::abort();
      plainWrite((out / "spc" / bench.spcNames[i]).string(), buffer.data(), size);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.inflatedTotal));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto unpack = reporter.times.find("BM_Unpack");
  auto floor = reporter.times.find("BM_Floor");
  if (unpack != reporter.times.end() && floor != reporter.times.end()) {
    if (floor->second.real > 0)
      std::printf("Unpack / floor, real time: %.2f\n", unpack->second.real / floor->second.real);
    if (floor->second.cpu > 0)
      std::printf("Unpack / floor, CPU time: %.2f\n", unpack->second.cpu / floor->second.cpu);
  }
  benchmark::Shutdown();
  std::error_code ignored;
  if (generated) std::filesystem::remove_all(generated->folder, ignored);
  return 0;
}
