// Fuzz target: any bytes as a game archive, unpacked in memory (no file is read or
// written).
//
// Properties, each an abort when broken:
// - refused bytes (too short for the key byte) report exactly one error, never start the
//   member walk and hand over no member; any longer input is unpacked;
// - no member leaves its folder: every name that reaches the sink is one that
//   platform::fileNameProblem and the unpacker's own name rule accept, and its folder is
//   d2d or spc;
// - the d2d members come before the spc members;
// - every member's bytes can be read whole (AddressSanitizer checks each one): a d2d
//   member and an spc member that does not inflate lie inside the input, an inflated one
//   inside the inflate buffer and within its 20,000,000 bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "archive_unpacker/entry_extraction.h"
#include "archive_unpacker/unpack_bytes.h"
#include "platform/names.h"

namespace {

// Longer inputs add nothing the fuzzer cannot reach with these, and bound what one input
// can ask to inflate (a deflate stream inflates to at most about 1,032 times its size).
constexpr std::size_t kMaxInput = 64 * 1024;

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

bool inside(archive::ByteView part, const unsigned char* start, std::size_t size) {
  return part.data() >= start && part.size() <= size &&
         static_cast<std::size_t>(part.data() - start) <= size - part.size();
}

class CheckingSink : public archive::MemberSink {
 public:
  CheckingSink(archive::ByteView input, const archive::ArchiveFacts& state)
      : input_(input), state_(state) {}

  archive::MemberFolders startMembers() override {
    started = true;
    return {};
  }

  void take(const archive::ArchiveMember& member) override {
    ++members;
    check(platform::fileNameProblem(member.name).empty() &&
              archive::entryNameProblem(member.name).empty(),
          "only names that stay inside their folder reach the sink");
    const bool spc = member.folder == archive::kSpcFolder;
    check(spc || member.folder == archive::kD2dFolder, "a member goes to d2d or spc");
    check(spc || !spcSeen_, "the d2d members come before the spc members");
    spcSeen_ = spc;
    check(spc || member.zlibCode == 0, "a d2d member is not inflated");
    if (spc && member.zlibCode >= 0) {
      check(inside(member.bytes, state_.inflateBuffer.get(), archive::kInflateBufferSize),
            "an inflated member lies inside the inflate buffer");
    } else {
      check(inside(member.bytes, input_.data(), input_.size()),
            "a stored member lies inside the archive");
    }
    // Kept where the optimiser cannot drop the reads.
    static volatile unsigned sum;
    for (unsigned char b : member.bytes) sum = sum + b;
  }

  bool started = false;
  int members = 0;

 private:
  archive::ByteView input_;
  const archive::ArchiveFacts& state_;
  bool spcSeen_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  // Each input starts from a fresh state, as a program does; only the inflate buffer is
  // kept, made once.
  static std::unique_ptr<unsigned char[]> keptInflateBuffer;
  archive::ArchiveFacts state;
  state.inflateBuffer = std::move(keptInflateBuffer);

  const archive::ByteView input(data, size);
  CheckingSink sink(input, state);
  platform::ReportLog reported;
  const bool unpacked = archive::unpackArchiveBytes(input, state, sink, reported);
  check(unpacked == (size >= archive::kMinArchiveSize),
        "bytes are refused exactly when they are too short for the key byte");
  if (!unpacked) {
    check(reported.count(platform::Severity::kError) == 1 && reported.problems().size() == 1,
          "refused bytes report one error and nothing else");
    check(!sink.started && sink.members == 0, "refused bytes hand over no member");
  }
  keptInflateBuffer = std::move(state.inflateBuffer);
  return 0;
}
