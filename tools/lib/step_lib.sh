# shellcheck shell=bash
# What the main job's steps share; sourced by each step script.
#   root    the project's root
#   bin     the programs: $TOOLKIT_BIN, default build/bin
#   tools   the developer tools: $TOOLKIT_TOOLS, default the tools folder beside bin
#   step_fail MESSAGE      "<step>: MESSAGE" on standard error, exit status 1
#   step_need PROGRAM...   fails unless each program (a path) is built
# shellcheck disable=SC2034  # root, bin and tools are for the step that sources this
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=${TOOLKIT_BIN:-$root/build/bin}
tools=${TOOLKIT_TOOLS:-$bin/../tools}

step_fail() {
  echo "$(basename "$0" .sh): $*" >&2
  exit 1
}

step_need() {
  local program
  for program in "$@"; do
    [[ -x $program ]] || step_fail "$program: not built"
  done
}
