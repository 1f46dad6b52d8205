#!/usr/bin/env python3
"""Start-up and exit of the game in a window, medians over runs.

Usage: bench/first_frame/first_present.py BINARY [RUNS] [FRAMES]
  first present: spawning the game to its first presented frame;
  exit: its last presented frame to the process's end;
  peak RSS: the process's largest resident size.
The offscreen video driver is used unless DISPLAY is set (then the X11 one). A preload shim built
from first_present_shim.c stamps every present call; nothing in the game itself is timed.
"""
import os, resource, statistics, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
frames = sys.argv[3] if len(sys.argv) > 3 else "1"
driver = [] if os.environ.get("DISPLAY") else ["--video-driver", "offscreen"]
with tempfile.TemporaryDirectory() as scratch:
    shim = os.path.join(scratch, "first_present_shim.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(here, "first_present_shim.c"), "-ldl"],
                   check=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim)
    data = os.path.join(scratch, "data")
    first, exits, rss = [], [], []
    for _ in range(runs):
        start = time.monotonic_ns()
        game = subprocess.Popen([binary, "--data-dir", data, "window", "--frames", frames] + driver, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        err = game.stderr.read()
        _, status, usage = os.wait4(game.pid, 0)
        end = time.monotonic_ns()
        game.returncode = status
        stamps = [int(l.split()[1]) for l in err.splitlines() if l.startswith(("FIRST_PRESENT_NS", "PRESENT_NS"))]
        if not stamps:
            sys.exit(f"{binary} presented no frame (status {status})")
        first.append((stamps[0] - start) / 1e6)
        exits.append((end - stamps[-1]) / 1e6)
        rss.append(usage.ru_maxrss / 1024)
print(f"{binary} ({'X11' if not driver else 'offscreen'}, {frames} frame(s), {runs} runs):")
print(f"  first present: median {statistics.median(first):.1f} ms (min {min(first):.1f}, max {max(first):.1f})")
print(f"  exit after the last present: median {statistics.median(exits):.1f} ms (min {min(exits):.1f}, max {max(exits):.1f})")
print(f"  peak RSS: median {statistics.median(rss):.1f} MB")
