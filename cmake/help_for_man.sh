#!/bin/sh
# `help_for_man.sh PROGRAM ARGS...`: PROGRAM's output for help2man, which finds the synopsis
# only behind a capital "Usage:".
"$1" "$2" | sed '1s/^usage:/Usage:/'
