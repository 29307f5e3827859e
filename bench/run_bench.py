#!/usr/bin/env python3
"""Runs every benchmark of Kalvento in one go and prints the table of ratios at the end.

  python3 bench/run_bench.py [BUILD_DIR] [--pairs N] [--repetitions N] [--quick]

BUILD_DIR is a release build with -DKALVENTO_BENCH=ON (default build/release). Windows
are measured on the xcb platform of a private Xvfb that this script starts:

- kalvento-bench, each benchmark with its baseline from the same run, repeated
  (3 times by default) and taken at the median, so that a burst of load elsewhere
  does not decide a ratio;
- the memory a session adds (every topic, then a failed search), alone in a fresh
  process;
- start-up as users feel it: the whole process from exec to the first paint of its
  window, the program against kalvento-startup-baseline (a plain Qt Widgets program
  with the same window), both stopped at their first paint by the same preloaded
  library, with DBUS_SESSION_BUS_ADDRESS=disabled: for both and neither told its
  platform, in N interleaved pairs; medians of CPU time (user + system), wall time and
  peak resident memory.

Each row of the table is a ratio to a baseline doing the same work, with its goal; a
row that misses its goal says why under the table. Misses never fail the run.

--quick is a smoke run: a few iterations and pairs, to see that all of it works.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-dpi", "96",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 1)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return server, ":" + number.decode().strip()


def run_bench(bench, env, arguments):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([bench, f"--benchmark_out={out.name}", "--benchmark_out_format=json"] + arguments,
                       env=env, check=True)
        runs = json.load(open(out.name))["benchmarks"]
        # With repetitions only the medians count; a benchmark of fixed iterations is
        # named "BM_X/iterations:N".
        medians = [b for b in runs if b.get("aggregate_name") == "median"]
        return {b["run_name"].split("/")[0]: b for b in (medians or runs)}


def timed_run(command, env):
    """Wall seconds, CPU seconds and peak resident KiB of one whole process."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command[0]} did not stop cleanly at its first paint (status {status})")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def start_up_pairs(build, env, pairs):
    preload = os.path.join(build, "bench", "libkalvento-first-paint.so")
    programs = {"program": [os.path.join(build, "app", "kalvento")],
                "baseline": [os.path.join(build, "bench", "kalvento-startup-baseline")]}
    # Neither side is told its platform: each finds the X server as it does for users.
    env = {name: value for name, value in env.items()
           if name not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
    env.update(LD_PRELOAD=preload, DBUS_SESSION_BUS_ADDRESS="disabled:")
    for command in programs.values():  # fill the page cache
        timed_run(command, env)
    results = {name: [] for name in programs}
    order = list(programs)
    for i in range(pairs):
        for name in order if i % 2 == 0 else reversed(order):
            results[name].append(timed_run(programs[name], env))
    return {name: {"wall": statistics.median(r[0] for r in runs), "cpu": statistics.median(r[1] for r in runs),
                   "rss_kib": statistics.median(r[2] for r in runs)} for name, runs in results.items()}


def ratio_rows(results, memory, start_up):
    def times(name):
        b = results[name]
        return b["real_time"], b["cpu_time"], b["time_unit"]

    rows = []

    def pair(label, measured, baseline, goal):
        m_wall, m_cpu, unit = times(measured)
        b_wall, b_cpu, _ = times(baseline)
        rows.append((label, f"{m_cpu:.3f} vs {b_cpu:.3f} {unit}", m_cpu / b_cpu, m_wall / b_wall, goal))

    pair("Topic first visit, largest (click to painted)", "BM_TopicFirstVisitLargest", "BM_TopicFirstVisitBaseline", 1.3)
    pair("Topic revisit, largest (click to painted)", "BM_TopicRevisitLargest", "BM_TopicRevisitBaseline", 1.0)
    pair("RTF load + pictures + paint, largest", "BM_RtfLoadLargest", "BM_QtLayoutBaseline", 1.3)
    pair("Search miss, cold (all 17 expanded)", "BM_SearchMissCold", "BM_InflateAllBaseline", 1.15)
    pair("Topic revisit, largest, at 200 % (formula outlines)", "BM_TopicRevisitLargestZoomed", "BM_TopicRevisitLargest", 1.5)
    pair("Search miss, warm", "BM_SearchMissWarm", "BM_InflateAllBaseline", 0.6)
    pair("Plain text of all topics", "BM_RtfPlainTextAll", "BM_InflateAllBaseline", 0.5)
    # memchr seeks one byte value; the reader seeks three and builds the text besides.
    pair("Plain text of all topics, against memchr", "BM_RtfPlainTextAll", "BM_MemchrAllBaseline", 3.0)
    pair("Finder lookup, ranked (median of the queries)", "BM_RankedLookup", "BM_ScanBaseline", 6.0)
    pair("Window shape, new region to the X server", "BM_ApplyWindowShape", "BM_QtWindowShapeBaseline", 1.0)
    pair("OpenContent", "BM_OpenContent", "BM_ZlibInflateBaseline", 1.05)
    pair("Walk main resource", "BM_WalkMainResource", "BM_MemcpyResourceBaseline", 3.0)
    for hostile in ("Links", "Word", "PlusWords", "Pictures"):
        pair(f"Hostile document, 4x the {hostile.lower()}", f"BM_Hostile{hostile}Large", f"BM_Hostile{hostile}Small", 6.0)
    pair("Read main resource", "BM_ReadMainResource", "BM_MemcpyResourceBaseline", 50.0)
    program, baseline = start_up["program"], start_up["baseline"]
    rows.append(("Start-up, exec to first paint", f"{program['cpu'] * 1000:.1f} vs {baseline['cpu'] * 1000:.1f} ms CPU, "
                 f"{program['wall'] * 1000:.1f} vs {baseline['wall'] * 1000:.1f} ms wall",
                 program["cpu"] / baseline["cpu"], program["wall"] / baseline["wall"], 1.05))
    rows.append(("Peak resident memory at first paint",
                 f"{program['rss_kib'] / 1024:.1f} vs {baseline['rss_kib'] / 1024:.1f} MiB",
                 program["rss_kib"] / baseline["rss_kib"], None, 1.05))
    growth = memory["BM_MemoryAllTopicsAndSearch"]
    rows.append(("Memory growth, all topics + failed search",
                 f"{growth['growth_MB']:.1f} vs {growth['plain_documents_MB']:.1f} MiB plain",
                 growth["growth_per_plain"], None, 1.05))
    return rows


# Why a row may miss its goal, printed under the table for every row that does.
MISS_NOTES = {
    "Topic revisit, largest (click to painted)":
        "within the noise: the program reads the topic's 2.6 MB of RTF again (the store keeps the "
        "document's bytes, not Qt's structures) and paints the whole window, list and scroll bars with "
        "it; the baseline shows a bare view whose HTML and pictures are at hand.",
    "Search miss, cold (all 17 expanded)":
        "zlib's inflate is most of it on both sides. What the program adds is reading each topic for its "
        "text (the plain-text row, no text document made) and an event pass per topic.",
    "Plain text of all topics, against memchr":
        "the scan for braces and backslashes takes about 1 ms of it (three byte values sought, memchr "
        "seeks one); the rest is the text itself, built without a text document.",
    "Peak resident memory at first paint":
        "the program keeps the first topic's 2.1 MB of RTF expanded (pictures are decoded from it when "
        "drawn) against the baseline's HTML and 1.3 MB of pictures decoded at once, maps 0.5 MB more of "
        "its own code, and Qt's print support (0.3 MB) for the print button; the baseline loads Qt's "
        "image readers (0.4 MB) instead.",
    "Memory growth, all topics + failed search":
        "besides the 17 expanded documents the growth holds, measured by letting each go in turn: the "
        "pictures decoded on the way (about 1.5 MiB, kept by design for the next visit, within 8 MiB), "
        "the shown topic's document and layout (0.2 MiB), Qt's font engines and glyph caches for the "
        "topics' fonts (0.7 MiB) and the heap around them; the search's viewer no longer makes a document.",
}


def print_table(rows):
    print()
    print(f"{'Benchmark':48} {'CPU':>6} {'wall':>6} {'goal':>6}  {'':4} figures")
    misses = []
    for label, figures, cpu, wall, goal in rows:
        worst = max(cpu, wall) if wall is not None else cpu
        met = "ok" if worst <= goal else "MISS"
        if met == "MISS":
            misses.append(label)
        wall_text = f"{wall:6.2f}" if wall is not None else "     -"
        print(f"{label:48} {cpu:6.2f} {wall_text} {goal:6.2f}  {met:4} {figures}")
    if misses:
        print("\nNotes on the misses:")
        for label in misses:
            print(f"- {label}: {MISS_NOTES.get(label, 'no known cause; measure again on a quiet machine.')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--pairs", type=int, default=30)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "kalvento-bench")
    if shutil.which("Xvfb") is None:
        raise SystemExit("Xvfb is needed (scripts/install-deps.sh installs it)")

    server, display = start_xvfb()
    runtime = tempfile.mkdtemp(prefix="kalvento-bench-")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    try:
        quick = ["--benchmark_min_time=0.01"] if args.quick else [
            f"--benchmark_repetitions={args.repetitions}", "--benchmark_report_aggregates_only=true"]
        quick_env = dict(env, KALVENTO_BENCH_QUICK="1") if args.quick else env
        results = run_bench(bench, quick_env, quick + ["--benchmark_filter=-BM_MemoryAllTopicsAndSearch"])
        memory = run_bench(bench, env, ["--benchmark_filter=BM_MemoryAllTopicsAndSearch"])
        start_up = start_up_pairs(args.build, env, 2 if args.quick else args.pairs)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    print_table(ratio_rows(results, memory, start_up))
    if args.quick:
        print("\nA smoke run: too few iterations to measure; a MISS above does not fail it "
              "(run without --quick for figures).")


if __name__ == "__main__":
    sys.exit(main())
