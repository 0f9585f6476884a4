/*
 * Settles which archive the window unpacks, whether it comes from the Open dialog, a drop or a
 * path. Each way that succeeds goes through takeArchiveIn, which enters the folder, starts the
 * facts and the status afresh and shows the new picture. A refusal shows a box and leaves facts
 * and status alone. A dropped archive also gets a run requested, while a chosen one waits for
 * Decode.
 */
#include "datsieve/archive_choice.h"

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

const platform::FileFilter kArchiveFilter{"Game Archive (*.dat)", "*.dat"};

// The "Open Archive" box of an archive not taken for `problem`: Decode goes on with the
// archive it had.
void refuseArchive(const std::string& problem, const archive::ArchiveFacts& facts,
                   const platform::WindowHost& host) {
  // `facts` must still describe the old archive here, since the second paragraph names it.
  host.message("Open Archive",
               platform::wrapLine(problem + "; nothing was changed.") + "\n\n" +
                   platform::wrapLine("Decode still unpacks " + facts.archiveName + " of " +
                                      platform::shownCurrentFolder() + "."),
               platform::MessageIcon::kError);
}

// Makes the file `name` of `folder` (none: the current folder) the archive, as takeArchive
// does; `shownFolder` and `shownPath` name the two in its box.
bool takeArchiveIn(const platform::SystemFolder& folder, const std::string& name,
                   const std::string& shownFolder, const std::string& shownPath,
                   archive::ArchiveFacts& facts, DecodeStatus& status,
                   const platform::WindowHost& host) {
  std::string reason;
  // The step that can fail comes before anything is overwritten, so a refusal leaves the old
  // archive in place. An empty folder means staying in the current one.
  if (!folder.empty() && !platform::enterFolder(folder, reason)) {
    refuseArchive("Cannot enter the folder " + shownFolder + " of " + shownPath + ": " + reason,
                  facts, host);
    return false;
  }
  facts = archive::ArchiveFacts{};
  // The bare name is enough now that the archive's folder is the current one.
  facts.archiveName = name;
  status = DecodeStatus{};
  // This log is dropped on return, and measuring does not affect the result: a damaged archive is
  // still taken, with its problem kept in `facts`.
  platform::ReportLog measured;
  archive::measureArchive(facts, measured);
  host.picture(statusPicture(facts, status));
  return true;
}

}  // namespace

bool isArchiveName(const std::string& path) {
  return platform::matchesPattern("*.dat", platform::nameOf(path));
}

bool takeArchive(const std::string& path, archive::ArchiveFacts& facts, DecodeStatus& status,
                 const platform::WindowHost& host) {
  // A path without a folder part, such as "game.dat", gives an empty folder, and takeArchiveIn
  // then enters none.
  const std::string folder = platform::folderOf(path);
  return takeArchiveIn(
      folder.empty() ? platform::SystemFolder() : platform::SystemFolder::at(folder),
      platform::nameOf(path), folder, path, facts, status, host);
}

void chooseArchive(archive::ArchiveFacts& facts, DecodeStatus& status,
                   const platform::WindowHost& host) {
  // A host may have no dialog to offer; the request then does nothing.
  if (!host.chooseFile) return;
  const std::optional<platform::ChosenFile> chosen = host.chooseFile(
      kArchiveFilter,
      platform::offerableName(kArchiveFilter, platform::findFileAnyCase("", facts.archiveName)));
  if (!chosen) return;
  // Checked before folder and name are used, since a refused choice may come with both empty.
  if (!chosen->problem.empty()) {
    refuseArchive(chosen->problem, facts, host);
    return;
  }
  // This spelling is only for messages. The folder is entered through chosen->folder, so one whose
  // name cannot be spelled in bytes still works.
  const std::string shownFolder = chosen->folder.shown();
  takeArchiveIn(chosen->folder, chosen->name, shownFolder,
                platform::joinPath(shownFolder, chosen->name), facts, status, host);
}

void takeDroppedArchive(const std::vector<std::string>& paths, archive::ArchiveFacts& facts,
                        DecodeStatus& status, const platform::WindowHost& host) {
  if (paths.empty()) return;
  // The first reason that fits is the one given. A folder named "x.dat" would pass isArchiveName,
  // so the folder test has to come before the name test.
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
  // The request must follow takeArchive, which resets the status and would wipe it out. It only
  // marks the status; the run itself is performed later.
  if (takeArchive(paths[0], facts, status, host)) requestDecode(status);
}

void handleArchiveRequests(ArchiveRequests& requests, archive::ArchiveFacts& facts,
                           DecodeStatus& status, const platform::WindowHost& host) {
  // The flag is cleared before the dialog opens, so a request made meanwhile is kept for the next
  // pass.
  if (std::exchange(requests.chooseArchive, false)) chooseArchive(facts, status, host);
  if (requests.dropped.empty()) return;
  // The paths are taken out before any box is shown, so that paths added while it is open are not
  // cleared with these. A moved-from vector has no promised content, hence the clear() that
  // follows.
  const std::vector<std::string> dropped = std::move(requests.dropped);
  requests.dropped.clear();
  takeDroppedArchive(dropped, facts, status, host);
}

}  // namespace datsieve
