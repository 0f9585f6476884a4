#!/usr/bin/env bash
# Proves the Debian package as a user meets it, on this machine (as root; it installs the
# package and removes it again):
#   1. `apt-get install ./PACKAGE` installs it with its dependencies;
#   2. every program runs from PATH, as /usr/bin/NAME, with the package's version;
#   3. `man NAME` shows each program's page;
#   4. the main job runs on the bundled sample with the installed programs;
#   5. `apt-get remove` leaves none of the package's files behind.
#   tools/check_package.sh [PACKAGE]    (default: the one tools/package.sh made)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
package=$(realpath "${1:-$(echo "$root"/build-release/packages/*.deb)}")
fail() {
  echo "check_package.sh: $*" >&2
  exit 1
}
[[ -f $package ]] || fail "$package: no such package; make it with tools/package.sh"
[[ $(id -u) -eq 0 ]] || fail "installing $package needs root: run this as root"
name=$(dpkg-deb --field "$package" Package)
version=$(dpkg-deb --field "$package" Version)
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
  fail "$name is installed already: remove it first (apt-get remove $name)"
fi

echo "== 1. apt-get install $package"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
mapfile -t files < <(dpkg -L "$name" | while read -r path; do [[ -d $path ]] || echo "$path"; done)
# The package is removed however the checks end.
remove() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$name" >/dev/null
}
trap remove EXIT

echo "== 2. the programs on PATH, at version $version"
mapfile -t programs < <(printf '%s\n' "${files[@]}" | sed -n 's|^/usr/bin/||p')
((${#programs[@]} == 5)) || fail "the package holds ${#programs[@]} programs, not 5: ${programs[*]}"
for program in "${programs[@]}"; do
  [[ $(command -v "$program") == /usr/bin/$program ]] || fail "$program: not found on PATH as /usr/bin/$program"
  [[ $("$program" --version) == "$program $version" ]] ||
    fail "$program --version says '$("$program" --version)', not '$program $version'"

  echo "== 3. man $program"
  page=$(MANWIDTH=80 man -P cat "$program" 2>/dev/null) || fail "man $program shows no page"
  grep -q "^SYNOPSIS" <<<"$page" || fail "man $program: the page has no SYNOPSIS"
done

echo "== 4. the main job with the installed programs"
TOOLKIT_BIN=/usr/bin TOOLKIT_TOOLS=$(dirname "$(dirname "$package")")/tools "$root/tools/main_job.sh" >/dev/null

echo "== 5. apt-get remove $name"
trap - EXIT
remove
for file in "${files[@]}"; do
  [[ ! -e $file ]] || fail "$file is left behind after apt-get remove $name"
done
echo "check_package.sh: $package installs, runs and removes cleanly (${#files[@]} files)"
