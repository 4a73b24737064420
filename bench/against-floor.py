#!/usr/bin/env python3
"""What the game costs against the floor: an empty SDL2 + OpenGL 3.3 window that clears and
swaps at 60 Hz (tools/floor). Both run in one private Xvfb with Mesa's software renderer at
540 x 960, interleaved, round after round:

  floor  waiting as long as the home screen does
  floor  the same with one textured triangle drawn a frame (--draw): a reference, the least any
         window that draws pays, the driver compiling one program included
  game   the home screen, waiting for a tap
  game   a whole run of each level of --levels, played by the demo bot (--autoplay --runs 1)
  bench  the headless engine frame over a whole run of every shipped level (bench_level_bench)

and prints every figure as the median of the rounds (with the lowest and highest), as a ratio
to the floor where the floor has the figure, beside its target, with the load average of the
machine before and after. Every round's figures and the raw frame files go to --out.

CPU is read from /proc (all threads, the renderer's included) between --settle seconds after
the start and the end; peak resident memory is the kernel's count for the whole process; the
start is timed from just before the process is started to its first buffer swap (both
programs print the monotonic time of that swap); frame work is the game's own measure of each
frame without the wait for the display (--perf-frames).

Usage: bench/against-floor.py [--build build/release] [--rounds 3] [--levels 1,6,10]
"""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

WIDTH, HEIGHT = 540, 960
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SWAP_LINE = re.compile(r"monotonic(?: clock)? ([0-9.]+) s")
# The first seconds of a level's run whose median frame work has a target of its own.
EARLY_SECONDS = 20.0


def cpu_seconds(pid):
    """User + system CPU of every thread of the process so far, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    # Fields 14 and 15 of the line (utime, stime), counted after the command name.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


class Sampler(threading.Thread):
    """Reads the process's CPU time every tenth of a second: the reading at `settle` seconds
    after the start and the last one before it ended."""

    def __init__(self, pid, started, settle):
        super().__init__(daemon=True)
        self.pid, self.started, self.settle = pid, started, settle
        self.first = None
        self.last = None

    def run(self):
        while True:
            now = time.monotonic()
            cpu = cpu_seconds(self.pid)
            if cpu is None:
                return
            if now - self.started >= self.settle:
                if self.first is None:
                    self.first = (now, cpu)
                self.last = (now, cpu)
            time.sleep(0.1)

    def cores(self):
        if not self.first or not self.last or self.last[0] - self.first[0] < 1.0:
            return None
        return (self.last[1] - self.first[1]) / (self.last[0] - self.first[0])


def run_measured(command, env, settle, log):
    """Runs one program to its end: its output, CPU cores after `settle`, peak RSS in MB and
    the milliseconds from just before its start to its first swap."""
    with open(log, "w") as err:
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=err, text=True)
        sampler = Sampler(process.pid, started, settle)
        sampler.start()
        reader_out = []
        reader = threading.Thread(target=lambda: reader_out.append(process.stdout.read()), daemon=True)
        reader.start()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        reader.join()
        sampler.join()
    output = reader_out[0] if reader_out else ""
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} exited with {process.returncode}; see {log}")
    swap = SWAP_LINE.search(output)
    return {
        "output": output.strip(),
        "cpu_cores": sampler.cores(),
        "peak_rss_mb": usage.ru_maxrss / 1024.0,
        "first_swap_ms": (float(swap.group(1)) - started) * 1000.0 if swap else None,
    }


def percentile(values, p):
    if not values:
        return None
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * (len(ordered) - 1) + 0.5))]


def read_frames(path):
    """The game's frame file: (start_s, work_ms, playing, allocations) a frame."""
    rows = []
    with open(path) as f:
        next(f)
        for line in f:
            cells = line.strip().split(",")
            rows.append((float(cells[1]), float(cells[2]), cells[3] == "1", int(cells[6])))
    return rows


def free_display():
    for n in range(40, 100):
        if not Path(f"/tmp/.X{n}-lock").exists() and not Path(f"/tmp/.X11-unix/X{n}").exists():
            return n
    raise RuntimeError("no free X display number in 40..99")


class VirtualDisplay:
    def __init__(self):
        self.number = free_display()
        self.process = subprocess.Popen(
            ["Xvfb", f":{self.number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = Path(f"/tmp/.X11-unix/X{self.number}")
        for _ in range(100):
            if socket.exists():
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.stop()
        raise RuntimeError(f"Xvfb did not start on :{self.number}")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=10)


def floor_run(args, env, out, tag, extra=()):
    result = run_measured([str(args.build / "floor"), "--frames", str(args.home_frames), "--width", str(WIDTH),
                           "--height", str(HEIGHT), *extra], env, args.settle, out / f"{tag}.log")
    work = re.search(r"frame work median ([0-9.]+) ms, p95 ([0-9.]+) ms", result["output"])
    result["work_median_ms"], result["work_p95_ms"] = (float(work.group(1)), float(work.group(2))) if work else (None, None)
    return result


def game_command(args, data, frames_file, extra):
    return [str(args.build / "babyrun"), "--width", str(WIDTH), "--height", str(HEIGHT), "--data-dir", str(data),
            "--seed", "7", "--perf-report", "--perf-frames", str(frames_file)] + extra


def home_run(args, env, out, tag):
    frames_file = out / f"{tag}.csv"
    with tempfile.TemporaryDirectory(prefix="against-floor-") as data:
        result = run_measured(game_command(args, data, frames_file, ["--frames", str(args.home_frames)]), env,
                              args.settle, out / f"{tag}.log")
    work = [w for s, w, _, _ in read_frames(frames_file) if s >= args.settle]
    result["work_median_ms"], result["work_p95_ms"] = percentile(work, 0.5), percentile(work, 0.95)
    return result


def level_run(args, env, out, tag, level):
    frames_file = out / f"{tag}.csv"
    with tempfile.TemporaryDirectory(prefix="against-floor-") as data:
        result = run_measured(
            game_command(args, data, frames_file, ["--autoplay", "--runs", "1", "--level", str(level)]), env,
            args.settle, out / f"{tag}.log")
    run = [(s, w, a) for s, w, playing, a in read_frames(frames_file) if playing]
    if not run:
        raise RuntimeError(f"level {level}: no frame of a run in {frames_file}")
    first = run[0][0]
    work = [w for _, w, _ in run]
    early = [w for s, w, _ in run if s - first < EARLY_SECONDS]
    result.update(work_median_ms=percentile(work, 0.5), work_p95_ms=percentile(work, 0.95),
                  early_median_ms=percentile(early, 0.5), frames=len(run))
    return result


def headless_run(args, out, tag):
    exe = args.build / "bench" / "bench_level_bench"
    if not exe.exists():
        return None
    json_file = out / f"{tag}.json"
    with tempfile.TemporaryDirectory(prefix="against-floor-") as tmp:
        subprocess.run([str(exe), f"--benchmark_out={json_file}", "--benchmark_out_format=json"],
                       env=dict(os.environ, TMPDIR=tmp), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
    levels = {}
    for b in json.loads(json_file.read_text())["benchmarks"]:
        level = int(re.search(r"level:(\d+)", b["name"]).group(1))
        levels[level] = {k: b.get(k) for k in ("frame_us", "allocs_max", "allocating_frames", "frames",
                                               "end_frame_allocs")}
    worst = max(levels, key=lambda n: levels[n]["frame_us"])
    most = max(levels, key=lambda n: (levels[n]["allocs_max"], levels[n]["allocating_frames"]))
    return {"levels": levels, "frame_us": levels[worst]["frame_us"], "frame_us_level": worst,
            "allocs_max": levels[most]["allocs_max"], "allocating_frames": levels[most]["allocating_frames"],
            "frames": levels[most]["frames"], "allocs_level": most,
            "end_frame_allocs": max(levels[n]["end_frame_allocs"] or 0 for n in levels)}


def median_of(rounds, *keys):
    values = []
    for r in rounds:
        v = r
        for k in keys:
            v = v.get(k) if isinstance(v, dict) else None
        if v is not None:
            values.append(v)
    if not values:
        return None
    return statistics.median(values), min(values), max(values)


def fmt(stat, digits=1):
    if stat is None:
        return "-"
    mid, low, high = stat
    return f"{mid:.{digits}f} ({low:.{digits}f}-{high:.{digits}f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=Path, default=Path("build/release"), help="the Release build tree")
    parser.add_argument("--rounds", type=int, default=3, help="interleaved rounds (at least 3 for the note)")
    parser.add_argument("--levels", default="1,6,10", help="levels played in a window, comma-separated")
    parser.add_argument("--home-frames", type=int, default=840, help="frames at the home screen (60 a second)")
    parser.add_argument("--settle", type=float, default=3.0, help="seconds left out of the CPU reading")
    parser.add_argument("--out", type=Path, default=Path("build/bench/against-floor"), help="where files go")
    args = parser.parse_args()
    levels = [int(n) for n in args.levels.split(",") if n]
    for exe in ("floor", "babyrun"):
        if not (args.build / exe).exists():
            sys.exit(f"against-floor: {args.build / exe} is missing (make build)")
    if not shutil.which("Xvfb"):
        sys.exit("against-floor: Xvfb is missing (scripts/install-deps)")
    args.out.mkdir(parents=True, exist_ok=True)

    load_before = os.getloadavg()
    display = VirtualDisplay()
    env = dict(os.environ, DISPLAY=f":{display.number}", LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe",
               BABYRUN_LOG="error")
    env.pop("WAYLAND_DISPLAY", None)
    rounds = []
    try:
        for r in range(1, args.rounds + 1):
            print(f"against-floor: round {r} of {args.rounds}", flush=True)
            one = {"floor": floor_run(args, env, args.out, f"r{r}-floor"),
                   "home": home_run(args, env, args.out, f"r{r}-home"), "levels": {},
                   "drawing": floor_run(args, env, args.out, f"r{r}-floor-draw", ["--draw"])}
            for level in levels:
                one["levels"][str(level)] = level_run(args, env, args.out, f"r{r}-level{level}", level)
            one["headless"] = headless_run(args, args.out, f"r{r}-headless")
            rounds.append(one)
            home, floor = one["home"], one["floor"]
            print(f"  floor: cpu {floor['cpu_cores']:.2f} cores, rss {floor['peak_rss_mb']:.1f} MB, "
                  f"first swap {floor['first_swap_ms']:.0f} ms", flush=True)
            drawing = one["drawing"]
            print(f"  floor drawing a triangle: cpu {drawing['cpu_cores']:.2f} cores, rss {drawing['peak_rss_mb']:.1f} MB, "
                  f"first swap {drawing['first_swap_ms']:.0f} ms", flush=True)
            print(f"  home:  cpu {home['cpu_cores']:.2f} cores, rss {home['peak_rss_mb']:.1f} MB, "
                  f"first swap {home['first_swap_ms']:.0f} ms, work median {home['work_median_ms']:.2f} ms", flush=True)
            for level, lr in one["levels"].items():
                print(f"  level {level}: rss {lr['peak_rss_mb']:.1f} MB, work median {lr['work_median_ms']:.2f} ms, "
                      f"p95 {lr['work_p95_ms']:.2f} ms, first {EARLY_SECONDS:.0f} s median {lr['early_median_ms']:.2f} ms "
                      f"over {lr['frames']} frames", flush=True)
            if one["headless"]:
                h = one["headless"]
                print(f"  headless: engine frame {h['frame_us']:.0f} us (level {h['frame_us_level']}), allocations "
                      f"max {h['allocs_max']:.0f} a frame, in {h['allocating_frames']:.0f} of {h['frames']:.0f} "
                      f"frames (level {h['allocs_level']})", flush=True)
    finally:
        display.stop()
    load_after = os.getloadavg()
    (args.out / "rounds.json").write_text(json.dumps(rounds, indent=1))

    floor_cpu, floor_rss, floor_swap = (median_of(rounds, "floor", k) for k in ("cpu_cores", "peak_rss_mb", "first_swap_ms"))
    floor_p95, floor_median = median_of(rounds, "floor", "work_p95_ms"), median_of(rounds, "floor", "work_median_ms")

    rows = []

    def row(figure, floor, game, target, limit, by_ratio, digits=1):
        ratio = game[0] / floor[0] if floor and game and floor[0] else None
        measured = ratio if by_ratio else (game[0] if game else None)
        met = "-" if measured is None or limit is None else ("yes" if measured <= limit else "NO")
        rows.append((figure, fmt(floor, digits) if floor else "", fmt(game, digits),
                     f"{ratio:.2f}x" if ratio else "", target, met))

    row("CPU at the home screen, cores", floor_cpu, median_of(rounds, "home", "cpu_cores"), "<= 2x floor", 2.0, True, 2)
    row("peak resident memory, home screen, MB", floor_rss, median_of(rounds, "home", "peak_rss_mb"),
        "<= 1.25x floor", 1.25, True)
    for level in levels:
        row(f"peak resident memory, a whole run of level {level}, MB", floor_rss,
            median_of(rounds, "levels", str(level), "peak_rss_mb"), "<= 1.3x floor", 1.3, True)
    row("process start to first buffer swap, ms", floor_swap, median_of(rounds, "home", "first_swap_ms"),
        "<= 1.3x floor", 1.3, True, 0)
    for level in levels:
        row(f"frame work p95, level {level}, ms", floor_p95, median_of(rounds, "levels", str(level), "work_p95_ms"),
            "<= 16.7 ms", 16.7, False, 2)
    if 6 in levels:
        row(f"frame work median, first {EARLY_SECONDS:.0f} s of level 6, ms", floor_median,
            median_of(rounds, "levels", "6", "early_median_ms"), "<= 14 ms", 14.0, False, 2)
    row("frame work median at the home screen, ms", floor_median, median_of(rounds, "home", "work_median_ms"),
        "", None, False, 2)
    # The reference: what one drawn triangle alone costs against the floor.
    row("reference: peak resident memory, floor drawing one triangle, MB", floor_rss,
        median_of(rounds, "drawing", "peak_rss_mb"), "", None, True)
    row("reference: start to first swap, floor drawing one triangle, ms", floor_swap,
        median_of(rounds, "drawing", "first_swap_ms"), "", None, True, 0)
    row("reference: CPU, floor drawing one triangle, cores", floor_cpu,
        median_of(rounds, "drawing", "cpu_cores"), "", None, True, 2)
    if all(r["headless"] for r in rounds):
        row("heap allocations in one frame, most, worst level (headless)", None,
            median_of(rounds, "headless", "allocs_max"), "0", 0, False, 0)
        row("frames that allocate, worst level (headless)", None,
            median_of(rounds, "headless", "allocating_frames"), "0", 0, False, 0)
        row("heap allocations in the frame that ends a run, most (headless)", None,
            median_of(rounds, "headless", "end_frame_allocs"), "", None, False, 0)
        row("engine frame, worst level (headless), us", None, median_of(rounds, "headless", "frame_us"),
            "<= 40 us", 40.0, False, 0)

    print(f"\nagainst-floor: {args.rounds} interleaved rounds, {WIDTH} x {HEIGHT}, Mesa llvmpipe under Xvfb, "
          f"{os.cpu_count()} cores; medians (lowest-highest)")
    print(f"load average before: {load_before[0]:.2f} {load_before[1]:.2f} {load_before[2]:.2f}; "
          f"after: {load_after[0]:.2f} {load_after[1]:.2f} {load_after[2]:.2f}")
    header = ("figure", "floor", "game", "ratio", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
    judged = [r for r in rows if r[5] in ("yes", "NO")]
    print(f"targets met: {sum(r[5] == 'yes' for r in judged)} of {len(judged)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
