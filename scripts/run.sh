#!/usr/bin/env bash
# Installs what building and running need (nothing for the tests), builds the program
# in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF \
  -DKALVENTO_WERROR=OFF -DKALVENTO_BENCH=OFF >/dev/null
cmake --build build/release --target kalvento
exec build/release/app/kalvento "$@"
