// The one channel through which every step of the toolkit says what it met and how far it
// got: problems (errors, warnings and notes, each one message "<file>: <reason>"), the
// files of a batch as they start and end, and the steps of the work as they are reached.
// Steps report; each program's front end decides what to show and where: a console
// printer (console_printer.h), or a window's status picture and message boxes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Severity { kError, kWarning, kNote };

// A step of the work that was reached. Each says what `number` and `name` carry.
enum class Step {
  // Turning a speech text into an SPC file.
  kHeadMarker,      // number: the offset of one of the first markers of the head lines
  kRecord,          // number: the offset at which the next record line's tag was looked for
  kRealigning,      // the text is spaced out and is re-aligned (pieces too)
  kHeaderValue,     // number: the HEADER value read
  kLineCountValue,  // number: the LINECOUNT value read
  // Joining numbered pieces.
  kPieceOpened,   // name: the piece ("0000.txt")
  kFileNameLine,  // number: the offset of a FILENAME line in the piece's text
  // Unpacking the archive.
  kMembersSaving,      // its members are about to be written
  kMemberNotInflated,  // number: zlib's code for the member that comes next
  kMember,             // name: its output path (joinPath); number: the walk position
};

struct Progress {
  Progress() = default;
  Progress(Step at, std::int64_t value = 0, std::string_view named = {})
      : step(at), number(value), name(named) {}

  Step step = Step::kHeadMarker;
  std::int64_t number = 0;
  std::string_view name;
};

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Something failed; whatever it concerns was not written.
  void error(std::string_view message) { report(Severity::kError, message); }
  // Carried through, but not exactly as it stood.
  void warning(std::string_view message) { report(Severity::kWarning, message); }
  // Carried through; worth knowing.
  void note(std::string_view message) { report(Severity::kNote, message); }

  // How many problems of `severity` were reported so far.
  int count(Severity severity) const { return counts_[static_cast<std::size_t>(severity)]; }

  // File `index` (from 0) of a batch of `total` (0 when not known ahead), named `name`,
  // begins: a file to convert, or an output file that the joiner starts.
  virtual void fileStarted(std::size_t /*index*/, std::size_t /*total*/,
                           std::string_view /*name*/) {}
  // The file started last is done: whole (`ok`), or it failed and nothing was written for it.
  virtual void fileFinished(bool /*ok*/) {}
  // A step of the work was reached. Dropped unless a front end shows it.
  virtual void progress(const Progress& /*progress*/) {}

 protected:
  // Receives each problem; called once for every error(), warning() and note().
  virtual void onProblem(Severity severity, std::string_view message) = 0;

 private:
  void report(Severity severity, std::string_view message) {
    ++counts_[static_cast<std::size_t>(severity)];
    onProblem(severity, message);
  }

  std::array<int, 3> counts_{};
};

// Keeps what is reported, in the order it came, to read back (a box at the end of a
// command, tests) or to pass on to another reporter later: behind the outputs put in
// place, or in its place in a batch run on several threads. Problems are always kept; the
// files and steps as the construction asks.
class ReportLog : public Reporter {
 public:
  enum class Events {
    kDropped,   // only problems are kept
    kKept,      // kept with the problems, in order
    kPassedOn,  // go on at once to the reporter given
  };

  struct Problem {
    Severity severity;
    std::string message;
  };

  explicit ReportLog(Events events = Events::kDropped, Reporter* passTo = nullptr)
      : events_(events), passTo_(passTo) {}

  void fileStarted(std::size_t index, std::size_t total, std::string_view name) override;
  void fileFinished(bool ok) override;
  void progress(const Progress& progress) override;

  const std::vector<Problem>& problems() const { return problems_; }
  // The messages of one severity, in order.
  std::vector<std::string> messages(Severity severity) const;

  // Reports to `to` everything kept, in the order it came, and keeps nothing more.
  void passOn(Reporter& to);

  // Hands everything kept, in order, to the calls given: the problems to `problem`, the
  // file and step events to `event` (which the rendering of a console transcript takes).
  struct Event {
    enum Kind { kFileStarted, kFileFinished, kProgress } kind;
    std::size_t index = 0, total = 0;  // kFileStarted
    bool ok = false;                   // kFileFinished
    Progress progress{};               // kProgress; also its name for kFileStarted
  };
  template <typename OnProblem, typename OnEvent>
  void replay(OnProblem problem, OnEvent event) const;

 protected:
  void onProblem(Severity severity, std::string_view message) override;

 private:
  // One entry in order: a problem (an index into problems_) or an event with its name.
  struct Entry {
    bool isProblem;
    std::size_t problem = 0;
    Event event{};
    std::string name;
  };
  void keep(Event event, std::string_view name);

  Events events_;
  Reporter* passTo_;
  std::vector<Problem> problems_;
  std::vector<Entry> entries_;
};

template <typename OnProblem, typename OnEvent>
void ReportLog::replay(OnProblem problem, OnEvent event) const {
  for (const Entry& entry : entries_) {
    if (entry.isProblem) {
      problem(problems_[entry.problem]);
      continue;
    }
    Event named = entry.event;
    named.progress.name = entry.name;
    event(named);
  }
}

}  // namespace platform
