// The console forms of what a program reports: the one home of the word in front of a
// problem, of the batch's progress and summary lines, and of the terminal test.
//
//   BatchPrinter       the command-line forms: problems and a summary on standard error,
//                      each file's start on a terminal.
//   TranscriptPrinter  the prompt forms: the program's own transcript on standard output,
//                      problems on standard error; each program's Transcript says how its
//                      files and steps read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/reporter.h"

namespace platform {

// "Error", "Warning" or "Note": the word in front of a problem on the console.
const char* severityLabel(Severity severity);

// True when progress is to be shown on `stream`: it is a terminal, and -q (`quiet`) was
// not given.
bool showsProgress(std::FILE* stream, bool quiet);

// The reporter of a command-line batch. Problems go to `err` as "<Label>: <message>", one a
// line. With `showProgress` (showsProgress(err, quiet) as a rule), each file's start is
// shown as "[i/n] <name>" ("[i] <name>" when the total is not known ahead); the steps are
// not shown. Each file counts as converted or failed; a converted file counts also as with
// warnings when it was given a warning between its start and its end. summary() prints
// "<program>: N converted (W with warnings), F failed", N counting the W.
class BatchPrinter : public Reporter {
 public:
  BatchPrinter(std::string_view program, std::FILE* err, bool showProgress)
      : program_(program), err_(err), showProgress_(showProgress) {}

  void fileStarted(std::size_t index, std::size_t total, std::string_view name) override;
  void fileFinished(bool ok) override;

  // Prints the summary line; returns kExitOk when no file failed and no error was
  // reported, else kExitFailed (command_line.h).
  int summary();

 protected:
  void onProblem(Severity severity, std::string_view message) override;

 private:
  std::string_view program_;
  std::FILE* err_;
  bool showProgress_;
  int warningsAtStart_ = 0;
  int converted_ = 0;     // with warnings or not
  int withWarnings_ = 0;  // of converted_
  int failed_ = 0;
};

// How a program's prompt transcript reads, byte for byte: the text of each step, and of
// each file started, appended to `text`. A null function shows nothing.
struct Transcript {
  void (*step)(const Progress& progress, std::string& text) = nullptr;
  void (*fileStarted)(std::string_view name, std::string& text) = nullptr;
};

// Appends the decimal digits of `number` (a "-" first when it is negative).
void appendNumber(std::string& text, std::int64_t number);

// The transcript of the files and steps that `log` kept, as `transcript` reads them.
std::string transcriptOf(const ReportLog& log, const Transcript& transcript);

// The reporter of a prompt form. The program's transcript goes to `out`: its own texts
// through write(), its files and steps as `transcript` reads them (in blocks, where `out` is
// not a terminal). Each problem goes to `err` as "\n<Label>: <message>" followed by
// `problemEnd`, after the transcript so far, so that it lands behind the lines before it.
//
// An `out` that is not a terminal (a file, a pipe) gets a buffer of kOutBuffer bytes, so
// that a big conversion's many lines leave in few writes; a terminal keeps its line
// buffering and shows each line as it comes. Construct the first TranscriptPrinter of
// `out` before anything is written to it.
class TranscriptPrinter : public Reporter {
 public:
  static constexpr std::size_t kOutBuffer = std::size_t{1} << 20;

  TranscriptPrinter(std::FILE* out, std::FILE* err, const char* problemEnd, Transcript transcript);
  ~TranscriptPrinter() override { flush(); }
  TranscriptPrinter(const TranscriptPrinter&) = delete;
  TranscriptPrinter& operator=(const TranscriptPrinter&) = delete;

  void fileStarted(std::size_t index, std::size_t total, std::string_view name) override;
  void progress(const Progress& progress) override;

  // Adds `text` to the transcript.
  void write(std::string_view text);

  // Hands the transcript so far to `out` and flushes it.
  void flush();

 protected:
  void onProblem(Severity severity, std::string_view message) override;

 private:
  // Hands what is pending to `out` where it is a terminal or a block has gathered.
  void written();

  std::FILE* out_;
  std::FILE* err_;
  const char* problemEnd_;
  Transcript transcript_;
  bool onTerminal_;      // each write goes on at once
  std::string pending_;  // written, not yet handed to `out`
};

}  // namespace platform
