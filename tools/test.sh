#!/usr/bin/env bash
# Installs what is missing (the only step that needs root, and only when something is
# missing), checks the shell scripts and the C++ format, then builds with warnings as errors
# and runs every test twice: a normal build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; cross-builds for Windows, runs every test of that build under
# Wine and compares its programs' outputs with the Linux ones byte for byte; runs each fuzz
# target for a short, fixed time, so that a new crash fails the run; runs the main job on the
# bundled sample. Ends with the Debian package: built and checked by lintian, then (as root)
# installed, used and removed again on this machine.
#
# Everything runs as on a person's terminal, whatever the caller (CI) set. SIGPIPE has its
# default action throughout: a parent that ignores it passes that on to every test and
# program, and hides one that a closed pipe would kill. The two Linux test runs differ in
# what else a person's shell may hold:
#   normal build:     the caller's user, no terminal, LANG and TERM unset, umask 022;
#   sanitizer build:  a terminal (a pseudo-terminal), LANG=C.UTF-8, TERM set, umask 077,
#                     and when started as root, an unprivileged user (nobody).
set -euo pipefail
# bash cannot undo a SIGPIPE ignored when it started: the script starts itself again.
if [[ ${TOOLKIT_PIPE_DEFAULT:-} != 1 ]]; then
  TOOLKIT_PIPE_DEFAULT=1 exec env --default-signal=PIPE bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install_deps.sh"
"$root/tools/check_scripts.sh"
"$root/tools/check_format.sh"

build() {
  "$root/tools/build.sh" "$@" -DTOOLKIT_WERROR=ON
}

build "$root/build"
env -u TERM "$root/tools/lib/ctest_as_user.sh" "$root/build" 022 "" </dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build "$root/build-sanitize" -DTOOLKIT_SANITIZE=ON -DTOOLKIT_BENCH=OFF
user=()
if [[ $(id -u) -eq 0 ]]; then
  nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  if "${nobody[@]}" test -x "$root/build-sanitize/tests/platform_test"; then
    home=$(mktemp -d)
    mkdir -p "$root/build-sanitize/Testing"
    chown -R nobody:nogroup "$home" "$root/build-sanitize/Testing"
    user=("${nobody[@]}" env HOME="$home" USER=nobody LOGNAME=nobody)
  else
    echo "test.sh: the user nobody cannot reach $root; the sanitizer build's tests run as root" >&2
  fi
fi
run_sanitized=("${user[@]}" bash "$root/tools/lib/ctest_as_user.sh" "$root/build-sanitize" 077 C.UTF-8)
if script -qec true /dev/null </dev/null >/dev/null 2>&1; then
  TERM=xterm-256color script -qefc "$(printf '%q ' "${run_sanitized[@]}")" /dev/null </dev/null
else
  echo "test.sh: no pseudo-terminal can be made here; the sanitizer build's tests run without one" >&2
  TERM=xterm-256color "${run_sanitized[@]}" </dev/null
fi
[[ -z ${home:-} ]] || rm -rf "$home"

"$root/tools/test_windows.sh"
"$root/tools/compare_windows.sh" "$root/build" "$root/build-windows"
"$root/tools/fuzz.sh" 30
"$root/tools/main_job.sh"
"$root/tools/package.sh"
if [[ $(id -u) -eq 0 ]]; then
  "$root/tools/check_package.sh"
else
  echo "test.sh: not root, so the package is not installed here; check_package.sh as root does it" >&2
fi
