// The programs' process tests: a private folder with copies of the bundled sample, runs of
// a program in a folder of it, and the checks of what every program's command line does
// alike (usage errors, --help and --version, progress only on a terminal).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/testutil.h"

namespace testutil {

class ProgramTest : public ::testing::Test {
 protected:
  // No test may reach a display.
  void SetUp() override { unsetEnvironment("DISPLAY"); }

  // The bundled sample's folder: full from the start, as on Windows a path from "/" lies
  // on the drive of the current folder, and the tests move to the temporary folder's.
  static std::filesystem::path sample() { return std::filesystem::absolute(SAMPLE_FOLDER); }

  // A copy of the files of sample folder `part` in the new folder `name`.
  std::filesystem::path copySample(const std::string& part, const std::string& name) {
    const std::filesystem::path folder = temp_.path() / name;
    std::filesystem::create_directories(folder);
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(sample() / part))
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    return folder;
  }

  // Runs `program` with `args` and `input` in `folder`.
  ProcessResult runIn(const std::filesystem::path& folder, const std::string& program,
                      const std::string& input, const std::vector<std::string>& args = {},
                      ErrorStream errorStream = ErrorStream::kPipe) {
    std::filesystem::current_path(folder);
    ProcessResult result = runProcess(program, input, args, errorStream);
    std::filesystem::current_path(temp_.path());
    return result;
  }

  // Every command line of `commandLines` is refused with status 2, a usage message on
  // standard error, nothing on standard output and nothing written, in a folder with the
  // sample's texts and SPC files: catches an unknown option taken as a file, a form run
  // without what it needs, and a refusal that still converts or waits for input.
  void expectUsageErrors(const std::string& program, const std::string& name,
                         const std::vector<std::vector<std::string>>& commandLines) {
    copySample("text", "work");
    copySample("spc", "work/spc");
    for (const std::vector<std::string>& args : commandLines) {
      SCOPED_TRACE(name + " " + (args.empty() ? "" : args[0]));
      const ProcessResult result = runIn(temp_.path() / "work", program, "y\n*\n", args);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err.rfind(name + ": ", 0), 0u) << result.err;
      EXPECT_NE(result.err.find("usage: " + name + " "), std::string::npos) << result.err;
      EXPECT_NE(result.err.find("Try '" + name + " --help'"), std::string::npos);
    }
    EXPECT_EQ(listFolder(temp_.path() / "work").size(), 7u) << "a refused command line wrote files";
  }

  // --help and --version answer on standard output with status 0, a window program's
  // without a display; on Windows "/?" is --help. Catches a program that still shows its
  // banner or window, help that lacks the example or the exit statuses, and "/?" taken for
  // a file's name.
  void expectHelpAndVersion(const std::string& program, const std::string& name) {
    const ProcessResult help = runProcess(program, "", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Example:\n  " + name + " "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Exit status: 0 "), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
#ifdef _WIN32
    const ProcessResult windowsHelp = runProcess(program, "", {"/?"});
    EXPECT_EQ(windowsHelp.status, 0);
    EXPECT_EQ(windowsHelp.out, help.out);
    EXPECT_EQ(windowsHelp.err, "");
#endif
    const ProcessResult version = runProcess(program, "", {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name + " " + TOOLKIT_VERSION + "\n");
    EXPECT_TRUE(listFolder(temp_.path()).empty());
  }

  // Progress shows only on a terminal and never with -q: the batch form `args` run three
  // ways on files that `prepare` puts into a fresh folder. Off a terminal and with -q on
  // one, standard error holds the same lines; without -q a terminal shows progress in front
  // of them. Catches -q ignored on a terminal and progress lost there.
  void expectProgressOnlyOnATerminal(
      const std::string& program, const std::vector<std::string>& args,
      const std::function<void(const std::filesystem::path&)>& prepare) {
    if (!terminalsAvailable()) GTEST_SKIP() << "no pseudo-terminals here";
    int folders = 0;
    const auto run = [&](bool quiet, ErrorStream stream) {
      const std::filesystem::path folder = temp_.path() / ("work" + std::to_string(folders++));
      std::filesystem::create_directories(folder);
      prepare(folder);
      std::vector<std::string> words = args;
      if (quiet) words.insert(words.begin(), "-q");
      return runIn(folder, program, "", words, stream);
    };
    const ProcessResult piped = run(false, ErrorStream::kPipe);
    const ProcessResult quiet = run(true, ErrorStream::kTerminal);
    const ProcessResult shown = run(false, ErrorStream::kTerminal);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(quiet.err, piped.err);
    EXPECT_GT(shown.err.size(), piped.err.size()) << shown.err;
    EXPECT_TRUE(shown.err.ends_with(piped.err)) << shown.err;
    EXPECT_EQ(shown.status, piped.status);
  }

  // A prepare step for expectProgressOnlyOnATerminal: copies sample folder `part` in.
  static std::function<void(const std::filesystem::path&)> copyOf(const std::string& part) {
    return [part](const std::filesystem::path& folder) {
      for (const std::filesystem::directory_entry& entry :
           std::filesystem::directory_iterator(sample() / part))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    };
  }

  TempFolder temp_;
};

}  // namespace testutil
