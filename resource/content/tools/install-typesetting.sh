#!/usr/bin/env bash
# Installs, with apt-get and only when missing, what regenerating the documents needs:
# LaTeX with the Latin Modern fonts, dvipng (the bitmaps) and dvisvgm (the outlines). Building and testing the program never
# need these (the documents are committed), so scripts/install-deps.sh leaves them out.
set -euo pipefail

packages=(texlive-latex-base texlive-latex-recommended lmodern dvipng dvisvgm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
