#!/usr/bin/env bash
# Checks that every C++ file of the project has the one format (.clang-format). To apply it:
#   git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
                     find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if ! clang-format-14 --dry-run --Werror "${files[@]}"; then
  echo "check_format.sh: the files above differ from .clang-format; apply it with clang-format-14 -i" >&2
  exit 1
fi
echo "clang-format: ${#files[@]} files clean"
