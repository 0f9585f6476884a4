#!/usr/bin/env bash
# spcdesk end to end, as a user drives it: both batch commands over a folder of SPC files
# (the round trip must give back every original byte for byte), the single-file commands
# through the file dialog for a file in another folder, a conversion with a warning and a
# failed conversion that must both be shown, Exit, and a batch with nothing to convert,
# which ends the program.
# Usage: spcdesk_gui_test.sh SPCDESK SAMPLE_FOLDER
set -euo pipefail
spcdesk=$1
sample=$2
source "$(dirname "$0")/../../tools/lib/gui_lib.sh"

same_files() {  # EXPECTED ACTUAL: fails the test unless the two files are equal
  cmp -s "$1" "$2" || gui_fail "$2 differs from $1"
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

# Single-file commands on a file in another folder: the outputs go beside that file.
gui_menu "$wid" f s
gui_choose_file "$GUI_WORK/other/single.spc"
for ((tries = 0; tries < 100; tries++)); do [[ -f $GUI_WORK/other/single.txt ]] && break; sleep 0.1; done
[[ -f $GUI_WORK/other/single.txt ]] || gui_fail "no single.txt beside the chosen file"
gui_menu "$wid" f t
gui_choose_file "$GUI_WORK/other/single.txt"
for ((tries = 0; tries < 100; tries++)); do [[ -f $GUI_WORK/other/mod/single.spc ]] && break; sleep 0.1; done
same_files "$GUI_WORK/other/single.spc" "$GUI_WORK/other/mod/single.spc"
[[ ! -e $desk/mod/single.spc ]] || gui_fail "the output went into the current folder's mod/"

# A text without its "Speech FINISH" line converts, and a message box warns of it; the
# status does not turn red.
printf '[:::::]Speech START[:::::]\r\n[:::::]FILENAME: unfinished.txt[:::::]\r\n[:::::]HEADER: 7[:::::]\r\n[:::::]LINECOUNT: 1[:::::]\r\n[LINE:0001]no finish line' \
  >"$desk/unfinished.txt"
gui_menu "$wid" b t
gui_answer_box "Converted with warnings"
[[ -f mod/unfinished.spc ]] || gui_fail "the text without a finish line gave no mod/unfinished.spc"
gui_assert_no_colour 255 0 0
rm "$desk/unfinished.txt"

# A text that cannot be converted: a message box says so and the status turns red.
printf 'no head lines at all' >"$desk/broken.txt"
gui_menu "$wid" b t
gui_answer_box "Conversion failed"
gui_wait_colour 255 0 0
[[ ! -e mod/broken.spc ]] || gui_fail "a refused text left mod/broken.spc"

# Exit ends the program with exit code 0.
gui_menu "$wid" f x
gui_wait_exit "$desk_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after Exit"

# A batch that finds no file ends the program.
mkdir -p "$GUI_WORK/empty" && cd "$GUI_WORK/empty"
gui_start spcdesk2 "$spcdesk"
empty_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_menu "$wid" b s
gui_wait_exit "$empty_pid"
[[ $GUI_EXIT_CODE == 0 ]] || gui_fail "spcdesk ended with $GUI_EXIT_CODE after an empty batch"
echo "spcdesk GUI test passed"
