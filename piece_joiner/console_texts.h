// The texts txtmerge shows on standard output, byte for byte. Each progress line begins
// with a line feed and ends without one; the value follows the text directly.
#pragma once

#include <string_view>

namespace joiner {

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

constexpr std::string_view kOpenFileText = "\nOpen file: ";          // + piece name
constexpr std::string_view kRealigningText = "\nRe-aligning Text";
constexpr std::string_view kSearchingText = "\nSearching...";        // + offset in decimal
constexpr std::string_view kWritingText = "\nWriting file to...";    // + output name

}  // namespace joiner
