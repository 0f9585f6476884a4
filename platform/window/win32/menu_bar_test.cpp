#include "platform/window/win32/menu_bar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace platform {
namespace {

std::string labelOf(HMENU menu, UINT position) {
  char label[256] = {};
  ::GetMenuStringA(menu, position, label, sizeof label, MF_BYPOSITION);
  return label;
}

// Catches items under the wrong menu, lost "&" marks, an empty menu left out (which moves
// the ones after it), and item ids that do not lead back to their commands.
TEST(MenuBarTest, HoldsEachMenuWithItsCommands) {
  MenuBar bar({{"&File", {{"&SPC to TXT", 1003}, {"E&xit", 1001}}},
               {"&Help", {}},
               {"&Batch", {{"&SPC to TXT(All Files)", 2001}}}});
  HMENU menu = bar.handle();
  ASSERT_EQ(::GetMenuItemCount(menu), 3);
  EXPECT_EQ(labelOf(menu, 0), "&File");
  EXPECT_EQ(labelOf(menu, 1), "&Help");
  EXPECT_EQ(labelOf(menu, 2), "&Batch");
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(menu, 1)), 0);
  HMENU batch = ::GetSubMenu(menu, 2);
  ASSERT_EQ(::GetMenuItemCount(batch), 1);
  EXPECT_EQ(labelOf(batch, 0), "&SPC to TXT(All Files)");
  EXPECT_EQ(bar.commandOfItem(::GetMenuItemID(batch, 0)), 2001);
  HMENU file = ::GetSubMenu(menu, 0);
  EXPECT_EQ(labelOf(file, 1), "E&xit");
  EXPECT_EQ(bar.commandOfItem(::GetMenuItemID(file, 1)), 1001);
  EXPECT_EQ(bar.commandOfItem(0), std::nullopt);
  EXPECT_EQ(bar.commandOfItem(4), std::nullopt);
  ::DestroyMenu(menu);
}

// Catches command numbers cut to the 16 bits that WM_COMMAND carries.
TEST(MenuBarTest, CarriesAnyCommandNumber) {
  for (int command : {0, 65535, 65536, -1, INT_MAX, INT_MIN}) {
    MenuBar bar({{"&File", {{"&Go", command}}}});
    EXPECT_EQ(bar.commandOfItem(::GetMenuItemID(::GetSubMenu(bar.handle(), 0), 0)), command)
        << command;
    ::DestroyMenu(bar.handle());
  }
}

}  // namespace
}  // namespace platform
