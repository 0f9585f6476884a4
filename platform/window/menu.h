// The menu bar of a program's window, as data.
#pragma once

#include <string>
#include <vector>

namespace platform {

// One command item. `label` marks the letter that picks it from the keyboard with "&"
// ("&&" stands for a literal "&"); `command` is the number the program's handler receives.
struct MenuCommand {
  std::string label;
  int command = 0;
};

// One menu of the bar, opened with alt and the letter after "&" in `label`.
struct Menu {
  std::string label;
  std::vector<MenuCommand> items;
};

}  // namespace platform
