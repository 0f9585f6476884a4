// The rules a speech text file passes before the text-to-SPC conversion reads its lines:
// how an editor saved it (byte order mark, UTF-16, line ends: edited_text.h), and whether
// it is a speech text file at all rather than a piece of joined text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace speech {

// Readies the `size` bytes at `text`, a speech text file, moving `text` and `size` to the
// bytes to read on (readyEditedText, its line ends as its first line end says):
// - a UTF-8 byte order mark in front is dropped, and `byteOrderMark` set (what it means for
//   the letters behind it, the caller says);
// - a text whose first line ends in LF alone or CR alone is read as if every LF alone and
//   every CR alone were CR LF, so that it gives the SPC file of its CR LF original; that
//   text is built in `rewritten`, and `text` then points into it.
// A line end conversion adds a reason to `notes`. Refuses, with `refusal` set to the reason, a text
// saved as UTF-16 and one that holds a piece end marker ("[XNXNX]" or "[XSXSX]", also with a space
// inside either bracket, as a spacing tool leaves it).
bool prepareSpeechText(const unsigned char*& text, std::size_t& size,
                       std::vector<unsigned char>& rewritten, std::vector<std::string>& notes,
                       bool& byteOrderMark, std::string& refusal);

}  // namespace speech
