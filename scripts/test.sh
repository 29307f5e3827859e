#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in three phases:
#   1. the unit and widget tests under AddressSanitizer + UndefinedBehaviorSanitizer
#      (build/test-asan);
#   2. a release build with a short smoke run of the benchmarks, and its Debian
#      package checked: lintian, validators, the unpacked program's first paint
#      (build/test-release);
#   3. each fuzz target (clang, libFuzzer) for a short while over its seed corpus
#      (build/test-fuzz).
# Warnings are errors here (KALVENTO_WERROR), though not in a user's build: the run
# has build folders of its own and leaves build/release to scripts/run.sh and
# scripts/package.sh.
#
# The printing tests print on a print server of their own (tests/support/
# private_cups.sh): the machine's printers, /etc/cups and the system's spool are not
# touched, and the run checks at its end that they, and the processes it started,
# are as they were. It ends with one line: each phase's result and the total time.
set -uo pipefail
cd "$(dirname "$0")/.."
clone=$PWD
started=$SECONDS

# Every process the run starts inherits this, so that one left behind can be found.
export KALVENTO_TEST_RUN="$clone:$$"

header() { printf '\n===== %s =====\n' "$*"; }

bash scripts/install-deps.sh test || exit 1

# What of the machine the run must leave as it found it.
machine_state() {
  echo "printers: $(env -u CUPS_SERVER -u PRINTER -u LPDEST lpstat -a 2>&1)"
  echo "default: $(env -u CUPS_SERVER -u PRINTER -u LPDEST lpstat -d 2>&1)"
  find /etc/cups -type f -exec md5sum {} + 2>/dev/null | sort
  find /var/spool/cups /var/spool/cups-pdf -printf '%p %s\n' 2>/dev/null | sort
}

# Processes started by this run that are still alive (not this script's own).
leftover_processes() {
  local environ pid
  for environ in $(grep -lazxF "KALVENTO_TEST_RUN=$KALVENTO_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    ps -o pid=,args= -p "$pid" 2>/dev/null
  done
}

jobs=$(nproc)
strict=(-G Ninja -DKALVENTO_WERROR=ON)
state_before=$(machine_state)
declare -A result
phases=(unit release fuzz)

phase_unit() {
  header "1/3 Unit and widget tests under ASan + UBSan (build/test-asan)"
  cmake -S . -B build/test-asan "${strict[@]}" -DCMAKE_BUILD_TYPE=Debug -DKALVENTO_SANITIZE=ON >/dev/null &&
    cmake --build build/test-asan -j "$jobs" || return 1
  local junit=build/test-asan/Testing/junit.xml status=0
  rm -f "$junit"
  ctest --test-dir build/test-asan --output-on-failure -j "$jobs" --output-junit "$clone/$junit" || status=1
  if [[ -f $junit ]] && grep -q '<skipped' "$junit"; then
    echo "Why the tests above were skipped:"
    python3 tests/support/skipped_tests.py "$junit"
  fi
  return $status
}

phase_release() {
  header "2/3 Release build, benchmark smoke run, Debian package (build/test-release)"
  cmake -S . -B build/test-release "${strict[@]}" -DCMAKE_BUILD_TYPE=Release -DKALVENTO_TESTS=OFF -DKALVENTO_BENCH=ON >/dev/null &&
    cmake --build build/test-release -j "$jobs" || return 1
  python3 bench/run_bench.py build/test-release --quick || return 1
  bash tests/package/check_package.sh build/test-release
}

phase_fuzz() {
  header "3/3 Fuzz targets over their seed corpora (build/test-fuzz)"
  cmake -S . -B build/test-fuzz "${strict[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKALVENTO_TESTS=OFF -DKALVENTO_FUZZ=ON >/dev/null &&
    cmake --build build/test-fuzz -j "$jobs" || return 1
  ctest --test-dir build/test-fuzz --output-on-failure
}

failed=0
for phase in "${phases[@]}"; do
  phase_start=$SECONDS
  if "phase_$phase"; then
    result[$phase]="passed"
  else
    result[$phase]="FAILED"
    failed=1
  fi
  result[$phase]+=" in $(((SECONDS - phase_start) / 60)) min $(((SECONDS - phase_start) % 60)) s"
done

header "The machine after the run"
machine="left as found"
if [[ $(machine_state) != "$state_before" ]]; then
  echo "The run changed the machine's printing (printers, /etc/cups or the print spool):"
  diff <(echo "$state_before") <(machine_state)
  machine="CHANGED"
  failed=1
fi
# A process told to stop may take a moment to go: give them five seconds.
for _ in $(seq 10); do
  left=$(leftover_processes)
  [[ -z $left ]] && break
  sleep 0.5
done
if [[ -n $left ]]; then
  echo "Processes the run started were still running; a test left them, and they are stopped now:"
  echo "$left"
  while read -r pid _; do kill "$pid" 2>/dev/null || true; done <<<"$left"
  machine="CHANGED"
  failed=1
fi
echo "Printers, /etc/cups, the print spool and the process list: $machine."

total=$((SECONDS - started))
verdict="PASSED"
((failed)) && verdict="FAILED"
printf '\n%s: unit tests %s; release, benchmarks and package %s; fuzzing %s; machine %s; total %d min %d s\n' \
  "$verdict" "${result[unit]}" "${result[release]}" "${result[fuzz]}" "$machine" $((total / 60)) $((total % 60))
exit $failed
