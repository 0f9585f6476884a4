// Rules for file names that come from inside the game's files (archive members, FILENAME
// lines), shared by every program that turns such a name into a path or a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest file name that every system takes, in bytes.
constexpr std::size_t kMaxFileNameSize = 255;

// Why `name` cannot be one file directly inside an output folder, on any system: "the name
// is empty", "the name is longer than 255 bytes", "the name stands for a folder" ("." and ".."),
// "the name holds a zero byte", "the name holds the control byte \x01" (any of 0x01-0x1F),
// "the name holds \"/\"" (also "\", "*", "?", "\"", "<", ">", "|" and ":"), a name that ends
// with "." or a space (Windows drops them), or one that Windows takes for a device (CON, PRN,
// AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension). Empty when it can. The same name gets
// the same answer on every system.
std::string fileNameProblem(std::string_view name);

// `name` with its ASCII letters in lower case and every other byte as it stands: the one
// folding by which names that a system ignoring case takes for one file compare equal.
std::string foldedName(std::string_view name);

// `name` as a message quotes it: printable ASCII as it is, every other byte and "\" as
// \xNN; only the first `maxShown` bytes, then "..." when there were more.
std::string printableName(std::string_view name, std::size_t maxShown = 64);

}  // namespace platform
