// What every command of spcpo does alike with files: the inputs that the command line
// names, folders made for the outputs, PO files written whole and never over a
// translator's work unasked, and each file's report held for its turn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reporter.h"

namespace spcpo {

// The files that `arguments` name, in their order: a file as it is named, a folder as its
// files that match `pattern` ("*.spc", any case) in byte order of their names. A file
// named twice counts once. Reports an error for a name that is neither and for a folder
// that cannot be read or holds no such file, each ending in `closing`, and returns false
// then.
bool listInputs(const std::vector<std::string>& arguments, const std::string& pattern,
                std::vector<std::string>& files, platform::Reporter& reporter,
                std::string_view closing = {});

// Makes the folder `path` (and those it lies in) when it is missing. False with `error`
// set ("<path>: <reason>; <what to do>") when it cannot be made or a file holds its name.
bool makeFolder(const std::string& path, std::string& error);

// Writes `bytes` as the PO file `path`, whole or not at all. A file there with the same
// bytes is left as it is, and so is replaced an earlier export that nobody has worked on
// (no translation, flag, translator's comment or translator in its header), with a note.
// One with other contents, a translator's work, is kept: with
// `replace` it is renamed to its first free backup name (path.bak, path.bak2, ...), with a
// note, just before the new file takes its place; without, nothing is written and the error
// names it, the backup name and `advice` (what to do besides --replace). Returns true when
// the file holds `bytes`.
bool writePoFile(const std::string& path, std::string_view bytes, bool replace,
                 std::string_view advice, platform::Reporter& reporter);

// The report of one file of a batch, held until the files before it are reported.
struct HeldReport {
  bool ok = false;
  platform::ReportLog log;
};

}  // namespace spcpo
