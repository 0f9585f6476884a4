// The one channel through which every step of the toolkit says what it met: errors,
// warnings and notes, each one message "<file>: <reason>", and the program's own progress
// text. Steps report; the front end decides where each goes (standard output for the
// program's own texts, standard error or a message box for problems).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Severity { kError, kWarning, kNote };

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Something failed; whatever it concerns was not written.
  void error(std::string_view message) { report(Severity::kError, message); }
  // Carried through, but not exactly as it stood.
  void warning(std::string_view message) { report(Severity::kWarning, message); }
  // Carried through; worth knowing.
  void note(std::string_view message) { report(Severity::kNote, message); }

  // Progress text exactly as the console shows it. Dropped unless a front end wants it.
  virtual void progress(std::string_view /*text*/) {}

  // How many problems of `severity` were reported so far.
  int count(Severity severity) const { return counts_[static_cast<std::size_t>(severity)]; }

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

// Keeps every problem in the order it came, for a box at the end of a command and for
// tests. Progress text is kept too when asked for at construction.
class ReportCollector : public Reporter {
 public:
  struct Problem {
    Severity severity;
    std::string message;
  };

  explicit ReportCollector(bool keepProgress = false) : keepProgress_(keepProgress) {}

  void progress(std::string_view text) override {
    if (keepProgress_) progress_ += text;
  }

  const std::vector<Problem>& problems() const { return problems_; }
  // The messages of one severity, in order.
  std::vector<std::string> messages(Severity severity) const {
    std::vector<std::string> out;
    for (const Problem& problem : problems_)
      if (problem.severity == severity) out.push_back(problem.message);
    return out;
  }
  const std::string& progressText() const { return progress_; }

 protected:
  void onProblem(Severity severity, std::string_view message) override {
    problems_.push_back({severity, std::string(message)});
  }

 private:
  bool keepProgress_;
  std::vector<Problem> problems_;
  std::string progress_;
};

}  // namespace platform
