#include "console_converter/console_converter.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/folders.h"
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

// Standard output is flushed first so that a message lands after the progress before it.
void tell(std::FILE* out, std::FILE* err, const char* kind, const std::string& message) {
  std::fflush(out);
  std::fprintf(err, "\n%s: %s\n", kind, message.c_str());
}

// Converts the file named in the session's pathBuffer; true when it succeeded.
bool convertOne(speech::SpeechSession& session, std::FILE* out, std::FILE* err) {
  speech::ConversionReport report = speech::textToSpc(session);
  for (const std::string& warning : report.warnings) tell(out, err, "Warning", warning);
  if (!report.ok) tell(out, err, "Error", report.error);
  return report.ok;
}

}  // namespace

std::optional<std::string> readWord(std::FILE* in) {
  int c;
  do c = std::fgetc(in);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return std::nullopt;
  std::string word;
  for (; c != EOF && !std::isspace(c); c = std::fgetc(in)) word += static_cast<char>(c);
  return word;
}

int runSpcforge(std::FILE* in, std::FILE* out, std::FILE* err) {
  for (const char* line : kBanner) std::fputs(line, out);
  std::fflush(out);

  std::optional<std::string> word = readWord(in);
  if (!word) {
    tell(out, err, "Error", "no file name was given: the input ended before one was typed");
    return 1;
  }

  speech::SpeechSession session;
  session.progress = [out](std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); };
  if ((*word)[0] != '*') {
    session.pathBuffer = *word;
    return convertOne(session, out, err) ? 0 : 1;
  }

  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", "*.txt", names, errorNumber) || names.empty()) {
    std::fprintf(out, "FindFirstFile failed (%d)\n", names.empty() && errorNumber == 0 ? platform::kNoMatchError : errorNumber);
    return 1;
  }
  bool allConverted = true;
  std::fprintf(out, "\nFile: [%s]", names[0].c_str());
  for (std::size_t i = 0; i < names.size(); ++i) {
    session.pathBuffer = names[i];
    allConverted = convertOne(session, out, err) && allConverted;
    // After the last file its name is shown once more, as the search leaves it.
    std::fprintf(out, "\nFile: [%s]", names[i + 1 < names.size() ? i + 1 : i].c_str());
  }
  std::fflush(out);
  return allConverted ? 0 : 1;
}

}  // namespace console
