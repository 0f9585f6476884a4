#!/usr/bin/env bash
# Checks every shell script of the project with shellcheck (settings in .shellcheckrc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run 2>/dev/null ||
                       find tools tests .ci -name '*.sh' -o -name run -path '.ci/*')
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
