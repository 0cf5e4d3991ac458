#!/usr/bin/env python3
"""The game's frame loop and start-up in a window, next to a bare SDL2 loop, in one run.

Runs under its own Xvfb (SDL picks its OpenGL renderer there, on Mesa's software
rasteriser). For each screen it runs the game, then the bare loop drawing as many sprites
as the game drew from one picture, then the same from as many pictures as the game changed
textures between its draw calls (what the renderer pays for per call), alternately,
--repeats times, and prints CPU per frame shown, the ratios, and the spread over the
repeats. An idle screen shows (almost) no frames, so its figure is CPU per 1/60 s of wall
time. Start-up is exec to the first frame shown that is not all black; peak memory is the
whole process's maximum resident size.

    bench/window/window_bench.py --game build/brainteaser --bare build/bench/bt_bare_sdl
"""
import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SCREENS = {
    # name: (game arguments, script or None, warm-up seconds, idle)
    "level 1": (["--level", "1"], None, 2.5, False),
    "drag level (4)": (["--level", "4"],
                       "wait 1.5\n" + "".join(f"drag-object Bird {x} 1 0.9\n" for x in [-1.5, 1.5] * 8), 2.5, False),
    # The next level's cell pulses for ever, so the level list is drawn every frame.
    "level list": (["--level", "1"], "wait 1.5\ntap-ui GameScreen/BtnBack\nwait 60\n", 4.0, False),
    # A level waiting for the player: only the hint bulb glows now and then.
    "level 2, waiting": (["--level", "2"], None, 2.5, True),
}


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1440x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        display += chunk
    os.close(read)
    return xvfb, ":" + display.decode().strip()


def run(cmd, env, stats_file):
    """Runs cmd; returns (figures it wrote, peak RSS in MiB, seconds from exec to its first frame shown)."""
    if os.path.exists(stats_file):
        os.remove(stats_file)
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    try:
        with open(stats_file) as f:
            stats = json.load(f)
    except (OSError, ValueError):
        raise SystemExit(f"no figures from {' '.join(cmd)} (exit {proc.returncode})")
    first = stats["first_shown"] - t0 if stats["first_shown"] > 0 else float("nan")
    return stats, usage.ru_maxrss / 1024, first


def fresh_data(game, work, env):
    """A data folder past the very first launch (whose first-start screen would cover level 1)."""
    d = tempfile.mkdtemp(dir=work)
    subprocess.run([game, "--headless", "--data-dir", d, "--seconds", "4", "--seed", "1"], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return d


def spread(values):
    return f"{statistics.median(values):8.2f} ({min(values):.2f}-{max(values):.2f})"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default="build/brainteaser")
    ap.add_argument("--bare", default="build/bench/bt_bare_sdl")
    ap.add_argument("--repeats", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=5, help="measured seconds of each run, after its warm-up")
    args = ap.parse_args()
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="bt-window-bench-")
    env = dict(os.environ, DISPLAY=display, BT_FRAME_STATS=os.path.join(work, "stats.json"))
    env.pop("SDL_VIDEODRIVER", None)
    stats_file = env["BT_FRAME_STATS"]
    try:
        print(f"window benchmarks on {display}, {args.repeats} repeats of {args.seconds:.0f} s; median (min-max)")
        print(f"{'screen':20} {'game ms/frame':>22} {'bare ms/frame':>22} {'ratio':>22} "
              f"{'bare, N pictures':>22} {'ratio':>22}  game frames/s, draw calls, texture changes")
        peak = {}
        for name, (game_args, script, warm, idle) in SCREENS.items():
            game_ms, bare_ms, ratios, fps, many_ms, many_ratios = [], [], [], [], [], []
            for _ in range(args.repeats):
                data = fresh_data(args.game, work, env)
                cmd = [args.game, "--window", "720x1280", "--data-dir", data, "--seed", "1",
                       "--seconds", str(warm + args.seconds)] + game_args
                if script:
                    path = os.path.join(work, "script.txt")
                    with open(path, "w") as f:
                        f.write(script)
                    cmd += ["--script", path]
                genv = dict(env, BT_FRAME_STATS_WARMUP=str(warm))
                g, g_rss, _ = run(cmd, genv, stats_file)
                benv = dict(env, BT_FRAME_STATS_WARMUP=str(warm))
                sprites = str(max(g["draw_calls"], 1))
                b, b_rss, _ = run([args.bare, sprites, str(warm + args.seconds)], benv, stats_file)
                m, _, _ = run([args.bare, sprites, str(warm + args.seconds), str(max(g["texture_changes"], 1))], benv,
                              stats_file)
                shutil.rmtree(data, ignore_errors=True)
                # Idle, frames are not shown: CPU per 1/60 s of wall time is the figure.
                gm = 1000 * g["cpu"] / (g["wall"] * 60) if idle else 1000 * g["cpu"] / max(g["shown"], 1)
                bm = 1000 * b["cpu"] / max(b["shown"], 1)
                mm = 1000 * m["cpu"] / max(m["shown"], 1)
                game_ms.append(gm)
                bare_ms.append(bm)
                ratios.append(gm / bm)
                many_ms.append(mm)
                many_ratios.append(gm / mm)
                fps.append(g["shown"] / g["wall"] if g["wall"] > 0 else 0)
                if name == "level 1":
                    peak.setdefault("game", []).append(g_rss)
                    peak.setdefault("bare", []).append(b_rss)
                calls = f'{g["draw_calls"]}, {g["texture_changes"]}'
            print(f"{name:20} {spread(game_ms):>22} {spread(bare_ms):>22} {spread(ratios):>22} "
                  f"{spread(many_ms):>22} {spread(many_ratios):>22}  {statistics.median(fps):.1f}, {calls}")
            sys.stdout.flush()
        ratio = [g / b for g, b in zip(peak["game"], peak["bare"])]
        print(f"{'peak memory, level 1':20} {spread(peak['game']):>18} MiB {spread(peak['bare']):>18} MiB {spread(ratio):>22}")

        game_first, bare_first, ratios = [], [], []
        for _ in range(args.repeats):
            data = fresh_data(args.game, work, env)
            _, _, g = run([args.game, "--window", "720x1280", "--data-dir", data, "--seconds", "1.5"],
                          dict(env, BT_FRAME_STATS_WARMUP="100"), stats_file)
            _, _, b = run([args.bare, "50", "0.5"], dict(env, BT_FRAME_STATS_WARMUP="100"), stats_file)
            shutil.rmtree(data, ignore_errors=True)
            game_first.append(1000 * g)
            bare_first.append(1000 * b)
            ratios.append(g / b)
        print(f"{'first frame shown':20} {spread(game_first):>19} ms {spread(bare_first):>19} ms {spread(ratios):>22}")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
