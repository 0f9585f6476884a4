/*
 * Supplies the wording of the prompt form's progress lines, as two functions handed to the printer
 * through kTranscript; both append to the caller's text.
 */
#include "txtmerge/transcript.h"

namespace txtmerge {
namespace {

void stepText(const platform::Progress& progress, std::string& text) {
  switch (progress.step) {
    case platform::Step::kPieceOpened:
      text += "\nOpen file: ";
      text += progress.name;
      break;
    case platform::Step::kRealigning:
      text += "\nRe-aligning Text";
      break;
    case platform::Step::kFileNameLine:
      text += "\nSearching...";
      platform::appendNumber(text, progress.number);
      break;
    // Other steps add nothing, so they leave no trace in the transcript.
    default:
      break;
  }
}

void fileText(std::string_view name, std::string& text) {
  text += "\nWriting file to...";
  text += name;
}

}  // namespace

const platform::Transcript kTranscript{stepText, fileText};

}  // namespace txtmerge
