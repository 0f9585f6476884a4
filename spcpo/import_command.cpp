// spcpo import and spcpo check: the translations of PO files put into the SPC files of the
// original folder, written to another folder, or only read and reported with statistics.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/console_printer.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/names.h"
#include "po_exchange/ordered_work.h"
#include "po_exchange/po_statistics.h"
#include "po_exchange/spc_import.h"
#include "spcpo/commands.h"
#include "spcpo/run_files.h"
#include "speech_core/output_folders.h"
#include "speech_core/spc_from_original.h"
#include "speech_core/speech_format.h"
#include "speech_core/staged_output.h"

namespace spcpo {
namespace {

// Builds the SPC file of `coverage` from its original in `spcFolder`, into `outFolder`, or
// with an empty `outFolder` reads and reports it only. Reports to `file.log`.
void importOne(const po::SpcCoverage& coverage, const ImportRequest& request,
               speech::OutputFolders& listings, HeldReport& file) {
  platform::Reporter& reporter = file.log;
  const bool check = request.outFolder.empty();
  bool there = false;
  const std::string originalPath =
      listings.findFileAnyCase(request.spcFolder, coverage.name, there);
  const std::string outPath = platform::joinPath(request.outFolder, platform::nameOf(originalPath));
  po::ImportSettings settings;
  settings.checkTranslations = check;
  if (!check) settings.errorClosing = "; " + outPath + " was not written";
  if (!there) {
    reporter.error(coverage.namedIn->path + ": line " + std::to_string(coverage.namedAt) + ": " +
                   coverage.name + " is not in " + request.spcFolder +
                   "; put the game's original there, or name the folder it lies in" +
                   settings.errorClosing);
    return;
  }
  platform::ByteBuffer original;
  std::string error;
  if (!platform::readWholeFile(originalPath, original, error)) {
    reporter.error(error + settings.errorClosing);
    return;
  }
  if (original.size() < speech::kSpcHeadSize) {
    reporter.error(originalPath + ": too short for an SPC file (" +
                   std::to_string(original.size()) + " bytes; the head alone takes 5)" +
                   settings.errorClosing);
    return;
  }
  const speech::SpcLayout layout = speech::readSpcLayout(original.data(), original.size());
  po::RecordTexts texts;
  if (!po::importTexts(coverage, original.data(), original.size(), layout, originalPath, settings,
                       texts, reporter))
    return;
  if (check) {
    file.ok = true;
    return;
  }
  speech::StagedOutput out(outPath);
  if (!out.begin(original.size(), error) ||
      !speech::spcFromOriginal(original.data(), original.size(), layout, texts.texts, out, error) ||
      !out.commit(error)) {
    reporter.error(error + settings.errorClosing);
    return;
  }
  file.ok = true;
}

// The statistics of a check, a table on standard output: a line for each PO file, and the
// total.
void printStatistics(const std::vector<std::string>& names,
                     const std::vector<po::EntryCounts>& counts) {
  const char* const labels[] = {"entries", "translated", "fuzzy", "untranslated", "words"};
  std::size_t nameWidth = std::string_view("total").size();
  for (const std::string& name : names) nameWidth = std::max(nameWidth, name.size());
  auto row = [&](const std::string& name, const po::EntryCounts& c) {
    const std::size_t values[] = {c.entries, c.translated, c.fuzzy, c.untranslated, c.words};
    std::printf("%-*s", static_cast<int>(nameWidth), name.c_str());
    for (std::size_t k = 0; k < 5; ++k)
      std::printf("  %*zu", static_cast<int>(std::string_view(labels[k]).size()), values[k]);
    std::printf("\n");
  };
  std::printf("%-*s", static_cast<int>(nameWidth), "PO file");
  for (const char* label : labels) std::printf("  %s", label);
  std::printf("\n");
  po::EntryCounts total;
  for (std::size_t i = 0; i < names.size(); ++i) {
    row(names[i], counts[i]);
    total += counts[i];
  }
  row("total", total);
  std::fflush(stdout);
}

}  // namespace

int runImport(const ImportRequest& request) {
  platform::BatchPrinter report("spcpo", stderr, platform::showsProgress(stderr, request.quiet));
  const bool check = request.outFolder.empty();
  std::vector<std::string> files;
  listInputs(request.inputs, "*.po", files, report);
  if (!platform::isFolder(request.spcFolder)) {
    report.error(request.spcFolder +
                 ": no such folder; name the folder that holds the game's original SPC files");
    return report.summary();
  }

  // Every PO file read whole and checked; one that is not PO as spcpo writes it is left out.
  std::vector<po::PoInput> inputs(files.size());
  std::vector<std::string> problems(files.size());
  std::vector<po::EntryCounts> counts(check ? files.size() : 0);
  auto read = [&](std::size_t i) {
    inputs[i].path = files[i];
    platform::ByteBuffer bytes;
    if (!platform::readWholeFile(files[i], bytes, problems[i])) return;
    if (!po::readPoInput(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), inputs[i],
            problems[i], check ? &counts[i] : nullptr))
      problems[i] = files[i] + ": " + problems[i];
  };
  // The SPC files they name gathered as the files come in, while the next are read; so is
  // the folder of the originals listed, for every import to find its original in.
  po::CoverageGathering gathering(files.size());
  speech::OutputFolders listings;
  bool listed = false;
  std::vector<std::string> countedNames;
  std::vector<po::EntryCounts> counted;
  po::runInOrder(files.size(), read, [&](std::size_t i) {
    if (!problems[i].empty()) {
      report.error(problems[i] + "; nothing of the file is applied");
      return;
    }
    gathering.add(inputs[i]);
    if (!listed) {
      listings.list(request.spcFolder);
      listed = true;
    }
    if (check) {
      countedNames.push_back(files[i]);
      counted.push_back(counts[i]);
    }
  });

  const std::vector<po::SpcCoverage> covered = gathering.take();
  std::string error;
  if (!check && !covered.empty() && !makeFolder(request.outFolder, error)) {
    report.error(error);
    return report.summary();
  }
  std::vector<HeldReport> results(covered.size());
  po::runInOrder(
      covered.size(), [&](std::size_t i) { importOne(covered[i], request, listings, results[i]); },
      [&](std::size_t i) {
        report.fileStarted(i, covered.size(), covered[i].name);
        results[i].log.passOn(report);
        report.fileFinished(results[i].ok);
      });

  if (check) printStatistics(countedNames, counted);
  return report.summary();
}

}  // namespace spcpo
