#!/usr/bin/env bash
# The main job's cut-and-join step: on the bundled sample it must succeed and leave every
# file as it was; it must fail, with a message, when a file cannot come back under its own
# name and when txtmerge gives back anything else.
#   cut_and_join_test.sh SOURCE_ROOT BIN_FOLDER TOOLS_FOLDER
set -uo pipefail
root=$1
export TOOLKIT_BIN=$2 TOOLKIT_TOOLS=$3
step=$root/tools/steps/cut_and_join.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# The sample comes back unchanged, across several pieces.
mkdir "$tmp/work"
cp "$root"/sample/text/*.txt "$tmp/work"/
bash "$step" "$tmp/work" >"$tmp/out" 2>"$tmp/err"
status=$?  # taken before the message's $(cat) replaces it
check "the step succeeds on the sample: $(cat "$tmp/err")" test $status -eq 0
check "the sample is cut into more than one piece" test -e "$tmp/work/pieces/0001.txt"
for original in "$root"/sample/text/*.txt; do
  check "$(basename "$original") unchanged" cmp -s "$original" "$tmp/work/$(basename "$original")"
done

# Names of other lengths, and a full path in the FILENAME line, come back as the file's name.
mkdir "$tmp/names"
sed 's/FILENAME: 0001\.txt/FILENAME: intro01.txt/' "$root/sample/text/0001.txt" >"$tmp/names/intro01.txt"
sed 's/FILENAME: 0002\.txt/FILENAME: C:\\work\\ab.txt/' "$root/sample/text/0002.txt" >"$tmp/names/ab.txt"
cp "$tmp/names/intro01.txt" "$tmp/names/ab.txt" "$tmp"/
bash "$step" "$tmp/names" 10 >/dev/null 2>"$tmp/err"
status=$?
check "names of other lengths and paths come back: $(cat "$tmp/err")" test $status -eq 0
check "intro01.txt unchanged" cmp -s "$tmp/intro01.txt" "$tmp/names/intro01.txt"
check "ab.txt unchanged" cmp -s "$tmp/ab.txt" "$tmp/names/ab.txt"

# A file whose FILENAME line names another file cannot come back under its own name.
mkdir "$tmp/misnamed"
cp "$root"/sample/text/0001.txt "$tmp/misnamed/0009.txt"
bash "$step" "$tmp/misnamed" >/dev/null 2>"$tmp/err"
check "a misnamed file fails the step" test $? -ne 0
check "the message names the file" grep -q "0009.txt" "$tmp/err"

# A txtmerge that gives back other bytes fails the check.
mkdir "$tmp/fake-bin" "$tmp/changed"
cat >"$tmp/fake-bin/txtmerge" <<'FAKE'
#!/usr/bin/env bash
mkdir -p text && for f in ../*.txt; do printf 'x' >"text/$(basename "$f")"; done
FAKE
chmod +x "$tmp/fake-bin/txtmerge"
cp "$root"/sample/text/0001.txt "$tmp/changed"/
TOOLKIT_BIN=$tmp/fake-bin bash "$step" "$tmp/changed" >/dev/null 2>"$tmp/err"
check "changed bytes fail the step" test $? -ne 0
check "the message names the differing file" grep -q "text/0001.txt differs" "$tmp/err"
check "the original is left alone" cmp -s "$root/sample/text/0001.txt" "$tmp/changed/0001.txt"

exit $((failures > 0))
