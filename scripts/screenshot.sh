#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the real program on an X server
# (Xvfb at 96 dpi), its window as it first paints, see-through outside its shape.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF \
  -DKALVENTO_WERROR=OFF -DKALVENTO_BENCH=OFF >/dev/null
cmake --build build/release --target kalvento
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  python3 tests/package/first_paint.py build/release/app/kalvento --screenshot docs/screenshot.png
