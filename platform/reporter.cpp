/*
 * Records reports for a later replay. Problems and events share one ordered list, in which a
 * problem's entry holds just its index into the problem list. Events are passed straight on, kept
 * or dropped by mode; problems are kept in every mode.
 */
#include "platform/reporter.h"

namespace platform {

void ReportLog::fileStarted(std::size_t index, std::size_t total, std::string_view name) {
  // This mode needs a non-null passTo_, whose default is null.
  if (events_ == Events::kPassedOn) return passTo_->fileStarted(index, total, name);
  Event event{Event::kFileStarted};
  event.index = index;
  event.total = total;
  keep(event, name);
}

void ReportLog::fileFinished(bool ok) {
  if (events_ == Events::kPassedOn) return passTo_->fileFinished(ok);
  Event event{Event::kFileFinished};
  event.ok = ok;
  keep(event, {});
}

void ReportLog::progress(const Progress& progress) {
  if (events_ == Events::kPassedOn) return passTo_->progress(progress);
  Event event{Event::kProgress};
  event.progress = progress;
  keep(event, progress.name);
}

void ReportLog::keep(Event event, std::string_view name) {
  if (events_ != Events::kKept) return;
  // The view may point at text that ends with the call, so the entry owns a copy and replay points
  // the view at that.
  event.progress.name = {};
  entries_.push_back({false, 0, event, std::string(name)});
}

void ReportLog::onProblem(Severity severity, std::string_view message) {
  // The index is taken before the push: with two problems kept, the next gets 2.
  entries_.push_back({true, problems_.size(), {}, {}});
  problems_.push_back({severity, std::string(message)});
}

std::vector<std::string> ReportLog::messages(Severity severity) const {
  std::vector<std::string> out;
  for (const Problem& problem : problems_)
    if (problem.severity == severity) out.push_back(problem.message);
  return out;
}

// `to` must not be this log, or the lists would grow while replay walks them.
void ReportLog::passOn(Reporter& to) {
  replay(
      [&](const Problem& problem) {
        switch (problem.severity) {
          case Severity::kError:
            return to.error(problem.message);
          case Severity::kWarning:
            return to.warning(problem.message);
          case Severity::kNote:
            return to.note(problem.message);
        }
      },
      [&](const Event& event) {
        switch (event.kind) {
          case Event::kFileStarted:
            return to.fileStarted(event.index, event.total, event.progress.name);
          case Event::kFileFinished:
            return to.fileFinished(event.ok);
          case Event::kProgress:
            return to.progress(event.progress);
        }
      });
  // Both lists go together, as entries index problems_; count() keeps its totals.
  problems_.clear();
  entries_.clear();
}

}  // namespace platform
