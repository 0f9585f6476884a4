/*
 * Turns SPC files into PO entries, either kept in an ExportedFile for a joint PO file or appended
 * straight to the text of a PO file of their own. Both ways start with readSpcToExport, which
 * loads the bytes, the layout and, when a text folder is set, the translations from the matching
 * speech text. Name clashes are found separately, over the whole list of files. A failure is
 * reported and returns false, and entries already made by then are dropped.
 */
#include "spcpo/exported_file.h"

#include <optional>
#include <unordered_map>

#include "platform/file_io.h"
#include "platform/names.h"
#include "po_exchange/spc_export.h"
#include "po_exchange/text_translations.h"
#include "speech_core/byte_conversions.h"
#include "speech_core/spc_layout.h"
#include "speech_core/speech_format.h"

namespace spcpo {
namespace {

constexpr const char* kNotExported = "; the file was not exported";

// `name` with its last three characters replaced by `with`, as SPC to TXT names its outputs.
std::string withLastThree(const std::string& name, const char* with) {
  // "0001.spc" with "txt" gives "0001.txt". The dot is not looked for, and a name shorter than
  // three characters is replaced whole.
  return name.substr(0, name.size() - std::min<std::size_t>(3, name.size())) + with;
}

// Reads the file `path` into `bytes` when `there`; false with `error` set when it cannot.
bool readIfThere(const std::string& path, bool there, std::optional<std::string>& bytes,
                 std::string& error) {
  // A file that is not there is no failure: `bytes` stays empty.
  if (!there) return true;
  platform::ByteBuffer read;
  if (!platform::readWholeFile(path, read, error)) return false;
  bytes.emplace(reinterpret_cast<const char*>(read.data()), read.size());
  return true;
}

}  // namespace

// Gives one message for each file, in the order of `files`, and an empty one where there is no
// clash. The first file with a name keeps it; later ones are refused.
std::vector<std::string> nameClashes(const std::vector<std::string>& files, bool single) {
  std::vector<std::string> clashes(files.size());
  std::unordered_map<std::string, std::size_t> firstOf;
  firstOf.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = platform::nameOf(files[i]);
    // For a joint PO file the SPC names must differ, otherwise the names of the PO files; both are
    // compared folded, so case alone does not tell two files apart.
    const std::string key = platform::foldedName(single ? name : po::poNameOf(name));
    // emplace leaves an existing entry as it is, so if files 0, 2 and 5 share a key, both 2 and 5
    // name file 0 as the earlier one.
    const auto [first, isNew] = firstOf.emplace(key, i);
    if (isNew) continue;
    const std::string& earlier = files[first->second];
    clashes[i] =
        files[i] + ": not exported: " +
        (single || platform::foldedName(platform::nameOf(earlier)) == platform::foldedName(name)
             ? "the SPC file " + earlier +
                   " of this run has the same name (in any case), and "
                   "PO entries name their SPC file by its name alone"
             : "its PO file " + po::poNameOf(name) + " would take the place of the one of " +
                   earlier) +
        ": export it in a run of its own";
  }
  return clashes;
}

// Drops a final ".po" in any case: "0001.PO" gives "0001". A name that is only ".po" is kept, so
// the result is not emptied.
std::string projectOf(const std::string& poName) {
  return poName.size() > 3 && platform::foldedName(poName.substr(poName.size() - 3)) == ".po"
             ? poName.substr(0, poName.size() - 3)
             : poName;
}

namespace {

// An SPC file read for an export: its bytes and layout, and the translations of its speech
// text when one is named.
struct SpcToExport {
  // The file's name without its folder.
  std::string name;
  platform::ByteBuffer spc;
  speech::SpcLayout layout;
  std::vector<std::string> translations;
  // Decides whether `translations` is passed on at all; while false, the entry makers get a null
  // pointer instead of the list.
  bool translated = false;
};

// Reads the SPC file `path` and the translations of its speech text in settings.textFolder
// into `read`. Reports to `reporter`; false when the file cannot be exported.
bool readSpcToExport(const std::string& path, const ExportSettings& settings,
                     platform::Reporter& reporter, SpcToExport& read) {
  platform::ByteBuffer& spc = read.spc;
  std::string error;
  if (!platform::readWholeFile(path, spc, error)) {
    reporter.error(error);
    return false;
  }
  // Must come before readSpcLayout, so that a file shorter than the head is refused and not
  // parsed.
  if (spc.size() < speech::kSpcHeadSize) {
    reporter.error(path + ": too short for an SPC file (" + std::to_string(spc.size()) +
                   " bytes; the head alone takes 5)" + kNotExported);
    return false;
  }
  read.name = platform::nameOf(path);
  const std::string& name = read.name;
  read.layout = speech::readSpcLayout(spc.data(), spc.size());
  if (settings.textFolder.empty()) return true;

  bool textThere = false, unknownThere = false;
  const std::string textPath = settings.listings->findFileAnyCase(
      settings.textFolder, withLastThree(name, "txt"), textThere);
  // A missing speech text is only noted: the export goes on, and `translated` stays false.
  if (!textThere) {
    reporter.note(path + ": no " + withLastThree(name, "txt") + " in " + settings.textFolder +
                  "; its entries stay untranslated");
    return true;
  }
  speech::TextToSpcInputs inputs;
  inputs.textName = platform::nameOf(textPath);
  // Built from the text's name as found on disk, not from the SPC file's name.
  const std::string unknownPath = settings.listings->findFileAnyCase(
      settings.textFolder, withLastThree(inputs.textName, "ext"), unknownThere);
  inputs.unknownDataName = platform::nameOf(unknownPath);
  // An unreadable file does not end the export here; the reason is handed to translationsFromText
  // along with the other inputs.
  if (!readIfThere(unknownPath, unknownThere, inputs.unknownData, error))
    inputs.unknownDataProblem = error;
  // The SPC file being exported is itself the original that the speech text is set against.
  inputs.originalName = path;
  inputs.original.emplace(reinterpret_cast<const char*>(spc.data()), spc.size());
  inputs.charset = settings.namedCharset;
  platform::ByteBuffer text;
  if (!platform::readWholeFile(textPath, text, error)) {
    reporter.error(error + kNotExported);
    return false;
  }
  if (!po::translationsFromText(text.data(), text.size(), textPath, inputs, read.layout,
                                read.translations, reporter))
    return false;
  read.translated = true;
  return true;
}

}  // namespace

// Keeps the entries and the source in `file` for a later join. Messages go to the file's own log;
// setting `report.ok` is left to the caller.
bool exportSpcFile(const std::string& path, const ExportSettings& settings, ExportedFile& file) {
  SpcToExport read;
  if (!readSpcToExport(path, settings, file.report.log, read)) return false;
  std::string refusal;
  if (!po::appendSpcEntries(read.name, read.spc.data(), read.layout, settings.charset,
                            read.translated ? &read.translations : nullptr, file.entries,
                            refusal)) {
    file.report.log.error(path + ": " + refusal + kNotExported);
    // Entries added before the refusal must not reach a joint PO file.
    file.entries.clear();
    return false;
  }
  file.source = po::spcSourceOf(read.name, read.spc.data(), read.spc.size());
  return true;
}

// Builds the whole PO text in `po` without storing entries; writing it to disk is left to the
// caller.
bool exportSpcFileAsPo(const std::string& path, const ExportSettings& settings,
                       const std::string& projectId, platform::Reporter& reporter,
                       std::string& po) {
  SpcToExport read;
  if (!readSpcToExport(path, settings, reporter, read)) return false;
  po::HeaderFields header;
  header.projectId = projectId;
  header.gameCharset = settings.charset;
  header.sources.push_back(po::spcSourceOf(read.name, read.spc.data(), read.spc.size()));
  // Room for every entry's keywords and names, and its text with a few escapes.
  po.clear();
  // For 1000 bytes, 10 records and an 8-character name this is 1024 + 1000 + 125 + 10 * 80 = 2949
  // bytes. It is only an estimate: the string still grows when the text is longer.
  po.reserve(1024 + read.spc.size() + read.spc.size() / 8 +
             read.layout.records.size() * (64 + 2 * read.name.size()));
  po::appendPoEntry(po, po::headerEntry(header));
  std::string refusal;
  // Each entry is appended as soon as it is made, after the header, so the order of the calls is
  // the order in the file.
  if (!po::makeSpcEntries(
          read.name, read.spc.data(), read.layout, settings.charset,
          read.translated ? &read.translations : nullptr,
          [&po](const po::PoEntry& entry) { po::appendPoEntry(po, entry); }, refusal)) {
    reporter.error(path + ": " + refusal + kNotExported);
    po.clear();
    return false;
  }
  return true;
}

}  // namespace spcpo
