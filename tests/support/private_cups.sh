#!/usr/bin/env bash
# A print server of the test run's own, so that printing tests touch nothing of the
# machine's printing (no queue in /etc/cups, no job in the system's spool or history,
# no system cupsd started):
#
#   private_cups.sh start DIR QUEUE...   a cupsd whose configuration, spool, logs and
#                                        Unix socket (DIR/cups.sock) all live in DIR,
#                                        with one queue per QUEUE that writes each job,
#                                        as sent, to DIR/QUEUE.pdf, and a queue
#                                        KalventoRejecting that refuses every job
#   private_cups.sh stop DIR             stops that cupsd and removes DIR
#
# Clients reach it through CUPS_SERVER=DIR/cups.sock. A queue's driver
# (pdf_file_printer.ppd) takes PDF and passes it on unchanged, so a PDF handed to it (by
# Qt or by libcups) lands in the file byte for byte. Jobs on one queue overwrite its
# file, so a test that reads the PDF back wants a queue of its own.
set -euo pipefail

usage() { echo "usage: private_cups.sh start DIR QUEUE... | stop DIR" >&2; exit 2; }
(($# >= 2)) || usage
command=$1 dir=$2
here=$(cd "$(dirname "$0")" && pwd)
shift 2

stop() {
  if [[ -f $dir/cupsd.pid ]]; then
    local pid
    pid=$(<"$dir/cupsd.pid")
    # Only the cupsd of this folder: a stale number may belong to another process now.
    if grep -qaF -- "$dir/cupsd.conf" "/proc/$pid/cmdline" 2>/dev/null && kill "$pid" 2>/dev/null; then
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
      done
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -rf "$dir"
}

start() {
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "private_cups: cupsd or lpadmin is not installed; the printing tests will skip"
    return 0
  fi
  stop
  mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log}
  chmod 0755 "$dir" "$dir"/{etc,etc/ppd,etc/ssl,cache,state,log}
  chmod 0710 "$dir/spool"
  chmod 1770 "$dir/spool/tmp"

  local accounts
  if [[ $(id -u) -eq 0 ]]; then
    # Run as root, cupsd hands its spool to the unprivileged user "lp".
    accounts="User lp
Group lp
SystemGroup root"
    chgrp lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state"
  else
    accounts="User $(id -un)
SystemGroup $(id -gn)"
  fi

  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
$accounts
FileDevice Yes
EOF
  cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel warn
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  # Foreground (so that its process id is ours to stop) but out of the caller's
  # terminal and pipes, which CTest waits on.
  setsid cupsd -F -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"

  export CUPS_SERVER=$dir/cups.sock
  for _ in $(seq 200); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$(<"$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.05
  done
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    echo "private_cups: cupsd did not start:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    return 1
  fi

  # A queue without any filter sends nothing to a file: device, so the queues' driver
  # names one filter that passes the job on unchanged.
  printf '%s\n' '#!/bin/sh' '# CUPS filter arguments: job-id user title copies options [file]' \
    'exec cat "${6:--}"' >"$dir/passthrough"
  chmod 0755 "$dir/passthrough"
  sed "s|@PASSTHROUGH@|$dir/passthrough|" "$here/pdf_file_printer.ppd" >"$dir/pdf_file_printer.ppd"

  local queue
  for queue in "$@"; do
    # CUPS 2.4 warns that printer drivers are deprecated: harmless here.
    lpadmin -p "$queue" -v "file://$dir/$queue.pdf" -P "$dir/pdf_file_printer.ppd" -E 2>&1 \
      | grep -v -i "deprecated" || true
    lpstat -p "$queue" >/dev/null
  done
  # And one queue that refuses every job, for the test of a refused print.
  lpadmin -p KalventoRejecting -v "file://$dir/KalventoRejecting.pdf" -P "$dir/pdf_file_printer.ppd" -E 2>&1 \
    | grep -v -i "deprecated" || true
  cupsreject -r "closed for the tests" KalventoRejecting
  echo "private_cups: cupsd $(<"$dir/cupsd.pid") on $CUPS_SERVER with ${*:-no queue}"
}

case $command in
  start) start "$@" ;;
  stop) stop ;;
  *) usage ;;
esac
