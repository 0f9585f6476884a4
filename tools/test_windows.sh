#!/usr/bin/env bash
# Cross-builds the Windows programs and tests with warnings as errors (build_windows.sh),
# then runs every test under Wine, in Wine prefixes made afresh under the build folder:
# wine-prefix for the unit and command-line tests, wine-prefix-gui for the window
# programs' tests (ctest -L gui), which run one at a time on private Xvfb displays; then
# checks the package, the zip, and runs the sample's pipeline with its programs
# (tools/windows/check_package.sh).
#   tools/test_windows.sh [BUILD_DIR]    (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
"$root/tools/build_windows.sh" "$build" -DTOOLKIT_WERROR=ON

source "$root/tools/lib/wine_server.sh"

for prefix in "$build/wine-prefix" "$build/wine-prefix-gui"; do
  rm -rf "$prefix"
  bash "$root/cmake/wine_run.sh" "$prefix"
done
# The GUI tests start and end a server of their own in theirs.
wine_server_hold "$build/wine-prefix"
trap 'wine_server_release "$build/wine-prefix"' EXIT
(cd "$build" && ctest --output-on-failure --timeout 600 -j"$(nproc)")
bash "$root/tools/windows/check_package.sh" "$build"
