#!/usr/bin/env bash
# spcdesk end to end, as a user drives it: both batch commands over a folder of SPC files
# (the round trip must give back every original byte for byte); an edited text that a
# conversion meets, where a question asks to keep it (the default answer, Return) or to
# replace it (Alt+R), keeping it under a backup name that a box must name; the single-file
# commands through the Open dialog, which always opens in the working folder: a file of
# another folder typed as a full path, then one chosen from the list, the text that the
# status names offered to Return, and after TXT to SPC nothing offered; a conversion with a
# warning that must be shown with the warning's icon; a batch of many failed files whose box
# must fit the screen and show the error icon, whose whole list must be in spcdesk.log, and
# whose status must end red; Exit; a batch with nothing to convert, which must say so and
# leave the window open; files given at start, converted by their kind in the window, which
# stays open; and files of a folder whose name the ANSI code page cannot spell.
# Usage: spcdesk_gui_test.sh SPCDESK SAMPLE_FOLDER
set -euo pipefail
spcdesk=$1
sample=$2
source "$(dirname "$0")/../tools/lib/gui_lib.sh"

same_files() {  # EXPECTED ACTUAL: fails the test unless the two files are equal
  cmp -s "$1" "$2" || gui_fail "$2 differs from $1"
}

box_fits_screen() {  # WID: fails the test unless the window lies wholly on the screen
  local geometry screen_width screen_height
  geometry=$(gui_xdotool getwindowgeometry --shell "$1") || gui_fail "no geometry of window $1"
  local X Y WIDTH HEIGHT
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$' <<<"$geometry")"
  read -r screen_width screen_height < <(gui_xdotool getdisplaygeometry)
  ((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) ||
    gui_fail "the box (${WIDTH}x$HEIGHT at $X,$Y) does not fit the ${screen_width}x$screen_height screen"
}

gui_setup
gui_start_xvfb
desk=$GUI_WORK/desk
mkdir -p "$desk" "$GUI_WORK/other"
cp "$sample"/spc/*.spc "$desk"/
cp "$sample"/spc/0001.spc "$GUI_WORK/other/single.spc"
cd "$desk"

gui_start spcdesk "$spcdesk"
desk_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_wait_colour 255 0 255   # "STATUS:"
gui_wait_colour 0 255 0     # "IDLE"

# Batch SPC to TXT: every text and unknown data file as the sample has them.
gui_menu "$wid" b s
for text in "$sample"/text/*; do
  for ((tries = 0; tries < 100; tries++)); do [[ -f $(basename "$text") ]] && break; sleep 0.1; done
  same_files "$text" "$(basename "$text")"
done

# Batch TXT to SPC: mod/ holds the originals again.
gui_menu "$wid" b t
for original in "$sample"/spc/*.spc; do
  for ((tries = 0; tries < 100; tries++)); do [[ -f mod/$(basename "$original") ]] && break; sleep 0.1; done
  same_files "$original" "mod/$(basename "$original")"
done

# A text edited in place, then made again from its SPC file: a question asks whether to
# replace it. Return keeps it, the default: nothing is written, and a box says so. Then
# Alt+R replaces it: the edit is kept under a backup name, and a box says so.
printf 'edited by hand' >>0001.txt
cp 0001.txt "$GUI_WORK/edited-0001.txt"
gui_menu "$wid" b s
gui_answer_box "Replace or keep?"
gui_answer_box "Converted with notes"
same_files "$GUI_WORK/edited-0001.txt" 0001.txt
[[ ! -e 0001.txt.bak ]] || gui_fail "the kept text was backed up all the same"
gui_assert_no_colour 255 0 0
gui_menu "$wid" b s
gui_answer_box "Replace or keep?" alt+r
gui_answer_box "Converted with notes"
same_files "$sample/text/0001.txt" 0001.txt
same_files "$GUI_WORK/edited-0001.txt" 0001.txt.bak

# Single-file commands. The Open dialog opens in the working folder, whatever folder the
# last file lay in, and lists only the files of the type asked for, after the folders (a
# file of another type sorts first among the files). A file of another folder, typed as a
# full path, is converted beside itself; the next dialog opens in the working folder again,
# where the second row is 0001.spc, whose text (removed) comes back.
printf 'notes' >"$desk/0000-notes.doc"
gui_menu "$wid" f s
gui_choose_file "$GUI_WORK/other/single.spc"
for ((tries = 0; tries < 100; tries++)); do [[ -f $GUI_WORK/other/single.txt ]] && break; sleep 0.1; done
[[ -f $GUI_WORK/other/single.txt ]] || gui_fail "no single.txt beside the chosen file"
rm 0001.txt
gui_menu "$wid" f s
gui_choose_listed_file 2   # ../, mod/, 0001.spc
for ((tries = 0; tries < 100; tries++)); do [[ -f 0001.txt ]] && break; sleep 0.1; done
same_files "$sample/text/0001.txt" 0001.txt
[[ $(ls "$GUI_WORK/other") == $'single.spc\nsingle.txt' ]] || gui_fail "the listed file was taken from the folder of the last one"

# TXT to SPC offers the text that the status names, and Return converts it.
rm mod/0001.spc
gui_menu "$wid" f t
gui_answer_box "Open" Return
for ((tries = 0; tries < 100; tries++)); do [[ -f mod/0001.spc ]] && break; sleep 0.1; done
same_files "$sample/spc/0001.spc" mod/0001.spc

# Now the status names the SPC file just written into mod/ (as 0001.spc, the name of the
# original beside the text): the SPC dialog offers nothing, Return in its empty name field
# chooses nothing, and Escape closes it.
gui_menu "$wid" f s
open_wid=$(gui_wait_window "Open")
sleep 0.3
gui_key "$open_wid" Return
sleep 1
[[ -n $(gui_find_window "Open") ]] || gui_fail "Return in the SPC dialog chose a file it was not given"
gui_answer_box "Open" Escape
[[ ! -e mod/0001.txt ]] || gui_fail "the SPC dialog converted mod/0001.spc, the output of TXT to SPC"
rm "$desk/0000-notes.doc"

# A text without its "Speech FINISH" line converts, and a message box with the warning's
# icon warns of it; the status does not turn red.
printf '[:::::]Speech START[:::::]\r\n[:::::]FILENAME: unfinished.txt[:::::]\r\n[:::::]HEADER: 7[:::::]\r\n[:::::]LINECOUNT: 1[:::::]\r\n[LINE:0001]no finish line' \
  >"$desk/unfinished.txt"
gui_menu "$wid" b t
gui_answer_box_with_icon "Converted with warnings" exclamation
[[ -f mod/unfinished.spc ]] || gui_fail "the text without a finish line gave no mod/unfinished.spc"
gui_assert_no_colour 255 0 0
rm "$desk/unfinished.txt"

# 300 texts with long names that cannot be converted, sorted before the good ones: one
# message box with the error icon lists them and fits the screen, so that its OK button can
# be reached, the whole list is in spcdesk.log, and the status ends red although the last
# file of the batch converted.
long_name=0000-broken-by-an-edit-that-dropped-the-head-lines-of-the-speech-text-file-number
for ((i = 100; i < 400; i++)); do printf 'no head lines at all' >"$desk/$long_name-$i.txt"; done
gui_menu "$wid" b t
box_fits_screen "$(gui_wait_window "Conversion failed" 30)"
gui_answer_box_with_icon "Conversion failed" error
for ((i = 100; i < 400; i++)); do
  grep -q "^$long_name-$i.txt: line 1: " spcdesk.log || gui_fail "spcdesk.log lacks $long_name-$i.txt"
done
gui_wait_colour 255 0 0
gui_assert_no_colour 0 255 0
[[ -z $(find mod -name '0000-broken-*') ]] || gui_fail "a refused text left its SPC file in mod/"

# Exit ends the program with exit code 0.
gui_menu "$wid" f x
gui_wait_exit "$desk_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"

# A batch that finds no file says so in a box, and the window stays open.
mkdir -p "$GUI_WORK/empty" && cd "$GUI_WORK/empty"
gui_start spcdesk2 "$spcdesk"
empty_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_menu "$wid" b s
gui_answer_box "Nothing to convert"
sleep 0.5
gui_running "$empty_pid" || gui_fail "spcdesk ended after a batch with nothing to convert"
wid=$(gui_wait_window "MythQuilter SPC")
gui_menu "$wid" f x
gui_wait_exit "$empty_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"

# Files given at start, as Explorer hands over files dropped onto the program's icon: the
# window opens and converts each by its kind, whatever the case of its name, and a folder's
# SPC files; a file of another kind is listed in the box, the status ends red, and the
# window stays open.
given=$GUI_WORK/given
mkdir -p "$given/folder"
cp "$sample/spc/0001.spc" "$given/UPPER.SPC"
cp "$sample/spc/0002.spc" "$sample/text/0002.txt" "$given"/
cp "$sample/spc/0003.spc" "$given/folder/"
printf 'notes' >"$given/notes.doc"
gui_start spcdesk3 "$spcdesk" "$(gui_path "$given/UPPER.SPC")" "$(gui_path "$given/notes.doc")" \
  "$(gui_path "$given/0002.txt")" "$(gui_path "$given/folder")"
given_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_answer_box "Conversion failed"
[[ -f $given/UPPER.txt ]] || gui_fail "the SPC file given at start gave no UPPER.txt"
same_files "$given/0002.spc" "$given/mod/0002.spc"
same_files "$sample/text/0003.txt" "$given/folder/0003.txt"
[[ ! -e $given/mod/notes.spc && ! -e $given/notes.txt ]] || gui_fail "notes.doc was converted"
[[ ! -e $GUI_WORK/empty/mod ]] || gui_fail "output went into the current folder"
gui_wait_colour 255 0 0
gui_running "$given_pid" || gui_fail "spcdesk ended after converting the files given"
gui_menu "$wid" f x
gui_wait_exit "$given_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"

# A folder whose name the ANSI code page cannot spell (under Wine, Windows-1252): the file
# chosen in it converts and its outputs appear beside it, with spcdesk started in the
# folder (SPC to TXT, then TXT to SPC of the text offered) and started in its parent, the
# folder entered in the dialog.
far=$GUI_WORK/far/翻訳
mkdir -p "$far"
cp "$sample/spc/0001.spc" "$sample/spc/0002.spc" "$far"/
cd "$far"
gui_start spcdesk4 "$spcdesk"
far_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_menu "$wid" f s
gui_choose_listed_file 1   # ../, 0001.spc
for ((tries = 0; tries < 100; tries++)); do [[ -f $far/0001.txt ]] && break; sleep 0.1; done
same_files "$sample/text/0001.txt" "$far/0001.txt"
gui_menu "$wid" f t
gui_answer_box "Open" Return
for ((tries = 0; tries < 100; tries++)); do [[ -f $far/mod/0001.spc ]] && break; sleep 0.1; done
same_files "$sample/spc/0001.spc" "$far/mod/0001.spc"
gui_menu "$wid" f x
gui_wait_exit "$far_pid"

cd "$GUI_WORK/far"
gui_start spcdesk5 "$spcdesk"
far_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_menu "$wid" f s
gui_enter_folder 翻訳
gui_choose_listed_file 3   # ../, mod/, 0001.spc, 0002.spc
for ((tries = 0; tries < 100; tries++)); do [[ -f $far/0002.ext ]] && break; sleep 0.1; done
same_files "$sample/text/0002.ext" "$far/0002.ext"
[[ -f $far/0002.txt ]] || gui_fail "no 0002.txt beside the chosen file"
[[ $(ls "$GUI_WORK/far") == 翻訳 ]] || gui_fail "the outputs went into the folder spcdesk was started in"
gui_running "$far_pid" || gui_fail "spcdesk ended after converting a file in $far"
gui_menu "$wid" f x
gui_wait_exit "$far_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"
echo "spcdesk GUI test passed"
