// One SPC file read and made PO entries, for export and update alike.
#pragma once

#include <string>
#include <vector>

#include "po_exchange/po_file.h"
#include "po_exchange/po_header.h"
#include "spcpo/run_files.h"
#include "speech_core/output_folders.h"

namespace spcpo {

struct ExportSettings {
  std::string charset;       // the game's character set: as named, or po::kAsciiCharset
  std::string namedCharset;  // as the user named it; empty when none was named
  std::string textFolder;    // --from-text: translated speech texts, or empty
  speech::OutputFolders* listings = nullptr;  // the text folder listed once for the run
};

struct ExportedFile {
  HeldReport report;
  po::SpcSource source;
  std::vector<po::PoEntry> entries;  // no header
};

// For each of `files`, why it is not exported beside an earlier one of the list ("" when
// it is): PO entries name an SPC file by its name alone, and each gets a PO file of its own
// name, names compared in any case. With `single`, only the SPC files' names count.
std::vector<std::string> nameClashes(const std::vector<std::string>& files, bool single);

// The name of the PO file `poName` less ".po" (any case): its Project-Id-Version.
std::string projectOf(const std::string& poName);

// Reads the SPC file `path` and makes its entries (po::appendSpcEntries), with the
// translations of its speech text in settings.textFolder when one is named. Reports to
// file.report.log; false (and nothing to write) when the file cannot be exported.
bool exportSpcFile(const std::string& path, const ExportSettings& settings, ExportedFile& file);

// Sets `po` to the bytes of the PO file of the SPC file `path` alone, as po::writePo writes
// its header (Project-Id-Version `projectId`, the game's character set, the file as its
// source) and the entries that exportSpcFile makes, each written as soon as it is made.
// Reports to `reporter`; false (and `po` empty) when the file cannot be exported.
bool exportSpcFileAsPo(const std::string& path, const ExportSettings& settings,
                       const std::string& projectId, platform::Reporter& reporter, std::string& po);

}  // namespace spcpo
