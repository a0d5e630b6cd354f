#!/usr/bin/env python3
"""Reads every #include of src/ against the order of its folders.

A file may include the headers of its own folder and of the folders below
its own in LAYERS; folders on one row know nothing of each other. Prints
each include that points up or sideways with its file and line, and exits 1
when there is one."""
import pathlib
import re
import sys

# From the bottom up.
LAYERS = [
    ["base"],
    ["formats"],
    ["render"],
    ["host"],
    ["host/headless", "host/sdl"],
    ["engine/script"],
    ["engine/sound"],
    ["engine/scene"],
    ["engine/text"],
    ["engine/menus"],
    ["engine/screens"],
    ["engine"],
    ["windows"],
    ["harness"],
    ["check"],
    ["cli"],
    ["app"],
]
RANK = {folder: rank for rank, row in enumerate(LAYERS) for folder in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.parent.relative_to(src).as_posix()
        if folder not in RANK:
            faults.append(f"{path}: the folder {folder} has no place in the layer order")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1).rsplit("/", 1)[0]
            if target == folder or target not in RANK:
                continue
            if RANK[target] >= RANK[folder]:
                faults.append(f"{path}:{number}: {folder} includes {match.group(1)}, which is not below it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
