#!/usr/bin/env bash
# Main-job step: lays out a game archive MythQuilter.dat in a work folder from the bundled
# sample members, for datsieve to unpack.
#
#   tools/steps/lay_out_sample_archive.sh WORK_FOLDER [KEY]
#
# The files of sample/d2d become the d2d members as they are, the files of sample/spc the
# spc members compressed with zlib, each in byte order of their names; KEY (0..255,
# default 90) is the archive's key byte. Unpacking WORK_FOLDER/MythQuilter.dat must give
# back WORK_FOLDER/d2d and WORK_FOLDER/spc equal to sample/d2d and sample/spc.
# make_sample_archive comes from $TOOLKIT_TOOLS (default build/tools). Exit status 0 only
# when the archive was written.
set -euo pipefail
source "$(dirname "$0")/../lib/step_lib.sh"

[[ $# -ge 1 && $# -le 2 ]] || step_fail "usage: lay_out_sample_archive.sh WORK_FOLDER [KEY]"
work=$1
key=${2:-90}
[[ -d $work ]] || step_fail "$work: no such folder"
step_need "$tools/make_sample_archive"

"$tools/make_sample_archive" --key "$key" --out "$work/MythQuilter.dat" \
  --d2d "$root/sample/d2d" --spc "$root/sample/spc" || step_fail "make_sample_archive failed"
