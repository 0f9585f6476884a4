#!/usr/bin/env bash
# Cross-builds the toolkit for 64-bit Windows with mingw-w64 (installing what is missing),
# then packs the programs built so far and a README for Windows users into
# BUILD_DIR/MythQuilter-toolkit-windows.zip.
#   tools/build_windows.sh [BUILD_DIR] [extra cmake options]    (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
shift || true
toolchain=$root/cmake/mingw-w64-x86_64.cmake
"$root/tools/install_deps.sh" windows

# GoogleTest for mingw-w64, from the source that Debian's googletest package installs;
# built once per build folder.
gtest=$build/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$build/googletest-build" -j"$(nproc)"
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOOLKIT_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

# The package: every program in bin/, stripped of its debugging data, and a README with
# Windows line ends that tells what each of them does.
declare -A jobs=(
  [datsieve.exe]="(window) File > Decode unpacks the game archive MythQuilter.dat of the folder it runs in into the folders d2d and spc."
  [spcdesk.exe]="(window) Converts SPC speech files into speech text files and back: one file picked in a dialog, or every file of the folder it runs in."
  [spcforge.exe]="(console) Asks for a file name: that speech text file becomes an SPC file in the folder mod beside it; * converts every *.txt file of the folder."
  [spcpo.exe]="(console, from a command prompt) Exchanges the dialogue with translation tools as PO files: spcpo export, check, import and update; spcpo --help shows how."
  [txtmerge.exe]="(console) Run it in the folder of the numbered pieces 0000.txt, 0001.txt, ... and answer y: it joins them back into speech text files in the folder text."
)
package=$build/package
zip=$build/MythQuilter-toolkit-windows.zip
rm -rf "$package" "$zip"
mkdir -p "$package"
{
  echo "MythQuilter speech toolkit for Windows"
  echo
  echo "Each program works on fixed names in the folder it runs in: start it in your working"
  echo "folder. Every output is written in full before it replaces the file of the same name,"
  echo "so a failure never leaves a half-written file. From a command prompt every program"
  echo "also runs without prompts or windows: \"PROGRAM --help\" shows how."
  for program in datsieve.exe spcdesk.exe spcforge.exe spcpo.exe txtmerge.exe; do
    [ -f "$build/bin/$program" ] || continue
    x86_64-w64-mingw32-strip -o "$package/$program" "$build/bin/$program"
    echo
    echo "$program ${jobs[$program]}" | fold -s -w 88 | sed 's/ *$//; 2,$s/^/  /'
  done
} | sed 's/$/\r/' >"$package/README.txt"
(cd "$package" && zip -q -X "$zip" README.txt ./*.exe)
echo "Packed $zip:" "$(cd "$package" && echo ./*.exe | sed 's|\./||g')"
