# shellcheck shell=bash
# Helpers for tests that drive the window programs on a private Xvfb display.
#
# Source this file from a bash script that runs with `set -euo pipefail`, then:
#   gui_setup                        work folder $GUI_WORK, clean-up on every way out
#   gui_start_xvfb                   private display, exported as DISPLAY
#   gui_start NAME PROGRAM ARGS...   start a program; $GUI_PID, NAME.out, NAME.err
#   gui_run PROGRAM ARGS...          run a program to its end
#   gui_path PATH                    PATH as the started programs name it
#   wid=$(gui_wait_program_window TITLE)  wait for the started program's main window
#   wid=$(gui_wait_window TITLE)     wait for a shown window with exactly that title
#   gui_menu "$wid" f x              alt+f, then x: the item "E&xit" of "&File"
#   gui_answer_box CAPTION [KEY]     answer a modal box (default Return)
#   gui_answer_box_with_icon CAPTION ICON  the same, once it shows ICON (error, exclamation)
#   gui_choose_file PATH             confirm the file-open dialog with a full path
#   gui_choose_listed_file COUNT     choose the COUNT-th file of the dialog's list
#   gui_enter_folder NAME            enter the folder NAME in the file-open dialog
#   gui_choose_listed_folder COUNT TITLE  choose the COUNT-th folder of the folder dialog
#   gui_drag FROM_WID TO_WID         drag with the mouse from one window into another
#   gui_program_text TEXT            TEXT as the started programs write it
#   gui_wait_colour R G B            until a screenshot holds that exact colour
#   gui_wait_exit "$GUI_PID"         until the program ends; its code in $GUI_EXIT_CODE
#
# A PROGRAM whose name ends in ".exe" is a Windows program: it runs under Wine, in the Wine
# prefix that TOOLKIT_WINE_PREFIX names (made on first use), on the private display, and
# the paths it takes and gives are Windows paths (gui_path; "/" is drive Z:).
#
# Every wait is bounded and fails the test with a message when its time runs out. Each
# process started here is ended by its process id when the script exits, however it
# exits (failure, `timeout`, Ctrl-C). Failed runs keep $GUI_WORK, with the screenshots,
# the programs' output and the Xvfb log, and name it on stderr.

GUI_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
GUI_WORK=""
GUI_PIDS=()
GUI_PID=""
GUI_EXIT_CODE=""
GUI_SHOT_COUNT=0
GUI_WINE=""
GUI_COMMAND=()
GUI_USER_HOME=""

# Fails the test with MESSAGE, keeping a screenshot of the moment as failure.png, and
# shows what is needed to tell why where only the test's output is kept (CI): the
# titled windows on the display and the started programs' own output.
gui_fail() {
  echo "FAIL: $*" >&2
  if [[ -n $GUI_WORK && -n ${DISPLAY:-} ]]; then
    timeout 10 import -window root "$GUI_WORK/failure.png" 2>/dev/null || true
    echo "gui: windows with a title on $DISPLAY:" >&2
    timeout 10 xwininfo -root -tree 2>&1 | grep -F '"' | grep -vF '(has no name)' | sed 's/^ */  /' >&2 || true
  fi
  gui_show_output
  exit 1
}

# Prints the last lines of each non-empty output file of the programs started here.
gui_show_output() {
  local file
  [[ -n $GUI_WORK ]] || return 0
  for file in "$GUI_WORK"/*.out "$GUI_WORK"/*.err "$GUI_WORK"/xvfb.log; do
    [[ -s $file ]] || continue
    echo "gui: last lines of $(basename "$file"):" >&2
    tail -n 20 "$file" | sed 's/^/  /' >&2
  done
}

gui_note() {
  echo "gui: $*" >&2
}

# Runs xdotool with a bound on its time, so that a stuck X server cannot hang the test.
gui_xdotool() {
  timeout 10 xdotool "$@"
}

# True while process PID runs; an ended child that is not yet waited for does not count.
gui_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# Ends the processes started here, newest first: TERM, up to 2 s of grace, then KILL.
# With Wine, its server first ends every process of the test's prefix, the services
# that Wine started beside the programs among them (they outlive a server that is only
# ended).
gui_cleanup() {
  local status=$? i pid tries
  [[ -z $GUI_WINE ]] || timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true
  for ((i = ${#GUI_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${GUI_PIDS[i]}
    kill -TERM "$pid" 2>/dev/null || continue
    for ((tries = 0; tries < 20; tries++)); do
      gui_running "$pid" || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  GUI_PIDS=()
  if [[ -n $GUI_WORK ]]; then
    if ((status == 0)); then
      rm -rf "$GUI_WORK"
    else
      echo "gui: kept $GUI_WORK for a look" >&2
    fi
  fi
  return "$status"
}

# Makes the work folder $GUI_WORK and arranges the clean-up. HOME moves into it too, as
# FLTK keeps the file chooser's settings under HOME. DISPLAY is cleared until the private
# display is up. In sanitizer builds the leak check leaves out the font caches that
# fontconfig never frees (lsan.supp).
gui_setup() {
  unset DISPLAY
  export LSAN_OPTIONS="suppressions=$GUI_LIB_DIR/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  GUI_WORK=$(mktemp -d "${TMPDIR:-/tmp}/gui-test.XXXXXX")
  GUI_USER_HOME=${HOME:-}
  trap gui_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  export HOME="$GUI_WORK/home"
  mkdir -p "$HOME"
}

# Starts Xvfb on a display that Xvfb itself finds free (no race with other tests) and
# exports DISPLAY once the server takes connections.
gui_start_xvfb() {
  local number_file="$GUI_WORK/xvfb.display" tries number
  : >"$number_file"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" \
    >"$GUI_WORK/xvfb.log" 2>&1 &
  GUI_PIDS+=("$!")
  local xvfb_pid=$!
  for ((tries = 0; tries < 300; tries++)); do
    number=$(tr -dc '0-9' <"$number_file")
    if [[ -n $number ]]; then
      export DISPLAY=":$number"
      gui_note "Xvfb $xvfb_pid on $DISPLAY"
      return 0
    fi
    gui_running "$xvfb_pid" || gui_fail "Xvfb ended at start: $(cat "$GUI_WORK/xvfb.log")"
    sleep 0.1
  done
  gui_fail "Xvfb gave no display within 30 s"
}

# Readies Wine for the Windows programs, once: makes the prefix if it is new, waits until
# a server left by an earlier user of the prefix has ended, and starts the prefix's
# wineserver in the foreground, so that the clean-up ends it (and the Wine processes
# that hang on it) by its process id. Keys, windows and boxes then behave as below.
gui_start_wine() {
  local prefix=${TOOLKIT_WINE_PREFIX:-}
  [[ -z $GUI_WINE ]] || return 0
  [[ $prefix == /* ]] || gui_fail "a Windows program needs TOOLKIT_WINE_PREFIX, a full path"
  [[ -n ${DISPLAY:-} ]] || gui_fail "gui_start_wine before gui_start_xvfb"
  # A new prefix links its user folders (Desktop among them) to HOME, which must outlive
  # the test: without a Desktop the shell's folders, and the folder dialog, fail.
  HOME=$GUI_USER_HOME bash "$GUI_LIB_DIR/../../cmake/wine_run.sh" "$prefix" ||
    gui_fail "cannot make the Wine prefix $prefix"
  # The locale maps the bytes of ANSI names to file names (see cmake/wine_run.sh).
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
  timeout 30 /usr/lib/wine/wineserver -w || gui_fail "the wineserver of $prefix did not end"
  /usr/lib/wine/wineserver -f -p >"$GUI_WORK/wineserver.log" 2>&1 &
  GUI_PIDS+=("$!")
  GUI_WINE=/usr/lib/wine/wine64
  gui_note "wineserver $! for $prefix"
}

# Sets GUI_COMMAND to the command that runs PROGRAM: itself, or Wine and it for a
# Windows program (Wine is readied first).
gui_command() {
  GUI_COMMAND=("$1")
  if [[ $1 == *.exe ]]; then
    gui_start_wine
    # Without address randomisation, as cmake/wine_run.sh starts Wine.
    GUI_COMMAND=(setarch -R "$GUI_WINE" "$1")
  fi
}

# Starts PROGRAM ARGS... in the background with its output in $GUI_WORK/NAME.out and
# NAME.err; sets GUI_PID. Call it directly, not in $(...), so that the clean-up knows it.
gui_start() {
  local name=$1
  shift
  gui_command "$1"
  "${GUI_COMMAND[@]}" "${@:2}" >"$GUI_WORK/$name.out" 2>"$GUI_WORK/$name.err" &
  GUI_PID=$!
  GUI_PIDS+=("$GUI_PID")
}

# Runs PROGRAM ARGS... to its end in the foreground, as gui_start would start it.
gui_run() {
  gui_command "$1"
  "${GUI_COMMAND[@]}" "${@:2}"
}

# Prints the full path PATH as the programs under test take and give it: unchanged, or
# for Windows programs as a path on drive Z:, which Wine maps to "/".
gui_path() {
  if [[ -n $GUI_WINE ]]; then
    printf 'Z:%s\n' "${1//\//\\}"
  else
    printf '%s\n' "$1"
  fi
}

# Prints TEXT as a basic regular expression that matches only TEXT.
gui_exact_name() {
  printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
}

# Prints the id of a shown window titled exactly TITLE, or nothing when there is none.
gui_find_window() {
  gui_xdotool search --onlyvisible --name "$(gui_exact_name "$1")" 2>/dev/null | head -n 1 || true
}

# Prints the id of a shown window titled exactly TITLE, waiting up to SECONDS (10). With
# PID, fails at once when that process ends first.
gui_wait_window() {
  local title=$1 seconds=${2:-10} pid=${3:-} tries wid
  for ((tries = 0; tries < seconds * 10; tries++)); do
    wid=$(gui_find_window "$title")
    if [[ -n $wid ]]; then
      echo "$wid"
      return 0
    fi
    [[ -z $pid ]] || gui_running "$pid" ||
      gui_fail "the program (process $pid) ended before it showed a window titled \"$title\""
    sleep 0.1
  done
  gui_fail "no window titled \"$title\" within $seconds s${pid:+; the program still runs}"
}

# Prints the id of the main window, titled TITLE, of the program gui_start started last,
# waiting up to SECONDS (60: a program's first start on a fresh machine may be slow).
# Fails at once when the program ends first.
gui_wait_program_window() {
  gui_wait_window "$1" "${2:-60}" "$GUI_PID"
}

# Waits up to SECONDS (10) until no shown window is titled TITLE.
gui_wait_window_gone() {
  local title=$1 seconds=${2:-10} tries
  for ((tries = 0; tries < seconds * 10; tries++)); do
    [[ -z $(gui_find_window "$title") ]] && return 0
    sleep 0.1
  done
  gui_fail "the window \"$title\" is still there after $seconds s"
}

# Gives window WID the focus and presses each KEY in turn (xdotool key names). There is
# no window manager, so the focus is set before every key. The keys go through XTEST to
# the focused window, not to WID by name: when a key closes WID, the key release must
# still reach the server, or the key stays down and the next press of it is lost.
gui_key() {
  local wid=$1 key
  shift
  for key in "$@"; do
    gui_xdotool windowfocus "$wid" || gui_fail "cannot focus window $wid"
    gui_xdotool key "$key" || gui_fail "cannot press $key"
  done
}

# Types TEXT into window WID, which gets the focus first.
gui_type() {
  gui_xdotool windowfocus "$1" || gui_fail "cannot focus window $1"
  # xdotool reads TEXT in the locale's character set: the tests' texts are UTF-8, whatever
  # locale the test runs in (none, as a rule).
  LC_ALL=C.UTF-8 gui_xdotool type --delay 30 "$2" || gui_fail "cannot type \"$2\""
}

# Picks a menu item with the keyboard: alt+MENU_LETTER opens the menu whose label has
# "&" before that letter, then ITEM_LETTER picks the item marked the same way.
gui_menu() {
  local wid=$1 menu_letter=$2 item_letter=$3
  gui_key "$wid" "alt+$menu_letter"
  sleep 0.3
  gui_key "$wid" "$item_letter"
}

# Waits for the modal box titled CAPTION, presses KEY (Return) in it and waits until it
# has gone.
gui_answer_box() {
  local caption=$1 key=${2:-Return} wid
  wid=$(gui_wait_window "$caption")
  sleep 0.2
  gui_key "$wid" "$key"
  gui_wait_window_gone "$caption"
}

# Confirms the file-open dialog (titled TITLE, "Open") with the file at PATH, a full path.
# The keys: End, shift+Home and BackSpace empty the file name field, which has the focus;
# then "/" and the path are typed and Return confirms. The extra "/" comes first because
# FLTK's chooser takes a "/" typed into an empty field as a switch to its list of file
# systems, and keeps the characters after it as typed. Windows programs get the path as
# a Windows path, without the extra "/".
gui_choose_file() {
  local path=$1 title=${2:-Open} wid
  [[ $path == /* ]] || gui_fail "gui_choose_file needs a full path, not \"$path\""
  wid=$(gui_wait_window "$title")
  sleep 0.3
  gui_key "$wid" End shift+Home BackSpace
  if [[ -n $GUI_WINE ]]; then
    gui_type "$wid" "$(gui_path "$path")"
  else
    gui_type "$wid" "/"
    gui_type "$wid" "$path"
  fi
  sleep 0.3
  gui_key "$wid" Return
  gui_wait_window_gone "$title"
}

# Chooses, in the file-open dialog (titled TITLE, "Open"), the file that stands COUNT rows
# below "../" in its list, as a person does from the keyboard: shift+Tab three times moves
# from the file name field to the list, Down COUNT times picks the row, Return confirms.
# The Windows dialog (under Wine) lists folders first too, but without "../" and with no
# row picked: Tab four times (past the file type, Open, Cancel) reaches its list, whose
# first Down picks the first row.
gui_choose_listed_file() {
  local count=$1 title=${2:-Open} wid i
  wid=$(gui_wait_window "$title")
  sleep 0.3
  if [[ -n $GUI_WINE ]]; then
    gui_key "$wid" Tab Tab Tab Tab
  else
    gui_key "$wid" shift+Tab shift+Tab shift+Tab
  fi
  for ((i = 0; i < count; i++)); do gui_key "$wid" Down; done
  sleep 0.3
  gui_key "$wid" Return
  gui_wait_window_gone "$title"
}

# Enters, in the file-open dialog (titled TITLE, "Open"), the folder NAME of the folder it
# shows, as a person does from the keyboard: End, shift+Home and BackSpace empty the file
# name field, NAME is typed and Return enters the folder; the field keeps the focus, for
# gui_choose_listed_file. (Return on a folder of the list does not enter it: the Windows
# dialog under Wine takes Return for its Open button, which needs a name; FLTK's chooser
# only copies the folder's path into the field.)
gui_enter_folder() {
  local name=$1 title=${2:-Open} wid
  wid=$(gui_wait_window "$title")
  sleep 0.3
  gui_key "$wid" End shift+Home BackSpace
  gui_type "$wid" "$name"
  sleep 0.3
  gui_key "$wid" Return
  sleep 0.5
}

# Chooses, in the folder dialog titled TITLE, the folder that stands COUNT rows down its
# list, from the keyboard: shift+Tab three times moves from the name field to the list,
# whose first row is "../"; Down COUNT times picks the row and Return confirms. The Windows
# dialog (under Wine) lists the folders without "../": Tab three times reaches its list,
# and its first Down picks the first folder.
gui_choose_listed_folder() {
  local count=$1 title=$2 wid i
  wid=$(gui_wait_window "$title")
  sleep 0.5
  if [[ -n $GUI_WINE ]]; then
    gui_key "$wid" Tab Tab Tab
  else
    gui_key "$wid" shift+Tab shift+Tab shift+Tab
  fi
  for ((i = 0; i < count; i++)); do gui_key "$wid" Down; done
  sleep 0.3
  gui_key "$wid" Return
  gui_wait_window_gone "$title"
}

# Drags with the left mouse button from the middle of window FROM_WID to a point inside
# window TO_WID, moving in steps so that the drag source sees the mouse on its way.
gui_drag() {
  local from=$1 to=$2
  gui_xdotool mousemove --window "$from" 40 40 || gui_fail "cannot move the mouse to $from"
  gui_xdotool mousedown 1 || gui_fail "cannot press the mouse button"
  sleep 0.2
  gui_xdotool mousemove --window "$to" 100 80 || gui_fail "cannot move the mouse to $to"
  sleep 0.3
  gui_xdotool mousemove --window "$to" 110 90 || gui_fail "cannot move the mouse to $to"
  sleep 0.3
  gui_xdotool mouseup 1 || gui_fail "cannot release the mouse button"
}

# Drags PATH... onto window WID as a file manager does: the tests' drag source
# (platform/window/testing/xdnd_drag_source.cpp, the program DRAG_SOURCE) offers them and
# gui_drag carries them over. GUI_EXIT_CODE is then the source's status: 0 when the window
# took them.
gui_offer_drop() {
  local drag_source=$1 wid=$2 source_pid
  shift 2
  gui_start source "$drag_source" "$@"
  source_pid=$GUI_PID
  gui_wait_line "$GUI_WORK/source.out" "ready"
  gui_drag "$(gui_wait_window "Drag Source")" "$wid"
  gui_wait_exit "$source_pid" 20
}

# gui_offer_drop, failing when the window did not take the files.
gui_drop() {
  gui_offer_drop "$@"
  ((GUI_EXIT_CODE == 0)) || gui_fail "the window refused the drop (drag source: $GUI_EXIT_CODE)"
}

# Prints TEXT (UTF-8) as the programs under test write it: unchanged, or for Windows
# programs in their ANSI code page, which is Windows-1252 under Wine in the C.UTF-8 locale
# that gui_start_wine sets.
gui_program_text() {
  if [[ -n $GUI_WINE ]]; then
    printf '%s\n' "$1" | iconv -f UTF-8 -t CP1252 || gui_fail "\"$1\" has no Windows-1252 form"
  else
    printf '%s\n' "$1"
  fi
}

# Saves a screenshot of the whole display as FILE.
gui_screenshot() {
  timeout 20 import -window root "$1" || gui_fail "no screenshot in $1"
}

# True when the picture FILE holds at least one pixel of exactly the colour R G B.
gui_has_colour() {
  local file=$1 hex counts
  hex=$(printf '#%02X%02X%02X' "$2" "$3" "$4")
  counts=$(timeout 20 convert "$file" -format %c histogram:info:-) || gui_fail "cannot read $file"
  grep -q " $hex " <<<"$counts"
}

# Prints the icon that the box titled CAPTION shows, from a picture of the box: "error"
# (red, as the error icon of Windows and the toolkit's FLTK boxes is), "exclamation" (yellow
# to orange, the warning's) or "none". The box stays open.
gui_box_icon() {
  local wid shot
  wid=$(gui_wait_window "$1")
  sleep 0.3
  GUI_SHOT_COUNT=$((GUI_SHOT_COUNT + 1))
  shot="$GUI_WORK/box-$GUI_SHOT_COUNT.png"
  timeout 20 import -window "$wid" "$shot" || gui_fail "no picture of the box \"$1\""
  timeout 20 convert "$shot" -format %c histogram:info:- | perl -ne '
    next unless /^\s*(\d+):\s*\((\d+),(\d+),(\d+)/;
    $red += $1 if $2 >= 180 && $3 <= 100 && $4 <= 100;
    $yellow += $1 if $2 >= 200 && $3 >= 100 && $4 <= 100;
    END { print $red > 30 ? "error" : $yellow > 30 ? "exclamation" : "none", "\n" }'
}

# Answers the box titled CAPTION as gui_answer_box does, once it shows the icon ICON
# (gui_box_icon).
gui_answer_box_with_icon() {
  local caption=$1 icon=$2 shown
  shown=$(gui_box_icon "$caption")
  [[ $shown == "$icon" ]] || gui_fail "the box \"$caption\" shows the icon \"$shown\", not \"$icon\""
  gui_answer_box "$caption"
}

# Takes screenshots until one holds the exact colour R G B, for up to SECONDS (5).
gui_wait_colour() {
  local r=$1 g=$2 b=$3 seconds=${4:-5} tries shot
  for ((tries = 0; tries < seconds * 4; tries++)); do
    GUI_SHOT_COUNT=$((GUI_SHOT_COUNT + 1))
    shot="$GUI_WORK/shot-$GUI_SHOT_COUNT.png"
    gui_screenshot "$shot"
    gui_has_colour "$shot" "$r" "$g" "$b" && return 0
    sleep 0.25
  done
  gui_fail "no pixel of ($r,$g,$b) on the screen within $seconds s (see $shot)"
}

# Takes one screenshot and fails when it holds the exact colour R G B.
gui_assert_no_colour() {
  local shot
  GUI_SHOT_COUNT=$((GUI_SHOT_COUNT + 1))
  shot="$GUI_WORK/shot-$GUI_SHOT_COUNT.png"
  gui_screenshot "$shot"
  if gui_has_colour "$shot" "$1" "$2" "$3"; then
    gui_fail "($1,$2,$3) is on the screen (see $shot)"
  fi
}

# Waits up to SECONDS (10) for a line that is exactly LINE in FILE (the CR of a Windows
# program's CR LF not counted).
gui_wait_line() {
  local file=$1 line=$2 seconds=${3:-10} tries
  for ((tries = 0; tries < seconds * 10; tries++)); do
    tr -d '\r' 2>/dev/null <"$file" | grep -qxF -- "$line" && return 0
    sleep 0.1
  done
  gui_fail "no line \"$line\" in $file within $seconds s"
}

# Drops PID from the processes to end, once it has been waited for: its number may be
# reused by another process.
gui_forget() {
  local kept=() pid
  for pid in "${GUI_PIDS[@]}"; do
    [[ $pid == "$1" ]] || kept+=("$pid")
  done
  GUI_PIDS=("${kept[@]}")
}

# Waits up to SECONDS (10) for process PID, started by gui_start, to end, and sets
# GUI_EXIT_CODE to its exit code.
# shellcheck disable=SC2034  # GUI_EXIT_CODE is read by the test scripts
gui_wait_exit() {
  local pid=$1 seconds=${2:-10} tries
  for ((tries = 0; tries < seconds * 10; tries++)); do
    if ! gui_running "$pid"; then
      GUI_EXIT_CODE=0
      wait "$pid" || GUI_EXIT_CODE=$?
      gui_forget "$pid"
      return 0
    fi
    sleep 0.1
  done
  gui_fail "process $pid still runs after $seconds s"
}

# The processor time process PID has used so far, in clock ticks.
gui_cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}
