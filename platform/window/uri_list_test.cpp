#include "platform/window/uri_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Paths = std::vector<std::string>;

// Catches escapes left undecoded or decoded wrongly, hosts taken for local, comment and
// blank lines taken for names, a CR kept at the end of a name, and lines reordered.
TEST(LocalPathsOfUriListTest, DecodesLocalFileAddressesAndSkipsTheRest) {
  struct Case {
    std::string text;
    Paths paths;
  };
  for (const Case& c : std::vector<Case>{
           {"file:///home/u/a.spc\r\n", {"/home/u/a.spc"}},
           {"file:///tmp/a%20b/caf%C3%A9.spc", {"/tmp/a b/caf\xC3\xA9.spc"}},
           {"file:///x/%e9%2F%25", {"/x/\xE9/%"}},
           {"FILE://LocalHost/srv/x", {"/srv/x"}},
           {"file:/old/style", {"/old/style"}},
           {"/plain/path with space\n/second", {"/plain/path with space", "/second"}},
           {"# a comment\r\n\r\n  file:///a  \r\nfile:///b\n\n", {"/a", "/b"}},
           {"file:///one\nhttp://example.org/x\nfile:///two", {"/one", "/two"}},
           {"file://server/share/x", {}},
           {"file://localhostx/x", {}},
           {"file://localhost", {}},
           {"file:relative/x", {}},
           {"relative/name.spc", {}},
           {"smb://server/x", {}},
           {"file:///bad%2", {}},
           {"file:///bad%g0", {}},
           {"file:///zero%00byte", {}},
           {"", {}},
           {"\r\n", {}},
       }) {
    EXPECT_EQ(localPathsOfUriList(c.text), c.paths) << c.text;
  }
}

}  // namespace
}  // namespace platform
