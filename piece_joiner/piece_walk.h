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

  // The names of the pieces numbered above `number` that are there, in rising order.
  virtual std::vector<std::string> piecesBehind(std::int32_t /*number*/) { return {}; }
};

// The whole run: reads the pieces from 0000.txt on, one at a time, until one ends with a
// stop marker or cannot be read or used. Each piece's text (see preparePieceText) is cut at
// its FILENAME lines up to its end marker, in one pass, and its bytes gathered into output
// files (see run_outputs.h), each given to `outputs` whole once checked, with `earlier`
// deciding about files of other contents under their names. A file begins at the start line
// right in front of its FILENAME line; a start line that no FILENAME line follows is an
// error, and the speech text behind it is dropped. A start line that the end of a piece cuts
// short is carried over to the next piece. The output open when the run stops early is
// incomplete and dropped, the last one is closed behind the stop marker; pieces behind that
// one are named in a warning. Stops with an error rather than ask for a piece beyond
// 9999.txt. Each piece opened, its re-alignment and each FILENAME line go to
// reporter.progress(), each output file to reporter.fileStarted() and fileFinished(), and
// problems to the reporter as "<file>: <reason>": the run failed when it reported an error,
// and then a warning names the files under the outputs' names that it did not write.
void joinPieces(PieceSource& pieces, OutputSink& outputs, platform::Reporter& reporter,
                EarlierFiles earlier = EarlierFiles::kLeave);

// Pieces held in memory: piece N is pieces[N], and there is none behind the last one
// ("<name>: no such piece").
class PiecesInMemory : public PieceSource {
 public:
  explicit PiecesInMemory(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  bool read(std::int32_t number, const std::string& name, PieceBytes& bytes,
            std::string& error) override;
  std::vector<std::string> piecesBehind(std::int32_t number) override;

 private:
  std::vector<std::string> pieces_;
};

}  // namespace joiner
