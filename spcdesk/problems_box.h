// The texts of the converter window's message boxes, kept to a size that fits the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/box_text.h"
#include "platform/reporter.h"
#include "platform/window/message_box.h"

namespace spcdesk {

struct BoxText {
  std::string caption;
  std::string text;
  platform::MessageIcon icon = platform::MessageIcon::kExclamation;
  // Set when `text` leaves messages out: the whole list, the sections' lines one a line,
  // unwrapped, for a file of its own (platform::writeWholeList).
  std::vector<std::string> wholeList;
};

// The box that lists the problems one command met; nullopt when there were none. Its
// sections, in order and apart by an empty line: "Not converted:" with the errors,
// "Converted, but:" with the warnings and "Notes:" with the notes. It is titled
// "Conversion failed" when a file failed, else "Converted with warnings" when there are
// warnings, else "Converted with notes". The sections share platform::kBoxLinesShown
// message lines (a message wrapped by platform::wrapLine counts each of its lines): a section shows
// its messages while they fit whole, and "... and N more" for the rest. Its icon is the
// error icon when a file failed, else the exclamation.
std::optional<BoxText> problemsBox(const platform::ReportLog& problems);

}  // namespace spcdesk
