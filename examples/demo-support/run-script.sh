#!/usr/bin/env bash
# run-script.sh <demo> <dir>: runs the demo's scripted user under a private X
# server (xvfb-run -a: a server of its own, so demos run side by side) and
# fails, saying why, when there is no server to run it on or a check fails.
set -uo pipefail
demo=$1
dir=$2
name=$(basename "$demo")
for tool in xvfb-run Xvfb xauth; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$name: $tool is not installed: the script needs a private X server (install xvfb and xauth)" >&2
    exit 1
  fi
done
rm -rf "$dir" && mkdir -p "$dir"
xvfb-run -a -s '-screen 0 1024x768x24' "$demo" --script "$dir"
status=$?
if [ $status -eq 1 ]; then
  echo "$name: the script failed: the checks above marked NO say which" >&2
elif [ $status -ne 0 ]; then
  echo "$name: the demo did not run its script to the end (exit $status)" >&2
fi
exit $status
