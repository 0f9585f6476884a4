// SPC files and speech text files for tests and benchmarks, built from the format's own
// rules and independently of the conversions under test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/testutil.h"

namespace testutil {

// One record: its line number and its plain (unkeyed) text bytes.
struct Line {
  std::uint32_t number;
  std::string text;
};

// Appends the `width` low bytes of `value`, least significant first.
inline void putLe(Bytes& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Appends one record: line number (2 bytes), text length (4 bytes), text XORed with 0xD3.
inline void putRecord(Bytes& out, const Line& line) {
  putLe(out, line.number, 2);
  putLe(out, static_cast<std::uint32_t>(line.text.size()), 4);
  for (char c : line.text) out.push_back(static_cast<unsigned char>(c ^ 0xD3));
}

// An SPC file: header byte, line count, one record per line, then `tail` as it stands.
inline Bytes spcFile(unsigned char header, std::uint32_t lineCount, const std::vector<Line>& lines,
                     const Bytes& tail = {}) {
  Bytes out{header};
  putLe(out, lineCount, 4);
  for (const Line& line : lines) putRecord(out, line);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// A speech text file laid out line by line; `lines` are the record lines and any extra
// marker lines, each given without its CR LF.
inline std::string speechText(const std::string& fileName, const std::string& header,
                              const std::string& lineCount, const std::vector<std::string>& lines,
                              bool finish = true) {
  std::string out = "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: " + fileName +
                    "[:::::]\r\n[:::::]HEADER: " + header +
                    "[:::::]\r\n[:::::]LINECOUNT: " + lineCount + "[:::::]\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  if (finish) out += "[:::::]Speech FINISH[:::::]";
  return out;
}

// A speech text file as the SPC conversion writes it, named `name` in its FILENAME line,
// HEADER 7, with `texts` as records numbered from 1. `spaced` lays it out as an editing
// tool spaces it: a space on both sides of every marker, behind "[LINE:" and behind the
// "]" in front of each text.
inline std::string numberedSpeechText(std::string_view name, const std::vector<std::string>& texts,
                                      bool spaced = false) {
  const std::string gap = spaced ? " " : "";
  const std::string open = "[:::::]" + gap, close = gap + "[:::::]\r\n";
  std::string text = open + "Speech START" + close + open + "FILENAME: " + std::string(name) +
                     close + open + "HEADER: 7" + close + open +
                     "LINECOUNT: " + std::to_string(texts.size()) + close;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", (i + 1) % 10000);
    text += "[LINE:" + gap + number + "]" + gap + texts[i] + "\r\n";
  }
  return text + open + "Speech FINISH" + gap + "[:::::]";
}

// A piece of `lines` hand-made FILENAME lines ("[:::::xFILENAME: n0000000", ...) without
// closing marker or line end, then the stop marker: every name runs on to the piece's end,
// and the joiner takes its first eight bytes, n0000000 to n<lines - 1>, with a warning.
inline std::string unclosedNamesPiece(std::size_t lines) {
  std::string piece;
  char line[48];
  for (std::size_t i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "[:::::xFILENAME: n%07zu", i);
    piece += line;
  }
  return piece + "[XSXSX]";
}

}  // namespace testutil
