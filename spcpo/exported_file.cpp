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
  return name.substr(0, name.size() - std::min<std::size_t>(3, name.size())) + with;
}

// Reads the file `path` into `bytes` when `there`; false with `error` set when it cannot.
bool readIfThere(const std::string& path, bool there, std::optional<std::string>& bytes,
                 std::string& error) {
  if (!there) return true;
  platform::ByteBuffer read;
  if (!platform::readWholeFile(path, read, error)) return false;
  bytes.emplace(reinterpret_cast<const char*>(read.data()), read.size());
  return true;
}

}  // namespace

std::vector<std::string> nameClashes(const std::vector<std::string>& files, bool single) {
  std::vector<std::string> clashes(files.size());
  std::unordered_map<std::string, std::size_t> firstOf;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = platform::nameOf(files[i]);
    const std::string key = platform::foldedName(single ? name : po::poNameOf(name));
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

std::string projectOf(const std::string& poName) {
  return poName.size() > 3 && platform::foldedName(poName.substr(poName.size() - 3)) == ".po"
             ? poName.substr(0, poName.size() - 3)
             : poName;
}

bool exportSpcFile(const std::string& path, const ExportSettings& settings, ExportedFile& file) {
  platform::Reporter& reporter = file.report.log;
  platform::ByteBuffer spc;
  std::string error;
  if (!platform::readWholeFile(path, spc, error)) {
    reporter.error(error);
    return false;
  }
  if (spc.size() < speech::kSpcHeadSize) {
    reporter.error(path + ": too short for an SPC file (" + std::to_string(spc.size()) +
                   " bytes; the head alone takes 5)" + kNotExported);
    return false;
  }
  const std::string name = platform::nameOf(path);
  const speech::SpcLayout layout = speech::readSpcLayout(spc.data(), spc.size());

  std::vector<std::string> translations;
  bool translated = false;
  if (!settings.textFolder.empty()) {
    bool textThere = false, unknownThere = false;
    const std::string textPath = settings.listings->findFileAnyCase(
        settings.textFolder, withLastThree(name, "txt"), textThere);
    if (!textThere) {
      reporter.note(path + ": no " + withLastThree(name, "txt") + " in " + settings.textFolder +
                    "; its entries stay untranslated");
    } else {
      speech::TextToSpcInputs inputs;
      inputs.textName = platform::nameOf(textPath);
      const std::string unknownPath = settings.listings->findFileAnyCase(
          settings.textFolder, withLastThree(inputs.textName, "ext"), unknownThere);
      inputs.unknownDataName = platform::nameOf(unknownPath);
      if (!readIfThere(unknownPath, unknownThere, inputs.unknownData, error))
        inputs.unknownDataProblem = error;
      inputs.originalName = path;
      inputs.original.emplace(reinterpret_cast<const char*>(spc.data()), spc.size());
      inputs.charset = settings.namedCharset;
      platform::ByteBuffer text;
      if (!platform::readWholeFile(textPath, text, error)) {
        reporter.error(error + kNotExported);
        return false;
      }
      if (!po::translationsFromText(text.data(), text.size(), textPath, inputs, layout,
                                    translations, reporter))
        return false;
      translated = true;
    }
  }

  std::string refusal;
  if (!po::appendSpcEntries(name, spc.data(), layout, settings.charset,
                            translated ? &translations : nullptr, file.entries, refusal)) {
    reporter.error(path + ": " + refusal + kNotExported);
    file.entries.clear();
    return false;
  }
  file.source = po::spcSourceOf(name, spc.data(), spc.size());
  return true;
}

}  // namespace spcpo
