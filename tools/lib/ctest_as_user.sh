#!/usr/bin/env bash
# Runs the tests of BUILD (ctest) as from a person's shell, whatever the caller set: from
# the user's home folder (else /), SIGPIPE at its default action, the umask UMASK and the
# locale LOCALE ("" for none: LANG, LANGUAGE and every LC_ variable unset).
#   tools/lib/ctest_as_user.sh BUILD UMASK LOCALE [ctest options...]
set -euo pipefail
[[ $# -ge 3 ]] || { echo "usage: ctest_as_user.sh BUILD UMASK LOCALE [ctest options...]" >&2; exit 2; }
build=$(realpath -m "$1") mask=$2 locale=$3
shift 3
umask "$mask"
for name in $(compgen -e); do
  [[ $name == LANG || $name == LANGUAGE || $name == LC_* ]] && unset "$name"
done
[[ -z $locale ]] || export LANG=$locale
cd "${HOME:-/}" 2>/dev/null || cd /
# (bash gives itself TERM=dumb where the environment has none, without passing it on.)
echo "ctest $build: user $(id -un), umask $(umask), LANG=${LANG-(unset)}, TERM=$(printenv TERM || echo "(unset)")," \
  "standard input $( [[ -t 0 ]] && echo "a terminal" || echo "no terminal"), in $PWD"
exec env --default-signal=PIPE ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
