// txtmerge's prompt transcript, byte for byte: the banner, and how the pieces and the
// output files read. Each line begins with a line feed and ends without one.
#pragma once

#include <string_view>

#include "platform/console_printer.h"

namespace txtmerge {

// Shown at start, one after the other; the last one asks for the answer.
constexpr std::string_view kBannerTexts[] = {
    "\n--------------------------------------------",
    "\n| Program: Combines split files to a single|",
    "\n|          file                            |",
    "\n--------------------------------------------",
    "\nPlease make sure 'TXTMERGE.EXE' is in the same folder",
    "\nwith the modified txt files (IE: inside the 'TEXT' FOLDER)",
    "\nIf the program is launched outside of the folder, an error",
    "\nwill occur because it searches for 0000.txt as the starting",
    "\nfile, so make sure before proceeding.",
    "\nPress 'y' to continue, 'n' to EXIT.\n",
};

// "\nOpen file: <piece>" for each piece, "\nRe-aligning Text", "\nSearching...<offset>" for
// each FILENAME line, and "\nWriting file to...<output name>" for each output file.
extern const platform::Transcript kTranscript;

}  // namespace txtmerge
