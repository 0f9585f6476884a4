#!/usr/bin/env bash
# The toolkit's main job on the bundled sample, in a fresh working folder sample-run/:
#   1. the sample members are laid out as a game archive, and datsieve unpacks it;
#   2. spcdesk turns the unpacked SPC files into speech text files;
#   3. the texts are cut into numbered pieces and txtmerge joins them back;
#   4. spcforge turns the joined texts into mod/*.spc;
#   5. spcpo exports the unpacked SPC files to PO files, msgen translates them (each
#      translation is its source), spcpo checks and imports them into po-mod/;
# and every rebuilt SPC file must equal the one unpacked from the archive. The window
# programs run on a private virtual display (Xvfb), driven through their menus.
set -euo pipefail
shopt -s nullglob
root=$(cd "$(dirname "$0")/.." && pwd)
export TOOLKIT_BIN=${TOOLKIT_BIN:-$root/build/bin}
export TOOLKIT_TOOLS=${TOOLKIT_TOOLS:-$TOOLKIT_BIN/../tools}
bin=$TOOLKIT_BIN
source "$root/tools/lib/gui_lib.sh"

# How many names its arguments are (a glob that matched nothing counts 0 under nullglob).
count() { echo "$#"; }

# Waits until every file named like those in folder EXPECTED is in folder ACTUAL and
# equal to it. Outputs are renamed into place whole, so a file that exists is complete.
expect_same_files() {
  local expected=$1 actual=$2 file name tries
  for file in "$expected"/*; do
    name=$(basename "$file")
    for ((tries = 0; tries < 300; tries++)); do
      [[ -f $actual/$name ]] && break
      sleep 0.1
    done
    cmp -s "$file" "$actual/$name" || gui_fail "$actual/$name differs from $file"
  done
}

gui_setup
gui_start_xvfb
work=$root/sample-run
rm -rf "$work"
mkdir -p "$work/desk"

echo "== 1. datsieve: MythQuilter.dat -> d2d/ and spc/"
"$root/tools/steps/lay_out_sample_archive.sh" "$work"
cd "$work"
gui_start datsieve "$bin/datsieve"
datsieve_pid=$GUI_PID
wid=$(gui_wait_program_window "Orrimoth Ver. 2.00")
gui_menu "$wid" f d
expect_same_files "$root/sample/d2d" "$work/d2d"
expect_same_files "$root/sample/spc" "$work/spc"
kill "$datsieve_pid"
gui_wait_exit "$datsieve_pid"
echo "unpacked: $(count d2d/*) d2d members, $(count spc/*) SPC files"

echo "== 2. spcdesk: spc/*.spc -> speech text files (Batch > SPC to TXT(All Files))"
cp "$work"/spc/*.spc "$work/desk/"
cd "$work/desk"
gui_start spcdesk "$bin/spcdesk"
spcdesk_pid=$GUI_PID
wid=$(gui_wait_program_window "MythQuilter SPC")
gui_menu "$wid" b s
expect_same_files "$root/sample/text" "$work/desk"
gui_menu "$wid" f x
gui_wait_exit "$spcdesk_pid"
echo "converted: $(count ./*.txt) speech text files, $(count ./*.ext) unknown data files"

echo "== 3. txtmerge: the texts cut into pieces and joined again"
"$root/tools/steps/cut_and_join.sh" "$work/desk"

echo "== 4. spcforge: speech text files -> mod/*.spc"
echo '*' | "$bin/spcforge"
echo

echo "== 5. spcpo: spc/*.spc -> PO files -> msgen -> check -> po-mod/*.spc"
cd "$work"
"$bin/spcpo" export --charset CP1252 spc po
for po in po/*.po; do msgen -o "$po" "$po"; done
"$bin/spcpo" check po spc
"$bin/spcpo" import po spc po-mod

echo "== Check: rebuilt SPC files against the unpacked ones"
expect_same_files "$work/spc" "$work/desk/mod"
expect_same_files "$work/spc" "$work/po-mod"
echo "Main job done: $(count "$work"/spc/*) SPC files went through the whole pipeline, and through PO files, and came back byte for byte."
