#!/usr/bin/env bash
# The console programs as Windows users start them, under Wine on a private display:
# in a console of their own, as Explorer or a shortcut starts them, and in a console shared
# with a command prompt. console_session starts each program, types the user's answers as
# key presses and reports the screen. In a console of its own a program ends by asking for
# Enter, while it still runs, so that its window stays until the user has read it; in a
# shared console it ends by itself and never asks. Every case runs; the failed ones are
# listed at the end.
# Usage: console_test.sh CONSOLE_SESSION SPCFORGE TXTMERGE SPCPO SPCDESK_COM SPCDESK_EXE
#                        DATSIEVE_COM DATSIEVE_EXE SAMPLE_FOLDER VERSION
set -euo pipefail
console_session=$1
spcforge=$2
txtmerge=$3
spcpo=$4
spcdesk_com=$5
spcdesk_exe=$6
datsieve_com=$7
datsieve_exe=$8
sample=$9
version=${10}
source "$(dirname "$0")/../../tools/lib/gui_lib.sh"

# What the programs show, in one place. FOLDER is a Linux path; the programs name it as
# Windows does.
FILENAME_PROMPT="Please enter FILENAME: "
CONTINUE_PROMPT="Press 'y' to continue"
CLOSE_PROMPT="Press Enter to close this window."
ARCHIVE_MISSING="MythQuilter.dat: cannot open: No such file or directory"
not_found() {  # NAME FOLDER: a file NAME that FOLDER lacks
  echo "$1: cannot open: No such file or directory (looked in $(gui_path "$2"))"
}
no_folder() {  # FOLDER: a name whose folder does not exist
  echo "(there is no folder $(gui_path "$1"))"
}
usage_of() {  # PROGRAM: the first line of its help
  echo "usage: $1 "
}
version_of() {  # PROGRAM
  echo "$1 $version"
}

# The seconds console_session gives a program; a program that waits when it should not
# costs them.
SESSION_SECONDS=20

gui_setup
gui_start_xvfb
gui_start_wine
cases=$GUI_WORK/cases
mkdir -p "$cases"
failed=()
passed=0

flat() {  # TEXT: without spaces and line breaks, so that a console's wrapping does not count
  tr -d ' \n' <<<"$1"
}

# One case: console_session starts PROGRAM with ARGS in the folder $cases/NAME, made afresh
# (KIND "texts": copies of the sample's texts and their .ext files; "empty": nothing in it),
# in a console of its own (MODE "own") or a shared one ("shared"). The program must end
# with STATUS. CLOSE "close": its last screen line asks for Enter while it still runs, and
# is answered; "no-close": that question never shows. The clauses after the arguments:
#   :: answer TEXT KEYS   wait for TEXT on the screen, then type KEYS ("\n" is Enter)
#   :: shows TEXT         the screen shows TEXT (wherever the console wrapped it)
#   :: converted          mod/ holds an SPC file per text, equal to the sample's of its name
#   :: writes-nothing     the folder is as it was
# The program must still run at each answer.
check_case() {
  local name=$1 mode=$2 kind=$3 status=$4 close=$5 program=$6
  shift 6
  local folder=$cases/$name args=() answers=() shown=() checks=() before output
  while (($# > 0)) && [[ $1 != "::" ]]; do
    args+=("$1")
    shift
  done
  while (($# > 0)); do
    case $2 in
      answer)
        answers+=(--answer "$3" "$4")
        shift 4
        ;;
      shows)
        shown+=("$3")
        shift 3
        ;;
      converted | writes-nothing)
        checks+=("$2")
        shift 2
        ;;
      *) gui_fail "case $name: unknown clause \"$2\"" ;;
    esac
  done
  [[ $close != close ]] || answers+=(--answer "$CLOSE_PROMPT" '\n')
  mkdir "$folder"
  if [[ $kind == texts ]]; then
    cp "$sample"/text/*.txt "$folder"/
    cp "$sample"/text/*.ext "$folder"/ 2>/dev/null || true
  fi
  before=$(cd "$folder" && find . | sort)

  cd "$folder"
  gui_start "$name" "$console_session" "--$mode-console" --timeout "$SESSION_SECONDS" \
    "${answers[@]}" -- "$(gui_path "$program")" "${args[@]}"
  cd "$GUI_WORK"
  gui_wait_exit "$GUI_PID" $((SESSION_SECONDS + 40))
  output=$(tr -d '\r' <"$GUI_WORK/$name.out")

  local problems=() count=$((${#answers[@]} / 3)) screen tail line text
  if ((GUI_EXIT_CODE != 0)); then
    line=$(grep -E '^(timed out|console_session:)' <<<"$output" || true)
    problems+=("console_session ended with $GUI_EXIT_CODE: $line")
  else
    # The report: the screen, a line per answer, the exit status.
    screen=$(head -n -$((count + 1)) <<<"$output")
    tail=$(tail -n $((count + 1)) <<<"$output")
    [[ $(tail -n 1 <<<"$tail") == "exit status: $status" ]] ||
      problems+=("the program ended with \"$(tail -n 1 <<<"$tail")\", not $status")
    while IFS= read -r line; do
      [[ $line != answered:* || $line == *"(still running)" ]] ||
        problems+=("the program had ended at the question: ${line#answered: }")
    done <<<"$tail"
    if [[ $close == close ]]; then
      [[ $(tail -n 1 <<<"$screen") == "$CLOSE_PROMPT" ]] ||
        problems+=("the last line is not \"$CLOSE_PROMPT\"")
    elif [[ $(flat "$screen") == *"$(flat "$CLOSE_PROMPT")"* ]]; then
      problems+=("the screen shows \"$CLOSE_PROMPT\"")
    fi
    for text in "${shown[@]}"; do
      [[ $(flat "$screen") == *"$(flat "$text")"* ]] || problems+=("the screen lacks \"$text\"")
    done
  fi
  for line in "${checks[@]}"; do
    case $line in
      converted)
        for text in "$sample"/text/*.txt; do
          text=$(basename "$text" .txt)
          if [[ ! -f $folder/mod/$text.spc ]]; then
            problems+=("mod/$text.spc was not written")
          elif [[ -f $sample/spc/$text.spc ]] && ! cmp -s "$sample/spc/$text.spc" "$folder/mod/$text.spc"; then
            problems+=("mod/$text.spc differs from the sample's")
          fi
        done
        ;;
      writes-nothing)
        [[ $(cd "$folder" && find . | sort) == "$before" ]] ||
          problems+=("files were written: $(cd "$folder" && find . | sort | comm -13 <(echo "$before") -)")
        ;;
    esac
  done

  if ((${#problems[@]} == 0)); then
    passed=$((passed + 1))
    gui_note "pass: $name"
    return 0
  fi
  failed+=("$name")
  {
    echo "FAIL: $name ($mode console: $(basename "$program") ${args[*]})"
    printf '  %s\n' "${problems[@]}"
    echo "  console_session reported:"
    while IFS= read -r line; do echo "  | $line"; done <<<"$output"
  } >&2
}

# As Explorer starts them: a console of their own, which must stay until Enter.
check_case own_convert own texts 0 close "$spcforge" \
  :: answer "$FILENAME_PROMPT" '*\n' :: converted
check_case own_missing own texts 1 close "$spcforge" \
  :: answer "$FILENAME_PROMPT" 'nothere.txt\n' \
  :: shows "$(not_found nothere.txt "$cases/own_missing")"
check_case own_no_pieces own empty 1 close "$txtmerge" \
  :: answer "$CONTINUE_PROMPT" 'y\n' :: shows "$(not_found 0000.txt "$cases/own_no_pieces")"
check_case own_decode own empty 1 close "$datsieve_com" --decode :: shows "$ARCHIVE_MISSING"
# The window programs' .exe given a command line, as a shortcut gives it.
check_case own_version own empty 0 close "$spcdesk_exe" --version \
  :: shows "$(version_of spcdesk)"
check_case own_decode_window own empty 1 close "$datsieve_exe" --decode \
  :: shows "$ARCHIVE_MISSING"

# As a command prompt starts them: the prompt's console, which they leave as they end.
check_case shared_all shared texts 0 no-close "$spcforge" --all :: converted
check_case shared_prompt shared texts 0 no-close "$spcforge" \
  :: answer "$FILENAME_PROMPT" '*\n' :: converted
for program in "$spcforge" "$txtmerge" "$spcpo" "$spcdesk_com" "$datsieve_com"; do
  name=$(basename "$program")
  check_case "shared_help_${name%.*}" shared empty 0 no-close "$program" '/?' \
    :: shows "$(usage_of "${name%.*}")" :: writes-nothing
done
check_case shared_slash shared texts 1 no-close "$spcforge" sub/missing.txt \
  :: shows 'sub\missing.txt' :: shows "$(no_folder "$cases/shared_slash/sub")"

gui_note "$passed cases passed, ${#failed[@]} failed${failed[*]:+: ${failed[*]}}"
((${#failed[@]} == 0)) || exit 1
