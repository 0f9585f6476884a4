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

// An earlier PO file, read whole.
struct OldFile {
  std::string problem;  // why it cannot be read, or empty
  po::PoFile file;
};

// The character set that the earlier files name; false with `error` set when two name
// different ones.
bool oldCharset(const std::vector<std::string>& names, const std::vector<OldFile>& old,
                std::string& charset, std::string& error) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    const std::string named = po::headerValue(old[i].file, po::kGameCharsetField);
    if (named.empty()) continue;
    if (charset.empty()) {
      charset = named;
      from = i;
    } else if (platform::foldedName(named) != platform::foldedName(charset)) {
      error = names[i] + ": " + std::string(po::kGameCharsetField) + " is " + named + ", but " +
              names[from] + " names " + charset +
              "; an update carries the translations of one character set: update the files of "
              "each apart; nothing was written";
      return false;
    }
  }
  if (charset.empty()) charset = po::kAsciiCharset;
  return true;
}

// A name for the PO file of the translations whose SPC files are gone, other than every
// name in `taken` (folded).
std::string orphansName(const std::unordered_map<std::string, std::size_t>& taken) {
  std::string name = "obsolete.po";
  for (int n = 2; taken.count(platform::foldedName(name)) > 0; ++n)
    name = "obsolete" + std::to_string(n) + ".po";
  return name;
}

}  // namespace

int runUpdate(const UpdateRequest& request) {
  platform::BatchPrinter report("spcpo", stderr, platform::showsProgress(stderr, request.quiet));
  const bool single = !request.single.empty();

  // The earlier PO files: every one must be read, or their translations would go missing.
  std::vector<std::string> oldNames;
  if (!listInputs(request.inputs, "*.po", oldNames, report, kNothingWritten))
    return report.summary();
  std::vector<OldFile> old(oldNames.size());
  bool oldReadable = true;
  po::runInOrder(
      oldNames.size(),
      [&](std::size_t i) {
        platform::ByteBuffer bytes;
        po::PoProblem problem;
        if (!platform::readWholeFile(oldNames[i], bytes, old[i].problem)) return;
        if (!po::readPo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        old[i].file, problem))
          old[i].problem =
              oldNames[i] + ": line " + std::to_string(problem.line) + ": " + problem.reason;
      },
      [&](std::size_t i) {
        if (old[i].problem.empty()) return;
        report.error(old[i].problem + kNothingWritten);
        oldReadable = false;
      });
  std::string charset, error;
  if (!oldReadable) return report.summary();
  if (!oldCharset(oldNames, old, charset, error)) {
    report.error(error);
    return report.summary();
  }

  // The fresh export of the new SPC files.
  std::vector<std::string> files;
  if (!listInputs({request.spcFolder}, "*.spc", files, report)) return report.summary();
  ExportSettings settings;
  settings.charset = charset;
  settings.namedCharset = charset == po::kAsciiCharset ? std::string() : charset;
  const std::vector<std::string> clashes = nameClashes(files, single);
  std::vector<ExportedFile> exported(files.size());
  std::size_t failed = 0;
  po::runInOrder(
      files.size(),
      [&](std::size_t i) {
        if (!clashes[i].empty())
          exported[i].report.log.error(clashes[i]);
        else
          exported[i].report.ok = exportSpcFile(files[i], settings, exported[i]);
      },
      [&](std::size_t i) {
        if (!exported[i].report.ok) ++failed;
      });
  if (failed > 0) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (exported[i].report.ok) continue;
      report.fileStarted(i, files.size(), files[i]);
      exported[i].report.log.passOn(report);
      report.fileFinished(false);
    }
    report.error(request.spcFolder + ": not updated: " + std::to_string(failed) + " of its " +
                 std::to_string(files.size()) +
                 " SPC files could not be exported (see above), and an update needs them all; "
                 "nothing was written");
    return report.summary();
  }
  if (!single && !makeFolder(request.poFolder, error)) {
    report.error(error);
    return report.summary();
  }

  // The new PO files: one for each SPC file, or one for all; then the earlier translations.
  std::vector<po::PoFile> fresh(single ? 1 : files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::vector<po::PoEntry>& entries = fresh[single ? 0 : i].entries;
    for (po::PoEntry& entry : exported[i].entries) entries.push_back(std::move(entry));
    exported[i].entries.clear();
  }
  std::vector<const po::PoEntry*> oldEntries;
  for (const OldFile& file : old)
    for (const po::PoEntry& entry : file.file.entries) oldEntries.push_back(&entry);
  std::vector<po::PoEntry> orphans;
  const po::UpdateCounts counts = po::updateEntries(oldEntries, fresh, orphans);
  for (po::PoEntry& orphan : orphans) orphan.obsolete = true;

  // The translator's header fields come from the earlier file made from the same SPC file,
  // else (but the project's name) from the first earlier file with a header.
  std::unordered_map<std::string, std::size_t> oldOfSpc;
  std::size_t firstWithHeader = old.size();
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i].file.header() == nullptr) continue;
    if (firstWithHeader == old.size()) firstWithHeader = i;
    for (const std::string& value : old[i].file.headerValues(po::kSpcSourceField)) {
      po::SpcSource source;
      if (po::readSpcSource(value, source)) oldOfSpc.emplace(platform::foldedName(source.name), i);
    }
  }
  auto headerFor = [&](const std::string& spcName, const std::string& project) {
    const auto found = oldOfSpc.find(platform::foldedName(spcName));
    const std::size_t from = found != oldOfSpc.end() ? found->second : firstWithHeader;
    po::HeaderFields fields =
        from < old.size() ? po::translatorFieldsOf(old[from].file) : po::HeaderFields();
    if (found == oldOfSpc.end() || fields.projectId.empty()) fields.projectId = project;
    fields.gameCharset = charset;
    return fields;
  };

  // What to write: each new PO file with its header, and the orphans.
  struct Output {
    std::string path;
    po::PoFile file;
    HeldReport report;
  };
  auto orphansNote = [&](const std::string& path) {
    return path + ": holds " + std::to_string(orphans.size()) +
           (orphans.size() == 1 ? " translation" : " translations") + " of SPC files gone from " +
           request.spcFolder + ", as obsolete entries";
  };
  std::vector<std::unique_ptr<Output>> outputs;
  std::unordered_map<std::string, std::size_t> taken;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    auto output = std::make_unique<Output>();
    po::HeaderFields fields;
    if (single) {
      output->path = request.single;
      fields = headerFor(files.empty() ? std::string() : platform::nameOf(files[0]),
                         projectOf(platform::nameOf(request.single)));
      for (ExportedFile& file : exported) {
        fields.sources.push_back(file.source);
        file.report.log.passOn(output->report.log);
      }
      for (po::PoEntry& orphan : orphans) fresh[i].entries.push_back(std::move(orphan));
      if (!orphans.empty()) output->report.log.note(orphansNote(request.single));
    } else {
      const std::string name = platform::nameOf(files[i]);
      const std::string poName = po::poNameOf(name);
      taken.emplace(platform::foldedName(poName), i);
      output->path = platform::joinPath(request.poFolder, poName);
      fields = headerFor(name, projectOf(poName));
      fields.sources.push_back(exported[i].source);
      exported[i].report.log.passOn(output->report.log);
    }
    output->file.entries.push_back(po::headerEntry(fields));
    for (po::PoEntry& entry : fresh[i].entries) output->file.entries.push_back(std::move(entry));
    outputs.push_back(std::move(output));
  }
  if (!single && !orphans.empty()) {
    auto output = std::make_unique<Output>();
    const std::string name = orphansName(taken);
    output->path = platform::joinPath(request.poFolder, name);
    output->report.log.note(orphansNote(output->path));
    po::HeaderFields fields = headerFor(std::string(), projectOf(name));
    output->file.entries.push_back(po::headerEntry(fields));
    for (po::PoEntry& orphan : orphans) output->file.entries.push_back(std::move(orphan));
    outputs.push_back(std::move(output));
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
