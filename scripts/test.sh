#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the unit and widget tests under AddressSanitizer + UndefinedBehaviorSanitizer;
#   2. a release build with a short smoke run of the benchmarks;
#   3. each fuzz target (clang, libFuzzer) for a short while over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVENTO_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# A default printer (a CUPS queue printing to PDF) for the printing tests.
bash scripts/start-pdf-printer.sh
ctest --test-dir build/asan --output-on-failure -j "$jobs"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF -DKALVENTO_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
python3 bench/run_bench.py build/release --quick

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKALVENTO_TESTS=OFF -DKALVENTO_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure
