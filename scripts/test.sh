#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the unit and widget tests under AddressSanitizer + UndefinedBehaviorSanitizer;
#   2. a release build with a short smoke run of the benchmarks, and its Debian
#      package checked (lintian, validators, the unpacked program's first paint);
#   3. each fuzz target (clang, libFuzzer) for a short while over its seed corpus.
# Warnings are errors here (KALVENTO_WERROR), though not in a user's build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
strict=(-G Ninja -DKALVENTO_WERROR=ON)

cmake -S . -B build/asan "${strict[@]}" -DCMAKE_BUILD_TYPE=Debug -DKALVENTO_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# A PDF printer queue for the printing tests, which pick it through their own
# environment; the machine's default printer must come out as it went in.
bash scripts/start-pdf-printer.sh
default_before=$(lpstat -d 2>&1 || true)
ctest --test-dir build/asan --output-on-failure -j "$jobs"
default_after=$(lpstat -d 2>&1 || true)
if [[ $default_before != "$default_after" ]]; then
  echo "the tests changed the default printer: '$default_before' -> '$default_after'"
  exit 1
fi

cmake -S . -B build/release "${strict[@]}" -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF -DKALVENTO_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
python3 bench/run_bench.py build/release --quick
bash tests/package/check_package.sh build/release

cmake -S . -B build/fuzz "${strict[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKALVENTO_TESTS=OFF -DKALVENTO_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure
