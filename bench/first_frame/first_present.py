#!/usr/bin/env python3
"""Median wall time from spawning the game to its first presented frame (offscreen video driver).

Usage: bench/first_frame/first_present.py BINARY [RUNS]
A preload shim built from first_present_shim.c stamps the first present call; nothing in the game
itself is timed.
"""
import os, statistics, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
binary, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 11
with tempfile.TemporaryDirectory() as scratch:
    shim = os.path.join(scratch, "first_present_shim.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(here, "first_present_shim.c"), "-ldl"],
                   check=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim)
    data = os.path.join(scratch, "data")
    times = []
    for _ in range(runs):
        start = time.monotonic_ns()
        out = subprocess.run([binary, "--data-dir", data, "window", "--frames", "1", "--video-driver", "offscreen"],
                             env=env, capture_output=True, text=True)
        lines = [l for l in out.stderr.splitlines() + out.stdout.splitlines() if l.startswith("FIRST_PRESENT_NS")]
        if not lines:
            sys.exit(f"{binary} presented no frame (exit {out.returncode})")
        times.append((int(lines[0].split()[1]) - start) / 1e6)
print(f"{binary}: median {statistics.median(times):.1f} ms over {runs} runs "
      f"(min {min(times):.1f}, max {max(times):.1f})")
