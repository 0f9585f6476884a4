// spcpo export: the records of SPC files as PO files, one for each SPC file or one for all.
#include <cstdio>
#include <memory>

#include "platform/command_line.h"
#include "platform/console_printer.h"
#include "platform/file_io.h"
#include "platform/names.h"
#include "po_exchange/game_text.h"
#include "po_exchange/ordered_work.h"
#include "po_exchange/spc_export.h"
#include "spcpo/commands.h"
#include "spcpo/exported_file.h"

namespace spcpo {
namespace {

constexpr std::string_view kExportAdvice =
    "spcpo update carries its translations onto a new export";

}  // namespace

// Collects the SPC files, converts each in `work`, reports each in `deliver`, and for a single PO
// file joins the kept results at the end.
int runExport(const ExportRequest& request) {
  platform::BatchPrinter report("spcpo", stderr, platform::showsProgress(stderr, request.quiet));
  std::vector<std::string> files;
  listInputs(request.inputs, "*.spc", files, report);
  std::string error;
  // The folder is made once, before the first conversion, and only when there is a file to put in
  // it; if that fails, no SPC file is read.
  if (request.single.empty() && !files.empty() && !makeFolder(request.poFolder, error)) {
    report.error(error);
    return report.summary();
  }

  // Shared by the lookups of all the files; `settings` holds only a pointer to it, so it must
  // outlive runInOrder.
  speech::OutputFolders listings;
  ExportSettings settings;
  // `charset` falls back to ASCII, while `namedCharset` stays empty when the user named none, so
  // later code can tell a choice from the default.
  settings.charset = request.charset.empty() ? std::string(po::kAsciiCharset) : request.charset;
  settings.namedCharset = request.charset;
  settings.textFolder = request.textFolder;
  settings.listings = &listings;
  const bool single = !request.single.empty();
  const std::vector<std::string> clashes = nameClashes(files, single);
  std::vector<std::unique_ptr<ExportedFile>> exported(files.size());
  std::size_t failed = 0;

  // Fills slot i alone and logs into that slot; the shared printer and the failure count are left
  // to `deliver`.
  auto work = [&](std::size_t i) {
    exported[i] = std::make_unique<ExportedFile>();
    ExportedFile& file = *exported[i];
    if (!clashes[i].empty()) {
      file.report.log.error(clashes[i]);
      return;
    }
    if (single) {
      file.report.ok = exportSpcFile(files[i], settings, file);
      return;
    }
    const std::string poName = po::poNameOf(platform::nameOf(files[i]));
    std::string text;
    file.report.ok =
        exportSpcFileAsPo(files[i], settings, projectOf(poName), file.report.log, text) &&
        writePoFile(platform::joinPath(request.poFolder, poName), text, request.replace,
                    kExportAdvice, file.report.log);
  };
  auto deliver = [&](std::size_t i) {
    report.fileStarted(i, files.size(), files[i]);
    exported[i]->report.log.passOn(report);
    report.fileFinished(exported[i]->report.ok);
    if (!exported[i]->report.ok) ++failed;
    // Its PO file is already written, so the slot can go; with `single` the entries must stay
    // until they are joined below.
    if (!single) exported[i].reset();
  };
  po::runInOrder(files.size(), work, deliver);

  // One PO file for all is written whole or not at all: with 1 failure among 3 files, nothing is
  // written.
  if (single && !files.empty()) {
    if (failed > 0) {
      report.error(request.single + ": not written: " + std::to_string(failed) + " of the " +
                   std::to_string(files.size()) +
                   " SPC files could not be exported (see above); fix them or leave them out, "
                   "and run again");
    } else {
      po::PoFile po;
      po::HeaderFields header;
      header.projectId = projectOf(platform::nameOf(request.single));
      header.gameCharset = settings.charset;
      // The header entry comes first and lists every source, so the sources are gathered before
      // any entry is moved out.
      for (const std::unique_ptr<ExportedFile>& file : exported)
        header.sources.push_back(file->source);
      po.entries.push_back(po::headerEntry(header));
      for (std::unique_ptr<ExportedFile>& file : exported) {
        for (po::PoEntry& entry : file->entries) po.entries.push_back(std::move(entry));
        file.reset();
      }
      writePoFile(request.single, po::writePo(po), request.replace, kExportAdvice, report);
    }
  }
  return report.summary();
}

}  // namespace spcpo
