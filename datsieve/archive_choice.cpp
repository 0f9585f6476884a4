#include "datsieve/archive_choice.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "archive_unpacker/archive_file.h"
#include "datsieve/decode_run.h"
#include "datsieve/status_picture.h"
#include "platform/box_text.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/reporter.h"

namespace datsieve {
namespace {

constexpr const char* kDropHint =
    "Drop one game archive (a .dat file) onto the window to unpack it.";

// The full path of the current folder, or a description when it cannot be found.
std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? "the current folder" : folder.string();
}

}  // namespace

bool isArchiveName(const std::string& path) {
  return platform::matchesPattern("*.dat", platform::nameOf(path));
}

bool takeArchive(const std::string& path, archive::ArchiveFacts& facts, DecodeStatus& status,
                 const platform::WindowHost& host) {
  const std::string folder = platform::folderOf(path);
  std::error_code error;
  if (!folder.empty()) std::filesystem::current_path(folder, error);
  if (error) {
    host.message("Open Archive",
                 platform::wrapLine("Cannot enter the folder " + folder + " of " + path + ": " +
                                    error.message() + "; nothing was changed.") +
                     "\n\n" +
                     platform::wrapLine("Decode still unpacks " + facts.archiveName + " of " +
                                        currentFolder() + "."),
                 platform::MessageIcon::kError);
    return false;
  }
  facts = archive::ArchiveFacts{};
  facts.archiveName = platform::nameOf(path);
  status = DecodeStatus{};
  platform::ReportLog measured;
  archive::measureArchive(facts, measured);
  host.picture(statusPicture(facts, status));
  return true;
}

void chooseArchive(archive::ArchiveFacts& facts, DecodeStatus& status,
                   const platform::WindowHost& host) {
  if (!host.chooseFile) return;
  const std::optional<std::string> chosen =
      host.chooseFile({"Game Archive (*.dat)", "*.dat"}, facts.archiveName);
  if (chosen) takeArchive(*chosen, facts, status, host);
}

void takeDroppedArchive(const std::vector<std::string>& paths, archive::ArchiveFacts& facts,
                        DecodeStatus& status, const platform::WindowHost& host) {
  if (paths.empty()) return;
  std::string refusal;
  if (paths.size() > 1)
    refusal = std::to_string(paths.size()) + " files were dropped together";
  else if (platform::isFolder(paths[0]))
    refusal = paths[0] + ": a folder, not a game archive";
  else if (!isArchiveName(paths[0]))
    refusal = paths[0] + ": not a game archive (its name does not end in .dat)";
  if (!refusal.empty()) {
    host.message("Not unpacked",
                 platform::wrapLine(refusal + "; nothing was unpacked.") + "\n\n" + kDropHint,
                 platform::MessageIcon::kError);
    return;
  }
  if (takeArchive(paths[0], facts, status, host)) requestDecode(status);
}

void handleArchiveRequests(ArchiveRequests& requests, archive::ArchiveFacts& facts,
                           DecodeStatus& status, const platform::WindowHost& host) {
  if (std::exchange(requests.chooseArchive, false)) chooseArchive(facts, status, host);
  if (requests.dropped.empty()) return;
  const std::vector<std::string> dropped = std::move(requests.dropped);
  requests.dropped.clear();
  takeDroppedArchive(dropped, facts, status, host);
}

}  // namespace datsieve
