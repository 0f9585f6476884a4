// The standard streams of a program's run, and the console window they show in.
#pragma once

namespace platform {

// Keeps what a program says readable for its whole run; every program's main holds one.
//
// On Windows, a console of the program's own, made for this process alone (as Windows makes
// one for a console program started from Explorer or a shortcut, and as reachUser() may
// open one), closes with the program and takes its messages along. So at the end, when
// standard output or standard error show in such a console, the program asks "Press Enter
// to close this window." and waits for Enter there. In a console shared with the shell or
// script that started it (cmd, PowerShell, a batch file), with both streams redirected, and
// on other systems, nothing is asked. Only the first of them to end in a process asks.
class ConsoleStreams {
 public:
  ConsoleStreams() = default;
  ~ConsoleStreams();

  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  // Makes sure standard output and standard error reach the user, for a command-line form.
  // A program built for Windows' window subsystem (the .exe of a window program, which
  // Explorer starts without a console) starts without them: given a command line, they go
  // to the console of the process that started it, or, when there is none, to a console
  // of its own. Streams redirected to a pipe or a file stay as they are. Elsewhere, and
  // for a program started with both streams (every console program), it does nothing.
  void reachUser();
};

}  // namespace platform
