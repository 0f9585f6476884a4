#!/bin/bash
# The window layer on a real X display: menus from the keyboard, command numbers reaching
# the program, pictures in their exact colours (also while a command runs), the icon, the
# message box, the file-open dialog, the folder dialog, files dropped onto the window, the
# window's title, a loop that waits instead of spinning, and Exit.
#
# Usage: window_layer_test.sh WINDOW_DEMO DRAG_SOURCE
#   DRAG_SOURCE: testing/xdnd_drag_source, which drags files to a window by XDND, as a
#   file manager does; under Wine too, which hands them to the program as WM_DROPFILES.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/gui_lib.sh"

demo=$1
drag_source=$2
[[ -x $demo ]] || gui_fail "no demo program at $demo"
[[ -x $drag_source ]] || gui_fail "no drag source at $drag_source"

gui_setup
gui_start_xvfb
mkdir -p "$GUI_WORK/files"
: >"$GUI_WORK/files/0000.txt"
: >"$GUI_WORK/files/0001.spc"
: >"$GUI_WORK/files/0002.spc"
mkdir -p "$GUI_WORK/folders/alpha" "$GUI_WORK/folders/beta" "$GUI_WORK/a é"
: >"$GUI_WORK/folders/0003.spc"
: >"$GUI_WORK/a é/b c.spc"
out="$GUI_WORK/demo.out"

cd "$GUI_WORK/files"  # the dialog opens at the current folder
gui_start demo "$demo" "$GUI_WORK/go"
demo_pid=$GUI_PID
wid=$(gui_wait_program_window "Window Demo")

# The programs' own 32 x 32 icon is on the window.
icon=$(timeout 10 xprop -id "$wid" _NET_WM_ICON)
[[ $icon == *"Icon (32 x 32)"* ]] || gui_fail "the window has no 32 x 32 icon"

# The idle picture (white on black) is up; nothing magenta before the command.
gui_wait_colour 255 255 255
gui_assert_no_colour 255 0 255

# "&Show" of "&File" delivers its command; the next periodic repaint shows magenta and
# green text on black.
gui_menu "$wid" f s
gui_wait_line "$out" "shown"
gui_wait_colour 255 0 255
gui_wait_colour 0 255 0
gui_wait_colour 0 0 0

# A picture shown from inside a running command is on the screen while the command still
# holds the window.
gui_menu "$wid" b b
gui_wait_line "$out" "busy"
gui_wait_colour 0 0 255 1
: >"$GUI_WORK/go"
gui_wait_line "$out" "busy done" 35

# The message box is found by its caption and answered with Return.
gui_menu "$wid" b m
gui_answer_box "Demo Box"
gui_wait_line "$out" "message closed"

# The file-open dialog lists the files its filter matches, and only those: chosen from the
# list with the keyboard, the first row below "../" is 0001.spc, not 0000.txt, and its path
# counts from the current folder. It also takes a full path from the keyboard; a file
# outside the current folder keeps its full path. The next dialog opens in the current
# folder again, not in the folder of that file: its second row is 0002.spc. The one after
# offers the name the program passes (here the last choice), which Return accepts. Escape
# cancels.
gui_menu "$wid" f o
gui_choose_listed_file 1
gui_wait_line "$out" "dialog 1 chose $(gui_path "$GUI_WORK/files/0001.spc")"
gui_wait_line "$out" "dialog 1 path 0001.spc"
gui_menu "$wid" f o
gui_choose_file "$GUI_WORK/folders/0003.spc"
gui_wait_line "$out" "dialog 2 chose $(gui_path "$GUI_WORK/folders/0003.spc")"
gui_wait_line "$out" "dialog 2 path $(gui_path "$GUI_WORK/folders/0003.spc")"
gui_menu "$wid" f o
gui_choose_listed_file 2
gui_wait_line "$out" "dialog 3 chose $(gui_path "$GUI_WORK/files/0002.spc")"
gui_menu "$wid" f o
gui_answer_box "Open" Return
gui_wait_line "$out" "dialog 4 chose $(gui_path "$GUI_WORK/files/0002.spc")"
gui_menu "$wid" f o
gui_answer_box "Open" Escape
gui_wait_line "$out" "dialog 5 cancelled"

# The folder dialog opens at the folder the program names, "../folders" from the current
# folder, and lists its folders (not its file): chosen from the list with the keyboard, the
# second is beta. Escape cancels. Neither moves the program's current folder.
gui_menu "$wid" f f
gui_choose_listed_folder 2 "Choose a Folder"
gui_wait_line "$out" "folder 1 chose $(gui_path "$GUI_WORK/folders/beta")"
gui_menu "$wid" f f
gui_answer_box "Choose a Folder" Escape
gui_wait_line "$out" "folder 2 cancelled"
grep -q "moved the current folder" "$out" && gui_fail "the folder dialog moved the current folder"

# Files dragged onto the window reach the program in the order of the drag, names with a
# space and a non-ASCII letter whole, and the program's new title shows. Dropped while a
# box is up, they are not taken: the next drop is the program's second.
dropped_first="$GUI_WORK/a é/b c.spc"
dropped_second="$GUI_WORK/files/0001.spc"
gui_drop "$drag_source" "$wid" "$dropped_first" "$dropped_second"
first_drop=$(printf '%s\n' "drop 1: $(gui_path "$dropped_first")" "drop 1: $(gui_path "$dropped_second")")
gui_wait_line "$out" "$(gui_program_text "drop 1: $(gui_path "$dropped_second")")"
[[ $(tr -d '\r' <"$out" | grep -a "^drop 1: ") == "$(gui_program_text "$first_drop")" ]] ||
  gui_fail "the first drop did not bring its two paths in order"
gui_wait_window "Window Demo (1 drops)" >/dev/null

gui_menu "$wid" b m
gui_wait_window "Demo Box" >/dev/null
gui_offer_drop "$drag_source" "$wid" "$dropped_second"
gui_answer_box "Demo Box"
gui_wait_line "$out" "message closed"
gui_offer_drop "$drag_source" "$wid" "$dropped_first"
gui_wait_line "$out" "$(gui_program_text "drop 2: $(gui_path "$dropped_first")")"

# Escape does not close the main window; between events the loop sleeps (a spinning loop
# would use the processor for most of the idle time).
gui_key "$wid" Escape
before=$(gui_cpu_ticks "$demo_pid")
sleep 2
gui_running "$demo_pid" || gui_fail "the demo ended on Escape"
used=$(($(gui_cpu_ticks "$demo_pid") - before))
ticks_per_second=$(getconf CLK_TCK)
((used * 4 < ticks_per_second * 2)) || gui_fail "the idle loop used $used ticks in 2 s"

# "E&xit" ends the program with exit code 0.
gui_menu "$wid" f x
gui_wait_exit "$demo_pid"
((GUI_EXIT_CODE == 0)) || gui_fail "the demo ended with $GUI_EXIT_CODE"
gui_wait_line "$out" "exit 0"
echo "PASS: window layer under Xvfb"
