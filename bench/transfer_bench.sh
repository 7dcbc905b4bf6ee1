#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Transfer benchmark: writes and reads at 9600 bps through a simulated USB adapter (latency
# timer 0, 1, 4 and 16 ms), whole blocks and byte at a time, against the wire time; then a full
# write and a full read against radiosim at 9600 bps against a bare echo loop, and the CPU time
# of an unpaced write; the same for qtedit read and write, against the editor's. Builds the
# project in build/ and the benchmark beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-4}" --target editor radio platform radiosim qtedit_cli >/dev/null
${CXX:-g++} -std=c++20 -O2 -I. -Ieditor bench/transfer_bench.cpp build/libeditor.a build/libradio.a \
  build/libplatform.a -o build/transfer_bench
build/transfer_bench build
