#!/usr/bin/env bash
# Builds the Debian package of the toolkit, build-release/packages/<name>_<version>_amd64.deb:
# a release build with Debian's hardening flags (dpkg-buildflags), installed and packed by
# CPack (cmake/packaging.cmake), then checked by lintian, which must find no error.
#   tools/package.sh [BUILD_DIR]    (default: build-release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-release}")
"$root/tools/install_deps.sh"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_BUILD_TESTS=OFF \
  -DTOOLKIT_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(echo "$build"/packages/*.deb)
[[ -f $package ]] || { echo "package.sh: CPack made no package in $build/packages" >&2; exit 1; }

# lintian as an unprivileged user when run as root, as it asks.
lintian_cmd=(lintian --fail-on error --info --display-info "$package")
if [[ $(id -u) -eq 0 ]] && setpriv --reuid=nobody --regid=nogroup --clear-groups test -r "$package"; then
  lintian_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp "${lintian_cmd[@]}")
fi
"${lintian_cmd[@]}" || { echo "package.sh: lintian finds errors in $package" >&2; exit 1; }
echo "Packed $package ($(du -k "$package" | cut -f1) KiB)"
dpkg-deb --field "$package" Depends
