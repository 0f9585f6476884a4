// Builds SPC files and speech text files for tests, independently of the conversions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace speech_test {

using testing_support::Bytes;

struct Line {
  std::uint32_t number;
  std::string text;  // plain (unkeyed) bytes
};

inline void putLe(Bytes& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An SPC file: header byte, line count, one record per line, then `tail` as it stands.
inline Bytes spcFile(unsigned char header, std::uint32_t lineCount, const std::vector<Line>& lines,
                     const Bytes& tail = {}) {
  Bytes out{header};
  putLe(out, lineCount, 4);
  for (const Line& line : lines) {
    putLe(out, line.number, 2);
    putLe(out, static_cast<std::uint32_t>(line.text.size()), 4);
    for (char c : line.text) out.push_back(static_cast<unsigned char>(c ^ 0xD3));
  }
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// A speech text file laid out line by line; `lines` are the record lines and any extra
// marker lines, each given without its CR LF.
inline std::string speechText(const std::string& fileName, const std::string& header,
                              const std::string& lineCount, const std::vector<std::string>& lines,
                              bool finish = true) {
  std::string out = "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: " + fileName +
                    "[:::::]\r\n[:::::]HEADER: " + header + "[:::::]\r\n[:::::]LINECOUNT: " +
                    lineCount + "[:::::]\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  if (finish) out += "[:::::]Speech FINISH[:::::]";
  return out;
}

}  // namespace speech_test
