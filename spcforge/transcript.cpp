/*
 * Turns the steps of a conversion into console text: stepText picks the label for the reported
 * step and adds the step's number after it.
 */
#include "spcforge/transcript.h"

namespace spcforge {
namespace {

void stepText(const platform::Progress& progress, std::string& text) {
  switch (progress.step) {
    case platform::Step::kHeadMarker:
      text += "\n[:::::] ";
      break;
    case platform::Step::kRecord:
      text += "\nFile Position: ";
      break;
    // This text stands without a number, so it returns before appendNumber.
    case platform::Step::kRealigning:
      text += "Re-aligning Text";
      return;
    case platform::Step::kHeaderValue:
      text += "\nHeader Info: ";
      break;
    case platform::Step::kLineCountValue:
      text += "\nLine Count: ";
      break;
    default:
      return;
  }
  platform::appendNumber(text, progress.number);
}

}  // namespace

const platform::Transcript kTranscript{stepText, nullptr};

}  // namespace spcforge
