// A new SPC file built on its original: every byte from the original but the records' texts,
// which the caller gives. The one home of "original plus texts gives the translated file",
// for every front end that brings translated texts (speech texts, translation files).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "speech_core/output_block.h"
#include "speech_core/spc_layout.h"

namespace speech {

// Writes on `out` (begun by the caller) the SPC file `original` (`size` bytes, laid out as
// `layout` says) with the text of record i replaced by texts[i] (plain bytes: they are keyed
// here): the head, each record's number and the unknown data are the original's bytes, each
// length field is the new text's length. The original's own texts give back its bytes.
// Returns false with `error` set when `texts` does not hold one text per record or a text is
// longer than kMaxTextLength bytes ("the text of record <i> ..."), or when `out` fails.
bool spcFromOriginal(const unsigned char* original, std::size_t size, const SpcLayout& layout,
                     const std::vector<std::string_view>& texts, OutputBlock& out,
                     std::string& error);

// The plain (unkeyed) text of `record` of `original`.
std::string originalRecordText(const unsigned char* original, const SpcRecordPlace& record);

}  // namespace speech
