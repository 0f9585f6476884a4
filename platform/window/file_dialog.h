// The file-open dialog and the folder dialog.
#pragma once

#include <optional>
#include <string>

namespace platform {

// One entry of the dialog's file-type list: "Speech Files (*.spc)" with "*.spc".
struct FileFilter {
  std::string description;
  std::string pattern;
};

// Shows a modal dialog titled "Open" that lists the files matching `filter`. It opens at
// the folder of `startPath` (a bare name or a relative path counts from the current
// folder) and offers `startPath` in its file name field; an empty `startPath` opens the
// current folder. Returns the full path of the existing file the user chose, or nullopt
// when the user cancelled or no display is connected. The current folder stays as it was.
//
// On Windows it is the system's Open dialog; its file name field offers the last name of
// `startPath`, and a full Windows path typed there is taken as it is.
//
// Keys (FLTK): Return accepts the offered path, Escape cancels. To give another file: End,
// shift+Home and BackSpace empty the file name field (it has the focus); type "/" and then
// the full path, and press Return. The first "/" is needed because FLTK's chooser treats a
// "/" typed into an empty field as a switch to its list of file systems and keeps
// everything typed after it.
std::optional<std::string> chooseFileToOpen(const FileFilter& filter, const std::string& startPath);

// Shows a modal dialog for choosing a folder, titled `title`, that lists the folders in
// `startFolder` (a relative path counts from the current folder; empty: the current folder;
// one that does not exist: where the dialog likes). Returns the full path, without a final
// separator, of the existing folder the user chose, or nullopt when the user cancelled or
// no display is connected. The current folder stays as it was.
//
// FLTK: its own chooser in its folder form. The keys are those of chooseFileToOpen: from
// the name field, shift+Tab three times reaches the list, whose first row is "../"; Down
// picks a folder and Return chooses it; Return in the name field chooses what it holds
// (at first the start folder); Escape cancels.
// Windows: the system's Open dialog in its folder form (IFileOpenDialog, FOS_PICKFOLDERS).
// Under Wine, Tab three times moves from the name field to the list, whose first Down
// picks the first folder; Return chooses it (Return in the empty name field does nothing);
// Escape cancels.
std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder);

}  // namespace platform
