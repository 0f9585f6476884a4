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
constexpr int kCommandOpenFolder = 1004;
constexpr int kCommandAllSpcToText = 2001;
constexpr int kCommandAllTextToSpc = 2002;

constexpr const char* kWindowTitle = "MythQuilter SPC";

// "&File" and "&Batch" with their items and command numbers; "&Open Folder..." comes last
// in "&File".
std::vector<platform::Menu> deskMenus();

// Puts the status picture of `state` on the window (host.showPicture), then lets the state
// move on as a shown picture does (statusShown).
void showStatus(DeskState& state, const platform::WindowHost& host);

// Runs menu command `command`; an unknown number does nothing. SPC to TXT and TXT to SPC
// convert the file chosen with host.chooseFile, which opens in the current folder and is
// offered the file the status area names when that is a file of the kind it lists in the
// current folder (else nothing); a chosen file that has no byte name is refused in the
// problems box and the status stays, and one whose folder has none is converted inside
// that folder. What the conversions reported (failures, warnings, notes such as where an
// earlier file was kept) is listed in one message box after the command, each file with
// its reason (see problemsBox). A
// batch that had failures ends with the status FAILED and the last file that failed; a
// batch that finds no file says so in a box naming the folder, and the window stays. Where
// SPC to TXT meets a .txt or .ext file of other contents under a name it writes, it asks
// (host.askQuestion) whether to replace it, keeping it under a backup name, or keep it and
// leave that SPC file unconverted; a batch also offers the same answer for all its files.
// Open Folder asks for a folder (host.chooseFolder) and makes it the current folder, where
// the batch commands work from then on, and the window's title "MythQuilter SPC - FOLDER";
// cancelled, nothing changes.
void runCommand(DeskState& state, int command, const platform::WindowHost& host);

// Converts `paths`, files and folders given at start or dropped onto the window, in their
// order and as one batch: a name ending in ".spc" to speech text, one ending in ".txt" to
// an SPC file in "mod" beside it (any case, as the File commands do), a folder's *.spc
// files as SPC to TXT does them. A file of another kind, or a folder without *.spc
// files, is listed as not converted and the others go on. The status and the problems box
// end as after a batch command.
void convertFiles(DeskState& state, const std::vector<std::string>& paths,
                  const platform::WindowHost& host);

// Converts the files waiting in state.pendingFiles, if any, as convertFiles does, and
// empties it: the main loop calls it on each pass, between commands.
void convertPendingFiles(DeskState& state, const platform::WindowHost& host);

}  // namespace spcdesk
