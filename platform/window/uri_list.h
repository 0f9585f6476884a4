// The local paths in the text of a drop on X: a text/uri-list (RFC 2483), or plain text of
// absolute paths, as some file managers offer in its place. Pure text work, no display
// needed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The local paths that `text` names, one for each line, in the order of the lines. Lines end
// in LF or CR LF; blank lines and "#" comment lines are skipped, and so is spacing around a
// line. A line is taken when it is
//   - a file address for this machine: "file:///path", "file://localhost/path" or
//     "file:/path" ("file" in any case), with each %XX escape decoded to its byte
//     (e.g. "file:///a%20b/%C3%A9" gives "/a b/é");
//   - an absolute path ("/path"), taken as it is: FLTK prefers text/plain to text/uri-list,
//     and file managers that offer both put plain paths into their text/plain.
// Every other line is skipped: other schemes (http:, smb:), other hosts
// ("file://server/path"), relative names, a "%" not followed by two hex digits, an escape
// that gives a zero byte or a path that is not absolute.
std::vector<std::string> localPathsOfUriList(std::string_view text);

}  // namespace platform
