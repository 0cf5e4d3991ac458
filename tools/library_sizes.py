#!/usr/bin/env python3
"""What each shared library the game loads beyond a bare SDL2 program costs on disk.

    tools/library_sizes.py build-release/brainteaser build-release/bench/bt_bare_sdl [--drop A,B,...]

Each extra library is charged to the game's direct dependencies that pull it in; a
library only one direct dependency needs is what dropping that dependency would save.
--drop names direct dependencies to drop together (the SVG stack: librsvg, cairo, gobject,
glib) and prints what that saves.
"""
import os
import re
import subprocess
import sys


def needed(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", out)


def resolved(binary):
    out = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    libs = {}
    for line in out.splitlines():
        m = re.match(r"\s*(\S+) => (\S+)", line)
        if m and os.path.exists(m.group(2)):
            libs[m.group(1)] = os.path.realpath(m.group(2))
    return libs


def closure(name, libs, seen=None):
    seen = set() if seen is None else seen
    if name in seen or name not in libs:
        return seen
    seen.add(name)
    for n in needed(libs[name]):
        closure(n, libs, seen)
    return seen


def mib(n):
    return f"{n / 2**20:7.2f} MiB"


def main():
    game, bare = sys.argv[1], sys.argv[2]
    drop = []
    if "--drop" in sys.argv:
        drop = [d for d in sys.argv[sys.argv.index("--drop") + 1].split(",") if d]
    libs, bare_libs = resolved(game), resolved(bare)
    extra = {n: p for n, p in libs.items() if n not in bare_libs}
    size = {n: os.path.getsize(p) for n, p in libs.items()}
    # ICU keeps its data in libicudata; fontconfig and the emoji font are data too but not libraries.
    direct = [n for n in needed(game) if n in extra]
    reach = {d: closure(d, libs) - set(bare_libs) for d in direct}
    print(f"binary {game}: {mib(os.path.getsize(game))}")
    print(f"libraries: {len(libs)} loaded, {len(bare_libs)} for a bare SDL2 program, {len(extra)} more: "
          f"{mib(sum(size[n] for n in extra))}")
    print("\nper direct dependency: everything it pulls in beyond the bare program / only it pulls in")
    for d in sorted(direct, key=lambda d: -sum(size[n] for n in reach[d])):
        others = set().union(*(reach[o] for o in direct if o != d))
        only = reach[d] - others
        print(f"  {d:32} {mib(sum(size[n] for n in reach[d]))} ({len(reach[d]):2} libs)  "
              f"only it: {mib(sum(size[n] for n in only))} ({len(only)} libs)")
    if drop:
        names = [d for d in direct if any(d.startswith(x) for x in drop)]
        kept = set().union(*(reach[o] for o in direct if o not in names))
        gone = set().union(*(reach[d] for d in names)) - kept
        print(f"\ndropping {', '.join(names)} saves {mib(sum(size[n] for n in gone))} in {len(gone)} libraries: "
              f"{', '.join(sorted(gone, key=lambda n: -size[n]))}")
    print("\nthe extra libraries, largest first:")
    for n in sorted(extra, key=lambda n: -size[n]):
        users = [d for d in direct if n in reach[d]]
        print(f"  {n:36} {mib(size[n])}  via {', '.join(users) or '?'}")


if __name__ == "__main__":
    main()
