#!/usr/bin/env bash
# Runs one set of inputs through the five Linux programs and through the Windows ones under
# Wine, and checks that both write the same files byte for byte, end with the same status,
# and print the same console texts but for Windows' CR LF line ends, "\" between folders
# and the run's folder as each system names it. The inputs: the sample
# texts, a few hundred generated speech texts (spaced out or not, with unknown data, LF line
# ends, CR and 0x1A bytes inside texts, some broken), typed names that work and that fail,
# pieces of the texts made with make_pieces, the SPC files made from the texts, an archive
# of a few hundred members made with make_sample_archive, PO files exported from the SPC
# files in three character sets (and translated by msgen for check and import), and names
# that Windows cannot
# make in FILENAME lines and archive members. The window programs run
# in their command-line forms, as a command prompt runs them: datsieve.com and spcdesk.com.
#   tools/compare_windows.sh [LINUX_BUILD] [WINDOWS_BUILD]   (defaults: build, build-windows)
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath -m "${1:-$root/build}")
windows=$(realpath -m "${2:-$root/build-windows}")
for program in "$linux"/bin/{spcforge,txtmerge,spcdesk,datsieve,spcpo} "$linux"/tools/make_{pieces,sample_archive} \
               "$windows"/bin/{spcforge,txtmerge,spcpo}.exe "$windows"/bin/{spcdesk,datsieve}.com; do
  [ -f "$program" ] || { echo "compare_windows: $program: not built" >&2; exit 1; }
done
source "$root/tools/lib/wine_server.sh"
bash "$root/cmake/wine_run.sh" "$windows/wine-prefix"
wine_server_hold "$windows/wine-prefix"
work=$(mktemp -d)
trap 'wine_server_release "$windows/wine-prefix"; rm -rf "$work"' EXIT
failures=0
cases=0

# The Windows file of PROGRAM that a command prompt runs: NAME.com before NAME.exe.
windows_program() {
  if [ -f "$windows/bin/$1.com" ]; then echo "$windows/bin/$1.com"; else echo "$windows/bin/$1.exe"; fi
}

# The console text on standard input as both systems' should read alike: the run's folder
# FOLDER (as that system names it: messages name the folder where a file was looked for)
# as "<RUN>", and each separator, "\" on Windows, as "/" (but the "\" of a byte shown as
# \xNN).
shown_alike() {
  perl -pe 'BEGIN { $folder = shift } s/\Q$folder\E/<RUN>/g; s{\\(?!x[0-9A-F]{2})}{/}g' "$1"
}

# compare NAME FOLDER PROGRAM ANSWER [ARG...]: runs PROGRAM with the ARGs in a copy of
# FOLDER for each system, ANSWER on its standard input.
compare() {
  local name=$1 folder=$2 program=$3 answer=$4 run=$work/runs/$1
  shift 4
  mkdir -p "$run"
  cp -r "$folder" "$run/linux"
  cp -r "$folder" "$run/windows"
  local status=0
  (cd "$run/linux" && printf '%s' "$answer" | "$linux/bin/$program" "$@" >../linux.out 2>../linux.err) ||
    status=$?
  echo "$status" >"$run/linux.status"
  status=0
  (cd "$run/windows" && printf '%s' "$answer" |
    bash "$root/cmake/wine_run.sh" "$windows/wine-prefix" "$(windows_program "$program")" "$@" \
      >../windows.out 2>../windows.err) || status=$?
  echo "$status" >"$run/windows.status"
  cases=$((cases + 1))
  local problems=()
  diff -r "$run/linux" "$run/windows" >"$run/files.diff" || problems+=("files differ (runs/$name/files.diff)")
  cmp -s "$run/linux.status" "$run/windows.status" ||
    problems+=("status $(cat "$run/linux.status") on Linux, $(cat "$run/windows.status") on Windows")
  for stream in out err; do
    shown_alike "$run/linux" <"$run/linux.$stream" | perl -pe 's/\n/\r\n/g' >"$run/linux.$stream.alike"
    shown_alike "Z:${run//\//\\}\\windows" <"$run/windows.$stream" >"$run/windows.$stream.alike"
    cmp -s "$run/linux.$stream.alike" "$run/windows.$stream.alike" ||
      problems+=("standard $stream differs beyond CR LF, the run's folder and the separator (runs/$name/*.alike)")
  done
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    printf 'DIFFERENT: %s: %s\n' "$name" "${problems[*]}" >&2
    head -20 "$run/files.diff" >&2
  fi
}

# Speech texts 0001.txt ... COUNT.txt in FOLDER from a fixed seed; the names of the
# well-formed ones (which make_pieces takes) go to FOLDER/../clean.
generate() {
  local folder=$1 count=$2
  mkdir -p "$folder"
  awk -v folder="$folder" -v count="$count" -v clean="$folder/../clean" '
    function pick(n) { return int(rand() * n) }
    function text(length_,   s, i, r) {
      s = ""
      for (i = 0; i < length_; i++) {
        r = pick(100)
        if (r < 70) s = s sprintf("%c", 32 + pick(59))          # " " to "Z", no "["
        else if (r < 90) s = s sprintf("%c", 128 + pick(128))   # high bytes
        else if (r < 95) s = s sprintf("%c", 97 + pick(26))
        else if (r < 97) s = s "\032"                            # the old end-of-file byte
        else if (r < 98) s = s "\r"
        else s = s "</n>"
      }
      return s
    }
    BEGIN {
      srand(20240611)
      for (f = 1; f <= count; f++) {
        name = sprintf("%04d.txt", f)
        path = folder "/" name
        spaced = pick(5) == 0; unknown = pick(3) == 0; lf = pick(10) == 0
        broken = pick(20) == 0; lines = pick(12)
        eol = lf ? "\n" : "\r\n"; gap = spaced ? " " : ""
        open_ = "[:::::]" gap; close_ = gap "[:::::]" eol
        out = open_ "Speech START" close_ open_ "FILENAME: " name close_
        out = out open_ "HEADER: " pick(256) close_ open_ "LINECOUNT: " lines close_
        for (l = 1; l <= lines; l++) out = out sprintf("[LINE:%s%04d]%s", gap, l, gap) text(pick(60)) eol
        if (unknown) {
          out = out open_ "Unknown DATA" close_
          ext = folder "/" sprintf("%04d.ext", f)
          n = pick(40)
          for (i = 0; i < n; i++) printf "%c", (pick(6) == 0 ? 26 : 1 + pick(255)) > ext
          close(ext)
        }
        if (!broken) out = out "[:::::]" gap "Speech FINISH" gap "[:::::]"
        printf "%s", out > path
        close(path)
        if (!broken && !lf && !unknown) print path > clean
      }
    }'
}

sample=$work/inputs/sample
mkdir -p "$sample/sub"
cp "$root"/sample/text/* "$sample"/
cp "$root"/sample/text/0001.txt "$sample/sub/"
generated=$work/inputs/generated
generate "$generated" 300

compare sample-all "$sample" spcforge $'*\n'
compare sample-one "$sample" spcforge $'0003.txt\n'
compare sample-subfolder "$sample" spcforge $'sub/0001.txt\n'
compare sample-missing "$sample" spcforge $'nothere.txt\n'
compare no-answer "$sample" spcforge ''
compare generated-all "$generated" spcforge $'*\n'

pieces=$work/inputs/pieces
mapfile -t clean <"$work/inputs/clean"
"$linux/tools/make_pieces" "$pieces" 4000 "$root"/sample/text/*.txt "${clean[@]}" >/dev/null
compare pieces "$pieces" txtmerge $'y\n'
compare pieces-refused "$pieces" txtmerge $'n\n'
rm "$pieces/0002.txt"
compare pieces-missing-one "$pieces" txtmerge $'y\n'

# SPC files: the sample's and those the Linux spcforge made from the generated texts.
spc=$work/inputs/spc
mkdir -p "$spc"
cp "$root"/sample/spc/* "$spc"/
cp "$work/runs/generated-all/linux/mod"/* "$spc"/
compare spc-to-text "$spc" spcdesk '' --all-to-text
compare spc-one-to-text "$spc" spcdesk '' --to-text 0002.spc nothere.spc

# PO files of those SPC files: high bytes refused without a character set; exported in
# CP1252 and CP949 (bytes that do not decode, and control bytes, as tokens); translated by
# msgen (each translation its source), checked and imported.
po=$work/inputs/po
mkdir -p "$po"
cp -r "$spc" "$po/spc"
compare po-export-ascii "$po" spcpo '' export spc out
compare po-export-cp1252 "$po" spcpo '' export --charset CP1252 spc out
compare po-export-cp949 "$po" spcpo '' export --charset CP949 --single all.po spc
"$linux/bin/spcpo" -q export --charset CP1252 "$po/spc" "$po/po" 2>/dev/null
for file in "$po"/po/*.po; do msgen -o "$file" "$file"; done
compare po-check "$po" spcpo '' check po spc
compare po-import "$po" spcpo '' import po spc out

# An archive of the sample's d2d members and a few hundred spc members.
archive=$work/inputs/archive
mkdir -p "$archive"
"$linux/tools/make_sample_archive" --key 173 --out "$archive/MythQuilter.dat" --d2d "$root/sample/d2d" \
  --spc "$spc" >/dev/null
compare unpack "$archive" datsieve '' --decode

# Names that Windows cannot make (":", control bytes) from FILENAME lines and archive
# members: refused alike, the plain names beside them written alike.
names=$work/inputs/names
mkdir -p "$names/members" "$names/pieces" "$names/archive"
for name in 'a:b.txt' $'tab\tname.txt' $'bell\a.txt' 'plain.txt'; do
  printf '[:::::]Speech START[:::::]\r\n[:::::]FILENAME: %s[:::::]\r\n[:::::]HEADER: 1[:::::]\r\n' "$name"
  printf '[:::::]LINECOUNT: 1[:::::]\r\n[LINE:0001]x\r\n[:::::]Speech FINISH[:::::]'
  printf '%s' "${name%.txt}" >"$names/members/${name%.txt}.spc"
done >"$names/pieces/0000.txt"
printf '[XSXSX]' >>"$names/pieces/0000.txt"
"$linux/tools/make_sample_archive" --any-names --out "$names/archive/MythQuilter.dat" \
  --d2d "$root/sample/d2d" --spc "$names/members" >/dev/null
compare names-in-pieces "$names/pieces" txtmerge $'y\n'
compare names-in-archive "$names/archive" datsieve '' --decode

echo "compare_windows: $((cases - failures)) passed, $failures failed"
((failures == 0))
