#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's transfers under Wine: qtedit.exe writes and reads a radio through COM1
# (radiosim at the line's speed, 9600 bps, on the Wine prefix's COM1), each the best of three
# rounds, beside the Unix qtedit on the same kind of line (bench/transfer_bench.sh gives the
# wire's own time). Uses the
# builds in build/ and build-windows/ (tools/build-windows) and a Wine prefix of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
for f in build/radiosim build/qtedit build-windows/qtedit.exe; do
  [ -e "$f" ] || { echo "transfer_windows: $f is missing (build both first)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/qtedit-bench-XXXXXX")
prefix=$work/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all
radio=
finish() {
  [ -n "$radio" ] && kill "$radio" 2>/dev/null && wait "$radio" 2>/dev/null
  tools/wine-prefix --end "$prefix" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
tools/wine-prefix "$prefix" >/dev/null

# One transfer against a radio of its own, paced at the line's speed; prints its seconds.
timed() {
  local link=$1; shift
  build/radiosim --pace --link "$link" --image "$work/radio.img" --once >/dev/null &
  radio=$!
  while [ ! -e "$link" ]; do sleep 0.05; done
  local start end
  start=$(date +%s.%N)
  XDG_STATE_HOME=$work/state "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  wait "$radio" 2>/dev/null || true
  radio=
  echo "$start $end" | awk '{ printf "%.2f", $2 - $1 }'
}

best() {
  local b= t
  for _ in 1 2 3; do
    t=$(timed "$@")
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$t; fi
  done
  echo "$b"
}

build/radiosim --link "$work/seed" --image "$work/radio.img" --once >/dev/null &
radio=$!
while [ ! -e "$work/seed" ]; do sleep 0.05; done
XDG_STATE_HOME=$work/state build/qtedit read --quiet --port "$work/seed" "$work/site.741"
wait "$radio" 2>/dev/null || true
radio=

printf '%-34s %8s %8s\n' "" "write" "read"
printf '%-34s %7ss %7ss\n' "Unix qtedit (radiosim --pace)" \
  "$(best "$work/unix" build/qtedit write --quiet --port "$work/unix" "$work/site.741")" \
  "$(best "$work/unix" build/qtedit read --quiet --port "$work/unix" "$work/back.741")"
printf '%-34s %7ss %7ss\n' "qtedit.exe under Wine, COM1" \
  "$(best "$prefix/ports/com1" wine build-windows/qtedit.exe write --quiet --port COM1 \
      "$(winepath -w "$work/site.741")")" \
  "$(best "$prefix/ports/com1" wine build-windows/qtedit.exe read --quiet --port COM1 \
      "$(winepath -w "$work/back.741")")"
