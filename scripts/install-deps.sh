#!/usr/bin/env bash
# Installs, with apt-get and only when missing, the Debian packages Kalvento needs.
# Safe to run again: it does nothing when all is there.
#
#   install-deps.sh          building and running the program (scripts/run.sh)
#   install-deps.sh package  that, and making its Debian package (scripts/package.sh)
#   install-deps.sh test     all of the above, and the tests, benchmarks and fuzzers
#                            (scripts/test.sh)
set -euo pipefail

run=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev zlib1g-dev libxcb1-dev
  # print jobs are handed to CUPS through libcups, which the program links
  libcups2-dev
  # run time: Qt's own Polish texts (context menus, standard buttons) and the fonts
  # the documents are shown with (metric-compatible with Arial); the X11 platform
  # plugin comes with Qt's GUI library
  qt6-translations-l10n fonts-liberation2
)

package=(
  # the shared-library dependencies of the program (dpkg-shlibdeps), read by CPack
  dpkg-dev file
)

test=(
  # compilers and libraries of the tests, benchmarks and fuzzers
  clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  # real-window tests
  xvfb xauth x11-utils x11-apps xdotool python3
  # a dark desktop (GTK theme read by Qt) and a headless Wayland compositor
  qt6-gtk-platformtheme gnome-themes-extra weston qt6-wayland
  # the accessibility test: a session bus, the accessibility bus and its registry,
  # and Debian's Python binding that walks it
  dbus at-spi2-core python3-pyatspi
  # printing tests: a CUPS queue that prints to PDF, and pdftotext to read it back
  cups printer-driver-cups-pdf poppler-utils
  # the package's checks
  lintian appstream desktop-file-utils man-db
)

case "${1:-run}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: install-deps.sh [run|package|test]" >&2; exit 2 ;;
esac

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
