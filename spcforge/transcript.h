// spcforge's prompt transcript, byte for byte: the banner, and how the steps of a
// conversion read. Each line begins with a line feed and ends without one.
#pragma once

#include "platform/console_printer.h"

namespace spcforge {

// Shown at start, one after the other; the last one asks for the answer.
constexpr const char* kBanner[] = {
    "\n-----------------------------------",
    "\n| Program: TEXT to SPC            |",
    "\n| filename or *.txt (All Files)   |",
    "\n-----------------------------------",
    "\nPlease enter FILENAME: ",
};

// "\n[:::::] <offset>" for each head marker, "\nFile Position: <offset>" for each record,
// "Re-aligning Text", "\nHeader Info: <value>" and "\nLine Count: <value>".
extern const platform::Transcript kTranscript;

}  // namespace spcforge
