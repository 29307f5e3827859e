#!/usr/bin/env bash
# Installs what turning the formulas into MathML needs: node and npm from Debian (with
# apt-get, only when missing) and the pinned temml of tools/node/package-lock.json
# (npm ci, into tools/node/node_modules, which git ignores). Building and testing the
# program never need these: the documents carry their MathML.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "Installing: nodejs npm"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi

cd "$here/node"
npm ci --no-audit --no-fund --loglevel=error
