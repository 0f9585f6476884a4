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
#include <optional>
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

// What a text-to-SPC conversion is given besides the text.
struct TextToSpcInputs {
  // The text file's own name ("0001.txt"), which its FILENAME line gives when an original is
  // at hand.
  std::string textName;
  // The unknown data file beside the text ("0001.ext" as messages name it), and its bytes
  // when one lies there.
  std::string unknownDataName;
  std::optional<std::string> unknownData;
  std::string unknownDataProblem;  // why one that lies there could not be read
  // The original SPC file, when one is at hand: its name as messages give it and its bytes.
  std::string originalName;
  std::optional<std::string> original;
  // Convert the structure as the text gives it: what would make it differ from the original,
  // or the game misread it, is a warning rather than a refusal (and the original is not used).
  bool asWritten = false;
  // The game's character set as the user named it ("CP1252"); empty when none was named.
  std::string charset;
};

// Turns the `size` bytes at `text`, a speech text file, into an SPC file on `spc`. The text
// is readied as text_input.h says and re-aligned (in a copy) when it is spaced out, which
// names every record whose text that changed in a warning.
//
// With an original at hand (and not `asWritten`), the text must agree with it in its records
// (how many, their numbers and order), HEADER, LINECOUNT, its unknown data line and its
// FILENAME line, and an unknown data file beside it must hold the original's unknown data;
// the SPC file is then the original with the records' texts of the text (spc_from_original.h).
// Without one, the text must give the game a file it reads as meant: record numbers that
// follow one another, a LINECOUNT equal to the records, well-formed line tags, HEADER and
// LINECOUNT inside their fields, nothing after "Speech FINISH", and an unknown data file
// beside it only when it names unknown data; the SPC file is built from the text and the
// unknown data file. Each difference is an error naming its line ("<input>: line N: ...").
// Always refused: no HEADER or LINECOUNT value, a record text of 65536 bytes or more, unknown
// data named but not at hand, and letters saved as UTF-8 where the original shows that the
// game's texts are not (unless `charset` names the game's set, into which they are then
// converted). `spc` is begun only once nothing stands in the way. `values` gets the head
// lines' values. Returns true when `spc` is complete.
bool textBytesToSpc(const unsigned char* text, std::size_t size, const std::string& input,
                    OutputBlock& spc, const TextToSpcInputs& inputs, SpeechValues& values,
                    platform::Reporter& reporter);

}  // namespace speech
