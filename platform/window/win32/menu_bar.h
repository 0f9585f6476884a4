// The Win32 form of a program's menu bar.
#pragma once

#include <optional>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/window/menu.h"

namespace platform {

// A Win32 menu bar holding `menus` in order, each a popup menu of its commands. The item
// ids are 1, 2, ... in the order of the commands; WM_COMMAND carries them as 16-bit
// numbers, so the commands themselves (any int) are looked up with commandOfItem().
// The bar belongs to the window it is given to, which destroys it.
class MenuBar {
 public:
  explicit MenuBar(const std::vector<Menu>& menus);

  HMENU handle() const { return handle_; }

  // The command number of the item with id `itemId`; nullopt for an id of no item here.
  std::optional<int> commandOfItem(unsigned itemId) const;

 private:
  HMENU handle_;
  std::vector<int> commands_;  // the command of item id i + 1 at i
};

}  // namespace platform
