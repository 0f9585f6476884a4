// The FLTK form of a program's menu bar.
#pragma once

#include <FL/Fl_Menu_Item.H>

#include <string>
#include <vector>

#include "platform/window/menu.h"

namespace platform {

// FLTK menu items built from `menus`, owning the label texts that the items point at.
// The layout is FLTK's: per menu a submenu title, its commands, an end mark; then a final
// end mark. Each command item carries its command number (see commandOf).
class MenuTable {
 public:
  explicit MenuTable(const std::vector<Menu>& menus);
  MenuTable(const MenuTable&) = delete;
  MenuTable& operator=(const MenuTable&) = delete;

  // The first item, for Fl_Menu_::menu(); valid for the life of this table.
  const Fl_Menu_Item* items() const { return items_.data(); }

 private:
  std::vector<std::string> labels_;  // filled before items_ takes pointers into it
  std::vector<Fl_Menu_Item> items_;
};

// The command number of an item from a MenuTable.
int commandOf(const Fl_Menu_Item& item);

}  // namespace platform
