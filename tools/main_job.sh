#!/usr/bin/env bash
# The toolkit's main job on the bundled sample: the speech text files of sample/text are
# turned back into SPC files with spcforge, and every rebuilt file must equal the
# original in sample/spc. Runs in a fresh working folder, sample-run/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TOOLKIT_BIN:-$root/build/bin}
work=$root/sample-run
rm -rf "$work"
mkdir -p "$work"

echo "== spcforge: speech text files -> mod/*.spc"
cp "$root"/sample/text/* "$work"/
(cd "$work" && echo '*' | "$bin/spcforge")
echo

echo "== Check: rebuilt SPC files against the originals"
count=0
for original in "$root"/sample/spc/*.spc; do
  rebuilt=$work/mod/$(basename "$original")
  if ! cmp -s "$original" "$rebuilt"; then
    echo "MISMATCH: $rebuilt differs from $original" >&2
    exit 1
  fi
  count=$((count + 1))
done
echo "Main job done: $count SPC files rebuilt, each equal to its original."
