// Text between the byte strings of the toolkit and the UTF-16 of the Windows "W" calls, for
// the Windows halves of platform/ and its window layer.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::system {

// `bytes` read in the code page `codePage` (CP_ACP: the byte names of the file calls;
// CP_UTF8: the system's own names of folders), and back.
std::wstring wideOf(UINT codePage, std::string_view bytes);
std::string bytesOf(UINT codePage, std::wstring_view wide);

}  // namespace platform::system
