/*
 * Builds the menu handles and the table that turns item ids back into commands.
 */
#include "platform/window/win32/menu_bar.h"

namespace platform {

MenuBar::MenuBar(const std::vector<Menu>& menus) : handle_(::CreateMenu()) {
  for (const Menu& menu : menus) {
    HMENU popup = ::CreatePopupMenu();
    for (const MenuCommand& item : menu.items) {
      // Pushing first makes the new size the item's id: the third command gets 3, read back from
      // commands_[2].
      commands_.push_back(item.command);
      ::AppendMenuA(popup, MF_STRING, commands_.size(), item.label.c_str());
    }
    ::AppendMenuA(handle_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.label.c_str());
  }
}

std::optional<int> MenuBar::commandOfItem(unsigned itemId) const {
  if (itemId == 0 || itemId > commands_.size()) return std::nullopt;
  return commands_[itemId - 1];
}

}  // namespace platform
