#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File selector benchmark: opening directories of 1,000, 10,000 and 100,000 entries and moving
# through them with Down and PgDn. Builds the project in build/ and the benchmark beside it;
# the directories are made under TMPDIR (default /tmp) and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-4}" --target editor radio platform >/dev/null
${CXX:-g++} -std=c++20 -O2 -I. -Ieditor bench/file_selector.cpp build/libeditor.a build/libradio.a \
  build/libplatform.a -o build/file_selector_bench
build/file_selector_bench
