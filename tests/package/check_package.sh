#!/usr/bin/env bash
# Makes the Debian package from a configured build and checks it as a packager and
# a user would: lintian reports no error or warning; the metadata, the menu entry and
# the manual pages pass their validators; and the program unpacked from the package
# starts on an X server (Xvfb) to its first paint with every size of its icon.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_package.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

cmake --build "$build" --target package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/kalvento_${version}_amd64.deb"
[[ -f $deb ]] || { echo "check_package: $deb was not made"; exit 1; }
echo "check_package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

lintian --fail-on error,warning --info "$deb" 2> >(grep -v "running with root privileges" >&2)

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

# The metadata, and its launchable menu entry and icon, as installed together.
appstreamcli validate-tree --pedantic --no-net "$unpacked"
# desktop-file-validate succeeds with hints; a clean entry prints nothing at all.
hints=$(desktop-file-validate "$unpacked"/usr/share/applications/*.desktop 2>&1) || true
[[ -z $hints ]] || { echo "$hints"; exit 1; }
for page in "$unpacked"/usr/share/man/man1/kalvento.1.gz "$unpacked"/usr/share/man/pl/man1/kalvento.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || true
  [[ -z $warnings ]] || { echo "$page: $warnings"; exit 1; }
done

program="$unpacked/usr/bin/kalvento"
"$program" --version | grep -q "^Kalvento $version$" || { echo "--version does not say $version"; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24 -br -dpi 96" python3 "$here/first_paint.py" "$program"
echo "check_package: all checks passed"
