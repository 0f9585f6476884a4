#include "platform/window/fltk/menu_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/window/fltk/display.h"

namespace platform {
namespace {

// One expected FLTK item: its text (nullptr for an end mark), submenu or not, command.
struct ExpectedItem {
  const char* text;
  bool submenu;
  int command;
};

// Catches a table FLTK reads differently from the program's menus: items under the wrong
// menu, a missing end mark (FLTK then reads past the array), or lost command numbers.
TEST(MenuTableTest, LaysOutMenusTheWayFltkWalksThem) {
  std::vector<Menu> menus = {
      {"&File", {{"&SPC to TXT", 1003}, {"&TXT to SPC", 1002}, {"E&xit", 1001}}},
      {"&Help", {}},
      {"&Batch", {{"&SPC to TXT(All Files)", 2001}, {"&TXT to SPC(All Files)", 2002}}}};
  std::vector<ExpectedItem> expected = {{"&File", true, 0},
                                        {"&SPC to TXT", false, 1003},
                                        {"&TXT to SPC", false, 1002},
                                        {"E&xit", false, 1001},
                                        {nullptr, false, 0},
                                        {"&Help", true, 0},
                                        {nullptr, false, 0},
                                        {"&Batch", true, 0},
                                        {"&SPC to TXT(All Files)", false, 2001},
                                        {"&TXT to SPC(All Files)", false, 2002},
                                        {nullptr, false, 0},
                                        {nullptr, false, 0}};
  MenuTable table(menus);
  const Fl_Menu_Item* items = table.items();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    if (expected[i].text == nullptr) {
      EXPECT_EQ(items[i].text, nullptr);
      continue;
    }
    ASSERT_NE(items[i].text, nullptr);
    EXPECT_STREQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].submenu() != 0, expected[i].submenu);
    if (!expected[i].submenu) {
      EXPECT_EQ(commandOf(items[i]), expected[i].command);
    }
  }
  // FLTK reads exactly this array, and its walk over the top level meets the three menus.
  EXPECT_EQ(items->size(), static_cast<int>(expected.size()));
  EXPECT_STREQ(items->next(1)->text, "&Help");
  EXPECT_STREQ(items->next(2)->text, "&Batch");
}

// Catches command numbers cut or sign-mangled on their way through FLTK's item data.
TEST(MenuTableTest, CarriesAnyCommandNumber) {
  for (int command : {0, 1, 101, 65535, 65536, -1, INT_MAX, INT_MIN}) {
    MenuTable table({{"&File", {{"&Go", command}}}});
    EXPECT_EQ(commandOf(table.items()[1]), command) << command;
  }
}

// Catches labels that FLTK would draw as symbols ("@->" is an arrow) instead of as text.
TEST(LiteralLabelTest, DoublesEveryAtSign) {
  struct Case {
    std::string text;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"&File", "&File"},
                                         {"@->", "@@->"},
                                         {"mail@home @", "mail@@home @@"},
                                         {"@@", "@@@@"},
                                         {std::string("a\0@", 3), std::string("a\0@@", 4)}}) {
    EXPECT_EQ(literalLabel(c.text), c.label) << c.text;
  }
}

}  // namespace
}  // namespace platform
