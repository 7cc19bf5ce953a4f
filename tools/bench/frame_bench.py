#!/usr/bin/env python3
"""The frame benchmark behind `make bench`.

Runs, on the X display it is given (the Makefile starts a virtual one), the
game idle on its title, the game idle in a level, the game in a level while
cards fly and the cursor moves, and an empty 60 Hz window loop as the floor,
interleaved over several rounds. For each it prints the CPU time over 10 s
(all threads), the CPU time per drawn frame, the frames presented in 10 s and
the resident memory, each as mean, min and max over the rounds and as a ratio
to the floor of the same round; and the game's start-up: when its window was
mapped and when the loading screen ended (the window takes its title then).

The programs report their frame counts through the file named by
ZOR_FRAME_STATS. The level is reached as a player reaches it, by clicks on the
title and selection screens of a fresh user folder; the clicks and the moves
inside the level are synthetic input sent with xdotool.

It measures; it checks nothing and fails only when a program does not start.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW_SIZE = (1024, 768)
MEASURE_SECONDS = 10.0
SETTLE_SECONDS = 2.0

# Clicks, in window coordinates, from the title of a fresh user folder into
# the first level of the first pack: play, skip the tutorial, confirm, normal
# mode, the first pack, its first level. Each waits for the next screen to
# slide in.
TO_FIRST_LEVEL = [
    ("play", 512, 392),
    ("skip the tutorial", 512, 142),
    ("confirm the skip", 411, 472),
    ("normal mode", 380, 432),
    ("first pack", 190, 370),
    ("first level", 96, 325),
]
CLICK_PAUSE = 1.4

# The first level's stock and board, in window coordinates (the board's card
# centres are the level file's positions). The faces come from the deal, so
# the clicks on the board select cards and remove the pairs they happen to
# make; the stock deals a card with each click.
STOCK = (357, 690)
PAIRS = [((250, 250), (250, 380)), ((340, 250), (610, 250)), ((430, 250), (430, 380))]
# A point of the level's pause button, red, to tell that the level is shown.
PAUSE_BUTTON = (980, 40)


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, **kwargs).stdout


def cpu_seconds(pid):
    """User and system time of the whole process so far (every thread, ended ones too)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def read_stats(path):
    """(milliseconds since start, frames drawn, frames presented), or None."""
    try:
        with open(path) as f:
            parts = f.read().split()
        return tuple(int(p) for p in parts[:3]) if len(parts) >= 3 else None
    except (OSError, ValueError):
        return None


def window_of(pid, name=None):
    command = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid)]
    if name:
        command += ["--name", name]
    found = run(command).split()
    return found[0] if found else None


def window_origin(window):
    out = run(["xdotool", "getwindowgeometry", window])
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Position:"):
            x, y = line.split()[1].split(",")
            return int(x), int(y)
    return None


def pixel(x, y):
    """The screen's pixel (red, green, blue) at x, y, read from the X server's root window
    (a window's own picture may come in another channel order)."""
    xwd = subprocess.run(["xwd", "-silent", "-root"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ppm = subprocess.run(["xwdtopnm"], input=xwd.stdout, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    header = []
    at = 0
    while len(header) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        header.append(ppm[start:at])
    at += 1
    width, maximum = int(header[1]), int(header[3])
    size = 2 if maximum > 255 else 1
    offset = at + (y * width + x) * 3 * size
    channels = [int.from_bytes(ppm[offset + i * size:offset + (i + 1) * size], "big") for i in range(3)]
    return tuple(c * 255 // maximum for c in channels)


class Program:
    """One run of a measured program with its own user folder and frame statistics file."""

    def __init__(self, command, cwd, scratch):
        self.home = tempfile.mkdtemp(prefix="home", dir=scratch)
        self.stats = os.path.join(self.home, "frame_stats")
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "ZOR_MESSAGEBOX": "stderr",
            "ZOR_FRAME_STATS": self.stats,
        })
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = None
        self.origin = (0, 0)

    def wait_for_window(self, name=None, timeout=30.0):
        """Seconds from the start until a visible window (with that name) appeared; None on time-out."""
        while time.monotonic() - self.started < timeout:
            if self.process.poll() is not None:
                return None
            window = window_of(self.process.pid, name)
            if window:
                self.window = window
                self.origin = window_origin(window) or (0, 0)
                return time.monotonic() - self.started
            time.sleep(0.01)
        return None

    def screen(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def measure(self, seconds, during=None):
        """CPU, frames and memory over the next seconds, while `during` (a process) runs."""
        pid = self.process.pid
        stats0 = read_stats(self.stats)
        cpu0 = cpu_seconds(pid)
        t0 = time.monotonic()
        driver = during() if during else None
        time.sleep(seconds)
        cpu1 = cpu_seconds(pid)
        t1 = time.monotonic()
        stats1 = read_stats(self.stats)
        rss = resident_mib(pid)
        if driver:
            driver.wait()
        scale = MEASURE_SECONDS / (t1 - t0)
        result = {"cpu": (cpu1 - cpu0) * scale, "rss": rss}
        if stats0 and stats1 and stats1[0] > stats0[0]:
            frame_scale = MEASURE_SECONDS * 1000.0 / (stats1[0] - stats0[0])
            drawn = (stats1[1] - stats0[1]) * frame_scale
            result["drawn"] = drawn
            result["presented"] = (stats1[2] - stats0[2]) * frame_scale
            result["per_frame_ms"] = result["cpu"] / drawn * 1000.0 if drawn > 0 else float("nan")
        return result

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def park_pointer():
    """The pointer off every window, so that nothing hovers."""
    run(["xdotool", "mousemove", "--sync", "1", "1"])


def click(program, x, y):
    sx, sy = program.screen(x, y)
    run(["xdotool", "mousemove", "--sync", str(sx), str(sy), "click", "1"])


def busy_script(program, seconds):
    """An xdotool command chain of about `seconds`: the cursor glides between the points the
    moves click (the stock, then pairs of equal cards), about 60 moves of the cursor a second."""
    targets = [STOCK] * 4
    for a, b in PAIRS:
        targets += [a, b]
    targets += [STOCK] * 4
    step = 1.0 / 60.0
    per_target = seconds / len(targets)
    steps = max(1, int(per_target / step) - 2)
    chain = ["xdotool"]
    x, y = program.screen(WINDOW_SIZE[0] // 2, WINDOW_SIZE[1] // 2)
    for tx, ty in targets:
        sx, sy = program.screen(tx, ty)
        for i in range(1, steps + 1):
            chain += ["mousemove", str(x + (sx - x) * i // steps), str(y + (sy - y) * i // steps),
                      "sleep", f"{step:.4f}"]
        chain += ["click", "1"]
        x, y = sx, sy
    return lambda: subprocess.Popen(chain, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_floor(args, scratch):
    program = Program([os.path.join(args.build, "tools", "bench", "empty_frame_loop")], args.build, scratch)
    try:
        mapped = program.wait_for_window()
        if mapped is None:
            raise RuntimeError("the empty frame loop showed no window")
        time.sleep(SETTLE_SECONDS)
        result = program.measure(MEASURE_SECONDS)
        result["mapped"] = mapped
        return {"floor": result}
    finally:
        program.stop()


def start_game(args, scratch):
    program = Program([os.path.join(args.build, "solitaire")], args.build, scratch)
    mapped = program.wait_for_window()
    loaded = program.wait_for_window("^Solitaire$") if mapped is not None else None
    if loaded is None:
        program.stop()
        raise RuntimeError("the game showed no window titled Solitaire")
    return program, mapped, loaded


def run_title(args, scratch):
    program, mapped, loaded = start_game(args, scratch)
    try:
        time.sleep(SETTLE_SECONDS)
        result = program.measure(MEASURE_SECONDS)
        result["mapped"] = mapped
        result["loaded"] = loaded
        return {"title idle": result}
    finally:
        program.stop()


def run_level(args, scratch):
    program, _, _ = start_game(args, scratch)
    try:
        time.sleep(SETTLE_SECONDS)
        for _, x, y in TO_FIRST_LEVEL:
            click(program, x, y)
            time.sleep(CLICK_PAUSE)
        park_pointer()
        red = pixel(*program.screen(*PAUSE_BUTTON))
        if not (red[0] > 150 and red[0] > red[1] + 40 and red[0] > red[2] + 40):
            raise RuntimeError(f"the level did not open (pause button pixel {red})")
        time.sleep(SETTLE_SECONDS)
        idle = program.measure(MEASURE_SECONDS)
        busy = program.measure(MEASURE_SECONDS, busy_script(program, MEASURE_SECONDS - 0.5))
        return {"level idle": idle, "level busy": busy}
    finally:
        program.stop()


SCENARIOS = [run_floor, run_title, run_level]
ORDER = ["floor", "title idle", "level idle", "level busy"]


def summary(values, digits=2):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    return f"{statistics.mean(values):.{digits}f} [{min(values):.{digits}f} .. {max(values):.{digits}f}]"


def report(rounds):
    print()
    print(f"{len(rounds)} rounds; mean [min .. max]; per 10 s of each program's measured span")
    measures = [
        ("CPU s / 10 s", "cpu", 2),
        ("CPU ms / drawn frame", "per_frame_ms", 2),
        ("frames presented / 10 s", "presented", 0),
        ("frames drawn / 10 s", "drawn", 0),
        ("resident MiB", "rss", 1),
    ]
    for label, key, digits in measures:
        print(f"\n{label}")
        for name in ORDER:
            values = [r[name][key] for r in rounds if name in r and key in r[name]]
            line = f"  {name:<12} {summary(values, digits):<32}"
            if name != "floor":
                ratios = [r[name][key] / r["floor"][key] for r in rounds
                          if name in r and key in r[name] and r["floor"].get(key)]
                line += f" x floor {summary(ratios, 2)}"
            print(line)
    print("\nstart-up, seconds from the program's start")
    print(f"  {'floor':<12} window mapped {summary([r['floor']['mapped'] for r in rounds], 3)}")
    print(f"  {'game':<12} window mapped {summary([r['title idle']['mapped'] for r in rounds], 3)}")
    print(f"  {'':<12} loading ended {summary([r['title idle']['loaded'] for r in rounds], 3)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if "DISPLAY" not in os.environ:
        sys.exit("frame_bench: needs an X display (make bench starts a virtual one)")
    scratch = tempfile.mkdtemp(prefix="zor_frame_bench")
    rounds = []
    try:
        park_pointer()
        for index in range(args.rounds):
            # Each round starts with another program, so that a slow spell of a shared
            # machine does not always fall on the same one.
            order = SCENARIOS[index % len(SCENARIOS):] + SCENARIOS[:index % len(SCENARIOS)]
            result = {}
            for scenario in order:
                park_pointer()
                result.update(scenario(args, scratch))
            rounds.append(result)
            line = "  ".join(f"{name} {result[name]['cpu']:.2f} s" for name in ORDER)
            print(f"round {index + 1}: CPU per 10 s: {line}", flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    report(rounds)


if __name__ == "__main__":
    main()
