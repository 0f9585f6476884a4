// A reporter that holds what a conversion reports, to pass it on later in the same order:
// behind the conversion's output put in place, or in its place in a batch run on several
// threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reporter.h"

namespace speech {

class ReportLog : public platform::Reporter {
 public:
  // Holds progress text too; with `progressTo`, progress goes straight on to it instead.
  explicit ReportLog(platform::Reporter* progressTo = nullptr) : progressTo_(progressTo) {}

  void progress(std::string_view text) override {
    if (progressTo_ != nullptr) {
      progressTo_->progress(text);
      return;
    }
    if (entries_.empty() || entries_.back().isProblem) entries_.push_back({false, platform::Severity::kNote, {}});
    entries_.back().text += text;
  }

  // Reports to `to` everything held, in the order it came, and holds nothing more.
  void passOn(platform::Reporter& to) {
    for (const Entry& entry : entries_) {
      if (!entry.isProblem) {
        to.progress(entry.text);
      } else if (entry.severity == platform::Severity::kError) {
        to.error(entry.text);
      } else if (entry.severity == platform::Severity::kWarning) {
        to.warning(entry.text);
      } else {
        to.note(entry.text);
      }
    }
    entries_.clear();
  }

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    entries_.push_back({true, severity, std::string(message)});
  }

 private:
  struct Entry {
    bool isProblem;
    platform::Severity severity;
    std::string text;
  };

  platform::Reporter* progressTo_;
  std::vector<Entry> entries_;
};

}  // namespace speech
