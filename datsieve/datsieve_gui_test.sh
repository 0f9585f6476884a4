#!/usr/bin/env bash
# datsieve end to end, as a user drives it: File > Decode on a generated archive must
# write every member into d2d/ and spc/ byte for byte, draw its status in the information
# colour, and give the same files again on a second Decode; a missing archive is said in
# an "Error!" box; an archive of another name given at start, or dropped onto the window
# from another folder, is unpacked beside itself, and a dropped file of another kind is
# refused in a box; File > Open Archive unpacks the archive chosen from the dialog's list,
# also in a folder whose name the ANSI code page cannot spell, and Escape there keeps the
# archive of the current folder.
# Usage: datsieve_gui_test.sh DATSIEVE MAKE_SAMPLE_ARCHIVE SAMPLE_FOLDER DRAG_SOURCE
#   DRAG_SOURCE: the window layer's test drag source, which drops files by XDND (under
#   Wine too, which hands them to the program as a Windows drop).
set -euo pipefail
datsieve=$1
make_archive=$2
sample=$3
drag_source=$4
source "$(dirname "$0")/../tools/lib/gui_lib.sh"

# Waits until every file of folder EXPECTED has arrived in folder ACTUAL, then compares.
# Files are renamed into place whole, so one that exists is complete.
expect_folder() {
  local expected=$1 actual=$2 file tries
  for file in "$expected"/*; do
    for ((tries = 0; tries < 150; tries++)); do
      [[ -f $actual/$(basename "$file") ]] && break
      sleep 0.1
    done
    cmp -s "$file" "$actual/$(basename "$file")" || gui_fail "$actual/$(basename "$file") differs from $file"
  done
}

# Ends the datsieve of process PID and waits until its window has gone.
end_datsieve() {
  kill "$1"
  gui_wait_exit "$1"
  gui_wait_window_gone "Orrimoth Ver. 2.00"
}

[[ -x $drag_source ]] || gui_fail "no drag source at $drag_source: build the target xdnd_drag_source"
gui_setup
gui_start_xvfb
work=$GUI_WORK/work
mkdir -p "$work" "$GUI_WORK/empty"
gui_run "$make_archive" --key 211 --filler 40 --out "$work/MythQuilter.dat" --d2d "$sample/d2d" --spc "$sample/spc"
cd "$work"

gui_start datsieve "$datsieve"
first_pid=$GUI_PID
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_wait_colour 215 156 239   # the information colour of the status lines
gui_menu "$wid" f d
expect_folder "$sample/d2d" d2d
expect_folder "$sample/spc" spc

# A second run over the unchanged archive gives the same files.
rm -rf d2d spc
gui_menu "$wid" f d
expect_folder "$sample/d2d" d2d
expect_folder "$sample/spc" spc

# Without an archive, Decode says so in a box with the error icon and writes nothing.
end_datsieve "$first_pid"
cd "$GUI_WORK/empty"
gui_start datsieve2 "$datsieve"
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_menu "$wid" f d
gui_answer_box_with_icon "Error!" error
[[ ! -e d2d && ! -e spc ]] || gui_fail "a run without an archive made output folders"
end_datsieve "$GUI_PID"

# An archive of another name given at start, as Explorer hands over a file dropped onto
# the program's icon: the window opens and unpacks it into d2d/ and spc/ beside it, not
# into the current folder, and stays open.
mkdir -p "$GUI_WORK/given"
gui_run "$make_archive" --key 7 --filler 20 --out "$GUI_WORK/given/Backup.DAT" --d2d "$sample/d2d" --spc "$sample/spc"
gui_start datsieve3 "$datsieve" "$(gui_path "$GUI_WORK/given/Backup.DAT")"
given_pid=$GUI_PID
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
expect_folder "$sample/d2d" "$GUI_WORK/given/d2d"
expect_folder "$sample/spc" "$GUI_WORK/given/spc"
[[ ! -e d2d && ! -e spc ]] || gui_fail "the archive given was unpacked into the current folder"
gui_running "$given_pid" || gui_fail "datsieve ended after unpacking the archive given"

# An archive dropped onto the window from another folder is unpacked beside itself; a
# file of another kind dropped is refused in a "Not unpacked" box, and nothing is written.
mkdir -p "$GUI_WORK/dropped" "$GUI_WORK/notes"
gui_run "$make_archive" --key 9 --filler 30 --out "$GUI_WORK/dropped/Backup.DAT" --d2d "$sample/d2d" --spc "$sample/spc"
gui_drop "$drag_source" "$wid" "$GUI_WORK/dropped/Backup.DAT"
expect_folder "$sample/d2d" "$GUI_WORK/dropped/d2d"
expect_folder "$sample/spc" "$GUI_WORK/dropped/spc"
printf 'notes' >"$GUI_WORK/notes/notes.txt"
gui_drop "$drag_source" "$wid" "$GUI_WORK/notes/notes.txt"
gui_answer_box "Not unpacked"
[[ $(ls -A "$GUI_WORK/notes") == notes.txt ]] || gui_fail "dropping notes.txt wrote into its folder"
[[ ! -e d2d && ! -e spc ]] || gui_fail "dropping notes.txt wrote into the current folder"
gui_running "$given_pid" || gui_fail "datsieve ended after a file of another kind was dropped"
end_datsieve "$given_pid"

# File > Open Archive, then Escape: Decode still unpacks MythQuilter.dat of the current
# folder. Then that archive gone, Open Archive lists the folder's other archive, which
# holds one SPC file: chosen from the list, Decode unpacks it beside itself.
chosen=$GUI_WORK/chosen
mkdir -p "$chosen" "$GUI_WORK/one-spc"
cp "$sample/spc/0002.spc" "$GUI_WORK/one-spc/"
gui_run "$make_archive" --key 5 --filler 10 --out "$chosen/MythQuilter.dat" --d2d "$sample/d2d" --spc "$sample/spc"
cd "$chosen"
gui_start datsieve4 "$datsieve"
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_menu "$wid" f a
gui_answer_box "Open" Escape
gui_menu "$wid" f d
expect_folder "$sample/d2d" "$chosen/d2d"
expect_folder "$sample/spc" "$chosen/spc"
rm -r "$chosen/MythQuilter.dat" "$chosen/d2d" "$chosen/spc"
gui_run "$make_archive" --key 3 --filler 10 --out "$chosen/Other.dat" --d2d "$sample/d2d" --spc "$GUI_WORK/one-spc"
printf 'notes' >"$chosen/notes.txt"
gui_menu "$wid" f a
gui_choose_listed_file 1   # ../, Other.dat
gui_menu "$wid" f d
expect_folder "$sample/d2d" "$chosen/d2d"
expect_folder "$GUI_WORK/one-spc" "$chosen/spc"
[[ $(ls "$chosen/spc") == 0002.spc ]] || gui_fail "$chosen/spc holds more than Other.dat's one SPC file"
end_datsieve "$GUI_PID"

# An archive in a folder whose name the ANSI code page cannot spell (under Wine,
# Windows-1252), chosen with datsieve started in the parent folder and the folder entered
# in the dialog: Decode unpacks it beside itself. (Made under a plain name and moved there:
# the archive maker takes byte names.)
far=$GUI_WORK/far/翻訳
mkdir -p "$far"
gui_run "$make_archive" --key 4 --filler 10 --out "$GUI_WORK/far.dat" --d2d "$sample/d2d" --spc "$GUI_WORK/one-spc"
mv "$GUI_WORK/far.dat" "$far/Far.dat"
cd "$GUI_WORK/far"
gui_start datsieve5 "$datsieve"
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_menu "$wid" f a
gui_enter_folder 翻訳
gui_choose_listed_file 1   # ../, Far.dat
gui_menu "$wid" f d
expect_folder "$sample/d2d" "$far/d2d"
expect_folder "$GUI_WORK/one-spc" "$far/spc"
[[ $(ls "$GUI_WORK/far") == 翻訳 ]] || gui_fail "Far.dat was unpacked outside its folder"
end_datsieve "$GUI_PID"
echo "datsieve GUI test passed"
