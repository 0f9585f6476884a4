// The converter window's menus and commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/window/file_dialog.h"
#include "platform/window/menu.h"
#include "platform/window/window_host.h"
#include "spcdesk/desk_state.h"

namespace spcdesk {

constexpr int kCommandExit = 1001;
constexpr int kCommandTextToSpc = 1002;
constexpr int kCommandSpcToText = 1003;
constexpr int kCommandAllSpcToText = 2001;
constexpr int kCommandAllTextToSpc = 2002;

constexpr const char* kWindowTitle = "MythQuilter SPC";

// "&File" and "&Batch" with their items and command numbers.
std::vector<platform::Menu> deskMenus();

// Puts the status picture of `state` on the window (host.showPicture), then lets the state
// move on as a shown picture does (statusShown).
void showStatus(DeskState& state, const platform::WindowHost& host);

// Runs menu command `command`; an unknown number does nothing. What the conversions
// reported (failures, warnings, notes such as where an earlier file was kept) is listed
// in one message box after the command, each file with its reason (see problemsBox). A
// batch that had failures ends with the status FAILED and the last file that failed; a
// batch that finds no file says so in a box naming the folder, and the window stays. Where
// SPC to TXT meets a .txt or .ext file of other contents under a name it writes, it asks
// (host.askQuestion) whether to replace it, keeping it under a backup name, or keep it and
// leave that SPC file unconverted; a batch also offers the same answer for all its files.
void runCommand(DeskState& state, int command, const platform::WindowHost& host);

}  // namespace spcdesk
