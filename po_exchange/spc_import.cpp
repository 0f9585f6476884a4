/*
 * Reads PO files and works out which text each record of an SPC file is to hold. readPoInput
 * checks one file and packs its texts into a single block; CoverageGathering then sorts the
 * entries of many such files by the SPC file they name; importTexts matches one SPC file's share
 * against the original bytes and picks the original or the translated text for each record. The
 * stages are linked by pointers and views, not copies, so each PoInput must stay alive and in
 * place for as long as the coverage made from it is used.
 */
#include "po_exchange/spc_import.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/charset.h"
#include "platform/names.h"
#include "po_exchange/game_text.h"
#include "po_exchange/po_statistics.h"
#include "po_exchange/spc_po.h"
#include "po_exchange/thread_room.h"
#include "po_exchange/translation_checks.h"
#include "speech_core/output_block.h"
#include "speech_core/speech_format.h"

namespace po {
namespace {

std::string lineOf(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// platform::charsetKnown, asked once for each name: a run reads many PO files that name
// the same set.
bool charsetUsable(const std::string& charset, std::string& error) {
  if (charset == kAsciiCharset) return true;
  // Both statics are shared by all threads, so the lock is held through the lookup, the insertion
  // and the copy into `error`.
  static std::mutex mutex;
  static std::map<std::string, std::string> known;  // name -> why not ("" when known)
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = known.find(charset);
  if (found == known.end()) {
    std::string why;
    // An empty string is the mark of a usable set, so anything the call left in `why` on success
    // has to go.
    if (platform::charsetKnown(charset, why)) why.clear();
    found = known.emplace(charset, why).first;
  }
  error = found->second;
  return error.empty();
}

// What readPoInput gathers of a file before it knows its sizes, kept from one file to the
// next (ThreadRoom).
struct Gathered {
  std::string texts;
  // The views in these entries point into `texts` above, until readPoInput moves its own copies of
  // them onto the input's block.
  std::vector<ImportEntry> entries;
  std::vector<std::size_t> runEnds;

  // Counts capacities, not sizes, since clearing the members keeps their memory.
  std::size_t roomBytes() const {
    return texts.capacity() + entries.capacity() * sizeof(ImportEntry) +
           runEnds.capacity() * sizeof(std::size_t);
  }
};

std::string hexCrc(std::uint32_t crc) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", crc);
  return text;
}

}  // namespace

// Problems are reported in a fixed order, whatever their place in the file: PO syntax first, then
// the character set, the source lines, and last the first entry with a bad context. Sources are
// appended and headerLine is set only when a header exists, so `input` should come in fresh; after
// a refusal it may be partly filled.
bool readPoInput(std::string_view bytes, PoInput& input, std::string& problem,
                 EntryCounts* counts) {
  // Each entry's texts are gathered as it is read, into a block that does not grow while
  // it is read: a PO file's texts unescaped take no more bytes than the file.
  ThreadRoom<Gathered> room;
  std::string& gathered = room->texts;
  std::vector<ImportEntry>& entries = room->entries;
  std::vector<std::size_t>& runEnds = room->runEnds;
  gathered.clear();
  // This reservation keeps the views from keep() valid: if the string had to grow while entries
  // are read, the views taken before would dangle.
  gathered.reserve(bytes.size());
  entries.clear();
  runEnds.clear();
  auto keep = [&gathered](std::string_view text) {
    const std::size_t at = gathered.size();
    gathered += text;
    return std::string_view(gathered.data() + at, text.size());
  };
  PoFile header;  // the header alone, for its fields
  EntryCounts found;
  std::size_t faultLine = 0;  // an entry without a context of spcpo's shape, the first one
  std::string fault, name, lastName;
  auto take = [&](PoEntry& entry) {
    if (entry.obsolete) return;
    if (entry.isHeader()) {
      // Only the first header is kept; a later one is dropped without a word.
      if (header.entries.empty()) header.entries.push_back(std::move(entry));
      return;
    }
    // Counting comes before the context checks and goes on after a fault, but the caller's counts
    // are set only once the whole file has parsed.
    if (counts != nullptr) found.count(entry);
    // After the first bad context entries are no longer gathered, though reading goes on, so that
    // a syntax error further down can still be reported in its place.
    if (faultLine != 0) return;
    ImportEntry taken;
    if (!entry.context) {
      faultLine = entry.line;
      fault =
          "the entry has no msgctxt; every entry of spcpo names its record as "
          "\"<SPC file>:<line number>\": restore the msgctxt as spcpo export wrote it";
      return;
    }
    if (!splitRecordContext(*entry.context, name, taken.lineNumber)) {
      faultLine = entry.line;
      fault = "the msgctxt \"" + *entry.context +
              "\" is not \"<SPC file>:<line number>\": restore it as spcpo export wrote it";
      return;
    }
    taken.context = keep(*entry.context);
    taken.id = keep(entry.id);
    taken.translation = keep(entry.translation());
    taken.fuzzy = entry.fuzzy();
    taken.line = entry.line;
    // A change of name closes the run before it. Entries for a, a, b push 2 when b arrives, and
    // the end of the file pushes 3. Names are compared exactly here; spellings that differ in case
    // are joined later by coverageFor.
    if (!entries.empty() && name != lastName) runEnds.push_back(entries.size());
    lastName = name;
    entries.push_back(taken);
  };
  PoProblem read;
  if (!readPoEntries(bytes, take, read)) {
    problem = lineOf(read.line) + read.reason;
    return false;
  }
  if (counts != nullptr) *counts = found;
  if (const PoEntry* entry = header.header()) input.headerLine = entry->line;
  input.charset = gameCharsetOf(header);
  std::string error;
  if (!charsetUsable(input.charset, error)) {
    problem = lineOf(input.headerLine) + std::string(kGameCharsetField) + ": " + error;
    return false;
  }
  for (const std::string& value : header.headerValues(kSpcSourceField)) {
    SpcSource source;
    if (!readSpcSource(value, source)) {
      problem = lineOf(input.headerLine) + std::string(kSpcSourceField) + " \"" + value +
                "\" is not \"<SPC file> <size> bytes crc32 <8 hex digits>\" as spcpo export "
                "writes it; restore the line from the export";
      return false;
    }
    input.sources.push_back(std::move(source));
  }
  if (faultLine != 0) {
    problem = lineOf(faultLine) + fault;
    return false;
  }
  // The texts in a block of their own size, the views moved onto it.
  if (!entries.empty()) runEnds.push_back(entries.size());
  // Moving a vector hands over its buffer, so the views survive a move of the PoInput. A copied
  // PoInput would have views into the block of the one it was copied from.
  input.texts.assign(gathered.begin(), gathered.end());
  input.entries.assign(entries.begin(), entries.end());
  input.runEnds.assign(runEnds.begin(), runEnds.end());
  // Each view keeps its offset and changes its base: one that began 12 bytes into `gathered` now
  // begins 12 bytes into input.texts. This must happen while `gathered` still holds the texts.
  for (ImportEntry& entry : input.entries) {
    for (std::string_view* text : {&entry.context, &entry.id, &entry.translation})
      *text = std::string_view(input.texts.data() + (text->data() - gathered.data()), text->size());
  }
  return true;
}

CoverageGathering::CoverageGathering(std::size_t files) {
  // As a rule a PO file for each SPC file.
  covered_.reserve(files);
  byFoldedName_.reserve(files);
}

std::size_t CoverageGathering::coverageFor(std::string_view name, const PoInput& from,
                                           std::size_t line) {
  // Entries of one file come in runs of one SPC file: the last name found is looked at first.
  if (!covered_.empty() && name == lastName_) return last_;
  // The value offered is the index a new element would get. If the folded name is already there,
  // emplace leaves its index alone, so "0001.SPC" after "0001.spc" finds the same coverage, which
  // keeps the first spelling.
  const auto [at, isNew] = byFoldedName_.emplace(platform::foldedName(name), covered_.size());
  if (isNew) {
    covered_.emplace_back();
    covered_.back().name = std::string(name);
    covered_.back().namedIn = &from;
    covered_.back().namedAt = line;
  }
  // Stored as spelled by the caller, so the next entry with the same spelling skips the folding
  // and the hash lookup.
  lastName_ = name;
  last_ = at->second;
  return last_;
}

// Source lines go in before entries, so an SPC file that the header names gets the header's line
// as the place it was first named. The stored pointers lead to `input` itself and into its
// entries, neither of which may move afterwards.
void CoverageGathering::add(const PoInput& input) {
  for (const SpcSource& source : input.sources)
    covered_[coverageFor(source.name, input, input.headerLine)].sources.push_back({&input, source});
  // A run of entries of one SPC file at a time.
  const std::vector<ImportEntry>& entries = input.entries;
  std::size_t first = 0;
  for (const std::size_t end : input.runEnds) {
    // The reference is fetched anew for each run, because coverageFor may add to covered_ and move
    // its elements.
    std::vector<RecordEntry>& into =
        covered_[coverageFor(entries[first].spcName(), input, entries[first].line)].entries;
    // Reserving just what each run needs could reallocate on every run. With capacity 100, 90
    // entries held and 20 coming, this asks for 200, not 110.
    if (into.capacity() < into.size() + (end - first))
      into.reserve(std::max(into.size() + (end - first), 2 * into.capacity()));
    // `first` carries over: where one run ends, the next begins.
    for (; first < end; ++first) into.push_back({&input, &entries[first]});
  }
}

std::vector<SpcCoverage> CoverageGathering::take() {
  // The indexes here refer to positions in covered_, so they are dropped when it is handed over.
  byFoldedName_.clear();
  lastName_.clear();
  return std::move(covered_);
}

std::vector<SpcCoverage> coverageOf(const std::vector<const PoInput*>& inputs) {
  CoverageGathering gathering(inputs.size());
  for (const PoInput* input : inputs) gathering.add(*input);
  return gathering.take();
}

// An error does not stop the pass: the entry is skipped or noted and the rest are still looked at,
// so one run reports them all. The resulting views point into the two strings of `texts`, which
// must be neither changed nor moved while the views are in use.
bool importTexts(const SpcCoverage& coverage, const unsigned char* original, std::size_t size,
                 const speech::SpcLayout& layout, const std::string& originalPath,
                 const ImportSettings& settings, RecordTexts& texts, platform::Reporter& reporter) {
  bool failed = false;
  auto fail = [&](const RecordEntry& at, const std::string& reason) {
    reporter.error(at.from->path + ": " + lineOf(at.entry->line) + reason + settings.errorClosing);
    failed = true;
  };

  // One note for each PO file made from other bytes.
  if (!coverage.sources.empty()) {
    // Worked out only when some header names a source to compare it with.
    const SpcSource here = spcSourceOf(coverage.name, original, size);
    std::vector<const PoInput*> noted;
    for (const NamedSource& named : coverage.sources) {
      // A PO file already in `noted` is passed over, so one with several differing source lines
      // gives a single note.
      if (named.source.sameFile(here) ||
          std::find(noted.begin(), noted.end(), named.from) != noted.end())
        continue;
      noted.push_back(named.from);
      reporter.note(named.from->path + ": made from another version of " + named.source.name +
                    " (" + std::to_string(named.source.size) + " bytes, crc32 " +
                    hexCrc(named.source.crc32) + "; " + originalPath + " has " +
                    std::to_string(here.size) + " bytes, crc32 " + hexCrc(here.crc32) +
                    "): entries whose text changed are not applied; spcpo update carries "
                    "translations onto a new export");
    }
  }

  // The original's texts, unkeyed, one after another.
  const std::size_t records = layout.records.size();
  texts.original.clear();
  texts.original.reserve(size);
  // One more start than there are records, so that each text ends where the next begins. Texts of
  // 5, 0 and 3 bytes give 0, 5, 5, 8, and record 1 is the empty stretch from 5 to 5.
  std::vector<std::size_t> startOf(records + 1, 0);
  for (std::size_t i = 0; i < records; ++i) {
    startOf[i] = texts.original.size();
    speech::appendKeyed(texts.original, original + layout.records[i].textAt,
                        layout.records[i].textLength, speech::kSpcTextKey & 0xFF);
  }
  startOf[records] = texts.original.size();
  auto originalText = [&](std::size_t i) {
    return std::string_view(texts.original).substr(startOf[i], startOf[i + 1] - startOf[i]);
  };
  // For each record, where its translation lies in texts.translations; npos when it has none.
  struct Place {
    // npos and not 0 marks a record without a translation, since the first translation lies at
    // offset 0. Offsets also stay right if texts.translations moves while it grows.
    std::size_t at = std::string::npos;
    std::size_t size = 0;
  };
  std::vector<Place> translated(records);
  std::size_t translationsSize = 0;
  for (const RecordEntry& at : coverage.entries) translationsSize += at.entry->translation.size();
  texts.translations.clear();
  texts.translations.reserve(translationsSize);

  // The entries by record, each record's in the order they came.
  std::vector<std::size_t> order(coverage.entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto lineNumberOf = [&](std::size_t k) { return coverage.entries[order[k]].entry->lineNumber; };
  const auto byLineNumber = [&](std::size_t a, std::size_t b) {
    return coverage.entries[a].entry->lineNumber < coverage.entries[b].entry->lineNumber;
  };
  // An export writes them in order: as a rule there is nothing to sort.
  if (!std::is_sorted(order.begin(), order.end(), byLineNumber))
    std::stable_sort(order.begin(), order.end(), byLineNumber);
  // Records are taken to be numbered without gaps from this one on, which lets a line number be
  // turned into an index by subtraction.
  const std::uint32_t first = records == 0 ? 0 : layout.records.front().lineNumber;
  std::string shown, error;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RecordEntry& at = coverage.entries[order[k]];
    const ImportEntry& entry = *at.entry;
    // Sorting has put entries for the same record side by side, so a look at the one before is
    // enough. This comes before the tests for fuzzy and empty, so a repeat is an error even if
    // neither entry has a translation to apply.
    if (k > 0 && lineNumberOf(k - 1) == entry.lineNumber) {
      const RecordEntry& before = coverage.entries[order[k - 1]];
      fail(at, std::string(entry.context) + " is given a second time (first " +
                   (before.from == at.from ? std::string() : "in " + before.from->path + ", ") +
                   "line " + std::to_string(before.entry->line) + "); keep one of the two entries");
      continue;
    }
    const std::size_t index = entry.lineNumber - first;
    if (entry.lineNumber < first || index >= records) {
      fail(at, "the msgctxt \"" + std::string(entry.context) + "\" names a record that " +
                   originalPath +
                   " lacks (the PO file was made from another version of it?); spcpo update "
                   "carries translations onto a new export");
      continue;
    }
    // A fuzzy translation counts as none. An import is then done with the entry, while a check
    // goes on to compare its msgid.
    const bool translation = !entry.translation.empty() && !entry.fuzzy;
    if (!translation && !settings.checkTranslations) continue;
    shown.clear();
    std::size_t badAt = std::string::npos;
    // The record's bytes are converted with the character set of the entry's own PO file, as the
    // export did. Text that does not convert is treated like text that differs: a warning, and the
    // record keeps its original.
    const bool sameSource =
        poTextFromGame(at.from->charset, originalText(index), shown, badAt, error) &&
        shown == entry.id;
    if (!sameSource) {
      reporter.warning(at.from->path + ": " + lineOf(entry.line) + "the msgid of " +
                       std::string(entry.context) + " is not the text of that record in " +
                       originalPath + " (the PO file was made from another version of it?)" +
                       (translation ? "; its translation is not applied" : "") +
                       ": spcpo update carries translations onto a new export");
      continue;
    }
    if (!translation) continue;
    std::string& bytes = texts.translations;
    const std::size_t start = bytes.size();
    badAt = std::string::npos;
    if (!gameTextFromPo(at.from->charset, entry.translation, bytes, badAt, error)) {
      // Takes back whatever was appended before the conversion failed, so the block holds only
      // translations that are applied.
      bytes.resize(start);
      fail(at, "the translation of " + std::string(entry.context) + ": " + error +
                   "; use only characters of the game's character set (" +
                   std::string(kGameCharsetField) + ": " + at.from->charset + ")" +
                   (at.from->charset == kAsciiCharset
                        ? "; if the game's texts are not ASCII, export again with --charset "
                          "and carry the translations over with spcpo update"
                        : ""));
      continue;
    }
    // The limit applies to bytes in the game's character set, not to the msgstr's own length: "é"
    // is two bytes in UTF-8 but one in CP1252. Exactly 65535 bytes still pass.
    const std::size_t written = bytes.size() - start;
    if (written > speech::kMaxTextLength) {
      bytes.resize(start);
      fail(at, "the translation of " + std::string(entry.context) + " gives " +
                   std::to_string(written) +
                   " bytes; an SPC record holds at most 65535: shorten it");
      continue;
    }
    // A check reports every finding and fails on a broken tag; an import writes the
    // translation as it stands but warns of a broken tag, which the game would show.
    for (const TranslationFinding& finding : checkTranslation(entry.id, entry.translation)) {
      // An import leaves out findings that do not break the game; a check reports them too, as
      // warnings.
      if (!finding.breaksGame && !settings.checkTranslations) continue;
      const std::string message = at.from->path + ": " + lineOf(entry.line) +
                                  std::string(entry.context) + ": " + finding.reason;
      if (!finding.breaksGame) {
        reporter.warning(message + "; look whether that is meant");
      } else if (settings.checkTranslations) {
        // Reported directly and not through fail(), so this message does not get
        // settings.errorClosing.
        reporter.error(message +
                       "; the game would show it broken: keep the source's tags, in their order");
        failed = true;
      } else {
        reporter.warning(message +
                         "; the game will show it broken: keep the source's tags, in their "
                         "order, and import again (spcpo check lists every such entry)");
      }
    }
    // Reached even when a check found a broken tag; in that case the false return tells the caller
    // not to use the texts.
    translated[index] = {start, written};
  }
  // The views are made only now that both strings are complete, since growth of texts.translations
  // could have left earlier ones dangling. Records that no entry translated get their original
  // text.
  texts.texts.resize(records);
  for (std::size_t i = 0; i < records; ++i) {
    const Place& place = translated[i];
    texts.texts[i] = place.at == std::string::npos
                         ? originalText(i)
                         : std::string_view(texts.translations).substr(place.at, place.size);
  }
  return !failed;
}

}  // namespace po
