#include "platform/standard_streams.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <string_view>

namespace platform {
namespace {

// Set when reachUser() pointed a stream at a console: through a handle opened for writing
// only, which GetConsoleMode does not take for the console's.
std::atomic<bool> reopened{false};
// Set when reachUser() opened a console for the program: its own, whoever looks at it too.
std::atomic<bool> opened{false};
// Set by the first ConsoleStreams that asks for Enter.
std::atomic<bool> asked{false};

// True when the standard handle `which` leads somewhere: a console, a pipe or a file. A
// window program started from Explorer or a shortcut has none.
bool hasStream(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// True when the standard handle `which` is the console's screen.
bool onConsole(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

// Points `stream` (descriptor `number`: 1 or 2) and the standard handle `which` at the
// console's screen. A program of the window subsystem starts with streams that have no
// descriptor, and Wine's C runtime refuses to reopen such a stream: it is given the
// descriptor of the console's screen instead.
void reopenOnConsole(std::FILE* stream, int number, DWORD which) {
  if (std::freopen("CONOUT$", "w", stream) == nullptr) {
    const int screen = ::_open("CONOUT$", _O_WRONLY | _O_TEXT);
    if (screen < 0) return;
    const bool given = ::_dup2(screen, number) == 0;
    ::_close(screen);
    if (!given) return;
    stream->_file = number;
  }
  ::SetStdHandle(which, reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream))));
  reopened = true;
}

// True when this process is the only one in its console: the console was made for it, and
// goes when it ends.
bool aloneInConsole() {
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
}

// Shows the prompt in the console and waits for Enter there, whatever standard input is.
void askForEnter() {
  HANDLE screen =
      ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE keyboard =
      ::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen != INVALID_HANDLE_VALUE && keyboard != INVALID_HANDLE_VALUE) {
    constexpr std::string_view kPrompt = "\nPress Enter to close this window.";
    DWORD count = 0;
    ::WriteConsoleA(screen, kPrompt.data(), static_cast<DWORD>(kPrompt.size()), &count, nullptr);
    // Keys pressed before the question was asked do not answer it; the console reads a
    // line at a time, so the answer is the next Enter.
    ::FlushConsoleInputBuffer(keyboard);
    char line[64];
    ::ReadConsoleA(keyboard, line, sizeof line, &count, nullptr);
  }
  if (screen != INVALID_HANDLE_VALUE) ::CloseHandle(screen);
  if (keyboard != INVALID_HANDLE_VALUE) ::CloseHandle(keyboard);
}

}  // namespace

void ConsoleStreams::reachUser() {
  const bool hasOutput = hasStream(STD_OUTPUT_HANDLE);
  const bool hasError = hasStream(STD_ERROR_HANDLE);
  if (hasOutput && hasError) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!::AllocConsole()) return;
    opened = true;
  }
  if (!hasOutput) reopenOnConsole(stdout, 1, STD_OUTPUT_HANDLE);
  if (!hasError) reopenOnConsole(stderr, 2, STD_ERROR_HANDLE);
}

ConsoleStreams::~ConsoleStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  const bool shown = reopened || onConsole(STD_OUTPUT_HANDLE) || onConsole(STD_ERROR_HANDLE);
  if (!shown || !(opened || aloneInConsole())) return;
  if (asked.exchange(true)) return;
  askForEnter();
}

}  // namespace platform
