#!/usr/bin/env bash
# The process benchmark: times the four programs as a user runs them (fresh processes,
# progress text written to a file) beside floors on the same bytes in the same run, and
# prints each program's time as a ratio to each floor: the median and the range over the
# runs. The floors are `cp` (cp -r for a folder); for the batches safe_copy_floor (the same
# files copied on all cores, each written as a nameless file named only when whole); for
# single big files stream_floor (read, XOR every byte, write through one reused 1 MiB
# buffer); for datsieve the zlib floor unpack_floor (uncompress and a plain write of the
# same members).
#
#   bench/run_programs.sh [--runs N] [--build DIR] [--work DIR] [WORKLOAD...]
#
# Workloads (default: all):
#   forge-batch  spcforge "*" on 10,000 speech texts of 2-4 KB
#   desk-batch   spcdesk --all-to-text on the 10,000 SPC files made from them
#   merge        txtmerge on 2,000 pieces of 64 KB
#   forge-big    spcforge on one 40 MB speech text (9,750 records of about 4 KB)
#   desk-big     spcdesk --to-text on the 40 MB SPC file made from it
#   unpack       datsieve --decode of a 500 MB archive (20,000 members of 25 KB)
#   po-export    spcpo export of the 10,000 SPC files, beside spcdesk --all-to-text on them
#   po-import    spcpo import of their PO files (every entry translated by msgen), beside
#                spcforge --all on the matching texts with the SPC files as originals
# The two spcpo workloads also print the ratio to the program they stand beside.
# Inputs are generated once into the work folder (default build/bench-work) and reused.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
build=$root/build
work=
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$(realpath "$2"); shift 2 ;;
    --work) work=$(realpath -m "$2"); shift 2 ;;
    --help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run_programs.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
work=${work:-$build/bench-work}
workloads=("$@")
((${#workloads[@]})) || workloads=(forge-batch desk-batch merge forge-big desk-big unpack po-export po-import)
bin=$build/bin
for program in "$bin"/{spcforge,spcdesk,spcpo,txtmerge,datsieve} "$build"/bench/{stream_floor,unpack_floor,safe_copy_floor} \
  "$build"/tools/make_{pieces,sample_archive}; do
  [ -x "$program" ] || { echo "run_programs.sh: $program is missing; build first" >&2; exit 2; }
done
mkdir -p "$work"

# --- inputs -------------------------------------------------------------------------------

# Writes COUNT speech texts named 00000.txt, ... into FOLDER, each of records of about
# RECORD bytes until it reaches between LOW and HIGH bytes; record numbers run 0001..9999
# and round again, as in a long text.
make_texts() {
  local folder=$1 count=$2 low=$3 high=$4 record=$5
  mkdir -p "$folder"
  awk -v folder="$folder" -v count="$count" -v low="$low" -v high="$high" -v record="$record" '
    BEGIN {
      srand(7)
      split("the quilt of myth threads river stone guard merchant north gate lantern ember ask me again traveller coins road silver night long is not where you came from keeper old bridge sings", words, " ")
      for (f = 0; f < count; f++) {
        name = sprintf("%05d.txt", f)
        size = low + int(rand() * (high - low + 1))
        total = 0; lines = 0
        while (total < size) {
          text = ""
          while (length(text) < record) text = text words[1 + int(rand() * 31)] " "
          body[++lines] = sprintf("[LINE:%04d]%s\r\n", lines % 10000, text)
          total += length(body[lines])
        }
        path = folder "/" name
        printf "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: %s[:::::]\r\n[:::::]HEADER: 7[:::::]\r\n[:::::]LINECOUNT: %d[:::::]\r\n", name, lines % 10000 > path
        for (i = 1; i <= lines; i++) printf "%s", body[i] > path
        printf "[:::::]Speech FINISH[:::::]" > path
        close(path)
        delete body
      }
    }'
}

# The SPC files of the texts in TEXTS, made by spcforge, moved into FOLDER.
make_spc_files() {
  local texts=$1 folder=$2
  rm -rf "$texts/mod"
  "$bin/spcforge" -q --all "$texts" 2>/dev/null || [ -d "$texts/mod" ]
  rm -rf "$folder"
  mv "$texts/mod" "$folder"
}

inputs_ready() { [ -f "$work/$1.ready" ]; }
mark_ready() { touch "$work/$1.ready"; }

prepare() {
  case $1 in
    forge-batch)
      inputs_ready texts || { rm -rf "$work/texts"; make_texts "$work/texts" 10000 2048 4096 60; mark_ready texts; } ;;
    desk-batch)
      prepare forge-batch
      inputs_ready spc || { make_spc_files "$work/texts" "$work/spc"; mark_ready spc; } ;;
    merge)
      inputs_ready pieces || {
        rm -rf "$work/pieces" "$work/merge-texts"
        make_texts "$work/merge-texts" 500 262144 262144 80
        "$build/tools/make_pieces" "$work/pieces" 65536 "$work/merge-texts"/*.txt >/dev/null
        rm -rf "$work/merge-texts"
        mark_ready pieces
      } ;;
    forge-big)
      # Records of about 4 KB: a game file's numbers stay below 10000.
      inputs_ready big-4k || {
        rm -rf "$work/big"
        make_texts "$work/big" 1 40000000 40000000 4000
        mark_ready big-4k
      } ;;
    desk-big)
      prepare forge-big
      inputs_ready big-4k-spc || {
        rm -rf "$work/big-spc"
        make_spc_files "$work/big" "$work/big-spc"
        mark_ready big-4k-spc
      } ;;
    unpack)
      inputs_ready archive || {
        rm -rf "$work/archive" "$work/members"
        make_texts "$work/members/spc" 20000 25000 25600 70
        make_texts "$work/members/d2d" 20 25000 25600 70
        (cd "$work/members/d2d" && for f in *.txt; do mv "$f" "${f%.txt}.d2d"; done)
        (cd "$work/members/spc" && for f in *.txt; do mv "$f" "${f%.txt}.spc"; done)
        mkdir -p "$work/archive"
        "$build/tools/make_sample_archive" --out "$work/archive/MythQuilter.dat" \
          --d2d "$work/members/d2d" --spc "$work/members/spc" >/dev/null
        "$build/bench/unpack_floor" --prepare "$work/members/spc" "$work/archive-floor.store"
        cp -r "$work/members/d2d" "$work/archive-floor-d2d"
        rm -rf "$work/members"
        mark_ready archive
      } ;;
    po-export) prepare desk-batch ;;
    po-import)
      prepare desk-batch
      inputs_ready po-import || {
        rm -rf "$work/po-import"
        mkdir -p "$work/po-import"
        cp -r "$work/spc" "$work/po-import/spc"
        "$bin/spcpo" export -q "$work/spc" "$work/po-import/po"
        find "$work/po-import/po" -name '*.po' -print0 | xargs -0 -P"$(nproc)" -I{} msgen -o {} {}
        mark_ready po-import
      } ;;
    *) echo "run_programs.sh: unknown workload $1" >&2; exit 2 ;;
  esac
}

# --- timing -------------------------------------------------------------------------------

# Runs a command (after writing back every dirty page, untimed) and appends its wall time
# in seconds to the list named by the first argument.
timed() {
  local -n list=$1
  shift
  sync
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  list+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')")
}

# Prints "median [min-max]" of the ratios program[i] / floor[i].
ratios() {
  local -n numerators=$1 denominators=$2
  local i
  for i in "${!numerators[@]}"; do
    awk -v p="${numerators[$i]}" -v f="${denominators[$i]}" 'BEGIN { printf "%.3f\n", p / f }'
  done | sort -n | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2fx [%.2f-%.2f]", m, v[1], v[NR] }'
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    printf "%.3f s", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The program run of each workload, in its scratch folder, progress to a log file.
run_program() {
  local scratch=$work/run
  case $1 in
    forge-batch) (cd "$scratch" && printf '*\n' | "$bin/spcforge" >"$work/log" 2>&1) ;;
    desk-batch) "$bin/spcdesk" --all-to-text "$scratch" >"$work/log" 2>&1 ;;
    merge) (cd "$scratch" && printf 'y\n' | "$bin/txtmerge" >"$work/log" 2>&1) ;;
    forge-big) (cd "$scratch" && printf '00000.txt\n' | "$bin/spcforge" >"$work/log" 2>&1) ;;
    desk-big) "$bin/spcdesk" --to-text "$scratch/00000.spc" >"$work/log" 2>&1 ;;
    unpack) "$bin/datsieve" --decode "$scratch" >"$work/log" 2>&1 ;;
    po-export) "$bin/spcpo" export "$scratch" "$work/run-po" >"$work/log" 2>&1 ;;
    po-import) "$bin/spcpo" import "$scratch/po" "$scratch/spc" "$scratch/out" >"$work/log" 2>&1 ;;
  esac || { echo "run_programs.sh: $1 failed:" >&2; tail -n 20 "$work/log" >&2; exit 1; }
}

# The program a spcpo workload stands beside, on its fresh copy in $work/peer.
run_peer() {
  case $1 in
    po-export) "$bin/spcdesk" --all-to-text "$work/peer" >"$work/log" 2>&1 ;;
    po-import) "$bin/spcforge" --all --original "$work/spc" "$work/peer" >"$work/log" 2>&1 ;;
  esac || { echo "run_programs.sh: the program beside $1 failed:" >&2; tail -n 20 "$work/log" >&2; exit 1; }
}

# The input of the program a spcpo workload stands beside, and its name in the report.
peer_input() {
  case $1 in
    po-export) echo "$work/spc" ;;
    po-import) echo "$work/texts" ;;
  esac
}
peer_name() {
  case $1 in
    po-export) echo "spcdesk --all-to-text" ;;
    po-import) echo "spcforge --all" ;;
  esac
}

# The floor of datsieve: the same members inflated by zlib and written plainly.
zlib_floor() {
  cp -r "$work/archive-floor-d2d" "$work/floor-out/d2d"
  "$build/bench/unpack_floor" "$work/archive-floor.store" "$work/floor-out/spc"
}

# The folder of each workload's input.
input_of() {
  case $1 in
    forge-batch) echo "$work/texts" ;;
    desk-batch) echo "$work/spc" ;;
    merge) echo "$work/pieces" ;;
    forge-big) echo "$work/big" ;;
    desk-big) echo "$work/big-spc" ;;
    unpack) echo "$work/archive" ;;
    po-export) echo "$work/spc" ;;
    po-import) echo "$work/po-import" ;;
  esac
}

bench_workload() {
  local workload=$1 input
  input=$(input_of "$workload")
  local programTimes=() copyTimes=() safeTimes=() streamTimes=() zlibTimes=() peerTimes=() run
  for ((run = 0; run <= runs; run++)); do
    # A fresh copy of the input for the program, outside the timing; run 0 warms the caches
    # and is not counted.
    rm -rf "$work/run" "$work/copy" "$work/floor-out" "$work/run-po" "$work/peer"
    cp -r "$input" "$work/run"
    local p=() c=() f=() s=() z=() e=()
    timed c cp -r "$input" "$work/copy"
    timed p run_program "$workload"
    case $workload in
      po-export | po-import)
        cp -r "$(peer_input "$workload")" "$work/peer"
        timed e run_peer "$workload"
        # The import's floor: its PO files copied as the batches' are (the SPC files are
        # only read).
        local floorInput=$input
        [ "$workload" = po-import ] && floorInput=$input/po
        timed f "$build/bench/safe_copy_floor" "$floorInput" "$work/floor-out" ;;
      forge-batch | desk-batch)
        timed f "$build/bench/safe_copy_floor" "$input" "$work/floor-out" ;;
      forge-big | desk-big)
        local file
        file=$(find "$input" -type f | head -n 1)
        timed s "$build/bench/stream_floor" "$file" "$work/floor-out" ;;
      unpack)
        mkdir -p "$work/floor-out/spc"
        timed z zlib_floor ;;
    esac
    ((run == 0)) && continue
    programTimes+=("${p[@]}")
    copyTimes+=("${c[@]}")
    safeTimes+=("${f[@]}")
    streamTimes+=("${s[@]}")
    zlibTimes+=("${z[@]}")
    peerTimes+=("${e[@]}")
  done
  local size
  size=$(du -sh --apparent-size "$input" | cut -f1)
  printf '%-12s %6s  program %s  cp %s  ratio to cp %s' "$workload" "$size" \
    "$(median "${programTimes[@]}")" "$(median "${copyTimes[@]}")" "$(ratios programTimes copyTimes)"
  ((${#safeTimes[@]})) && printf '  to safe-copy floor %s (floor to cp %s)' \
    "$(ratios programTimes safeTimes)" "$(ratios safeTimes copyTimes)"
  ((${#streamTimes[@]})) && printf '  to stream floor %s' "$(ratios programTimes streamTimes)"
  ((${#peerTimes[@]})) && printf '  to %s %s (%s)' "$(peer_name "$workload")" \
    "$(ratios programTimes peerTimes)" "$(median "${peerTimes[@]}")"
  ((${#zlibTimes[@]})) && printf '  to zlib floor %s (zlib floor %s)' "$(ratios programTimes zlibTimes)" \
    "$(median "${zlibTimes[@]}")"
  echo
  rm -rf "$work/run" "$work/copy" "$work/floor-out" "$work/run-po" "$work/peer"
}

echo "# $runs runs each after one warm-up; ratio = program time / floor time in the same run"
echo "# median [min-max]; $(nproc) cores; $(date -u +%Y-%m-%dT%H:%MZ)"
for workload in "${workloads[@]}"; do
  prepare "$workload"
  bench_workload "$workload"
done
