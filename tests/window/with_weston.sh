#!/usr/bin/env bash
# Runs a command under a headless weston of its own: with_weston.sh COMMAND [ARGS...]
# The compositor has no screen but draws into memory (pixman), so that
# weston-screenshooter (allowed by --debug) can take its picture; its socket lies in
# XDG_RUNTIME_DIR.
set -euo pipefail
socket="wayland-kalvento-$$"
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 \
  --width=1024 --height=768 --debug --shell=desktop-shell.so >"${XDG_RUNTIME_DIR}/$socket.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -S "${XDG_RUNTIME_DIR}/$socket" ]] && break
  sleep 0.1
done
[[ -S "${XDG_RUNTIME_DIR}/$socket" ]] || { echo "weston did not start"; cat "${XDG_RUNTIME_DIR}/$socket.log"; exit 1; }
WAYLAND_DISPLAY="$socket" "$@"
