#!/usr/bin/env bash
# spcdesk taking files as a file manager hands them over, in one window: an SPC file with an
# upper-case name, a speech text, a folder of SPC files and a file of another kind dropped
# together are converted as if given at start, the other file listed in a box, the status
# red, the window still open; then File > Open Folder chosen from the folder dialog's list
# shows the folder in the title and the batch converts there alone, and Escape leaves the
# title and the folder as they were.
# Usage: spcdesk_drop_gui_test.sh SPCDESK SAMPLE_FOLDER DRAG_SOURCE
#   DRAG_SOURCE: the window layer's test drag source, which drops files by XDND (under
#   Wine too, which hands them to the program as a Windows drop).
set -euo pipefail
spcdesk=$1
sample=$2
drag_source=$3
source "$(dirname "$0")/../tools/lib/gui_lib.sh"

# Waits until EXPECTED's copy ACTUAL has arrived, then fails the test unless the two are
# equal. Outputs are renamed into place whole, so one that exists is complete.
same_file_arrives() {
  local expected=$1 actual=$2 tries
  for ((tries = 0; tries < 100; tries++)); do [[ -f $actual ]] && break; sleep 0.1; done
  cmp -s "$expected" "$actual" || gui_fail "$actual differs from $expected (or is missing)"
}

# Prints the sample's text of SAMPLE_NAME with the FILENAME line naming PATH instead, as
# the text of a file given by its full path names it.
sample_text_named() {
  local sample_name=$1 named text
  named=$(gui_path "$2")
  IFS= read -r -d '' text <"$sample/text/$sample_name" || true
  printf '%s' "${text/"FILENAME: ${sample_name}["/"FILENAME: ${named}["}"
}

[[ -x $drag_source ]] || gui_fail "no drag source at $drag_source: build the target xdnd_drag_source"
gui_setup
gui_start_xvfb

# The program's own folder holds an SPC file that neither the drop nor the chosen folder
# may convert, and two folders for the folder dialog.
desk=$GUI_WORK/desk
mkdir -p "$desk/alpha" "$desk/beta"
cp "$sample/spc/0001.spc" "$desk/"
cp "$sample/spc/0002.spc" "$sample/spc/0003.spc" "$desk/beta/"
dropped=$GUI_WORK/dropped
mkdir -p "$dropped/folder"
cp "$sample/spc/0004.spc" "$dropped/0004.SPC"
cp "$sample/text/0002.txt" "$sample/text/0002.ext" "$dropped/"
cp "$sample/spc/0001.spc" "$sample/spc/0003.spc" "$dropped/folder/"
printf 'notes' >"$dropped/notes.doc"
cd "$desk"

gui_start spcdesk "$spcdesk"
desk_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_wait_colour 0 255 0   # "IDLE"

# The drop: each file converted by its kind, whatever the case of its name, and the
# folder's SPC files inside it, as a batch there names them; the text of an SPC file
# dropped alone names it by its full path, as the single-file command does. The .doc is
# refused in a box and the status ends red.
gui_drop "$drag_source" "$wid" "$dropped/0004.SPC" "$dropped/0002.txt" "$dropped/folder" "$dropped/notes.doc"
gui_wait_window "Conversion failed" 30 >/dev/null
gui_answer_box "Conversion failed"
sample_text_named 0004.txt "$dropped/0004.txt" >"$GUI_WORK/0004-named.txt"
same_file_arrives "$GUI_WORK/0004-named.txt" "$dropped/0004.txt"
same_file_arrives "$sample/spc/0002.spc" "$dropped/mod/0002.spc"
for name in 0001.txt 0003.txt 0003.ext; do
  same_file_arrives "$sample/text/$name" "$dropped/folder/$name"
done
[[ -z $(find "$dropped" -name 'notes*' ! -name notes.doc) ]] || gui_fail "notes.doc was converted"
[[ ! -e $desk/0001.txt && ! -e $desk/mod ]] || gui_fail "the drop converted files of spcdesk's folder"
gui_wait_colour 255 0 0
gui_running "$desk_pid" || gui_fail "spcdesk ended after converting the files dropped"

# File > Open Folder: the second folder of the list, beta, becomes the batch's folder and
# shows in the title; Batch > SPC to TXT converts its files and no other.
gui_menu "$wid" f o
gui_choose_listed_folder 2 "Folder of the batch commands"
titled="MythQuilter SPC - $(gui_path "$desk/beta")"
wid=$(gui_wait_window "$titled")
gui_menu "$wid" b s
same_file_arrives "$sample/text/0002.txt" "$desk/beta/0002.txt"
same_file_arrives "$sample/text/0003.txt" "$desk/beta/0003.txt"
[[ ! -e $desk/0001.txt ]] || gui_fail "the batch converted spcdesk's first folder, not the chosen one"
[[ -z $(ls -A "$desk/alpha") ]] || gui_fail "the batch wrote into alpha, a folder not chosen"

# Escape leaves the title and the folder as they were: the next batch converts in beta.
gui_menu "$wid" f o
gui_answer_box "Folder of the batch commands" Escape
sleep 0.5
[[ $(gui_find_window "$titled") == "$wid" ]] || gui_fail "Escape in the folder dialog changed the title"
rm "$desk/beta/0002.txt" "$desk/beta/0003.txt"
cp "$sample/spc/0004.spc" "$desk/beta/"
gui_menu "$wid" b s
for name in 0002.txt 0003.txt 0004.txt; do same_file_arrives "$sample/text/$name" "$desk/beta/$name"; done
[[ ! -e $desk/0001.txt ]] || gui_fail "after Escape the batch converted spcdesk's first folder"

gui_menu "$wid" f x
gui_wait_exit "$desk_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"
echo "spcdesk drop and folder GUI test passed"
