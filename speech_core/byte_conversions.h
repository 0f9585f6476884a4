// The two conversions between SPC speech files and speech text files on bytes in memory:
// nothing here reads or writes a file. conversions.h puts files around them.
//
// Both report to `reporter`: a failure as one error, and on success, at the end, the notes
// and then the warnings about the input (see conversions.h for what each says). The steps
// go to reporter.progress() as they are reached. A caller that puts the outputs in place
// holds the problems back until they are (platform::ReportLog), so that a file that fails
// reports its error alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/reporter.h"
#include "speech_core/codecs.h"
#include "speech_core/output_block.h"

namespace speech {

// The codec and the values a conversion leaves behind.
struct SpeechValues {
  NumberCodec codec;
  std::int32_t headerValue = 0;     // left by the last textBytesToSpc
  std::int32_t lineCountValue = 0;  // left by the last textBytesToSpc
};

// Turns the `size` bytes at `spc`, an SPC file, into a speech text on `text` and, when the
// file holds bytes that are not records, those bytes on `unknown`. `input` names the file
// in messages ("<input>: <reason>"); the FILENAME line shows `textName`. Refuses a file
// shorter than 5 bytes, before either output is begun. `text` is begun once the length is
// checked, `unknown` only when there are such bytes, after the records; an error of either
// output is reported as it stands. Returns true when both outputs are complete.
bool spcBytesToText(const unsigned char* spc, std::size_t size, const std::string& input,
                    std::string_view textName, OutputBlock& text, OutputBlock& unknown,
                    NumberCodec& codec, platform::Reporter& reporter);

// Gives the unknown data that a text names: appends its bytes to `out`, or returns false
// with `why` set to what keeps them, as it completes "the text names unknown data, but ...".
using UnknownDataSource = std::function<bool(std::string& out, std::string& why)>;

// Turns the `size` bytes at `text`, a speech text file, into an SPC file on `spc`, asking
// `unknownData` for the bytes behind the records when the text names unknown data. The
// text is readied as text_input.h says and re-aligned (in a copy) when it is spaced out; its
// records are checked as record_checks.h says. Refuses texts without HEADER or LINECOUNT
// values, record texts of 65536 bytes or more, and unknown data that cannot be had; `spc` is
// begun only once the head lines are read. `values` gets the head lines' values. Returns
// true when `spc` is complete.
bool textBytesToSpc(const unsigned char* text, std::size_t size, const std::string& input,
                    OutputBlock& spc, const UnknownDataSource& unknownData, SpeechValues& values,
                    platform::Reporter& reporter);

}  // namespace speech
