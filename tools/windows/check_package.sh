#!/usr/bin/env bash
# Checks the Windows package that build_windows.sh made in BUILD_DIR
# (MythQuilter-toolkit-<version>-windows.zip):
#   - every .exe and .com holds the icon group, a version resource with the version and
#     its own file name, and imports only DLLs of Windows itself; the window programs'
#     hold one manifest with the common controls 6 and the DPI awareness;
#   - each file's subsystem: the window programs' .exe the window subsystem, every other
#     file the console's;
#   - README.txt holds the version and ends every line in CR LF;
#   - the unpacked programs run the sample's pipeline under Wine: datsieve unpacks an
#     archive laid out from the sample, spcdesk.com turns the SPC files into texts,
#     spcforge and spcdesk.com turn them back, spcpo exports and imports them, and every
#     SPC file comes back byte for byte.
#   tools/windows/check_package.sh [BUILD_DIR]    (default: build-windows)
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
zip=$build/MythQuilter-toolkit-$version-windows.zip
[ -f "$zip" ] || { echo "check_package: $zip: missing; run tools/build_windows.sh first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "check_package: $*" >&2
  failures=$((failures + 1))
}

package=$work/package
mkdir "$package"
unzip -q "$zip" -d "$package"
expected="README.txt datsieve.com datsieve.exe spcdesk.com spcdesk.exe spcforge.exe spcpo.exe txtmerge.exe"
[ "$(cd "$package" && echo *)" = "$expected" ] ||
  fail "$zip holds $(cd "$package" && echo *), not $expected"

# The DLLs that every Windows has, and the C runtime's API sets (matched in any case).
system_dll='^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|shlwapi|ws2_32|bcrypt|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
for file in "$package"/*.exe "$package"/*.com; do
  name=$(basename "$file")
  resources=$(wrestool -l "$file" 2>/dev/null || true)
  grep -q -- '--type=14 ' <<<"$resources" || fail "$name: no icon group"
  version_strings=$(wrestool -x --raw -t 16 "$file" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 |
                    tr -c '[:print:]' '\n' || true)
  grep -qx "$version" <<<"$version_strings" || fail "$name: no version resource of version $version"
  grep -qx "$name" <<<"$version_strings" || fail "$name: its version resource names another file"
  case $name in
    datsieve.* | spcdesk.*)
      [ "$(grep -c -- '--type=24 ' <<<"$resources")" = 1 ] || fail "$name: not one manifest"
      manifest=$(wrestool -x --raw -t 24 "$file" 2>/dev/null || true)
      for entry in Microsoft.Windows.Common-Controls '>true/pm<' '>PerMonitorV2<' '"asInvoker"'; do
        grep -qF -- "$entry" <<<"$manifest" || fail "$name: the manifest lacks $entry"
      done
      ;;
  esac
  case $name in
    datsieve.exe | spcdesk.exe) subsystem='Windows GUI' ;;
    *) subsystem='Windows CUI' ;;
  esac
  headers=$(x86_64-w64-mingw32-objdump -p "$file")
  grep -q "^Subsystem.*($subsystem)" <<<"$headers" ||
    fail "$name: the subsystem is not $subsystem: $(grep '^Subsystem' <<<"$headers" | tr -s '\t' ' ')"
  while read -r dll; do
    grep -qiE "$system_dll" <<<"$dll" || fail "$name: imports $dll, which Windows does not have"
  done < <(sed -n 's/^\tDLL Name: //p' <<<"$headers")
done

readme=$package/README.txt
grep -q "MythQuilter toolkit $version for Windows" "$readme" || fail "README.txt: no version $version"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt: a line without CR LF"
! grep -q '@[A-Z]*@' "$readme" || fail "README.txt: a placeholder is left"

# The sample's pipeline with the unpacked programs under Wine.
# run FOLDER PROGRAM ARG...: PROGRAM of the package run in FOLDER; its messages in $work/out.
run() {
  local folder=$1 program=$2 status=0
  shift 2
  (cd "$folder" && bash "$root/cmake/wine_run.sh" "$build/wine-prefix" "$package/$program" "$@") \
    >"$work/out" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    fail "$program $* in $folder: exit status $status"
    cat "$work/out" >&2
  fi
}
# same_files EXPECTED ACTUAL: every file of folder EXPECTED is in ACTUAL, byte for byte.
same_files() {
  local file
  for file in "$1"/*; do
    cmp -s "$file" "$2/$(basename "$file")" || fail "$2/$(basename "$file") differs from $file"
  done
}
game=$work/game
mkdir "$game"
(cd "$game" && bash "$root/cmake/wine_run.sh" "$build/wine-prefix" "$build/tools/make_sample_archive.exe" \
   --key 90 --out MythQuilter.dat --d2d "$root/sample/d2d" --spc "$root/sample/spc") >/dev/null
run "$game" datsieve.com --decode
same_files "$root/sample/d2d" "$game/d2d"
same_files "$root/sample/spc" "$game/spc"

cp -r "$game/spc" "$work/texts"
run "$work" spcdesk.com --all-to-text texts
same_files "$root/sample/text" "$work/texts"
cp -r "$work/texts" "$work/desk"
run "$work" spcforge.exe --all texts
same_files "$game/spc" "$work/texts/mod"
run "$work/desk" spcdesk.com --all-to-spc
same_files "$game/spc" "$work/desk/mod"

run "$game" spcpo.exe export --charset CP1252 spc po
run "$game" spcpo.exe import po spc po-mod
same_files "$game/spc" "$game/po-mod"

# The window program's .exe given a command line from a script: its answer on the
# redirected output, its status that of the .com.
run "$work" spcdesk.exe --version
[ "$(cat "$work/out")" = "spcdesk $version"$'\r' ] || fail "spcdesk.exe --version printed $(cat "$work/out")"

echo "check_package: $(basename "$zip"):" \
  "$(if ((failures)); then echo "$failures problems"; else echo "resources, DLLs and the pipeline fine"; fi)"
((failures == 0))
