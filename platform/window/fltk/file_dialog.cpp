#include "platform/window/file_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include <filesystem>
#include <system_error>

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

}  // namespace

std::optional<std::string> chooseFileToOpen(const FileFilter& filter,
                                            const std::string& startPath) {
  if (!displayConnected()) return std::nullopt;
  // FLTK's own chooser, also where GTK is installed: the same dialog and keys everywhere.
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
  chooser.title("Open");
  std::string filterText = chooserFilter(filter);
  chooser.filter(filterText.c_str());
  // FLTK's chooser opens at the folder of the offered path, taken from the current folder.
  if (!startPath.empty()) chooser.preset_file(startPath.c_str());
  if (chooser.show() != 0) return std::nullopt;
  const char* chosen = chooser.filename();
  if (chosen == nullptr || *chosen == '\0') return std::nullopt;
  return std::string(chosen);
}

std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) {
  if (!displayConnected()) return std::nullopt;
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  std::error_code error;
  const std::filesystem::path start =
      std::filesystem::absolute(startFolder.empty() ? "." : startFolder, error);
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(title.c_str());
  const std::string startText = start.lexically_normal().string();
  if (!error) chooser.directory(startText.c_str());
  if (chooser.show() != 0) return std::nullopt;
  const char* chosen = chooser.filename();
  if (chosen == nullptr || *chosen == '\0') return std::nullopt;
  std::string folder = chosen;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder;
}

}  // namespace platform
