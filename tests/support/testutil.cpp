/*
 * Writes, reads and lists files for tests, quotes program arguments and makes temporary folders.
 * Files are opened in binary mode, so line ends pass unchanged. TempFolder switches the
 * process-wide current folder, so relative paths, such as the probe in caseSensitiveFileNames,
 * resolve inside it while it lives. Nested ones must end in reverse order, as each returns to the
 * folder it found.
 */
#include "tests/support/testutil.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>

namespace testutil {

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  return writeFile(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string streamContents(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  // An int keeps EOF apart from a 0xFF byte.
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

std::string shownPath(std::string path) {
  std::replace(path.begin(), path.end(), '/',
               static_cast<char>(std::filesystem::path::preferred_separator));
  return path;
}

std::string quoteArgument(const std::string& arg) {
  // An empty argument still needs quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character is known, as they escape only in front of
    // a quote: one backslash and a quote become three and the quote, while C:\a b keeps its single
    // one.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Doubled, so that trailing backslashes don't escape the closing quote.
  return quoted.append(2 * backslashes, '\\') + "\"";
}

std::string lookedIn(const std::filesystem::path& folder) {
  std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
  // A trailing separator leaves an empty file name: /a/b/ becomes /a/b, but the root stays.
  if (!full.has_filename() && full != full.root_path()) full = full.parent_path();
  return " (looked in " + full.string() + ")";
}

std::vector<std::string> listFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(fileNameOf(entry.path()));
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[fileNameOf(entry.path())] = entry.is_directory() ? "<folder>" : readText(entry.path());
  return contents;
}

bool caseSensitiveFileNames() {
  const std::string probe = "case-probe-" + std::to_string(std::random_device()());
  std::string upper = probe;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  writeFile(probe, "");
  // Where case is ignored, the upper-case name finds the probe just written.
  const bool apart = !std::filesystem::exists(upper);
  std::filesystem::remove(probe);
  return apart;
}

TempFolder::TempFolder() : previous_(std::filesystem::current_path()) {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::random_device random;
  // create_directory returns false for a folder that already exists, so a taken name leads to
  // another draw.
  do path_ = parent / ("toolkit-test-" + std::to_string(random()));
  while (!std::filesystem::create_directory(path_));
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Leave the folder first, since Windows won't remove a current folder. Error codes keep the
  // destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testutil
