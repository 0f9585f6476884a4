// The game's SPC files in translation files: one PO entry for each record that holds text,
// its context "<SPC file name>:<line tag>" ("0001.spc:0002"), so that every record of every
// file is an entry of its own. The export, import and check of spcpo build on these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace po {

// "0001.spc:0002": the file's name and the record's line number, four digits at least.
std::string recordContext(std::string_view spcName, std::uint32_t lineNumber);
// Appends recordContext(spcName, lineNumber) to `out`.
void appendRecordContext(std::string& out, std::string_view spcName, std::uint32_t lineNumber);

// The SPC file's name and the line number of `context` (split at its last ':'); false when
// the context is not of that shape.
bool splitRecordContext(std::string_view context, std::string& spcName, std::uint32_t& lineNumber);

}  // namespace po
