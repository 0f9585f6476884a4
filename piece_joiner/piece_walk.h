// The joiner on bytes: the walk over the numbered pieces 0000.txt, 0001.txt, ... that gives
// every speech text file they hold to an OutputSink as an output file of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "platform/reporter.h"

namespace joiner {

// A piece's bytes as read.
using PieceBytes = std::span<const unsigned char>;

// Where the pieces come from.
class PieceSource {
 public:
  virtual ~PieceSource() = default;

  // Sets `bytes` to the piece numbered `number`, named `name` ("0000.txt", ...), as read;
  // they stay until the next read. False, with `error` as "<file>: <reason>", when there is
  // no such piece or it cannot be read.
  virtual bool read(std::int32_t number, const std::string& name, PieceBytes& bytes,
                    std::string& error) = 0;
};

// The whole run: reads the pieces from 0000.txt on, one at a time, until one ends with a
// stop marker or cannot be read or used. Each piece's text (see preparePieceText) is cut at
// its FILENAME lines up to its end marker, in one pass, and its bytes given to `outputs`;
// the output open when the run stops early is incomplete and discarded, the last one is
// committed behind the stop marker. Stops with an error rather than ask for a piece beyond
// 9999.txt. Each piece opened, its re-alignment and each FILENAME line go to
// reporter.progress(), each output file to reporter.fileStarted() and fileFinished(), and
// problems to the reporter as "<file>: <reason>": the run failed when it reported an error.
void joinPieces(PieceSource& pieces, OutputSink& outputs, platform::Reporter& reporter);

// Pieces held in memory: piece N is pieces[N], and there is none behind the last one
// ("<name>: no such piece").
class PiecesInMemory : public PieceSource {
 public:
  explicit PiecesInMemory(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  bool read(std::int32_t number, const std::string& name, PieceBytes& bytes,
            std::string& error) override;

 private:
  std::vector<std::string> pieces_;
};

}  // namespace joiner
