// The POSIX half of the test support: names, the environment, and runProcess with fork and
// exec, pipes or a pseudo-terminal for the standard streams.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/testutil.h"

namespace testutil {
namespace {

// Everything `fd` gives until its end (or, for a terminal's master side, until the last
// program holding the terminal has closed it), then closes it.
std::string drain(int fd) {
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
bool openTerminal(int& master, int& terminal) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  const char* name =
      ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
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

}  // namespace

std::string fileNameOf(const std::filesystem::path& path) { return path.filename().string(); }

void unsetEnvironment(const char* name) { ::unsetenv(name); }

bool runningUnderWine() { return false; }

bool currentFolderRemovable() { return true; }

bool terminalsAvailable() { return true; }

ProcessResult runProcess(const std::string& program, const std::string& input,
                         const std::vector<std::string>& args, ErrorStream errorStream) {
  int in[2], out[2], err[2];  // [0] the reading end, [1] the writing end
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
  if (errorStream == ErrorStream::kTerminal ? !openTerminal(err[0], err[1])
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
  std::thread errReader([&] { result.err = drain(err[0]); });
  result.out = drain(out[0]);
  errReader.join();
  writer.join();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testutil
