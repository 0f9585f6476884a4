/*
 * Flattens nested menus into FLTK's item array in two walks over the same input, labels first and
 * items second.
 */
#include "platform/window/fltk/menu_table.h"

#include <cstdint>

#include "platform/window/fltk/display.h"

namespace platform {
namespace {

Fl_Menu_Item itemWith(const char* text, int flags, void* data) {
  Fl_Menu_Item item{};
  item.text = text;
  item.flags = flags;
  item.user_data_ = data;
  return item;
}

}  // namespace

MenuTable::MenuTable(const std::vector<Menu>& menus) {
  for (const Menu& menu : menus) {
    labels_.push_back(literalLabel(menu.label));
    for (const MenuCommand& item : menu.items) labels_.push_back(literalLabel(item.label));
  }
  // Labels are taken in the order they were stored, so both walks must visit menus and commands
  // alike. Growing labels_ from here on could leave earlier c_str() pointers dangling.
  std::size_t next = 0;
  for (const Menu& menu : menus) {
    items_.push_back(itemWith(labels_[next++].c_str(), FL_SUBMENU, nullptr));
    for (const MenuCommand& item : menu.items) {
      // The number itself travels in the pointer, which is never dereferenced.
      void* command = reinterpret_cast<void*>(static_cast<std::intptr_t>(item.command));
      items_.push_back(itemWith(labels_[next++].c_str(), 0, command));
    }
    items_.push_back(itemWith(nullptr, 0, nullptr));
  }
  items_.push_back(itemWith(nullptr, 0, nullptr));
}

int commandOf(const Fl_Menu_Item& item) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(item.user_data_));
}

}  // namespace platform
