#!/usr/bin/env python3
"""Start-up and exit of the game in a window, medians over runs.

Usage: bench/first_frame/first_present.py BINARY [RUNS] [FRAMES] [VERB [ARGS...]]  (verb: window)
  first present: spawning the game to its first presented frame;
  exit: its last presented frame to the process's end;
  peak RSS: the process's largest resident size;
and the same for a bare SDL window with the game's hints (bare_window.c), the floor for the first.
The offscreen video driver is used unless DISPLAY is set (then the X11 one). A preload shim built
from first_present_shim.c stamps every present call; nothing in the game itself is timed.
"""
import os, resource, statistics, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
frames = sys.argv[3] if len(sys.argv) > 3 else "1"
verb = sys.argv[4:] or ["window"]
driver = [] if os.environ.get("DISPLAY") else ["--video-driver", "offscreen"]
with tempfile.TemporaryDirectory() as scratch:
    shim = os.path.join(scratch, "first_present_shim.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(here, "first_present_shim.c"), "-ldl"],
                   check=True)
    bare = os.path.join(scratch, "bare_window")
    sdl = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True, text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", bare, os.path.join(here, "bare_window.c")] + sdl, check=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim)
    if driver:
        env["SDL_VIDEODRIVER"] = "offscreen"
    data = os.path.join(scratch, "data")
    commands = {binary: [binary, "--data-dir", data] + verb + ["--frames", frames] + driver, "bare SDL window": [bare]}
    results = {name: ([], [], []) for name in commands}
    for _ in range(runs):  # alternately, so both see the same machine
        for name, command in commands.items():
            first, exits, rss = results[name]
            start = time.monotonic_ns()
            game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            err = game.stderr.read()
            _, status, usage = os.wait4(game.pid, 0)
            end = time.monotonic_ns()
            stamps = [int(l.split()[1]) for l in err.splitlines() if l.startswith(("FIRST_PRESENT_NS", "PRESENT_NS"))]
            if not stamps:
                sys.exit(f"{name} presented no frame (status {status})")
            first.append((stamps[0] - start) / 1e6)
            exits.append((end - stamps[-1]) / 1e6)
            rss.append(usage.ru_maxrss / 1024)
for name, (first, exits, rss) in results.items():
    print(f"{name} ({'X11' if not driver else 'offscreen'}, {frames} frame(s), {' '.join(verb)}, {runs} runs):")
    print(f"  first present: median {statistics.median(first):.1f} ms (min {min(first):.1f}, max {max(first):.1f})")
    print(f"  exit after the last present: median {statistics.median(exits):.1f} ms (min {min(exits):.1f}, max {max(exits):.1f})")
    print(f"  peak RSS: median {statistics.median(rss):.1f} MB")
