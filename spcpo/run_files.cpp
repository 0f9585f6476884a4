#include "spcpo/run_files.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "speech_core/staged_output.h"

namespace spcpo {

bool listInputs(const std::vector<std::string>& arguments, const std::string& pattern,
                std::vector<std::string>& files, platform::Reporter& reporter,
                std::string_view closing) {
  bool ok = true;
  std::unordered_set<std::string> listed;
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
  if (std::filesystem::exists(path, failure)) {
    error = path +
            ": a file stands where this folder must go; rename or move it, or name "
            "another folder";
    return false;
  }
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
  if (output.earlierDiffers() && !replace) {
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
