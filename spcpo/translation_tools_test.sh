#!/usr/bin/env bash
# spcpo's PO files held against the translation tools users meet: gettext's msgfmt, msgcat,
# msgen, msgmerge and msgattrib, and translate-toolkit's pocount.
#   translation_tools_test.sh BIN_FOLDER SAMPLE_FOLDER
# BIN_FOLDER holds spcpo, spcdesk and spcforge; SAMPLE_FOLDER the bundled sample.
set -euo pipefail
bin=$(realpath "$1")
sample=$(realpath "$2")
for tool in msgfmt msgcat msgen msgmerge msgattrib msgexec msgfilter pocount; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/install_deps.sh)"; exit 77; }
done
# The tools' messages in English, whatever the user's locale.
export LC_ALL=C.UTF-8 LANGUAGE=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
cp -r "$sample/spc" spc

# Each SPC file of folder $1 equals the one of the same name in folder $2.
same_spc_files() {
  local file
  for file in "$1"/*.spc; do
    cmp "$file" "$2/$(basename "$file")" || fail "$2/$(basename "$file") differs from $file"
  done
}

# "context<TAB>text" of every entry of PO file $1 (the header left out), sorted: the text
# is the translation, or with "source" the msgid.
entry_texts() {
  local po=$1
  [ "${2:-}" = source ] && { msgen --force-po -o "$work/source.po" "$po"; po=$work/source.po; }
  # shellcheck disable=SC2016 # expanded by msgexec's shell, for each entry
  msgexec -i "$po" sh -c '[ -n "$MSGEXEC_MSGCTXT" ] && printf "%s\t%s\n" "$MSGEXEC_MSGCTXT" "$(cat)"; true' |
    LC_ALL=C sort
}

echo "== every PO file spcpo writes passes msgfmt --check, and pocount counts as spcpo check"
"$bin/spcpo" -q export --charset CP1252 spc po
"$bin/spcpo" -q export --charset CP1252 --single all.po spc
for po in po/*.po all.po; do
  msgfmt --check -o /dev/null "$po" || fail "msgfmt --check refuses $po"
done
# entries per file: pocount's "Total Message" against spcpo check's "entries".
pocount --csv po/*.po | awk -F', *' 'NR > 1 { print $1, $9 }' | sort >pocount.txt
"$bin/spcpo" -q check po spc | awk '$1 ~ /\.po$/ { print $1, $2 }' | sort >spcpo-count.txt
[ -s spcpo-count.txt ] || fail "spcpo check printed no statistics"
diff pocount.txt spcpo-count.txt || fail "pocount and spcpo check count other entries"

echo "== rewrapped by msgcat and translated by msgen: the import gives the original bytes"
mkdir wrapped
for po in po/*.po; do
  msgcat --width=24 "$po" | msgen -o "wrapped/$(basename "$po")" -
done
"$bin/spcpo" -q import wrapped spc out-wrapped
same_spc_files spc out-wrapped
msgcat --width=24 all.po | msgen -o all-translated.po -
"$bin/spcpo" -q import all-translated.po spc out-single
same_spc_files spc out-single

echo "== a game update merged by msgmerge --previous imports as expected"
# Version 1 translated: each translation its source with every "e" made "E".
mkdir v1-po
for po in po/*.po; do
  msgen "$po" | msgfilter --keep-header -o "v1-po/$(basename "$po")" sed -e 's/e/E/g'
done
# Version 2 of the game: one record's text changed.
mkdir v2-text
cp spc/*.spc v2-text/
"$bin/spcdesk" --to-text v2-text/0001.spc 2>/dev/null
sed -i 's/^\[LINE:0003\]I sell rope/[LINE:0003]I sell new rope/' v2-text/0001.txt
grep -q 'I sell new rope' v2-text/0001.txt || fail "the sample's 0001.spc lost its record 0003"
"$bin/spcforge" -q --original spc v2-text/0001.txt 2>/dev/null
mkdir v2
cp spc/*.spc v2/
cp v2-text/mod/0001.spc v2/0001.spc
"$bin/spcpo" -q export --charset CP1252 v2 v2-pot
mkdir merged
for po in v1-po/*.po; do
  msgmerge --quiet --previous -o "merged/$(basename "$po")" "$po" "v2-pot/$(basename "$po")"
done
grep -q '^#| msgid "I sell rope' merged/0001.po || fail "msgmerge did not mark the changed record"
"$bin/spcpo" -q import merged v2 v2-out
# Expected: every entry's translation, but the fuzzy one's source (a fuzzy entry is not
# imported); read back by exporting what the import wrote.
mkdir expected
for po in merged/*.po; do
  msgattrib --clear-fuzzy --empty "$po" | msgen -o "expected/$(basename "$po")" -
done
"$bin/spcpo" -q export --charset CP1252 v2-out v2-back
for po in expected/*.po; do
  diff <(entry_texts "$po") <(entry_texts "v2-back/$(basename "$po")" source) ||
    fail "the import of merged/$(basename "$po") is not what its translations say"
done
grep -q '^msgid "I sell new rope' v2-back/0001.po || fail "the changed record took a fuzzy translation"

echo "== spcpo update gives what msgmerge gives, in PO files msgfmt --check accepts"
"$bin/spcpo" -q update v1-po v2 updated
for po in updated/*.po; do
  msgfmt --check -o /dev/null "$po" 2>/dev/null || fail "msgfmt --check refuses $po"
done
grep -q '^#| msgid "I sell rope' updated/0001.po || fail "spcpo update did not mark the changed record"
"$bin/spcpo" -q import updated v2 v2-out-updated
same_spc_files v2-out v2-out-updated

echo "All translation-tool checks passed."
