/*
 * Asks on a console for one word and converts the speech text it names, or every *.txt file of the
 * current folder when the word begins with "*". Progress and problems go through one reporter,
 * which splits them over two streams and counts them. A single file's exit code comes from its
 * conversion, a batch's from the number of errors counted.
 */
#include "console_converter/console_converter.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "platform/reporter.h"
#include "speech_core/conversions.h"

namespace console {
namespace {

constexpr const char* kBanner[] = {
    "\n-----------------------------------",
    "\n| Program: TEXT to SPC            |",
    "\n| filename or *.txt (All Files)   |",
    "\n-----------------------------------",
    "\nPlease enter FILENAME: ",
};

const char* severityWord(platform::Severity severity) {
  switch (severity) {
    case platform::Severity::kError: return "Error";
    case platform::Severity::kWarning: return "Warning";
    case platform::Severity::kNote: return "Note";
  }
  return "";
}

// Progress text on `out` as it comes; each problem on `err` as "\nError: <message>\n",
// "\nWarning: <message>\n" or "\nNote: <message>\n", after `out` is flushed so that it lands
// behind the progress before it.
class ConsoleReporter : public platform::Reporter {
 public:
  ConsoleReporter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  void progress(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), out_); }

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    std::fflush(out_);
    // A string_view need not end in a zero byte, so the message's length is passed as the
    // precision.
    std::fprintf(err_, "\n%s: %.*s\n", severityWord(severity),
                 static_cast<int>(message.size()), message.data());
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

std::optional<std::string> readWord(std::FILE* in) {
  // An int keeps EOF apart from the byte 0xFF and gives isspace the non-negative value it needs.
  int c;
  do c = std::fgetc(in);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return std::nullopt;
  std::string word;
  // The white space that ends the word is consumed with it: "a b.txt" gives "a", and "b.txt" stays
  // unread.
  for (; c != EOF && !std::isspace(c); c = std::fgetc(in)) word += static_cast<char>(c);
  return word;
}

int runSpcforge(std::FILE* in, std::FILE* out, std::FILE* err) {
  ConsoleReporter reporter(out, err);
  for (const char* line : kBanner) reporter.progress(line);
  // The prompt ends without a newline, so it is flushed before the read below waits for input.
  std::fflush(out);

  std::optional<std::string> word = readWord(in);
  if (!word) {
    reporter.error("no file name was given: the input ended before one was typed");
    return 1;
  }

  speech::SpeechSession session;
  // readWord returns no empty word, so the first character exists. It alone decides: "*" and
  // "*.txt" both start the batch.
  if ((*word)[0] != '*') {
    session.pathBuffer = *word;
    return speech::textToSpc(session, reporter) ? 0 : 1;
  }

  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", "*.txt", names, errorNumber) || names.empty()) {
    // A search that worked but found nothing has no error number of its own, so kNoMatchError is
    // shown in its place.
    const int shown = names.empty() && errorNumber == 0 ? platform::kNoMatchError : errorNumber;
    reporter.progress("FindFirstFile failed (" + std::to_string(shown) + ")\n");
    return 1;
  }
  // Names are shown one file ahead: this line shows the first, and each pass of the loop the next.
  // For a and b the output names a, b, b.
  reporter.progress("\nFile: [" + names[0] + "]");
  for (std::size_t i = 0; i < names.size(); ++i) {
    session.pathBuffer = names[i];
    // A file that fails does not stop the batch; its errors stay in the reporter's count for the
    // exit code.
    speech::textToSpc(session, reporter);
    // After the last file its name is shown once more, as the search leaves it.
    reporter.progress("\nFile: [" + names[i + 1 < names.size() ? i + 1 : i] + "]");
  }
  std::fflush(out);
  return reporter.count(platform::Severity::kError) == 0 ? 0 : 1;
}

}  // namespace console
