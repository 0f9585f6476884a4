#!/usr/bin/env bash
# Cross-builds the toolkit for 64-bit Windows with mingw-w64 (installing what is missing),
# then packs the programs and a README for Windows users into
# BUILD_DIR/MythQuilter-toolkit-<version>-windows.zip.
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

# The package, MythQuilter-toolkit-<version>-windows.zip: every program in bin/ stripped of
# its debugging data (the window programs as NAME.exe for Explorer and NAME.com for a
# command prompt), and tools/windows/README.txt with the version and Windows line ends.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ -z "$version" ]; then
  echo "build_windows: $build/CMakeCache.txt names no CMAKE_PROJECT_VERSION:" \
    "remove the folder and build again" >&2
  exit 1
fi
package=$build/package
zip=$build/MythQuilter-toolkit-$version-windows.zip
rm -rf "$package" "$build"/MythQuilter-toolkit-*windows.zip
mkdir -p "$package"
for program in datsieve.exe datsieve.com spcdesk.exe spcdesk.com spcforge.exe spcpo.exe txtmerge.exe; do
  if [ ! -f "$build/bin/$program" ]; then
    echo "build_windows: $build/bin/$program was not built: see the build's messages above" >&2
    exit 1
  fi
  x86_64-w64-mingw32-strip -o "$package/$program" "$build/bin/$program"
done
sed "s/@VERSION@/$version/g; s/\$/\r/" "$root/tools/windows/README.txt" >"$package/README.txt"
(cd "$package" && zip -q -X "$zip" README.txt ./*.exe ./*.com)
echo "Packed $zip:" "$(cd "$package" && echo ./*.exe ./*.com | sed 's|\./||g')"
