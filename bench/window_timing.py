#!/usr/bin/env python3
"""The real game's window under its own Xvfb: time from exec to the first presented frame, the CPU
it uses in the menu over a stretch of seconds and the pacing of its frames.

Usage: window_timing.py <game binary> [--runs N] [--seconds S]
Prints, for each measure, every run's figure, then the best and the median.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def free_display():
    for n in range(300, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    sys.exit("no free display number")


def start_xvfb():
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    for _ in range(100):
        if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return xvfb, display
        time.sleep(0.05)
    xvfb.kill()
    sys.exit("Xvfb did not start")


def frame_times(line_source):
    """Wall-clock milliseconds of the 'frame N presented at T ms' lines."""
    out = []
    for line in line_source:
        parts = line.split()
        if len(parts) >= 6 and parts[0] == "frame" and parts[2] == "presented":
            out.append(float(parts[4]))
    return out


def game_env(display, trace):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    if trace:
        env["VYX_FRAME_TRACE"] = trace
    else:
        env.pop("VYX_FRAME_TRACE", None)
    return env


def first_frame(game, display):
    with tempfile.TemporaryFile("w+") as err:
        start = time.time() * 1000.0
        proc = subprocess.Popen([game], env=game_env(display, "1"), stdout=subprocess.DEVNULL, stderr=err)
        deadline = time.time() + 10
        times = []
        while time.time() < deadline and not times:
            time.sleep(0.01)
            err.seek(0)
            times = frame_times(err)
        proc.kill()
        proc.wait()
        return times[0] - start if times else float("nan")


def cpu_and_pacing(game, display, seconds, trace):
    """CPU per cent of one core over the stretch (after one second of warm-up) and the frame times."""
    with tempfile.TemporaryFile("w+") as err:
        proc = subprocess.Popen([game], env=game_env(display, "all" if trace else None),
                                stdout=subprocess.DEVNULL, stderr=err)
        time.sleep(2.0)  # past the splash: the menu is current

        def cpu_ticks():
            with open(f"/proc/{proc.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime + stime

        t0, c0 = time.time(), cpu_ticks()
        start_ms = t0 * 1000.0
        time.sleep(seconds)
        t1, c1 = time.time(), cpu_ticks()
        end_ms = t1 * 1000.0
        proc.kill()
        proc.wait()
        err.seek(0)
        frames = [t for t in frame_times(err) if start_ms <= t < end_ms]
    hz = os.sysconf("SC_CLK_TCK")
    cpu = (c1 - c0) / hz / (t1 - t0) * 100.0
    gaps = [b - a for a, b in zip(frames, frames[1:])]
    scaled = len(frames) * seconds / (t1 - t0) if t1 > t0 else 0
    return cpu, scaled, max(gaps) if gaps else float("nan")


def summary(name, values, unit):
    shown = ", ".join(f"{v:.1f}" for v in values)
    print(f"{name}: {shown} {unit}; best {min(values):.1f}, median {statistics.median(values):.1f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    xvfb, display = start_xvfb()
    try:
        firsts = [first_frame(args.game, display) for _ in range(args.runs)]
        summary("exec to first frame", firsts, "ms")
        runs = max(1, args.runs // 2)
        cpus = [cpu_and_pacing(args.game, display, args.seconds, False)[0] for _ in range(runs)]
        summary(f"CPU in the menu over {args.seconds:g} s", cpus, "% of one core")
        pacing = [cpu_and_pacing(args.game, display, args.seconds, True) for _ in range(runs)]
        summary(f"frames in {args.seconds:g} s", [p[1] for p in pacing], "frames")
        summary("largest gap between frames", [p[2] for p in pacing], "ms")
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    main()
