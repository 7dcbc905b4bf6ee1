#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzz target speed: runs a libFuzzer target (help_file_fuzz unless named) from its seeds with
# eight workers side by side for 30 seconds, as long fuzzing runs do, and prints each worker's
# executions a second and their mean. WORKERS and SECONDS_EACH change the run. Builds the
# targets in build-fuzz/ (clang); works in a temporary directory, removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
target=${1:-help_file_fuzz}
workers=${WORKERS:-8}
seconds=${SECONDS_EACH:-30}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQTEDIT_FUZZ=ON -DQTEDIT_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${JOBS:-8}" --target "$target" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/qtedit-fuzz-rate-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
seeds=()
[ -d "tests/fuzz/corpus/$target" ] && seeds+=("$top/tests/fuzz/corpus/$target")
[ "$target" = help_file_fuzz ] && seeds+=("$top/help")
(cd "$work" && "$top/build-fuzz/$target" -seed=1 -max_total_time="$seconds" \
  -workers="$workers" -jobs="$workers" -print_final_stats=1 corpus "${seeds[@]}" \
  >/dev/null 2>&1) || true
echo "$target: $workers workers, $seconds s each, executions a second"
awk '/stat::average_exec_per_sec/ { n++; sum += $2; printf "  worker %d: %d\n", n, $2 }
     END { if (n) printf "  mean: %d\n", sum / n; else print "  no worker finished" }' \
  "$work"/fuzz-*.log
