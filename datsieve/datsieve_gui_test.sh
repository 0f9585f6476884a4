#!/usr/bin/env bash
# datsieve end to end, as a user drives it: File > Decode on a generated archive must
# write every member into d2d/ and spc/ byte for byte, draw its status in the information
# colour, and give the same files again on a second Decode; a missing archive is said in
# an "Error!" box; an archive of another name given at start is unpacked beside itself.
# Usage: datsieve_gui_test.sh DATSIEVE MAKE_SAMPLE_ARCHIVE SAMPLE_FOLDER
set -euo pipefail
datsieve=$1
make_archive=$2
sample=$3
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

# Without an archive, Decode says so in a box and writes nothing.
kill "$first_pid"
gui_wait_exit "$first_pid"
gui_wait_window_gone "Orrimoth Ver. 2.00"
cd "$GUI_WORK/empty"
gui_start datsieve2 "$datsieve"
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_menu "$wid" f d
gui_answer_box "Error!"
[[ ! -e d2d && ! -e spc ]] || gui_fail "a run without an archive made output folders"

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
echo "datsieve GUI test passed"
