// make_pieces: a developer tool that joins speech text files and cuts them into the
// numbered pieces that txtmerge joins back.
//
//   make_pieces PIECES_FOLDER PIECE_SIZE FILE...
//
// The files are joined in the order given and cut about PIECE_SIZE bytes apart, never
// inside a file's start line or FILENAME line; PIECES_FOLDER is created when missing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "piece_joiner/piece_scan.h"
#include "platform/file_io.h"
#include "tools/piece_cutter.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "make_pieces: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return fail("usage: make_pieces PIECES_FOLDER PIECE_SIZE FILE...");
  const std::string folder = argv[1];
  char* end = nullptr;
  unsigned long long pieceSize = std::strtoull(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0' || pieceSize == 0)
    return fail(std::string(argv[2]) + ": the piece size must be a whole number above 0");

  std::string joined;
  for (int i = 3; i < argc; ++i) {
    std::vector<unsigned char> contents;
    std::string error;
    if (!platform::readWholeFile(argv[i], contents, error)) return fail(error);
    std::string_view text(reinterpret_cast<const char*>(contents.data()), contents.size());
    if (joiner::findEndMarker(text).found)
      return fail(std::string(argv[i]) + ": holds an end marker, which would end a piece early");
    joined.append(text);
  }

  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return fail(folder + ": cannot create the folder: " + made.message());
  std::vector<std::size_t> cuts = devtools::evenCuts(joined, static_cast<std::size_t>(pieceSize));
  std::vector<std::string> pieces = devtools::cutIntoPieces(joined, cuts);
  std::string error;
  if (!devtools::writePieces(folder, pieces, error)) return fail(error);
  std::printf("%zu pieces in %s\n", pieces.size(), folder.c_str());
  return 0;
}
