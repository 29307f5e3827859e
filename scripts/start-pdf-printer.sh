#!/usr/bin/env bash
# Gives the printing tests a real printer: a CUPS queue "KalventoPDF" that writes PDF
# files into $HOME/PDF of the user who prints. Needs root (or sudo); safe to run again.
# Without root it does nothing, and the printing tests then skip and say why.
#
# The queue is NOT made the machine's default printer: the tests choose it through
# their own environment (PRINTER and LPDEST, which CUPS and so Qt honour), so the
# user's default printer stays as it was.
set -euo pipefail

queue=KalventoPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if ! sudo -n true 2>/dev/null; then
    echo "start-pdf-printer: not root and no sudo; printing tests will skip"
    exit 0
  fi
  sudo="sudo -n"
fi

if ! command -v cupsd >/dev/null || [[ ! -f $ppd ]]; then
  echo "start-pdf-printer: cups or cups-pdf is not installed; printing tests will skip"
  exit 0
fi

# cupsd daemonises itself; it is left running for the tests that follow.
if ! pgrep -x cupsd >/dev/null; then
  $sudo cupsd
fi
for _ in $(seq 50); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.1
done

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  $sudo lpadmin -p "$queue" -v cups-pdf:/ -E -P "$ppd" 2>/dev/null
fi
# Qt sends PDF, which CUPS turns into PostScript for cups-pdf. Ghostscript's
# conversion makes the fonts bitmaps without text; poppler's cairo keeps the text,
# so pdftotext can read the printed page back.
$sudo lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
echo "start-pdf-printer: queue $queue is ready; the default printer is untouched ($(lpstat -d 2>&1))"
