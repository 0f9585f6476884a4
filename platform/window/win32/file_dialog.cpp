#include "platform/window/file_dialog.h"

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commdlg.h>

#include "platform/window/win32/desktop.h"

namespace platform {
namespace {

// Room for the longest path the ANSI calls take, and more.
constexpr DWORD kPathRoom = 4096;

// `path` made full from the current folder, split into its folder and its last name.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName splitFullPath(const std::string& path) {
  std::vector<char> full(kPathRoom);
  char* name = nullptr;
  const DWORD length = ::GetFullPathNameA(path.c_str(), kPathRoom, full.data(), &name);
  if (length == 0 || length >= kPathRoom) return {};
  if (name == nullptr) return {std::string(full.data()), ""};
  return {std::string(full.data(), static_cast<std::size_t>(name - full.data())),
          std::string(name)};
}

}  // namespace

std::optional<std::string> chooseFileToOpen(const FileFilter& filter,
                                            const std::string& startPath) {
  if (!desktopAvailable()) return std::nullopt;
  // The list of file types: description and pattern, each ending in a zero, and a final
  // zero (c_str()'s).
  const std::string types = filter.description + '\0' + filter.pattern + '\0';
  const FolderAndName start = splitFullPath(startPath.empty() ? ".\\" : startPath);
  std::vector<char> file(kPathRoom, '\0');
  start.name.copy(file.data(), file.size() - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = dialogOwner();
  dialog.lpstrFilter = types.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kPathRoom;
  dialog.lpstrInitialDir = start.folder.empty() ? nullptr : start.folder.c_str();
  dialog.lpstrTitle = "Open";
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!::GetOpenFileNameA(&dialog) || file[0] == '\0') return std::nullopt;
  return std::string(file.data());
}

std::optional<std::string> chooseFolder(const std::string&, const std::string&) {
  return std::nullopt;  // no folder dialog yet
}

}  // namespace platform
