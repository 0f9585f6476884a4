// The translations that a translated speech text gives the records of its SPC file, for an
// export that starts from texts translated earlier: the text is converted as spcforge
// converts it against its original, with the same checks and messages, and each record
// whose converted text differs from the original's holds a translation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/reporter.h"
#include "speech_core/byte_conversions.h"
#include "speech_core/spc_layout.h"

namespace po {

// Converts the speech text `text` (`size` bytes, named `textPath` in messages) against its
// original (inputs.original, named inputs.originalName, laid out as `layout` says) as
// textBytesToSpc does, and sets `translations` to one string for each record of the
// original: the record's converted bytes where they differ from the original's, else
// empty. Reports what the conversion reports, each refusal ending in "<original> was not
// exported" where the conversion says that no SPC file was written, and warns of each
// record that a PO file cannot carry: a text emptied, or an empty record given text.
// Returns false when the conversion refuses the text.
bool translationsFromText(const unsigned char* text, std::size_t size, const std::string& textPath,
                          const speech::TextToSpcInputs& inputs, const speech::SpcLayout& layout,
                          std::vector<std::string>& translations, platform::Reporter& reporter);

}  // namespace po
