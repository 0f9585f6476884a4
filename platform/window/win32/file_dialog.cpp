#include "platform/window/file_dialog.h"

#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
#include <shobjidl.h>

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

// `text` (ANSI) in UTF-16, as the COM dialogs take it.
std::wstring wideText(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// `wide` in the ANSI code page, as the rest of this layer names files; letters the code page
// lacks become "?".
std::string ansiText(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the final zero
  return text;
}

// The system's folder dialog (the Open dialog in its folder form), COM being ready on this
// thread.
std::optional<std::string> showFolderDialog(const std::string& title, const std::string& start) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog))))
    return std::nullopt;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                     FOS_NOCHANGEDIR);
  dialog->SetTitle(wideText(title).c_str());
  IShellItem* startItem = nullptr;
  if (SUCCEEDED(::SHCreateItemFromParsingName(wideText(start).c_str(), nullptr,
                                              IID_PPV_ARGS(&startItem)))) {
    dialog->SetFolder(startItem);
    startItem->Release();
  }
  std::optional<std::string> folder;
  IShellItem* chosen = nullptr;
  if (SUCCEEDED(dialog->Show(dialogOwner())) && SUCCEEDED(dialog->GetResult(&chosen))) {
    wchar_t* path = nullptr;
    if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      std::string text = ansiText(path);
      if (!text.empty()) folder = std::move(text);
      ::CoTaskMemFree(path);
    }
    chosen->Release();
  }
  dialog->Release();
  return folder;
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

std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) {
  if (!desktopAvailable()) return std::nullopt;
  const FolderAndName start = splitFullPath(startFolder.empty() ? "." : startFolder);
  std::vector<char> currentFolder(kPathRoom, '\0');
  const DWORD currentLength = ::GetCurrentDirectoryA(kPathRoom, currentFolder.data());
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::optional<std::string> folder = showFolderDialog(title, start.folder + start.name);
  if (SUCCEEDED(com)) ::CoUninitialize();
  if (currentLength != 0 && currentLength < kPathRoom) ::SetCurrentDirectoryA(currentFolder.data());
  return folder;
}

}  // namespace platform
