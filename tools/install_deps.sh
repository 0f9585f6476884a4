#!/usr/bin/env bash
# Installs the Debian packages that the build, the programs and the tests need, when any
# of them is missing. Run as root (or with sudo) on Debian 12.
#   install_deps.sh           the Linux build and its tests
#   install_deps.sh windows   also the Windows cross build and Wine to test it
set -euo pipefail

# fluid: FLTK's CMake package files name the fluid program, and CMake refuses the whole
# package when it is missing. clang, libFuzzer and clang's sanitizer runtimes build the fuzz
# targets. gettext and translate-toolkit are the translation tools whose programs (msgfmt,
# msgcat, msgen, msgmerge, pocount) the tests hold spcpo's PO files against. help2man writes
# the manual pages from each program's --help, and man-db shows them; dpkg-dev and file let
# CPack compute the Debian package's dependencies, and lintian checks the package.
packages=(
  cmake make g++ pkg-config clang-14 libfuzzer-14-dev libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libdeflate-dev libfltk1.3-dev fluid
  xvfb xdotool imagemagick x11-utils fonts-dejavu-core shellcheck clang-format-14
  gettext translate-toolkit help2man man-db dpkg-dev file lintian
)
# The -posix compilers (C++ threads), zlib and the GoogleTest source for mingw-w64; Wine
# runs the tests; zip packs the executables for Windows users, and unzip opens the package
# again to test it; icoutils (wrestool) reads the resources the executables carry.
if [ "${1:-}" = windows ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
    wine wine64 zip unzip icoutils
  )
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
