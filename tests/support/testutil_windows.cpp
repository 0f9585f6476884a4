// The Windows half of the test support: names in the ANSI code page, the environment, and
// runProcess with CreateProcessA and pipes for the standard streams.
#include "tests/support/testutil.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testutil {
namespace {

// The folder the test program started in. A cross build names its programs by paths that
// begin with "/": they lie on this folder's drive, whatever folder is current later.
const std::filesystem::path startFolder = std::filesystem::current_path();

std::string drain(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  ::CloseHandle(pipe);
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

}  // namespace

std::string fileNameOf(const std::filesystem::path& path) {
  const std::wstring wide = path.filename().wstring();
  const int size = static_cast<int>(wide.size());
  std::string name(
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, name.data(), static_cast<int>(name.size()),
                        nullptr, nullptr);
  return name;
}

void unsetEnvironment(const char* name) { ::_putenv_s(name, ""); }

bool runningUnderWine() {
  HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool currentFolderRemovable() { return false; }

bool terminalsAvailable() { return false; }

// No terminal is made here: a test that needs one skips itself (terminalsAvailable()).
ProcessResult runProcess(const std::string& program, const std::string& input,
                         const std::vector<std::string>& args, ErrorStream /*errorStream*/) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in[2], out[2], err[2];  // [0] the reading end, [1] the writing end
  for (HANDLE* ends : {in, out, err})
    if (!::CreatePipe(&ends[0], &ends[1], &inherited, 0)) return {};
  for (HANDLE own : {in[1], out[0], err[0]}) ::SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
  std::string path = program;
  if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
    path = startFolder.root_name().string() + path;
  std::string commandLine = quoteArgument(path);
  for (const std::string& arg : args) commandLine += " " + quoteArgument(arg);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in[0];
  startup.hStdOutput = out[1];
  startup.hStdError = err[1];
  PROCESS_INFORMATION child{};
  const bool started = ::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &child);
  for (HANDLE theirs : {in[0], out[1], err[1]}) ::CloseHandle(theirs);
  std::thread writer([&] {
    std::size_t done = 0;
    DWORD put = 0;
    while (started && done < input.size() &&
           ::WriteFile(in[1], input.data() + done, static_cast<DWORD>(input.size() - done), &put,
                       nullptr))
      done += put;
    ::CloseHandle(in[1]);
  });
  ProcessResult result;
  std::thread errReader([&] { result.err = drain(err[0]); });
  result.out = drain(out[0]);
  errReader.join();
  writer.join();
  if (!started) return result;
  DWORD code = 0;
  ::WaitForSingleObject(child.hProcess, INFINITE);
  ::GetExitCodeProcess(child.hProcess, &code);
  ::CloseHandle(child.hProcess);
  ::CloseHandle(child.hThread);
  // A program ended by an exception leaves its exception code (0xC0000005 and the like).
  result.status = code >= 0xC0000000u ? -1 : static_cast<int>(code);
  return result;
}

}  // namespace testutil
