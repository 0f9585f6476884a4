#include "platform/window/file_dialog.h"

#include <string>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include "platform/system_calls.h"
#include "platform/win32/wide_text.h"
#include "platform/window/win32/desktop.h"

namespace platform {
namespace {

// The current folder's UTF-16 name; empty when the system cannot tell it.
std::wstring currentFolderName() {
  std::string name;
  return system::currentFolder(name) ? system::wideOf(CP_UTF8, name) : std::wstring();
}

// `wide` as UTF-8, the system's own names of SystemFolder.
std::string utf8Of(std::wstring_view wide) { return system::bytesOf(CP_UTF8, wide); }

// COM, ready on this thread while it lives; the current folder the same after it as before,
// whatever the dialog did.
class DialogScope {
 public:
  DialogScope()
      : folder_(currentFolderName()),
        com_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~DialogScope() {
    if (SUCCEEDED(com_)) ::CoUninitialize();
    if (!folder_.empty()) ::SetCurrentDirectoryW(folder_.c_str());
  }
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

  const std::wstring& folder() const { return folder_; }

 private:
  std::wstring folder_;
  HRESULT com_;
};

// The system's Open dialog, titled `title`, with `options` besides those that every form
// here takes, open at the folder `start`. Returns the full path of what the user chose;
// nullopt when cancelled. `prepare` sets the rest before it is shown.
template <typename Prepare>
std::optional<std::wstring> showOpenDialog(const std::wstring& title, FILEOPENDIALOGOPTIONS options,
                                           const std::wstring& start, Prepare prepare) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog))))
    return std::nullopt;
  FILEOPENDIALOGOPTIONS given = 0;
  dialog->GetOptions(&given);
  dialog->SetOptions(given | options | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR |
                     FOS_DONTADDTORECENT);
  dialog->SetTitle(title.c_str());
  // SetFolder, unlike a default folder, wins over the folder that the dialog last showed.
  IShellItem* startItem = nullptr;
  if (!start.empty() &&
      SUCCEEDED(::SHCreateItemFromParsingName(start.c_str(), nullptr, IID_PPV_ARGS(&startItem)))) {
    dialog->SetFolder(startItem);
    startItem->Release();
  }
  prepare(*dialog);
  std::optional<std::wstring> path;
  IShellItem* chosen = nullptr;
  if (SUCCEEDED(dialog->Show(dialogOwner())) && SUCCEEDED(dialog->GetResult(&chosen))) {
    wchar_t* name = nullptr;
    if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
      if (*name != L'\0') path = std::wstring(name);
      ::CoTaskMemFree(name);
    }
    chosen->Release();
  }
  dialog->Release();
  return path;
}

// `path` (UTF-16) as a byte name; false when it has none.
bool byteNameOf(std::wstring_view path, std::string& bytes) {
  return system::byteNameOf(utf8Of(path), bytes);
}

// The chosen file at the full path `full`, seen from the folder `current`.
ChosenFile chosenFile(const std::wstring& full, std::wstring current) {
  const std::size_t split = full.find_last_of(L"\\/");
  const std::wstring name = split == std::wstring::npos ? full : full.substr(split + 1);
  // The folder keeps its separator when it is a drive's root ("C:\").
  std::wstring folder = split == std::wstring::npos ? std::wstring() : full.substr(0, split);
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  ChosenFile file;
  if (!byteNameOf(name, file.name)) {
    file.name.clear();
    file.problem = system::shownNameOf(utf8Of(full)) +
                   ": its name holds letters that the ANSI code page (" +
                   std::to_string(::GetACP()) + ") cannot spell; rename the file";
    return file;
  }
  file.folder = SystemFolder::named(utf8Of(folder));
  if (!current.empty() && current.back() != L'\\') current += L'\\';
  const bool inside =
      !current.empty() && full.size() > current.size() &&
      ::CompareStringOrdinal(full.c_str(), static_cast<int>(current.size()), current.c_str(),
                             static_cast<int>(current.size()), TRUE) == CSTR_EQUAL;
  const std::wstring_view path =
      inside ? std::wstring_view(full).substr(current.size()) : std::wstring_view(full);
  if (!byteNameOf(path, file.path)) file.path.clear();
  return file;
}

}  // namespace

std::optional<ChosenFile> chooseFileToOpen(const FileFilter& filter,
                                           const std::string& offeredName) {
  if (!desktopAvailable()) return std::nullopt;
  const DialogScope scope;
  const std::wstring description = system::wideOf(CP_ACP, filter.description);
  const std::wstring pattern = system::wideOf(CP_ACP, filter.pattern);
  const std::wstring offered = system::wideOf(CP_ACP, offeredName);
  const std::optional<std::wstring> chosen =
      showOpenDialog(L"Open", FOS_FILEMUSTEXIST, scope.folder(), [&](IFileOpenDialog& dialog) {
        const COMDLG_FILTERSPEC types[] = {{description.c_str(), pattern.c_str()}};
        dialog.SetFileTypes(1, types);
        dialog.SetFileTypeIndex(1);
        // Also when empty: the name field then shows no name of an earlier dialog.
        dialog.SetFileName(offered.c_str());
      });
  if (!chosen) return std::nullopt;
  return chosenFile(*chosen, scope.folder());
}

std::optional<SystemFolder> chooseFolder(const std::string& title,
                                         const SystemFolder& startFolder) {
  if (!desktopAvailable()) return std::nullopt;
  const DialogScope scope;
  const std::wstring start =
      startFolder.empty() ? scope.folder() : system::wideOf(CP_UTF8, startFolder.systemName());
  const std::optional<std::wstring> chosen = showOpenDialog(
      system::wideOf(CP_ACP, title), FOS_PICKFOLDERS, start, [](IFileOpenDialog&) {});
  if (!chosen) return std::nullopt;
  return SystemFolder::named(utf8Of(*chosen));
}

}  // namespace platform
