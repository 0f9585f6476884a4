#!/usr/bin/env bash
# Cross-builds the Windows programs and tests with warnings as errors (build_windows.sh),
# then runs every test under Wine, in a Wine prefix made afresh under the build folder.
#   tools/test_windows.sh [BUILD_DIR]    (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
"$root/tools/build_windows.sh" "$build" -DTOOLKIT_WERROR=ON

rm -rf "$build/wine-prefix"
bash "$root/cmake/wine_run.sh" "$build/wine-prefix"
(cd "$build" && ctest --output-on-failure --timeout 600 -j"$(nproc)")
