/*
 * Carries out one requested decode from start to finish on the caller's status object. performRun
 * reads the key, loads the archive and unpacks it, handing the same RunReporter to each step. The
 * reporter turns progress into status pictures and collects problems, so the outcome is read back
 * from it and from the shared status once the steps are done. Both a refused and a completed run
 * end through finishRun before their closing box appears.
 */
#include "datsieve/decode_run.h"

#include <vector>

#include "archive_unpacker/archive_file.h"
#include "archive_unpacker/member_files.h"
#include "archive_unpacker/unpack_bytes.h"
#include "datsieve/status_picture.h"
#include "platform/box_text.h"

namespace datsieve {
namespace {

// The file that holds the whole list of problems that the "Decode" box could show only in
// part, beside the folders unpacked into.
constexpr const char* kWholeListName = "datsieve.log";

// A run's reporter: keeps the problems for the "Decode" box (and passes each on to
// `problemsTo`, if any), and shows the steps of the unpacking as they come.
class RunReporter : public platform::ReportLog {
 public:
  RunReporter(const archive::ArchiveFacts& facts, DecodeStatus& status,
              const platform::WindowHost& host, platform::Reporter* problemsTo)
      : facts_(facts), status_(status), host_(host), problemsTo_(problemsTo) {}

  void showStatus() const { host_.picture(statusPicture(facts_, status_)); }

  void progress(const platform::Progress& progress) override {
    switch (progress.step) {
      case platform::Step::kMembersSaving:
        // The phase is set for just this one picture and then cleared, so the member pictures that
        // follow carry no phase label.
        status_.phase = StatusPhase::kSaving;
        showStatus();
        status_.phase = StatusPhase::kIdle;
        break;
      case platform::Step::kMemberNotInflated:
        host_.message("Compression", std::to_string(progress.number),
                      platform::MessageIcon::kError);
        // Only a flag: unpacking is not stopped here, and performRun acts on it after the closing
        // box.
        status_.quitRequested = true;
        break;
      case platform::Step::kMember:
        status_.currentFile = progress.name;
        status_.filePosition = progress.number;
        status_.showCurrentFile = true;
        showStatus();
        status_.showCurrentFile = false;
        break;
      default:
        break;
    }
  }

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    // The base class must record the problem even when nobody listens, since refuseRun and
    // performRun read problems() afterwards.
    platform::ReportLog::onProblem(severity, message);
    if (problemsTo_ == nullptr) return;
    switch (severity) {
      case platform::Severity::kError:
        return problemsTo_->error(message);
      case platform::Severity::kWarning:
        return problemsTo_->warning(message);
      case platform::Severity::kNote:
        return problemsTo_->note(message);
    }
  }

 private:
  const archive::ArchiveFacts& facts_;
  // The caller's own object, not a copy, so a quitRequested set during unpacking is seen by
  // performRun.
  DecodeStatus& status_;
  const platform::WindowHost& host_;
  platform::Reporter* problemsTo_;
};

void finishRun(DecodeStatus& status, const RunReporter& reports) {
  status.runMode = RunMode::kFinished;
  status.phase = StatusPhase::kIdle;
  reports.showStatus();
}

// The archive cannot be read: no run, the status and a box say why.
void refuseRun(DecodeStatus& status, const RunReporter& reports, const platform::WindowHost& host) {
  finishRun(status, reports);
  // Shows the last problem collected, so a step that fails must have reported its reason before
  // returning false.
  host.message("Error!", reports.problems().back().message, platform::MessageIcon::kError);
}

}  // namespace

void requestDecode(DecodeStatus& status) { status.runMode = RunMode::kRequested; }

std::string reportsText(const platform::ReportLog& reports) {
  std::vector<std::string> lines;
  for (const platform::ReportLog::Problem& problem : reports.problems())
    lines.push_back(problem.message);
  std::string text = platform::boxText(lines);
  // With 25 problems the box text has 20 lines and "... and 5 more", and the log is written; with
  // one problem no log is written.
  if (lines.size() > platform::kBoxLinesShown)
    text += "\n\n" + platform::writeWholeList(kWholeListName, "datsieve: Decode", lines);
  return text;
}

void performRun(archive::ArchiveFacts& facts, DecodeStatus& status,
                const platform::WindowHost& host, platform::Reporter* problemsTo) {
  RunReporter reports(facts, status, host, problemsTo);
  // The status outlives a run, so a quit request or member count left from an earlier one is
  // cleared first.
  status.quitRequested = false;
  status.membersWritten = 0;

  // Comes before the first picture, so that the loading picture already shows the new key.
  if (!archive::readArchiveKey(facts, reports)) return refuseRun(status, reports, host);
  status.phase = StatusPhase::kLoading;
  reports.showStatus();

  platform::ByteBuffer bytes;
  if (!archive::loadArchive(facts, bytes, reports)) return refuseRun(status, reports, host);
  // The loaded archive holds its key byte: its bytes are not refused.
  archive::MemberFiles files(reports);
  archive::unpackArchiveBytes(archive::ByteView(bytes.data(), bytes.size()), facts, files, reports);
  status.membersWritten = files.written();

  finishRun(status, reports);
  if (!reports.problems().empty())
    host.message("Decode", reportsText(reports),
                 reports.count(platform::Severity::kError) > 0
                     ? platform::MessageIcon::kError
                     : platform::MessageIcon::kExclamation);
  if (status.quitRequested && host.requestQuit) host.requestQuit();
}

}  // namespace datsieve
