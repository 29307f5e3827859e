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
  # the search's Polish word forms: Hunspell's headers and library (opened when the
  # dictionary is first loaded) and its Polish dictionary
  libhunspell-dev hunspell-pl
  # print jobs are handed to CUPS through libcups (its headers; the library is opened
  # at the first print)
  libcups2-dev
  # formulas drawn from their outlines (SVG) when zoomed, on dense screens and on paper
  qt6-svg-dev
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
  # the screen-reader test: Orca speaking through speech-dispatcher into a Polish
  # espeak-ng voice, a session bus started as a desktop starts it, and the Polish
  # locale Orca speaks its own words in (made below)
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng dbus-x11 python3-speechd locales
  # printing tests: a print server of the run's own (cupsd, lpadmin), and pdftotext
  # and pdfinfo to read the printed PDF back
  cups-daemon cups-client poppler-utils
  # the package's checks
  lintian appstream desktop-file-utils man-db
  # a copied formula pasted into LibreOffice Writer as an equation: Writer and Math,
  # Debian's Python bridge into them, and xclip to see what the clipboard offers
  libreoffice-writer libreoffice-math python3-uno xclip
)

case "${1:-run}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: install-deps.sh [run|package|test]" >&2; exit 2 ;;
esac

# The Polish locale of the screen-reader test (Debian ships locales ungenerated).
polish_locale() {
  if [[ ${1:-run} == test ]] && ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    $sudo sed -i 's/^# *\(pl_PL\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $sudo locale-gen >/dev/null
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  polish_locale "${1:-run}"
  exit 0
fi

echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
# apt and dpkg say a few hundred lines even with -qq; they go to a log, shown only
# when the installation fails.
log=$(mktemp "${TMPDIR:-/tmp}/kalvento-install-deps.XXXXXX.log")
if ! { $sudo apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "install-deps: apt-get failed; its whole output is in $log" >&2
  exit 1
fi
rm -f "$log"
polish_locale "${1:-run}"
echo "Installed."
