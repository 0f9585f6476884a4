// Fuzz target: any bytes as numbered pieces, joined in memory (no file is read or written).
// The input is cut into pieces 0000.txt, 0001.txt, ... at each "<CUT>" (at most kMaxPieces;
// the rest stays in the last piece); the run asks for one piece more than there are when
// the last one does not stop it.
//
// Properties, each an abort when broken:
// - no output leaves its folder: every name that reaches the sink is one that
//   platform::fileNameProblem accepts, and none holds a separator or stands for a folder;
// - the sink is used in turn: an output is opened while none is, and only an open output
//   is given bytes, committed or discarded;
// - every output opened is the one that the file started last names, and each file
//   started ends once before the next one starts (and by the end of the run);
// - a refused input yields no output: once a piece saved as UTF-16 or a missing piece has
//   been handed over, the sink gets nothing but the discard of the open output, and the
//   run reports an error;
// - the run asks for the pieces in order, each once, and no more than one past the last.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_walk.h"
#include "platform/names.h"
#include "platform/reporter.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kMaxPieces = 8;
constexpr std::string_view kCut = "<CUT>";

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

// Keeps the name of the output file started last, checks that each file started ends
// once before the next one starts, and counts the problems.
class FileEventsReporter : public platform::Reporter {
 public:
  void fileStarted(std::size_t, std::size_t, std::string_view name) override {
    check(!fileOpen, "a file ends before the next one starts");
    fileOpen = true;
    lastFile.assign(name);
  }
  void fileFinished(bool) override {
    check(fileOpen, "only a file started ends");
    fileOpen = false;
  }
  std::string lastFile;
  bool fileOpen = false;

 protected:
  void onProblem(platform::Severity, std::string_view) override {}
};

// The pieces of the input, handed out as the run asks; notes when a refused or missing
// piece has been handed over.
class CheckingPieces : public joiner::PieceSource {
 public:
  explicit CheckingPieces(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  bool read(std::int32_t number, const std::string& name, joiner::PieceBytes& bytes,
            std::string& error) override {
    check(number == asked_++, "the pieces are asked for in order, each once");
    if (static_cast<std::size_t>(number) >= pieces_.size()) {
      check(static_cast<std::size_t>(number) == pieces_.size(),
            "no piece is asked for past the first missing one");
      refused = true;
      error = name + ": no such piece";
      return false;
    }
    const std::string& piece = pieces_[static_cast<std::size_t>(number)];
    bytes = joiner::PieceBytes(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    if (platform::detectEncoding(bytes.data(), bytes.size()) == platform::TextEncoding::kUtf16)
      refused = true;
    return true;
  }

  bool refused = false;

 private:
  std::vector<std::string> pieces_;
  std::int32_t asked_ = 0;
};

class CheckingOutputs : public joiner::OutputSink {
 public:
  CheckingOutputs(const CheckingPieces& pieces, const FileEventsReporter& reporter)
      : pieces_(pieces), reporter_(reporter) {}

  std::string pathOf(std::string_view name) const override { return std::string(name); }

  bool open(std::string_view name, std::string&) override {
    check(!pieces_.refused, "nothing is opened once a refused piece came");
    check(!open_, "an output is opened while none is open");
    check(platform::fileNameProblem(name).empty(), "only plain file names reach the sink");
    check(name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
              name.find('\0') == std::string_view::npos,
          "no output name leaves its folder");
    check(reporter_.lastFile == "text\\" + std::string(name),
          "the file started is the output that is opened");
    open_ = true;
    return true;
  }
  bool append(std::string_view bytes, std::string&) override {
    check(!pieces_.refused, "nothing is written once a refused piece came");
    check(open_, "bytes go to an open output");
    static volatile unsigned sum;  // every byte handed over can be read (AddressSanitizer)
    for (char b : bytes) sum = sum + static_cast<unsigned char>(b);
    return true;
  }
  bool commit(std::string&) override {
    check(!pieces_.refused, "nothing is committed once a refused piece came");
    check(open_, "only an open output is committed");
    open_ = false;
    return true;
  }
  void discard() override {
    check(open_, "only an open output is discarded");
    open_ = false;
  }

 private:
  const CheckingPieces& pieces_;
  const FileEventsReporter& reporter_;
  bool open_ = false;
};

std::vector<std::string> cutIntoPieces(std::string_view input) {
  std::vector<std::string> pieces;
  while (pieces.size() + 1 < kMaxPieces) {
    const std::size_t cut = input.find(kCut);
    if (cut == std::string_view::npos) break;
    pieces.emplace_back(input.substr(0, cut));
    input.remove_prefix(cut + kCut.size());
  }
  pieces.emplace_back(input);
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckingPieces pieces(cutIntoPieces(std::string_view(reinterpret_cast<const char*>(data), size)));
  FileEventsReporter reporter;
  CheckingOutputs outputs(pieces, reporter);
  joiner::joinPieces(pieces, outputs, reporter);
  check(!reporter.fileOpen, "every file started ends by the end of the run");
  check(!pieces.refused || reporter.count(platform::Severity::kError) > 0,
        "a refused input is reported as an error");
  return 0;
}
