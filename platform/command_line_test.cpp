#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/testutil.h"

namespace {

const platform::ProgramInfo kInfo{
    "prog", "[-q] FILE...\n--all [FOLDER]", "Does things.\n", {"-q", "--all"}, {"--original"}};

struct Parsed {
  bool ok;
  std::string problem;
  platform::CommandLine line;
};

Parsed parse(std::vector<const char*> words) {
  words.insert(words.begin(), "prog");
  Parsed parsed{};
  std::optional<platform::CommandLine> line = platform::parseCommandLine(
      kInfo, static_cast<int>(words.size()), words.data(), parsed.problem);
  parsed.ok = line.has_value();
  if (line) parsed.line = *line;
  return parsed;
}

// Options and arguments land where they belong, in order: catches a name that starts like
// an option, "-" taken as an option, "--" not ending the options, and names with spaces
// split or dropped.
TEST(CommandLineTest, SeparatesOptionsFromArguments) {
  Parsed parsed = parse({"-q", "a b.txt", "-", "--all", "--", "--help", "-q"});
  ASSERT_TRUE(parsed.ok) << parsed.problem;
  EXPECT_EQ(parsed.line.options, (std::vector<std::string>{"-q", "--all"}));
  EXPECT_EQ(parsed.line.arguments, (std::vector<std::string>{"a b.txt", "-", "--help", "-q"}));
  EXPECT_TRUE(parsed.line.has("--all"));
  EXPECT_FALSE(parsed.line.has("--help"));
}

// Paths read as the system names them: on Windows "/" is "\" (so messages show the path so)
// and "/?" asks for the help, also in front of other words; elsewhere both stay as typed.
// Catches a path shown with "/" on Windows and "/?" taken for a file's name.
TEST(CommandLineTest, WindowsReadsSlashesAndSlashQuestion) {
  Parsed parsed = parse({"sub/a.txt", "--original", "orig/spc", "/?"});
  ASSERT_TRUE(parsed.ok) << parsed.problem;
  const char* asHelp[] = {"prog", "/?", "a.txt"};
#ifdef _WIN32
  EXPECT_EQ(parsed.line.arguments, std::vector<std::string>{"sub\\a.txt"});
  EXPECT_EQ(parsed.line.value("--original"), "orig\\spc");
  EXPECT_TRUE(parsed.line.has("--help"));
  EXPECT_FALSE(platform::onlyFileNames(3, asHelp));
#else
  EXPECT_EQ(parsed.line.arguments, (std::vector<std::string>{"sub/a.txt", "/?"}));
  EXPECT_EQ(parsed.line.value("--original"), "orig/spc");
  EXPECT_FALSE(parsed.line.has("--help"));
  EXPECT_TRUE(platform::onlyFileNames(3, asHelp));
#endif
}

// Unknown options are refused by name: catches a prefix or a near name let through.
TEST(CommandLineTest, RefusesUnknownOptions) {
  for (const char* word : {"-x", "--al", "--all=1", "-qq", "--Help", "---"}) {
    Parsed parsed = parse({"a.txt", word});
    EXPECT_FALSE(parsed.ok) << word;
    EXPECT_EQ(parsed.problem, "unknown option '" + std::string(word) + "'");
  }
}

// A value option takes the next word or the text behind "=", and is refused without a value
// or when given twice: catches the value taken as a file, or a name that only starts alike.
TEST(CommandLineTest, ValueOptions) {
  Parsed parsed = parse({"--original", "spc dir", "a.txt", "--", "--original=x"});
  ASSERT_TRUE(parsed.ok) << parsed.problem;
  EXPECT_EQ(parsed.line.value("--original"), "spc dir");
  EXPECT_EQ(parsed.line.arguments, (std::vector<std::string>{"a.txt", "--original=x"}));
  EXPECT_EQ(parse({"--original=orig", "a.txt"}).line.value("--original"), "orig");
  EXPECT_EQ(parse({"a.txt"}).line.value("--original"), "");
  EXPECT_EQ(parse({"a.txt", "--original"}).problem, "option '--original' needs a value");
  EXPECT_EQ(parse({"--original=", "a.txt"}).problem, "option '--original' needs a value");
  EXPECT_EQ(parse({"--original=a", "--original", "b"}).problem,
            "option '--original' is given twice");
  EXPECT_EQ(parse({"--originals", "b"}).problem, "unknown option '--originals'");
}

// A usage error prints the problem, every usage form and a hint on the error stream, nothing
// on the output, and gives status 2; --help and --version print on the output with status 0.
// Catches the texts on the wrong stream and a wrong status.
TEST(CommandLineTest, CommonFormsPrintAndEnd) {
  struct Case {
    std::vector<const char*> words;
    std::optional<int> status;
    std::string out, err;
  };
  const std::string usage = "usage: prog [-q] FILE...\n   or: prog --all [FOLDER]\n";
  const Case cases[] = {
      {{"--bad"},
       2,
       "",
       "prog: unknown option '--bad'\n" + usage + "Try 'prog --help' for more.\n"},
      {{"--help"},
       0,
       usage + "\nDoes things.\n\nExit status: 0 when everything went through, 1 when "
               "anything failed,\n2 for a usage error (nothing was done).\n",
       ""},
      {{"a", "--version"}, 0, "prog " + std::string(platform::kToolkitVersion) + "\n", ""},
      {{"-q", "a"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<const char*> words = c.words;
    words.insert(words.begin(), "prog");
    platform::CommandLine line;
    EXPECT_EQ(platform::startCommandLine(kInfo, static_cast<int>(words.size()), words.data(), line,
                                         out, err),
              c.status)
        << c.words[0];
    EXPECT_EQ(testutil::streamContents(out), c.out) << c.words[0];
    EXPECT_EQ(testutil::streamContents(err), c.err) << c.words[0];
    std::fclose(out);
    std::fclose(err);
  }
}

// A window program given file names only runs its file form; any option, or no argument,
// keeps the other forms. Catches an option taken for a file (its window opened instead of
// the command line) and a file form run for a program that has none.
TEST(CommandLineTest, FileNamesAloneGoToTheFileForm) {
  struct Case {
    std::vector<const char*> words;
    std::string ran;
  };
  const Case cases[] = {
      {{"a.spc", "C:\\b c\\D.TXT"}, "files a.spc|C:\\b c\\D.TXT|"},
      {{"a.spc", "-q"}, "arguments"},
      {{"-", "a.spc"}, "arguments"},
      {{"--", "a.spc"}, "arguments"},
      {{}, "none"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> words = c.words;
    words.insert(words.begin(), "prog");
    const int argc = static_cast<int>(words.size());
    std::string ran;
    const auto withArguments = [&](const platform::CommandLine&) {
      ran = "arguments";
      return 0;
    };
    const auto withoutArguments = [&] {
      ran = "none";
      return 0;
    };
    platform::runProgram(kInfo, argc, words.data(), withArguments, withoutArguments,
                         [&](const std::vector<std::string>& files) {
                           ran = "files ";
                           for (const std::string& file : files) ran += file + "|";
                           return 0;
                         });
    EXPECT_EQ(ran, c.ran);
    ran.clear();
    platform::runProgram(kInfo, argc, words.data(), withArguments, withoutArguments);
    EXPECT_EQ(ran, c.words.empty() ? "none" : "arguments");
  }
}

}  // namespace
