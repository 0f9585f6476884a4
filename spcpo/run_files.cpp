/*
 * Turns the names on a command line into a list of input files, makes output folders, and puts
 * finished PO files in place without losing a translator's work. Errors go to the caller's
 * reporter or error string, and the return value tells only whether all went well. A PO file is
 * staged first and compared with what stands at its path. Only then is it decided whether to
 * commit it, replace an unworked export, or leave the earlier file alone.
 */
#include "spcpo/run_files.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "po_exchange/po_file.h"
#include "speech_core/staged_output.h"

namespace spcpo {
namespace {

// True when the file `path` is a PO file as spcpo writes it that nobody has worked on: its
// header names its SPC files and no translator, and no entry holds a translation, a flag, a
// translator's comment or an obsolete text. Such a file is an earlier export, not a
// translator's work (an export run again with --charset, say).
bool isUntouchedExport(const std::string& path) {
  platform::ByteBuffer bytes;
  std::string error;
  po::PoFile file;
  po::PoProblem problem;
  // A file that cannot be read or parsed counts as worked on, so the doubtful case ends in keeping
  // it.
  if (!platform::readWholeFile(path, bytes, error) ||
      !po::readPo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file,
                  problem))
    return false;
  if (file.headerValues("X-Spc-Source").empty()) return false;
  // An export writes these header fields empty, so one filled value, such as "Language: de", shows
  // that somebody has begun.
  for (const char* field : {"PO-Revision-Date", "Last-Translator", "Language-Team", "Language"})
    for (const std::string& value : file.headerValues(field))
      if (!value.empty()) return false;
  for (const po::PoEntry& entry : file.entries) {
    // The header entry's translation is the header text itself and so is not empty in an export;
    // only its comments can tell of work here.
    if (entry.isHeader()) {
      if (!entry.translatorComments.empty()) return false;
      continue;
    }
    if (entry.obsolete || !entry.flags.empty() || !entry.translatorComments.empty()) return false;
    for (const std::string& translation : entry.translations)
      if (!translation.empty()) return false;
  }
  return true;
}

// Writes `bytes` as `path` whole, in place of whatever stands there.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  speech::StagedOutput output(path, speech::EarlierFile::kReplace);
  return output.begin(bytes.size(), error) &&
         output.append(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error) &&
         output.commit(error);
}

}  // namespace

bool listInputs(const std::vector<std::string>& arguments, const std::string& pattern,
                std::vector<std::string>& files, platform::Reporter& reporter,
                std::string_view closing) {
  bool ok = true;
  // Paths already taken, compared as strings. With the arguments spc and spc/0001.spc, the folder
  // lists the file first and the second argument adds nothing.
  std::unordered_set<std::string> listed;
  // Records the failure without ending the loop, so one run reports every wrong argument and
  // `files` still receives what the good ones name.
  auto fail = [&](const std::string& message) {
    reporter.error(message + std::string(closing));
    ok = false;
  };
  // One argument names each file once; of several, a file named again is left out.
  auto add = [&](const std::string& path) {
    if (arguments.size() == 1 || listed.insert(path).second) files.push_back(path);
  };
  for (const std::string& argument : arguments) {
    if (platform::isFile(argument)) {
      add(argument);
      continue;
    }
    if (!platform::isFolder(argument)) {
      fail(argument + ": no such file or folder; name " + pattern +
           " files or the folders they lie in");
      continue;
    }
    std::vector<std::string> names;
    int errorNumber = 0;
    if (!platform::searchFolder(argument, pattern, names, errorNumber)) {
      fail(argument + ": the folder cannot be read: " + std::strerror(errorNumber));
    } else if (names.empty()) {
      fail(argument + ": no " + pattern + " file in the folder");
    }
    files.reserve(files.size() + names.size());
    for (const std::string& name : names) add(platform::joinPath(argument, name));
  }
  return ok;
}

bool makeFolder(const std::string& path, std::string& error) {
  if (platform::isFolder(path)) return true;
  std::error_code failure;
  // A folder has already returned above, so whatever exists here is something else that holds the
  // name.
  if (std::filesystem::exists(path, failure)) {
    error = path +
            ": a file stands where this folder must go; rename or move it, or name "
            "another folder";
    return false;
  }
  // create_directories also returns false without an error when it made nothing new, for example
  // because another process made the folder meanwhile; the second isFolder call counts that as
  // success.
  if (std::filesystem::create_directories(path, failure) || platform::isFolder(path)) return true;
  error = path + ": the folder cannot be made: " + failure.message();
  return false;
}

bool writePoFile(const std::string& path, std::string_view bytes, bool replace,
                 std::string_view advice, platform::Reporter& reporter) {
  speech::StagedOutput output(path, speech::EarlierFile::kKeep);
  std::string error;
  if (!output.begin(bytes.size(), error) ||
      !output.append(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error) ||
      !output.finish(error)) {
    reporter.error(error);
    return false;
  }
  // Asked only without `replace`: with it, even an unworked export goes on to the commit below and
  // is kept as a backup.
  if (output.earlierDiffers() && !replace && isUntouchedExport(path)) {
    // `output` was opened to keep the earlier file, so the bytes are staged anew in a mode that
    // leaves no backup.
    if (!replaceFile(path, bytes, error)) {
      reporter.error(error);
      return false;
    }
    reporter.note(path + ": replaced an earlier export that held no translation");
    return true;
  }
  if (output.earlierDiffers() && !replace) {
    // Returning before commit is what leaves the earlier file in place.
    reporter.error(
        path + ": not written: the file there holds other contents (a translator's work?); " +
        std::string(advice) + "; --replace keeps it as " + platform::nameOf(output.backupName()));
    return false;
  }
  if (!output.commit(error)) {
    reporter.error(error);
    return false;
  }
  if (!output.keptAs().empty())
    reporter.note(path + ": the file there held other contents; they were kept as " +
                  platform::nameOf(output.keptAs()));
  return true;
}

}  // namespace spcpo
