# shellcheck shell=bash
# A wineserver that stays up through a run of many short Wine processes in one prefix.
# Without it, the server of a prefix ends a few seconds after its last process, and a
# process that starts just then can lose its connection ("wine client error: recvmsg:
# Connection reset by peer") and fail a test that did nothing wrong.
#   wine_server_hold PREFIX      waits for the prefix's server to end, then starts one that
#                                stays (the prefix must have been made: cmake/wine_run.sh)
#   wine_server_release PREFIX   ends it and every Wine process of the prefix
# Wine's own background processes (services.exe, winedevice.exe, ...) start with the first
# program and then live as long as the server, holding the standard streams they were
# started with: the hold starts them at once on /dev/null, or a caller that reads the first
# program's output through a pipe (ctest listing the tests) would wait for its end forever.
wine_server_hold() {
  WINEPREFIX=$1 timeout 60 /usr/lib/wine/wineserver -w || true
  WINEPREFIX=$1 /usr/lib/wine/wineserver -p
  bash "$(dirname "${BASH_SOURCE[0]}")/../../cmake/wine_run.sh" "$1" wineboot </dev/null >/dev/null 2>&1
}

wine_server_release() {
  WINEPREFIX=$1 timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true
}
