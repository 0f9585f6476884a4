#!/usr/bin/env bash
# Installs what is missing (the only step that needs root, and only when something is
# missing), checks the shell scripts, then builds with warnings as errors and runs every
# test twice: a normal build, then a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Ends with the main job on the bundled sample.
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
"$root/tools/main_job.sh"
