/*
 * Prints what a program reports, in two forms. BatchPrinter writes straight to its error stream
 * and keeps tallies that summary() turns into a line and an exit status. TranscriptPrinter lets
 * the Transcript's functions append to pending_, which written() hands on at once on a terminal
 * and in blocks elsewhere; a problem flushes that text first. transcriptOf() runs the same
 * functions over a ReportLog and gathers the text in a string.
 */
#include "platform/console_printer.h"

#include "platform/command_line.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

// Off a terminal, the transcript goes to `out` in blocks of about this many bytes.
constexpr std::size_t kTranscriptBlock = std::size_t{1} << 16;

}  // namespace

const char* severityLabel(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "Error";
    case Severity::kWarning:
      return "Warning";
    case Severity::kNote:
      return "Note";
  }
  return "";
}

bool showsProgress(std::FILE* stream, bool quiet) { return !quiet && system::isTerminal(stream); }

void BatchPrinter::fileStarted(std::size_t index, std::size_t total, std::string_view name) {
  // The warning count runs over the whole batch, so fileFinished() finds this file's own warnings
  // by comparing with the count taken here. It is taken before the early return because the
  // tallies are needed with progress off too.
  warningsAtStart_ = count(Severity::kWarning);
  if (!showProgress_) return;
  if (total == 0)
    std::fprintf(err_, "[%zu] %.*s\n", index + 1, static_cast<int>(name.size()), name.data());
  else
    std::fprintf(err_, "[%zu/%zu] %.*s\n", index + 1, total, static_cast<int>(name.size()),
                 name.data());
}

void BatchPrinter::fileFinished(bool ok) {
  if (!ok) {
    ++failed_;
    return;
  }
  ++converted_;
  if (count(Severity::kWarning) > warningsAtStart_) ++withWarnings_;
}

int BatchPrinter::summary() {
  std::fprintf(err_, "%.*s: %d converted (%d with warnings), %d failed\n",
               static_cast<int>(program_.size()), program_.data(), converted_, withWarnings_,
               failed_);
  std::fflush(err_);
  // An error reported outside any file leaves failed_ at 0, so the error count is checked as well.
  return failed_ == 0 && count(Severity::kError) == 0 ? kExitOk : kExitFailed;
}

void BatchPrinter::onProblem(Severity severity, std::string_view message) {
  std::fprintf(err_, "%s: %.*s\n", severityLabel(severity), static_cast<int>(message.size()),
               message.data());
  std::fflush(err_);
}

void appendNumber(std::string& text, std::int64_t number) {
  char digits[24];
  std::size_t at = sizeof digits;
  unsigned long long rest = static_cast<unsigned long long>(number);
  // Negating as unsigned also works for the lowest int64, whose magnitude no int64 can hold. For
  // -42, rest becomes 42; the digits fill the array from its end, '2' then '4', and '-' goes in
  // front.
  if (number < 0) rest = 0 - rest;
  do digits[--at] = static_cast<char>('0' + rest % 10);
  while ((rest /= 10) != 0);
  if (number < 0) digits[--at] = '-';
  text.append(digits + at, sizeof digits - at);
}

std::string transcriptOf(const ReportLog& log, const Transcript& transcript) {
  std::string text;
  log.replay([](const ReportLog::Problem&) {},
             [&](const ReportLog::Event& event) {
               if (event.kind == ReportLog::Event::kFileStarted && transcript.fileStarted)
                 transcript.fileStarted(event.progress.name, text);
               else if (event.kind == ReportLog::Event::kProgress && transcript.step)
                 transcript.step(event.progress, text);
             });
  return text;
}

TranscriptPrinter::TranscriptPrinter(std::FILE* out, std::FILE* err, const char* problemEnd,
                                     Transcript transcript)
    : out_(out),
      err_(err),
      problemEnd_(problemEnd),
      transcript_(transcript),
      onTerminal_(system::isTerminal(out)) {
  // Static because the stream keeps using the buffer after this printer is gone. Two streams
  // cannot share it, so a later one keeps its own buffering.
  static char buffer[kOutBuffer];
  static std::FILE* buffered = nullptr;  // the one stream the buffer serves, for the whole run
  if (buffered == nullptr && !onTerminal_) {
    buffered = out;
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
  }
}

void TranscriptPrinter::fileStarted(std::size_t, std::size_t, std::string_view name) {
  if (!transcript_.fileStarted) return;
  transcript_.fileStarted(name, pending_);
  written();
}

void TranscriptPrinter::progress(const Progress& progress) {
  if (!transcript_.step) return;
  transcript_.step(progress, pending_);
  written();
}

void TranscriptPrinter::write(std::string_view text) {
  pending_ += text;
  written();
}

void TranscriptPrinter::written() {
  // Off a terminal, 65535 pending bytes wait and one more sends them all; a shorter rest leaves
  // through flush(), which the destructor calls.
  if (!onTerminal_ && pending_.size() < kTranscriptBlock) return;
  std::fwrite(pending_.data(), 1, pending_.size(), out_);
  pending_.clear();
}

void TranscriptPrinter::flush() {
  if (!pending_.empty()) std::fwrite(pending_.data(), 1, pending_.size(), out_);
  pending_.clear();
  std::fflush(out_);
}

void TranscriptPrinter::onProblem(Severity severity, std::string_view message) {
  flush();
  std::fprintf(err_, "\n%s: %.*s%s", severityLabel(severity), static_cast<int>(message.size()),
               message.data(), problemEnd_);
  std::fflush(err_);
}

}  // namespace platform
