// spcpo update: a fresh export of the new SPC files with the translations of the earlier PO
// files carried onto it (po::updateEntries).
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "platform/console_printer.h"
#include "platform/file_io.h"
#include "platform/names.h"
#include "po_exchange/game_text.h"
#include "po_exchange/ordered_work.h"
#include "po_exchange/po_header.h"
#include "po_exchange/po_update.h"
#include "po_exchange/spc_export.h"
#include "spcpo/commands.h"
#include "spcpo/exported_file.h"

namespace spcpo {
namespace {

constexpr std::string_view kUpdateAdvice = "name another folder for the new PO files";
constexpr const char* kNothingWritten =
    "; nothing was written: an update needs every earlier PO file";

// The earlier PO files, each read whole.
struct OldFiles {
  std::vector<std::string> names;
  std::vector<po::PoFile> files;
};

// Reads every earlier PO file that `inputs` name; false, with errors reported, when any
// cannot be read: their translations would go missing from the new files.
bool readOldFiles(const std::vector<std::string>& inputs, OldFiles& old,
                  platform::Reporter& report) {
  if (!listInputs(inputs, "*.po", old.names, report, kNothingWritten)) return false;
  old.files.resize(old.names.size());
  std::vector<std::string> problems(old.names.size());
  bool readable = true;
  po::runInOrder(
      old.names.size(),
      [&](std::size_t i) {
        platform::ByteBuffer bytes;
        po::PoProblem problem;
        if (!platform::readWholeFile(old.names[i], bytes, problems[i])) return;
        if (!po::readPo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        old.files[i], problem))
          problems[i] =
              old.names[i] + ": line " + std::to_string(problem.line) + ": " + problem.reason;
      },
      [&](std::size_t i) {
        if (problems[i].empty()) return;
        report.error(problems[i] + kNothingWritten);
        readable = false;
      });
  return readable;
}

// The character set that the earlier files name (kAsciiCharset when none does); false with
// `error` set when two name different ones.
bool oldCharset(const OldFiles& old, std::string& charset, std::string& error) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < old.files.size(); ++i) {
    const std::string named = po::headerValue(old.files[i], po::kGameCharsetField);
    if (named.empty()) continue;
    if (charset.empty()) {
      charset = named;
      from = i;
    } else if (platform::foldedName(named) != platform::foldedName(charset)) {
      error = old.names[i] + ": " + std::string(po::kGameCharsetField) + " is " + named + ", but " +
              old.names[from] + " names " + charset +
              "; an update carries the translations of one character set: update the files of "
              "each apart; nothing was written";
      return false;
    }
  }
  if (charset.empty()) charset = po::kAsciiCharset;
  return true;
}

// Exports every SPC file of `files` into `exported`; false, with each failure reported,
// when any cannot be: the update then writes nothing.
bool exportNewFiles(const std::vector<std::string>& files, const std::string& charset, bool single,
                    const std::string& spcFolder, std::vector<ExportedFile>& exported,
                    platform::Reporter& report) {
  ExportSettings settings;
  settings.charset = charset;
  settings.namedCharset = charset == po::kAsciiCharset ? std::string() : charset;
  const std::vector<std::string> clashes = nameClashes(files, single);
  exported.resize(files.size());
  po::runInOrder(
      files.size(),
      [&](std::size_t i) {
        if (!clashes[i].empty())
          exported[i].report.log.error(clashes[i]);
        else
          exported[i].report.ok = exportSpcFile(files[i], settings, exported[i]);
      },
      [](std::size_t) {});
  std::size_t failed = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (exported[i].report.ok) continue;
    ++failed;
    report.fileStarted(i, files.size(), files[i]);
    exported[i].report.log.passOn(report);
    report.fileFinished(false);
  }
  if (failed == 0) return true;
  report.error(spcFolder + ": not updated: " + std::to_string(failed) + " of its " +
               std::to_string(files.size()) +
               " SPC files could not be exported (see above), and an update needs them all; "
               "nothing was written");
  return false;
}

// The translator's header fields of each new PO file: from the earlier file made from the
// same SPC file, else (but the project's name) from the first earlier file with a header.
class CarriedHeaders {
 public:
  CarriedHeaders(const OldFiles& old, std::string charset)
      : old_(old), charset_(std::move(charset)), firstWithHeader_(old.files.size()) {
    for (std::size_t i = 0; i < old.files.size(); ++i) {
      if (old.files[i].header() == nullptr) continue;
      if (firstWithHeader_ == old.files.size()) firstWithHeader_ = i;
      for (const std::string& value : old.files[i].headerValues(po::kSpcSourceField)) {
        po::SpcSource source;
        if (po::readSpcSource(value, source))
          madeFrom_.emplace(platform::foldedName(source.name), i);
      }
    }
  }

  // The fields of the new PO file `poName` whose first SPC file is `spcName` (or none).
  po::HeaderFields fieldsFor(const std::string& spcName, const std::string& poName) const {
    const auto found = madeFrom_.find(platform::foldedName(spcName));
    const std::size_t from = found != madeFrom_.end() ? found->second : firstWithHeader_;
    po::HeaderFields fields =
        from < old_.files.size() ? po::translatorFieldsOf(old_.files[from]) : po::HeaderFields();
    if (found == madeFrom_.end() || fields.projectId.empty()) fields.projectId = projectOf(poName);
    fields.gameCharset = charset_;
    return fields;
  }

 private:
  const OldFiles& old_;
  std::string charset_;
  std::size_t firstWithHeader_;
  std::unordered_map<std::string, std::size_t> madeFrom_;  // SPC file (folded) -> old file
};

// A new PO file to write, and what its making reported.
struct Output {
  std::string path;
  po::PoFile file;
  HeldReport report;
};

// A name for the PO file of the translations whose SPC files are gone, other than the name
// of each new PO file.
std::string orphansName(const std::vector<std::string>& files) {
  std::unordered_map<std::string, bool> taken;
  for (const std::string& file : files)
    taken.emplace(platform::foldedName(po::poNameOf(platform::nameOf(file))), true);
  std::string name = "obsolete.po";
  for (int n = 2; taken.count(platform::foldedName(name)) > 0; ++n)
    name = "obsolete" + std::to_string(n) + ".po";
  return name;
}

}  // namespace

int runUpdate(const UpdateRequest& request) {
  platform::BatchPrinter report("spcpo", stderr, platform::showsProgress(stderr, request.quiet));
  const bool single = !request.single.empty();
  OldFiles old;
  std::string charset, error;
  std::vector<std::string> files;
  std::vector<ExportedFile> exported;
  if (!readOldFiles(request.inputs, old, report)) return report.summary();
  if (!oldCharset(old, charset, error)) {
    report.error(error);
    return report.summary();
  }
  if (!listInputs({request.spcFolder}, "*.spc", files, report) ||
      !exportNewFiles(files, charset, single, request.spcFolder, exported, report))
    return report.summary();
  if (!single && !makeFolder(request.poFolder, error)) {
    report.error(error);
    return report.summary();
  }

  // The new PO files, one for each SPC file or one for all, filled from the earlier ones.
  std::vector<po::PoFile> fresh(single ? 1 : files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::vector<po::PoEntry>& entries = fresh[single ? 0 : i].entries;
    for (po::PoEntry& entry : exported[i].entries) entries.push_back(std::move(entry));
    exported[i].entries.clear();
  }
  std::vector<const po::PoEntry*> oldEntries;
  for (const po::PoFile& file : old.files)
    for (const po::PoEntry& entry : file.entries) oldEntries.push_back(&entry);
  std::vector<po::PoEntry> orphans;
  const po::UpdateCounts counts = po::updateEntries(oldEntries, fresh, orphans);
  const std::string orphansHeld =
      std::to_string(orphans.size()) + (orphans.size() == 1 ? " translation" : " translations") +
      " of SPC files gone from " + request.spcFolder + ", as obsolete entries";
  for (po::PoEntry& orphan : orphans) orphan.obsolete = true;

  // Each with its header (the writer puts it first); the orphans in the one file, or in a
  // file of their own.
  const CarriedHeaders headers(old, charset);
  std::vector<std::unique_ptr<Output>> outputs;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    auto output = std::make_unique<Output>();
    output->path =
        single ? request.single
               : platform::joinPath(request.poFolder, po::poNameOf(platform::nameOf(files[i])));
    po::HeaderFields fields =
        headers.fieldsFor(platform::nameOf(files[single ? 0 : i]), platform::nameOf(output->path));
    for (std::size_t k = single ? 0 : i; k < (single ? files.size() : i + 1); ++k) {
      fields.sources.push_back(exported[k].source);
      exported[k].report.log.passOn(output->report.log);
    }
    output->file.entries = std::move(fresh[i].entries);
    output->file.entries.push_back(po::headerEntry(fields));
    outputs.push_back(std::move(output));
  }
  if (!orphans.empty()) {
    if (!single) {
      auto output = std::make_unique<Output>();
      output->path = platform::joinPath(request.poFolder, orphansName(files));
      output->file.entries.push_back(
          po::headerEntry(headers.fieldsFor(std::string(), platform::nameOf(output->path))));
      outputs.push_back(std::move(output));
    }
    Output& holder = *outputs.back();
    holder.report.log.note(holder.path + ": holds " + orphansHeld);
    for (po::PoEntry& orphan : orphans) holder.file.entries.push_back(std::move(orphan));
  }

  po::runInOrder(
      outputs.size(),
      [&](std::size_t i) {
        Output& output = *outputs[i];
        output.report.ok = writePoFile(output.path, po::writePo(output.file), request.replace,
                                       kUpdateAdvice, output.report.log);
        output.file.entries.clear();
      },
      [&](std::size_t i) {
        report.fileStarted(i, outputs.size(), outputs[i]->path);
        outputs[i]->report.log.passOn(report);
        report.fileFinished(outputs[i]->report.ok);
      });
  std::fprintf(stderr,
               "spcpo: translations: %zu kept, %zu moved, %zu fuzzy, %zu obsolete, %zu new\n",
               counts.kept, counts.moved, counts.fuzzy, counts.obsolete, counts.added);
  return report.summary();
}

}  // namespace spcpo
