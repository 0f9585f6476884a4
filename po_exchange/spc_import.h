// The translations of PO files put back into the game's SPC files: each PO file read and
// checked as a whole, the entries of all of them gathered by the SPC file that their
// contexts name, and each record of an SPC file given its entry's translation, or its
// original text where the entry has none, is fuzzy, or was made from another text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reporter.h"
#include "po_exchange/po_file.h"
#include "po_exchange/po_header.h"
#include "po_exchange/po_statistics.h"
#include "speech_core/spc_layout.h"

namespace po {

// An entry of a PO file as an import takes it: what names its record, its texts (views
// into the texts of its PoInput), and its place in the file for messages.
struct ImportEntry {
  std::string_view context;      // "0001.spc:0002"
  std::string_view id;           // msgid
  std::string_view translation;  // msgstr; empty when there is none
  std::size_t line = 0;          // the entry's first line in its file
  std::uint32_t lineNumber = 0;  // the record's
  bool fuzzy = false;

  // The SPC file's name: the context less ":<line number>".
  std::string_view spcName() const { return context.substr(0, context.rfind(':')); }
};

// A PO file read for an import or a check: what its header says and its entries (but the
// header and obsolete ones), in their order. Its entries' texts lie in one block that it
// holds, so that a run over many files lets each go at once.
struct PoInput {
  std::string path;                // as messages name it; set by the caller
  std::string charset;             // its X-Game-Charset, or kAsciiCharset
  std::vector<SpcSource> sources;  // its X-Spc-Source lines
  std::size_t headerLine = 1;      // where the header stands (1 when there is none)
  std::vector<ImportEntry> entries;
  // The entries come in runs of one SPC file each: where each run ends in `entries`.
  std::vector<std::size_t> runEnds;
  std::vector<char> texts;  // what the entries' views show
};

// Reads the PO file `bytes` into `input`, and when `counts` is not null counts its entries
// there (po_statistics.h). Returns false with `problem` set ("line N: <reason>; <what to
// do>") when the file is to be refused as a whole: it is not PO as readPo reads it, its
// X-Game-Charset names a set not known here, an X-Spc-Source line is not of the shape spcpo
// writes, or an entry (but the header and obsolete ones) has no context "<SPC file>:<line
// number>".
bool readPoInput(std::string_view bytes, PoInput& input, std::string& problem,
                 EntryCounts* counts = nullptr);

// An entry that names a record of an SPC file.
struct RecordEntry {
  const PoInput* from;
  const ImportEntry* entry;
};

// An X-Spc-Source line of a header.
struct NamedSource {
  const PoInput* from;
  SpcSource source;
};

// Everything the PO files give one SPC file.
struct SpcCoverage {
  std::string name;                  // as first named
  const PoInput* namedIn = nullptr;  // where it was first named, and the line
  std::size_t namedAt = 0;
  std::vector<NamedSource> sources;
  std::vector<RecordEntry> entries;     // in the order of the files and of their entries
  std::vector<const PoInput*> drawsOn;  // the PO files of the above, each once
};

// The SPC files that `inputs` name in X-Spc-Source lines and in contexts, names compared in
// any case, in the order they are first named.
std::vector<SpcCoverage> coverageOf(const std::vector<const PoInput*>& inputs);

// coverageOf gathered one PO file at a time, as each is read.
class CoverageGathering {
 public:
  // Room for about `files` PO files, each of one SPC file.
  explicit CoverageGathering(std::size_t files = 0);

  // Adds what `input` names after what the files added before it name. The coverage taken
  // points into `input`.
  void add(const PoInput& input);

  // coverageOf the files added, in their order; the gathering is then empty.
  std::vector<SpcCoverage> take();

 private:
  // The index in covered_ of the SPC file `name`, first named at `line` of `from`.
  std::size_t coverageFor(std::string_view name, const PoInput& from, std::size_t line);

  std::vector<SpcCoverage> covered_;
  std::unordered_map<std::string, std::size_t> byFoldedName_;
  std::string lastName_;  // the name looked for last, and its index
  std::size_t last_ = 0;
};

struct ImportSettings {
  // A check: each translation goes through checkTranslation, and every entry whose msgid
  // is not its record's text is named, not only those that hold a translation.
  bool checkTranslations = false;
  // Appended to each error: "; <file> was not written".
  std::string errorClosing;
};

// The texts of the records of an SPC file: each the original's, or its translation.
struct RecordTexts {
  std::string original;                 // the original's texts, unkeyed, one after another
  std::string translations;             // the translations' bytes, one after another
  std::vector<std::string_view> texts;  // for each record, its text: into one of the above
};

// Sets `texts` to the texts of the records (plain bytes) of the SPC file `original`
// (`size` bytes laid out as `layout`, named `originalPath` in messages) that `coverage`
// gives: for each record, the translation of its entry (gameTextFromPo in the character set
// of the entry's PO file) when the entry holds one, is not fuzzy, and its msgid is the
// record's text as that set shows it; else the original's text. Reports, each naming the
// PO file and the entry's line:
//  - errors: a character that the set cannot hold, a translation over 65535 bytes, a
//    context that names a record the file lacks, a record named by a second entry;
//  - a warning for each entry whose msgid is not the record's text and that holds a
//    translation (which is not applied);
//  - a note for each PO file whose X-Spc-Source line names other bytes than `original`'s;
//  - with settings.checkTranslations, each finding of checkTranslation: an error where it
//    breaks the game, else a warning; without, a warning for each that breaks the game (the
//    translation is written as it stands).
// Returns false, `texts` not to be used, when it reported an error.
bool importTexts(const SpcCoverage& coverage, const unsigned char* original, std::size_t size,
                 const speech::SpcLayout& layout, const std::string& originalPath,
                 const ImportSettings& settings, RecordTexts& texts, platform::Reporter& reporter);

}  // namespace po
