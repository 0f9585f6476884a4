// Test support shared by every test and benchmark: a private working folder, whole-file
// reads and writes that bypass the code under test, and running a program as a process.
#pragma once

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testutil {

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Writes `bytes` as the whole content of `path`; false when that failed.
inline bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}
inline bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  return writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The whole content of `path` (empty when it cannot be read).
inline Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of the last name in `path` as the programs see them: on Windows in the ANSI
// code page (std::filesystem gives UTF-8 there).
inline std::string fileNameOf(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring wide = path.filename().wstring();
  const int size = static_cast<int>(wide.size());
  std::string name(::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, name.data(), static_cast<int>(name.size()), nullptr,
                        nullptr);
  return name;
#else
  return path.filename().string();
#endif
}

// The names of the entries in `folder`, in byte order.
inline std::vector<std::string> listFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(fileNameOf(entry.path()));
  std::sort(names.begin(), names.end());
  return names;
}

// Name -> content of every entry in `folder`; a folder shows as "<folder>".
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[fileNameOf(entry.path())] = entry.is_directory() ? "<folder>" : readText(entry.path());
  return contents;
}

// True when the file system of the current folder keeps names that differ only in case
// apart (Windows does not): fixtures with both A.TXT and a.txt need it.
inline bool caseSensitiveFileNames() {
  const std::string probe = "case-probe-" + std::to_string(std::random_device()());
  std::string upper = probe;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  writeFile(probe, "");
  const bool apart = !std::filesystem::exists(upper);
  std::filesystem::remove(probe);
  return apart;
}

// Removes the environment variable `name` from this process and the programs it starts.
inline void unsetEnvironment(const char* name) {
#ifdef _WIN32
  ::_putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}

// True when the tests run as Windows programs under Wine, whose file system differs from
// Windows' where Linux shows through (file and folder times): a test of such a thing
// skips itself there and says why.
inline bool runningUnderWine() {
#ifdef _WIN32
  HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

// False where a process cannot remove its own current folder (Windows): a test of what a
// program does in a folder that is gone skips itself there.
inline bool currentFolderRemovable() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

// A fresh folder under the system's temporary folder, made the current folder (the
// programs work on fixed names there). The previous current folder comes back and the
// temporary one is removed with everything in it on destruction.
class TempFolder {
 public:
  TempFolder() : previous_(std::filesystem::current_path()) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device random;
    do path_ = parent / ("toolkit-test-" + std::to_string(random()));
    while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when the program did not exit normally
};

// Where a program's standard error goes: a pipe, or a terminal of its own (a
// pseudo-terminal; only where terminalsAvailable()), as on a user's screen.
enum class ErrorStream { kPipe, kTerminal };

inline bool terminalsAvailable() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

// Runs `program` with `args` in the current folder, `input` on its standard input, and
// collects its standard output, standard error and exit status. On Windows the program's
// text-mode line ends ("\r\n" for each "\n" it wrote) come back as "\n".
// A program that ends without reading all of its input has simply not read the rest: the
// test goes on whatever its own handling of SIGPIPE, and the program starts with the
// signals as a user's shell gives them (SIGPIPE at its default action, none blocked).
// With ErrorStream::kTerminal, `err` is what the program showed on its terminal.
#ifdef _WIN32
namespace detail {

// `arg` as one argument of a command line that the C runtime splits into its arguments.
inline std::string quoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  return quoted.append(2 * backslashes, '\\') + "\"";
}

// The folder the test program started in. A cross build names its programs by paths that
// begin with "/": they lie on this folder's drive, whatever folder is current later.
inline const std::filesystem::path startFolder = std::filesystem::current_path();

inline std::string drain(HANDLE pipe) {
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

}  // namespace detail

inline ProcessResult runProcess(const std::string& program, const std::string& input,
                                const std::vector<std::string>& args = {},
                                ErrorStream /*errorStream: terminals are not made here*/ = ErrorStream::kPipe) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in[2], out[2], err[2];  // [0] the reading end, [1] the writing end
  for (HANDLE* ends : {in, out, err})
    if (!::CreatePipe(&ends[0], &ends[1], &inherited, 0)) return {};
  for (HANDLE own : {in[1], out[0], err[0]}) ::SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
  std::string path = program;
  if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
    path = detail::startFolder.root_name().string() + path;
  std::string commandLine = detail::quoteArgument(path);
  for (const std::string& arg : args) commandLine += " " + detail::quoteArgument(arg);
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
  std::thread errReader([&] { result.err = detail::drain(err[0]); });
  result.out = detail::drain(out[0]);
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
#else
namespace detail {

// Everything `fd` gives until its end (or, for a terminal's master side, until the last
// program holding the terminal has closed it), then closes it.
inline std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return text;
}

// Opens a new pseudo-terminal that passes bytes through unchanged: its master side (read
// what a program writes to the terminal) and its terminal side (the program's stream).
inline bool openTerminal(int& master, int& terminal) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  const char* name = ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
  terminal = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  termios settings{};
  if (terminal >= 0 && ::tcgetattr(terminal, &settings) == 0) {
    ::cfmakeraw(&settings);
    if (::tcsetattr(terminal, TCSANOW, &settings) == 0) return true;
  }
  if (terminal >= 0) ::close(terminal);
  ::close(master);
  return false;
}

}  // namespace detail

inline ProcessResult runProcess(const std::string& program, const std::string& input,
                                const std::vector<std::string>& args = {},
                                ErrorStream errorStream = ErrorStream::kPipe) {
  int in[2], out[2], err[2];  // [0] the reading end, [1] the writing end
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
  if (errorStream == ErrorStream::kTerminal ? !detail::openTerminal(err[0], err[1])
                                            : ::pipe2(err, O_CLOEXEC) != 0)
    return {};
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Each end goes above the standard streams first, so that none is lost where the test
    // itself runs with a standard stream closed; every other descriptor closes on exec.
    int ends[] = {in[0], out[1], err[1]};
    for (int& end : ends) end = ::fcntl(end, F_DUPFD_CLOEXEC, 3);
    for (int stream = 0; stream < 3; ++stream) ::dup2(ends[stream], stream);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  std::thread writer([&] {
    // A write to a pipe whose reader is gone raises SIGPIPE in the writing thread: blocked
    // here, it stays pending, the write fails with EPIPE, and the signal is taken back.
    sigset_t pipeSignal;
    ::sigemptyset(&pipeSignal);
    ::sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::size_t done = 0;
    while (done < input.size()) {
      ssize_t put = ::write(in[1], input.data() + done, input.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        const timespec now{};
        if (errno == EPIPE) ::sigtimedwait(&pipeSignal, nullptr, &now);
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    ::close(in[1]);
  });
  ProcessResult result;
  std::thread errReader([&] { result.err = detail::drain(err[0]); });
  result.out = detail::drain(out[0]);
  errReader.join();
  writer.join();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
#endif

}  // namespace testutil
