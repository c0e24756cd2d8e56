#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test headless, on every
# core or on as many as CMAKE_BUILD_PARALLEL_LEVEL (the build) and CTEST_PARALLEL_LEVEL (the tests) say.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-test -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
