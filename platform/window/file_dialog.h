// The file-open dialog and the folder dialog.
#pragma once

#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/folders.h"

namespace platform {

// One entry of the dialog's file-type list: "Speech Files (*.spc)" with "*.spc".
struct FileFilter {
  std::string description;
  std::string pattern;
};

// The file chosen in the Open dialog. The rest of the toolkit names files by bytes (on
// Windows in the ANSI code page), which cannot spell every name the system has.
struct ChosenFile {
  SystemFolder folder;  // the folder the file lies in
  std::string name;     // its bare name, in bytes
  // The byte path for the file calls: relative to the current folder when the file lies in
  // it or below it, else full. Empty when its folder has no byte name: the file is then
  // reached by `name` inside a FolderVisit of `folder`.
  std::string path;
  // Set, and the rest empty, when the file's own name has no byte name: "<its full path as
  // shown>: its name holds letters that the ANSI code page (N) cannot spell; rename the
  // file", for an error box.
  std::string problem;
};

// Shows a modal dialog titled "Open" that lists the files matching `filter`, always in the
// current folder, with `offeredName` (a bare name; empty: nothing) in its file name field.
// Returns the existing file the user chose, or nullopt when the user cancelled or no display
// is connected. The current folder stays as it was.
//
// Keys. The name field has the focus; End, shift+Home and BackSpace empty it. A file's name
// or path typed there and Return choose it, a folder's name and Return enter that folder
// (the field keeps the focus); Return with no name does nothing; Escape cancels.
// Windows: the system's Open dialog (IFileOpenDialog, with the system's UTF-16 names, so
// that every folder and file can be chosen); a full Windows path is taken as it is. Under
// Wine, Tab four times (past the file type, Open and Cancel) moves from the name field to
// the list, which holds the folders first and has no row picked: Down picks the first row,
// and Return chooses the file picked (Return on a folder does nothing: it needs its name).
// FLTK: its own chooser, whose name field also shows the folder's path. A full path must be
// typed after a first "/": FLTK treats a "/" typed into an empty field as a switch to its
// list of file systems and keeps everything typed after it. shift+Tab three times reaches
// the list, whose first row is "../"; Down picks a row, and Return chooses the file picked
// (on a folder it only copies the folder's path into the name field).
std::optional<ChosenFile> chooseFileToOpen(const FileFilter& filter,
                                           const std::string& offeredName);

// The bare name of `path` when the Open dialog for `filter` may offer it: a file matching the
// filter's pattern that exists in the current folder (named bare or by a path to it). Else
// "", which leaves the dialog's name field empty.
inline std::string offerableName(const FileFilter& filter, const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string name = nameOf(path);
  if (name.empty() || !matchesPattern(filter.pattern, name)) return "";
  if (!folder.empty() && !sameFolder(folder, ".")) return "";
  return isFile(name) ? name : "";
}

// Shows a modal dialog for choosing a folder, titled `title`, that lists the folders in
// `startFolder` (none: the current folder; one that does not exist: where the dialog likes).
// Returns the existing folder the user chose, or nullopt when the user cancelled or no
// display is connected. The current folder stays as it was.
//
// FLTK: its own chooser in its folder form. The keys are those of chooseFileToOpen: from
// the name field, shift+Tab three times reaches the list, whose first row is "../"; Down
// picks a folder and Return chooses it; Return in the name field chooses what it holds
// (at first the start folder); Escape cancels.
// Windows: the system's Open dialog in its folder form (IFileOpenDialog, FOS_PICKFOLDERS).
// Under Wine, Tab three times moves from the name field to the list, whose first Down
// picks the first folder; Return chooses it (Return in the empty name field does nothing);
// Escape cancels.
std::optional<SystemFolder> chooseFolder(const std::string& title, const SystemFolder& startFolder);

}  // namespace platform
