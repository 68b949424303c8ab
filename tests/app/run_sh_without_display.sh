#!/usr/bin/env bash
# ./run.sh without a display says why and ends with 1 before it installs,
# configures or builds anything: its message is all it prints.
set -u
root=$1
expected="No display: ./run.sh opens a window and needs DISPLAY or WAYLAND_DISPLAY. Without one, try: xvfb-run ./run.sh"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY bash "$root/run.sh" 2>&1)
status=$?
if [ $status -ne 1 ]; then
  echo "./run.sh without a display ended with $status, not 1; it said: $said" >&2
  exit 1
fi
if [ "$said" != "$expected" ]; then
  echo "./run.sh without a display said: $said" >&2
  exit 1
fi
