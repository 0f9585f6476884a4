// The console front end of the text-to-SPC conversion.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace spcforge {

// Reads one word from `in` as "%s" would, without a length limit: leading white space is
// skipped and the word ends at the next white space. Empty when the input ends first.
std::optional<std::string> readWord(std::FILE* in);

// Runs the dialogue: banner and prompt on `out`, one word from `in`; a name converts that
// file, a word starting with "*" converts every "*.txt" file of the current folder.
// Progress goes to `out` exactly as the translators know it; errors, warnings and notes go
// to `err`, each naming the file. Returns 0 when everything converted, else 1.
int runSpcforge(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace spcforge
