#include "platform/window/file_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include <filesystem>

#include "platform/window/fltk/display.h"

namespace platform {
namespace {

// The filter text FLTK's chooser takes: description, a tab, pattern. FLTK shows the
// pattern in brackets behind the description itself, and a description that already ends
// in "(pattern)" makes its list match no file at all, so that ending is left to FLTK
// (the space before it stays, as Windows shows it).
std::string chooserFilter(const FileFilter& filter) {
  std::string description = filter.description;
  const std::string shown = "(" + filter.pattern + ")";
  if (description.size() >= shown.size() &&
      description.compare(description.size() - shown.size(), shown.size(), shown) == 0) {
    description.erase(description.size() - shown.size());
  }
  return description + "\t" + filter.pattern;
}

// The chooser's answer; nullopt when it was cancelled or gave nothing.
std::optional<std::string> chooserAnswer(Fl_Native_File_Chooser& chooser) {
  if (chooser.show() != 0) return std::nullopt;
  const char* chosen = chooser.filename();
  if (chosen == nullptr || *chosen == '\0') return std::nullopt;
  return std::string(chosen);
}

// The current folder's full name, where the dialogs open: given no folder, FLTK's chooser
// opens in the folder of its last answer.
std::string currentFolderName() {
  const SystemFolder current = SystemFolder::current();
  return current.empty() ? std::string("/") : current.systemName();
}

// `folder` with a final "/", as the start of the paths inside it.
std::string inside(const std::string& folder) {
  return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

std::optional<ChosenFile> chooseFileToOpen(const FileFilter& filter,
                                           const std::string& offeredName) {
  if (!displayConnected()) return std::nullopt;
  // FLTK's own chooser, also where GTK is installed: the same dialog and keys everywhere.
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
  chooser.title("Open");
  const std::string filterText = chooserFilter(filter);
  chooser.filter(filterText.c_str());
  const std::string current = currentFolderName();
  chooser.directory(current.c_str());
  // The name field holds the folder and the name offered: the folder alone shows as an
  // empty field, where an empty preset would switch the chooser to its list of file systems.
  const std::string preset = inside(current) + offeredName;
  chooser.preset_file(preset.c_str());
  const std::optional<std::string> chosen = chooserAnswer(chooser);
  if (!chosen) return std::nullopt;
  const std::string full = std::filesystem::path(*chosen).lexically_normal().string();
  ChosenFile file;
  file.folder = SystemFolder::at(folderOf(full));
  file.name = nameOf(full);
  const std::string within = inside(current);
  file.path = full.compare(0, within.size(), within) == 0 ? full.substr(within.size()) : full;
  return file;
}

std::optional<SystemFolder> chooseFolder(const std::string& title,
                                         const SystemFolder& startFolder) {
  if (!displayConnected()) return std::nullopt;
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(title.c_str());
  const std::string start = startFolder.empty() ? currentFolderName() : startFolder.systemName();
  chooser.directory(start.c_str());
  const std::optional<std::string> chosen = chooserAnswer(chooser);
  if (!chosen) return std::nullopt;
  std::string folder = *chosen;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!isFolder(folder)) return std::nullopt;
  return SystemFolder::at(folder);
}

}  // namespace platform
