// The conversions of conversions.h: files read whole, the byte conversions, and the outputs
// put in place before what the conversion reported about them is passed on.
#include "speech_core/conversions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/names.h"
#include "platform/reporter.h"
#include "speech_core/staged_output.h"

namespace speech {
namespace {

void replaceLastThree(std::string& path, const char* with) {
  path.replace(path.size() - 3, 3, with);
}

bool endsWithNoCase(const std::string& name, const char* suffix3) {
  return platform::foldedName(std::string_view(name).substr(name.size() - 3)) == suffix3;
}

// Puts `output` in place; an earlier file of other contents that it kept gets a note.
bool commitKeeping(StagedOutput& output, const std::string& path, platform::Reporter& reporter,
                   std::string& error) {
  const bool committed = output.commit(error);
  if (!output.keptAs().empty())
    reporter.note(path + ": the file there held other contents; they were kept as " +
                  platform::nameOf(output.keptAs()));
  return committed;
}

// The error of spcToText for `input` when it leaves the earlier files `left`.
std::string leftFilesError(const std::string& input, const std::vector<DifferingFile>& left) {
  const bool one = left.size() == 1;
  std::string files, backups;
  for (const DifferingFile& file : left) {
    const char* joint = files.empty() ? "" : " and ";
    files += joint + file.path;
    backups += joint + platform::nameOf(file.backupPath);
  }
  return input + ": not converted: " + files +
         (one ? " is already there and differs" : " are already there and differ") +
         " from what the conversion gives (edited?), so " +
         (one ? "it is left as it is; to get a fresh one"
              : "they are left as they are; to get fresh ones") +
         ", run again with --replace, which keeps the old " + (one ? "one" : "ones") + " as " +
         backups + ", or move " + (one ? "it" : "them") + " away";
}

// The text file of spcToText: once begun, the session's pathBuffer names it.
class TextFileOutput final : public StagedOutput {
 public:
  TextFileOutput(SpeechSession& session, std::string path)
      : StagedOutput(std::move(path), EarlierFile::kKeep), session_(session) {}

 private:
  bool open(std::size_t expectedSize, std::string& error) override {
    session_.pathBuffer = path_;
    return StagedOutput::open(expectedSize, error);
  }

  SpeechSession& session_;
};

// The SPC file of textToSpc, named `name` in the folder "mod" (any case) of `parent`, which
// is found or made only when the file is begun.
class ModFolderOutput final : public StagedOutput {
 public:
  ModFolderOutput(OutputFolders* folders, std::string parent, std::string name)
      : StagedOutput(std::move(name)), folders_(folders), parent_(std::move(parent)) {}

 private:
  bool open(std::size_t expectedSize, std::string& error) override {
    std::string modFolder;
    const bool found = folders_ != nullptr
                           ? folders_->open(parent_, "mod", modFolder, error)
                           : platform::openOutputFolder(parent_, "mod", modFolder, error);
    if (!found) return false;
    path_ = platform::joinPath(modFolder, path_);
    return StagedOutput::open(expectedSize, error);
  }

  OutputFolders* folders_;
  std::string parent_;
};

}  // namespace

bool spcToText(SpeechSession& session, platform::Reporter& reporter) {
  const std::string input = session.pathBuffer;
  session.differingFiles.clear();
  auto fail = [&](const std::string& message) {
    reporter.error(message);
    return false;
  };
  if (input.size() < 3) return fail(input + ": the name is too short to name an SPC file");
  // The outputs take the input's name with its last three characters replaced: an input
  // that already ends so would be overwritten by its own conversion.
  if (endsWithNoCase(input, "txt") || endsWithNoCase(input, "ext"))
    return fail(input + ": the name ends in \"" + input.substr(input.size() - 3) +
                "\", which the conversion's own output would take over");

  platform::ByteBuffer spc;
  std::string error;
  if (!platform::readWholeFile(input, spc, error)) return fail(error);

  std::string textPath = input, unknownPath = input;
  replaceLastThree(textPath, "txt");
  replaceLastThree(unknownPath, "ext");
  // Both outputs are complete, and compared with the earlier files, before either takes its
  // place: earlier files are left or moved to backup names for both at once.
  TextFileOutput text(session, textPath);
  StagedOutput unknown(unknownPath, EarlierFile::kKeep);
  platform::ReportLog held(platform::ReportLog::Events::kPassedOn, &reporter);
  if (!spcBytesToText(spc.data(), spc.size(), input, textPath, text, unknown, session.codec,
                      held)) {
    held.passOn(reporter);
    return false;
  }
  if (!text.finish(error) || (unknown.begun() && !unknown.finish(error))) return fail(error);
  if (text.earlierDiffers()) session.differingFiles.push_back({textPath, text.backupName()});
  if (unknown.begun() && unknown.earlierDiffers())
    session.differingFiles.push_back({unknownPath, unknown.backupName()});
  if (!session.differingFiles.empty() && session.earlierFiles == EarlierFiles::kLeave)
    return fail(leftFilesError(input, session.differingFiles));
  if (unknown.begun()) {
    if (!commitKeeping(unknown, unknownPath, reporter, error)) return fail(error);
    session.pathBuffer = unknownPath;
  }
  if (!commitKeeping(text, textPath, reporter, error)) return fail(error);
  held.passOn(reporter);
  return true;
}

bool textToSpc(SpeechSession& session, platform::Reporter& reporter) {
  const std::string input = session.pathBuffer;
  const std::string folder = platform::folderOf(input);
  if (platform::nameOf(input).size() < 3) {
    reporter.error(input + ": the name is too short to name a speech text file");
    return false;
  }

  platform::ByteBuffer text;
  std::string error;
  if (!platform::readWholeFile(input, text, error)) {
    reporter.error(error);
    return false;
  }
  replaceLastThree(session.pathBuffer, "spc");

  // The unknown data file "<name less 3>ext" beside the text and the original
  // "<name less 3>spc", in any case.
  TextToSpcInputs inputs;
  inputs.textName = platform::nameOf(input);
  inputs.unknownDataName = inputs.textName;
  replaceLastThree(inputs.unknownDataName, "ext");
  inputs.asWritten = session.asWritten;
  inputs.charset = session.charset;
  // A batch lists each folder once: a lookup by listing for each of many files would take
  // time that grows with the square of their number. `there` tells whether a file was found.
  auto findAnyCase = [&](const std::string& in, const std::string& name, bool& there) {
    if (session.outputFolders != nullptr)
      return session.outputFolders->findFileAnyCase(in, name, there);
    const std::string path = platform::findFileAnyCase(in, name);
    std::error_code ignored;
    there = std::filesystem::exists(path, ignored);
    return path;
  };
  // False with `error` set when a file there cannot be read.
  auto readIfThere = [&](const std::string& path, bool there, std::optional<std::string>& bytes) {
    if (!there) return true;
    platform::ByteBuffer read;
    if (!platform::readWholeFile(path, read, error)) return false;
    bytes.emplace(reinterpret_cast<const char*>(read.data()), read.size());
    return true;
  };
  std::string originalName = inputs.textName;
  replaceLastThree(originalName, "spc");
  const std::string originalFolder =
      session.originalFolder.empty() ? folder : session.originalFolder;
  bool originalThere = false, unknownThere = false;
  const std::string originalPath = findAnyCase(originalFolder, originalName, originalThere);
  inputs.originalName =
      session.originalFolder.empty() ? platform::nameOf(originalPath) : originalPath;
  const std::string unknownPath = findAnyCase(folder, inputs.unknownDataName, unknownThere);
  if (!readIfThere(unknownPath, unknownThere, inputs.unknownData))
    inputs.unknownDataProblem = error;
  if (!session.asWritten && !readIfThere(originalPath, originalThere, inputs.original)) {
    reporter.error(input + ": " + error + "; no SPC file was written");
    return false;
  }

  DiscardedOutput checkOnly;
  ModFolderOutput spcFile(session.outputFolders, folder, platform::nameOf(session.pathBuffer));
  OutputBlock& spc = session.writeNothing ? static_cast<OutputBlock&>(checkOnly) : spcFile;
  platform::ReportLog held(platform::ReportLog::Events::kPassedOn, &reporter);
  const bool converted =
      textBytesToSpc(text.data(), text.size(), input, spc, inputs, session, held);
  if (converted && !session.writeNothing && !spcFile.commit(error)) {
    reporter.error(error);
    return false;
  }
  held.passOn(reporter);
  return converted;
}

}  // namespace speech
