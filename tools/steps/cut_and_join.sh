#!/usr/bin/env bash
# Main-job step: the speech text files of a work folder are joined and cut into numbered
# pieces, txtmerge joins them back, and every file must come back byte for byte.
#
#   tools/steps/cut_and_join.sh WORK_FOLDER [PIECE_SIZE]
#
# WORK_FOLDER holds speech text files named like 0001.txt whose FILENAME lines name the
# files themselves. The pieces go into WORK_FOLDER/pieces (made afresh), txtmerge writes
# into WORK_FOLDER/pieces/text; once every file there equals its original, the joined
# files replace the originals, so that what is converted next is what txtmerge wrote.
# PIECE_SIZE defaults to about a seventh of all the text, so that files span pieces.
# txtmerge comes from $TOOLKIT_BIN (default build/bin), make_pieces from $TOOLKIT_TOOLS
# (default the tools folder beside it). Exit status 0 only when every file came back.
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/../lib/step_lib.sh"

[[ $# -ge 1 && $# -le 2 ]] || step_fail "usage: cut_and_join.sh WORK_FOLDER [PIECE_SIZE]"
work=$1
[[ -d $work ]] || step_fail "$work: no such folder"
step_need "$bin/txtmerge" "$tools/make_pieces"

shopt -s nullglob
files=("$work"/*.txt)
((${#files[@]} > 0)) || step_fail "$work: no speech text files (*.txt)"
total=0
for file in "${files[@]}"; do
  name=$(basename "$file")
  # txtmerge names each output by the name in the FILENAME line (the second line), which
  # runs to its closing marker; of a path it takes the part behind the last "/" or "\".
  line=$(sed -n '2{s/\r$//;p;q}' "$file")
  named=${line#'[:::::]FILENAME: '}
  named=${named%%'[:::::]'*}
  named=${named##*[/\\]}
  [[ $named == "$name" ]] ||
    step_fail "$file: its FILENAME line must name the file itself (it names \"$named\")"
  total=$((total + $(stat -c %s "$file")))
done
size=${2:-$((total / 7 + 1))}

pieces=$work/pieces
rm -rf "$pieces"
"$tools/make_pieces" "$pieces" "$size" "${files[@]}" || step_fail "make_pieces failed"

status=0
(cd "$pieces" && printf 'y\n' | "$bin/txtmerge") || status=$?
echo
((status == 0)) || step_fail "txtmerge ended with exit status $status"

joined=("$pieces"/text/*)
((${#joined[@]} == ${#files[@]})) ||
  step_fail "$pieces/text holds ${#joined[@]} files, not ${#files[@]}"
for file in "${files[@]}"; do
  cmp -s "$file" "$pieces/text/$(basename "$file")" ||
    step_fail "$pieces/text/$(basename "$file") differs from $file"
done
cp "${joined[@]}" "$work"/
echo "cut_and_join: ${#files[@]} files cut into pieces of about $size bytes and joined back unchanged"
