#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly and without a display, in the Wine prefix
# PREFIX (an absolute path), which is made on first use (once: runs that start together
# wait for it).
#   wine_run.sh PREFIX [PROGRAM.exe [ARGS...]]     (no PROGRAM: only make the prefix)
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps the bytes of ANSI names to the Linux file system's names through the locale;
# without one (a bare machine) names with bytes above 0x7F cannot be made.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# Debian's Wine has no preloader to keep the addresses Windows programs need free, so a
# randomised heap can take them: one start in a few thousand then fails at once, with no
# output ("failed to map the shared user data"). setarch -R turns address randomisation
# off for Wine and the processes it starts.
wine=(setarch -R /usr/lib/wine/wine64)
made=$prefix/made-for-the-toolkit
if [ ! -f "$made" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$made" ]; then
      "${wine[@]}" wineboot --init >/dev/null 2>&1
      touch "$made"
    fi
  ) 9>"$prefix.lock"
fi
[ $# -eq 0 ] || exec "${wine[@]}" "$@"
