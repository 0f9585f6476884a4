/*
 * Asks for a name on the console and converts that text, or every *.txt file of the current
 * folder. Both ways report through one printer. A single file's exit status is the conversion's
 * result, a batch's comes from the printer's error count.
 */
#include "spcforge/prompt.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/console_printer.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "spcforge/transcript.h"
#include "speech_core/batch_conversion.h"
#include "speech_core/conversions.h"

namespace spcforge {

std::optional<std::string> readAnswer(std::FILE* in) {
  int c;
  do c = std::fgetc(in);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return std::nullopt;
  std::string answer;
  if (c == '"') {
    answer += '"';
    // Leaves c just past the closing quote, or at the end of the line or input, where the next
    // loop goes on.
    while ((c = std::fgetc(in)) != EOF && c != '\n' && c != '\r') {
      answer += static_cast<char>(c);
      if (c == '"') {
        c = std::fgetc(in);
        break;
      }
    }
  }
  for (; c != EOF && !std::isspace(c); c = std::fgetc(in)) answer += static_cast<char>(c);
  // The second quote must come last, so "a b"x keeps its quotes; a bare pair stays too, so an
  // answer is never empty and runSpcforge can read its first character.
  if (answer.size() > 2 && answer.front() == '"' && answer.find('"', 1) == answer.size() - 1)
    return answer.substr(1, answer.size() - 2);
  return answer;
}

int runSpcforge(std::FILE* in, std::FILE* out, std::FILE* err) {
  platform::TranscriptPrinter reporter(out, err, "\n", kTranscript);
  for (const char* line : kBanner) reporter.write(line);
  // The prompt has to appear before the read waits for input.
  reporter.flush();

  std::optional<std::string> answer = readAnswer(in);
  if (!answer) {
    reporter.error("no file name was given: the input ended before one was typed");
    return 1;
  }

  speech::SpeechSession session;
  if ((*answer)[0] != '*') {
    session.pathBuffer = platform::nativeSeparators(*answer);
    return speech::textToSpc(session, reporter) ? 0 : 1;
  }

  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", "*.txt", names, errorNumber) || names.empty()) {
    const int shown = names.empty() && errorNumber == 0 ? platform::kNoMatchError : errorNumber;
    reporter.write("FindFirstFile failed (" + std::to_string(shown) + ")\n");
    return 1;
  }
  // Each callback prints the name after its own, so the first name must go out here.
  reporter.write("\nFile: [" + names[0] + "]");
  speech::convertInOrder(
      speech::textToSpc, names, {}, [&](std::size_t i, speech::ConvertedFile& file) {
        file.reported.passOn(reporter);
        // After the last file its name is shown once more, as the search leaves it.
        reporter.write("\nFile: [" + names[i + 1 < names.size() ? i + 1 : i] + "]");
      });
  reporter.flush();
  return reporter.count(platform::Severity::kError) == 0 ? 0 : 1;
}

}  // namespace spcforge
