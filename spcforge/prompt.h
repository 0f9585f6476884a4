// The console front end of the text-to-SPC conversion.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace spcforge {

// Reads the answer to the prompt from `in`: one word as "%s" would read it, without a
// length limit (leading white space is skipped and the word ends at the next white space),
// except that a word that begins with a double quote runs on to the next double quote of
// its line, spaces included, as Windows quotes a name when a file is dragged into the
// console. An answer that is one such quoted name ("C:\work\0001 final.txt") is taken
// without its two quotes; any other quote stays. Empty when the input ends first.
std::optional<std::string> readAnswer(std::FILE* in);

// Runs the dialogue: banner and prompt on `out`, the answer from `in`; a name converts that
// file, an answer starting with "*" converts every "*.txt" file of the current folder.
// Progress goes to `out` exactly as the translators know it; errors, warnings and notes go
// to `err`, each naming the file. Returns 0 when everything converted, else 1.
int runSpcforge(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace spcforge
