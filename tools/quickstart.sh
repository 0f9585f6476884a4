#!/usr/bin/env bash
# Installs what is missing, builds, and runs the toolkit's main job on the bundled sample.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install_deps.sh"
"$root/tools/build.sh" "$root/build" -DTOOLKIT_BENCH=OFF
"$root/tools/main_job.sh"
