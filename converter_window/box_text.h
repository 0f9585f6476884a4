// The texts of the converter window's message boxes, kept to a size that fits the screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/reporter.h"

namespace desk {

// At most this many message lines in one box (a wrapped message counts each of its lines).
constexpr std::size_t kBoxLinesShown = 20;
// The longest line of a box, in characters.
constexpr std::size_t kBoxLineWidth = 100;

struct BoxText {
  std::string caption;
  std::string text;
};

// The line `text` broken into lines of at most kBoxLineWidth characters, each after its
// last space that allows it (within a longer word where there is none); the lines after
// the first are indented by two spaces, so that they read as the same message.
std::string wrapLine(const std::string& text);

// The box that lists the problems one command met; nullopt when there were none. Its
// sections, in order and apart by an empty line: "Not converted:" with the errors,
// "Converted, but:" with the warnings and "Notes:" with the notes. It is titled
// "Conversion failed" when a file failed, else "Converted with warnings" when there are
// warnings, else "Converted with notes". The sections share kBoxLinesShown message
// lines: a section shows its messages while they fit whole, and "... and N more" for
// the rest.
std::optional<BoxText> problemsBox(const platform::ReportCollector& problems);

}  // namespace desk
