// console_session: runs a program in a console as a Windows user starts it, types the user's
// answers into that console and prints what the console showed, for the tests of the
// programs' console behaviour.
//
//   console_session (--own-console | --shared-console) [--timeout SECONDS]
//                   [--answer TEXT KEYS]... -- PROGRAM [ARGS...]
//
// --own-console starts PROGRAM as Explorer starts a console program: in a new console of its
// own, with no handles inherited. The session reaches that console by attaching to it just
// long enough to open its screen and keyboard, so that PROGRAM is the console's only process
// (GetConsoleProcessList gives 1). --shared-console starts PROGRAM as a command prompt does:
// in the session's console (a fresh one), whose keyboard and screen are its standard streams
// (GetConsoleProcessList gives 2).
//
// Each --answer, in order, waits until TEXT shows on the screen after the place where the
// previous answer's TEXT showed, notes whether PROGRAM still ran 300 ms later, then types
// KEYS as key presses: a line feed, or the two characters "\n", is Enter. Then PROGRAM is
// waited for. The screen is matched as the whole screen buffer, row after row, so a TEXT that
// wraps onto the next row is found; rows that scroll out of the buffer are gone. --timeout
// (30 s) bounds the whole session.
//
// Standard output (a pipe or a file) receives the screen, each row without its trailing
// spaces and without the empty rows at the end; a line "answered: TEXT (still running)" or
// "answered: TEXT (had ended)" per answer given; then "exit status: N" for PROGRAM. The
// screen is read once more after PROGRAM has ended: the session keeps the console's
// handles, and even a console of PROGRAM's own can be read then; should that fail, the
// screen is as last read.
// Exit code: 0 when PROGRAM ended and every TEXT showed; 1 when a TEXT did not show
// ("timed out waiting for: TEXT"; PROGRAM is ended, or its exit status follows when it had
// ended by itself); 2 for a usage error; 3 when PROGRAM still ran at the end of the time
// ("timed out: the program is still running"; PROGRAM is ended); 4 when PROGRAM could not be
// started or its console not reached (its exit status follows when it had ended).
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/testutil.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitTextMissing = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStillRunning = 3;
constexpr int kExitNoSession = 4;

constexpr DWORD kPollMilliseconds = 20;
constexpr DWORD kStillRunningMilliseconds = 300;

struct Answer {
  std::string text;
  std::string keys;
};

struct Options {
  bool ownConsole = false;
  DWORD timeoutMilliseconds = 30000;
  std::vector<Answer> answers;
  std::vector<std::string> command;  // PROGRAM and its arguments
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  bool modeGiven = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--own-console" || arg == "--shared-console") {
      if (modeGiven) return std::nullopt;
      modeGiven = true;
      options.ownConsole = arg == "--own-console";
    } else if (arg == "--timeout" && i + 1 < argc) {
      char* end = nullptr;
      const long seconds = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || seconds < 1 || seconds > 3600) return std::nullopt;
      options.timeoutMilliseconds = static_cast<DWORD>(seconds) * 1000;
    } else if (arg == "--answer" && i + 2 < argc && argv[i + 1][0] != '\0') {
      options.answers.push_back({argv[i + 1], argv[i + 2]});
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  for (; i < argc; ++i) options.command.emplace_back(argv[i]);
  if (!modeGiven || options.command.empty()) return std::nullopt;
  return options;
}

// Writes everything to `handle`, the session's own standard output.
void put(HANDLE handle, std::string_view text) {
  DWORD written = 0;
  while (!text.empty() &&
         ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written > 0)
    text.remove_prefix(written);
}

// The screen buffer of a console: `width` characters per row, the rows one after the other,
// and the row of the cursor.
struct Screen {
  int width = 0;
  int cursorRow = 0;
  std::string cells;

  std::string_view row(int index) const {
    return std::string_view(cells).substr(static_cast<std::size_t>(index) * width, width);
  }

  // The rows without their trailing spaces, each ended by a line feed, without the empty
  // rows at the end.
  std::string rows() const {
    std::string text;
    std::size_t kept = 0;
    for (std::size_t start = 0; width > 0 && start < cells.size(); start += width) {
      std::string_view row = std::string_view(cells).substr(start, width);
      row = row.substr(0, row.find_last_not_of(' ') + 1);
      text.append(row).push_back('\n');
      if (!row.empty()) kept = text.size();
    }
    text.resize(kept);
    return text;
  }
};

// Reads the whole screen buffer behind `screen`; false when the console cannot be read.
bool readScreen(HANDLE screen, Screen& shot) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(screen, &info) || info.dwSize.X <= 0 || info.dwSize.Y <= 0)
    return false;
  const int width = info.dwSize.X, height = info.dwSize.Y;
  std::string cells(static_cast<std::size_t>(width) * height, ' ');
  // A few rows per call: one call for the whole buffer may exceed what the console passes.
  const int rowsPerCall = std::max(1, 8192 / width);
  for (int row = 0; row < height; row += rowsPerCall) {
    const int rows = std::min(rowsPerCall, height - row);
    DWORD got = 0;
    if (!::ReadConsoleOutputCharacterA(screen, cells.data() + static_cast<std::size_t>(row) * width,
                                       static_cast<DWORD>(rows * width),
                                       {0, static_cast<SHORT>(row)}, &got))
      return false;
  }
  shot.width = width;
  shot.cursorRow = info.dwCursorPosition.Y;
  shot.cells = std::move(cells);
  return true;
}

// How many rows the console scrolled up from `before` to `after`: the rows above the cursor
// of `before` are done, and stand that many rows higher in `after`. All of them when none
// of them is left (a buffer written over, or cleared).
int scrolledRows(const Screen& before, const Screen& after) {
  if (before.width != after.width || before.cells.size() != after.cells.size())
    return before.cursorRow;
  const int done = before.cursorRow;
  for (int scrolled = 0; scrolled < done; ++scrolled) {
    bool same = true;
    for (int row = scrolled; same && row < done; ++row)
      same = before.row(row) == after.row(row - scrolled);
    if (same) return scrolled;
  }
  return done;
}

// Types `keys` into the console input `keyboard` as key presses and releases; a line feed,
// or a backslash followed by "n", is Enter.
bool typeKeys(HANDLE keyboard, std::string_view keys) {
  std::vector<INPUT_RECORD> records;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool escapedEnter = keys[i] == '\\' && i + 1 < keys.size() && keys[i + 1] == 'n';
    const bool enter = keys[i] == '\n' || escapedEnter;
    if (escapedEnter) ++i;
    const char c = enter ? '\r' : keys[i];
    const SHORT scan = enter ? static_cast<SHORT>(VK_RETURN) : ::VkKeyScanA(c);
    const WORD virtualKey = scan == -1 ? 0 : LOBYTE(scan);
    const DWORD state = scan != -1 && (HIBYTE(scan) & 1) != 0 ? SHIFT_PRESSED : 0;
    for (const BOOL down : {TRUE, FALSE}) {
      INPUT_RECORD record{};
      record.EventType = KEY_EVENT;
      KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      key.bKeyDown = down;
      key.wRepeatCount = 1;
      key.wVirtualKeyCode = virtualKey;
      key.wVirtualScanCode = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
      key.uChar.AsciiChar = c;
      key.dwControlKeyState = state;
      records.push_back(record);
    }
  }
  DWORD written = 0;
  return records.empty() || (::WriteConsoleInputA(keyboard, records.data(),
                                                  static_cast<DWORD>(records.size()), &written) &&
                             written == records.size());
}

HANDLE openConsoleFile(const char* name, SECURITY_ATTRIBUTES* security) {
  return ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       security, OPEN_EXISTING, 0, nullptr);
}

// The program under test with the console it runs in.
struct Session {
  PROCESS_INFORMATION process{};
  HANDLE screen = INVALID_HANDLE_VALUE;
  HANDLE keyboard = INVALID_HANDLE_VALUE;
  std::string problem;  // why the session could not be set up
};

bool ended(const Session& session) {
  return ::WaitForSingleObject(session.process.hProcess, 0) == WAIT_OBJECT_0;
}

// True when the program file at `path` is built for Windows' window subsystem (its PE
// header says so), as the .exe of a window program is.
bool windowSubsystem(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char dos[64] = {}, header[24 + 70] = {};
  bool window = false;
  if (std::fread(dos, 1, sizeof dos, file) == sizeof dos) {
    const long peStart = static_cast<long>(dos[0x3C] | dos[0x3D] << 8 | dos[0x3E] << 16 |
                                           static_cast<unsigned>(dos[0x3F]) << 24);
    // The signature (4 bytes), the file header (20), then the optional header, whose
    // Subsystem field lies at its offset 68 in both its 32-bit and 64-bit forms.
    if (std::fseek(file, peStart, SEEK_SET) == 0 &&
        std::fread(header, 1, sizeof header, file) == sizeof header)
      window = (header[24 + 68] | header[24 + 69] << 8) == IMAGE_SUBSYSTEM_WINDOWS_GUI;
  }
  std::fclose(file);
  return window;
}

// Starts the program in a new console of its own and opens that console's screen and
// keyboard, waiting until `deadline` for the console to come into being (under Wine it
// does once the process runs, not while it is suspended). A program of the window
// subsystem starts as Explorer starts it, without a console and without standard handles,
// and makes its console itself, if any (Wine, unlike Windows, gives it the new console
// otherwise). The session detaches itself first and lets the console go at once: the
// console must be the program's alone. Under Wine the console shows what the program
// writes only when there is a display.
bool startInOwnConsole(const std::string& program, std::string commandLine, ULONGLONG deadline,
                       Session& session) {
  ::FreeConsole();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  DWORD flags = CREATE_NEW_CONSOLE;
  if (windowSubsystem(program)) {
    flags = 0;
    startup.dwFlags = STARTF_USESTDHANDLES;  // none: hStdInput, hStdOutput, hStdError null
  }
  if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, nullptr, &startup, &session.process)) {
    session.problem =
        "cannot start " + program + " (error " + std::to_string(::GetLastError()) + ")";
    return false;
  }
  while (!::AttachConsole(session.process.dwProcessId)) {
    if (ended(session)) {
      session.problem = "the program ended before its console could be reached";
      return false;
    }
    if (::GetTickCount64() >= deadline) {
      session.problem = "the program made no console to attach to (error " +
                        std::to_string(::GetLastError()) + ")";
      return false;
    }
    ::Sleep(1);
  }
  session.screen = openConsoleFile("CONOUT$", nullptr);
  session.keyboard = openConsoleFile("CONIN$", nullptr);
  ::FreeConsole();
  if (session.screen == INVALID_HANDLE_VALUE || session.keyboard == INVALID_HANDLE_VALUE) {
    session.problem = "cannot open the console of " + program;
    return false;
  }
  return true;
}

// Starts the program in a fresh console of the session's, with that console's keyboard and
// screen as its standard streams, as a command prompt does. The session's own standard
// handles (pipes to the caller) are not passed on.
bool startInSharedConsole(const std::string& program, std::string commandLine, Session& session) {
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE handle = ::GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
      ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
  }
  ::FreeConsole();
  if (!::AllocConsole()) {
    session.problem = "cannot make a console (error " + std::to_string(::GetLastError()) + ")";
    return false;
  }
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  session.screen = openConsoleFile("CONOUT$", &inherited);
  session.keyboard = openConsoleFile("CONIN$", &inherited);
  if (session.screen == INVALID_HANDLE_VALUE || session.keyboard == INVALID_HANDLE_VALUE) {
    session.problem = "cannot open the console";
    return false;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = session.keyboard;
  startup.hStdOutput = session.screen;
  startup.hStdError = session.screen;
  if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &session.process)) {
    session.problem =
        "cannot start " + program + " (error " + std::to_string(::GetLastError()) + ")";
    return false;
  }
  return true;
}

std::string exitStatusLine(const Session& session) {
  DWORD code = 0;
  ::GetExitCodeProcess(session.process.hProcess, &code);
  return "exit status: " + std::to_string(code) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::fputs(
        "usage: console_session (--own-console | --shared-console) [--timeout SECONDS]\n"
        "                       [--answer TEXT KEYS]... -- PROGRAM [ARGS...]\n",
        stderr);
    return kExitUsage;
  }
  // The report goes to the standard output the session was started with, whatever the
  // console calls below make of the standard handles.
  HANDLE report = INVALID_HANDLE_VALUE;
  ::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_OUTPUT_HANDLE), ::GetCurrentProcess(),
                    &report, 0, FALSE, DUPLICATE_SAME_ACCESS);

  const std::string& program = options->command[0];
  std::string commandLine = testutil::quoteArgument(program);
  for (std::size_t i = 1; i < options->command.size(); ++i)
    commandLine += " " + testutil::quoteArgument(options->command[i]);

  Session session;
  const ULONGLONG deadline = ::GetTickCount64() + options->timeoutMilliseconds;
  const bool started = options->ownConsole
                           ? startInOwnConsole(program, commandLine, deadline, session)
                           : startInSharedConsole(program, commandLine, session);
  if (!started) {
    put(report, "console_session: " + session.problem + "\n");
    if (session.process.hProcess == nullptr) return kExitNoSession;
    if (ended(session)) {
      put(report, exitStatusLine(session));
    } else {
      ::TerminateProcess(session.process.hProcess, 1);
    }
    return kExitNoSession;
  }

  // The screen as last read: it stays at hand should the console go with the program.
  // `searchFrom` is where the next TEXT is looked for; it moves up as the console scrolls.
  Screen screen;
  std::size_t searchFrom = 0;
  auto refresh = [&] {
    Screen now;
    if (!readScreen(session.screen, now)) return;
    const std::size_t gone = static_cast<std::size_t>(scrolledRows(screen, now)) * now.width;
    searchFrom = searchFrom > gone ? searchFrom - gone : 0;
    screen = std::move(now);
  };
  std::string answered;
  auto finish = [&](std::string_view last, int code) {
    refresh();
    put(report, screen.rows() + answered + std::string(last));
    return code;
  };
  auto stillRunningFailure = [&](std::string_view line, int code) {
    ::TerminateProcess(session.process.hProcess, 1);
    return finish(line, code);
  };

  for (const Answer& answer : options->answers) {
    std::size_t found = std::string::npos;
    for (;;) {
      const bool hadEnded = ended(session);
      refresh();
      found = screen.cells.find(answer.text, searchFrom);
      if (found != std::string::npos) break;
      const std::string line = "timed out waiting for: " + answer.text + "\n";
      if (hadEnded) return finish(line + exitStatusLine(session), kExitTextMissing);
      if (::GetTickCount64() >= deadline) return stillRunningFailure(line, kExitTextMissing);
      ::Sleep(kPollMilliseconds);
    }
    searchFrom = found + answer.text.size();
    ::Sleep(kStillRunningMilliseconds);
    const bool running = !ended(session);
    refresh();
    answered += "answered: " + answer.text + (running ? " (still running)\n" : " (had ended)\n");
    if (running && !typeKeys(session.keyboard, answer.keys))
      return stillRunningFailure("console_session: cannot type into the console\n", kExitNoSession);
  }

  for (;;) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline)
      return stillRunningFailure("timed out: the program is still running\n", kExitStillRunning);
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, kPollMilliseconds));
    if (::WaitForSingleObject(session.process.hProcess, wait) == WAIT_OBJECT_0) break;
    refresh();
  }
  return finish(exitStatusLine(session), kExitOk);
}
