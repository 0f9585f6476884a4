#!/usr/bin/env bash
# Installs what is missing (the only step that needs root, and only when something is
# missing), checks the shell scripts, then builds with warnings as errors and runs every
# test twice: a normal build, then a build with AddressSanitizer and UndefinedBehaviorSanitizer;
# cross-builds for Windows, runs every test of that build under Wine and compares its programs'
# outputs with the Linux ones byte for byte; runs each fuzz target for a short, fixed time, so that a new crash fails the run. Ends with
# the main job on the bundled sample.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install_deps.sh"
"$root/tools/check_scripts.sh"

run_suite() {
  local build=$1
  shift
  "$root/tools/build.sh" "$build" -DTOOLKIT_WERROR=ON "$@"
  (cd "$build" && ctest --output-on-failure --timeout 600)
}

run_suite "$root/build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_suite "$root/build-sanitize" -DTOOLKIT_SANITIZE=ON -DTOOLKIT_BENCH=OFF
"$root/tools/test_windows.sh"
"$root/tools/compare_windows.sh" "$root/build" "$root/build-windows"
"$root/tools/fuzz.sh" 30
"$root/tools/main_job.sh"
