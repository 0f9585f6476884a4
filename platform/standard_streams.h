// The standard streams of a command-line form. A program built for Windows' window
// subsystem (the .exe of a window program, which Explorer starts without a console window)
// starts without a console; given a command line (by a shortcut, or by a script that names
// the .exe) it must still show every message.
#pragma once

namespace platform {

// For as long as it lives, standard output and standard error reach the user. On Windows,
// streams that the program was started without go to the console of the process that
// started it, or, when there is none, to a console of the program's own; streams redirected
// to a pipe or a file stay as they are. Elsewhere, and for a program started with both
// streams (every console program), it does nothing.
class CommandLineStreams {
 public:
  CommandLineStreams();
  // On a console of the program's own, asks for Enter before the program ends and its
  // console goes, so that the messages can be read.
  ~CommandLineStreams();

  CommandLineStreams(const CommandLineStreams&) = delete;
  CommandLineStreams& operator=(const CommandLineStreams&) = delete;

 private:
  // True when the program opened a console of its own (only ever on Windows).
  [[maybe_unused]] bool ownConsole_ = false;
};

}  // namespace platform
