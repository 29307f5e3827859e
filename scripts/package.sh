#!/usr/bin/env bash
# Installs what building and packaging need, builds the program in release mode and
# makes its Debian package: build/release/kalvento_<version>_amd64.deb.
# Install it with:  sudo apt install ./build/release/kalvento_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF \
  -DKALVENTO_WERROR=OFF -DKALVENTO_BENCH=OFF >/dev/null
cmake --build build/release --target package
