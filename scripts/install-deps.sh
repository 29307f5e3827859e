#!/usr/bin/env bash
# Installs, with apt-get and only when missing, every Debian package that building,
# testing and running Kalvento need. Safe to run again: it does nothing when all is there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fonts the documents are shown with (metric-compatible with Arial)
  fonts-liberation2
  # real-window tests
  xvfb xauth x11-utils x11-apps xdotool python3
  # printing tests: a CUPS queue that prints to PDF, and pdftotext to read it back
  cups printer-driver-cups-pdf poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
