#!/usr/bin/env python3
"""Plays an event script with the native headless player and with the same
program built to WebAssembly under node, each on its own copy of the game and
its own settings and saves, and compares everything both wrote:

    compare-web-headless.py NATIVE_QUENLOW QUENLOW_NODE_JS GAME EVENTS [FONT_DIR]

With FONT_DIR the program on node draws with the faces there alone (the
page's, cut down to what the game draws), the native one with the machine's.

States, shots, saves, settings and the seen record must be alike byte for
byte; of a shot that is not, the pixels that differ are counted and printed."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

GAME_PARTS = ["mg_data.stf", "GRA", "MIDI", "wave", "translation"]


def run(work, name, command, game, events, env=None):
    root = os.path.join(work, name)
    os.makedirs(os.path.join(root, "out"))
    os.makedirs(os.path.join(root, "game"))
    for part in GAME_PARTS:
        source = os.path.join(game, part)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(root, "game", part))
        elif os.path.exists(source):
            shutil.copy(source, os.path.join(root, "game", part))
    start = time.monotonic()
    result = subprocess.run(command + ["--headless", "--game", os.path.join(root, "game"), "--config-dir",
                                       os.path.join(root, "config"), "--save-dir", os.path.join(root, "saves"),
                                       "--events", events],
                            cwd=os.path.join(root, "out"), capture_output=True, text=True, env=env)
    elapsed = time.monotonic() - start
    if result.returncode != 0:
        sys.exit(f"compare-web-headless: the {name} run failed ({result.returncode}):\n"
                 f"{(result.stdout + result.stderr)[-3000:]}")
    return root, elapsed


def files(root):
    found = []
    for folder, _, names in os.walk(root):
        for n in names:
            found.append(os.path.relpath(os.path.join(folder, n), root))
    return sorted(found)


def compare_bmp(a, b):
    """(pixels that differ, largest difference), or None when the headers differ."""
    if len(a) != len(b) or a[:54] != b[:54]:
        return None
    offset = int.from_bytes(a[10:14], "little")
    pixels = 0
    largest = 0
    for i in range(offset, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            pixels += 1
            largest = max(largest, *(abs(a[i + k] - b[i + k]) for k in range(3)))
    return pixels, largest


def main():
    native, node_js, game, events, *fonts = (os.path.abspath(p) for p in sys.argv[1:])
    with tempfile.TemporaryDirectory() as work:
        a, native_time = run(work, "native", [native], game, events)
        env = dict(os.environ)
        if fonts:
            conf = os.path.join(work, "fonts.conf")
            with open(conf, "w", encoding="utf-8") as f:
                f.write(f"<fontconfig><dir>{fonts[0]}</dir><cachedir>{work}/fontconfig</cachedir></fontconfig>\n")
            env["FONTCONFIG_FILE"] = conf
        # emscripten 3.1.6 loads its .wasm with fetch where node has one,
        # which takes no file paths.
        b, node_time = run(work, "node", ["node", "--no-experimental-fetch", node_js], game, events, env)
        names = files(a)
        if not names:
            sys.exit("compare-web-headless: the native run wrote nothing")
        if names != files(b):
            sys.exit(f"compare-web-headless: the runs wrote different files:\n{names}\n{files(b)}")
        failed = 0
        for n in names:
            x = open(os.path.join(a, n), "rb").read()
            y = open(os.path.join(b, n), "rb").read()
            if x == y:
                continue
            if n.endswith(".bmp"):
                d = compare_bmp(x, y)
                print(f"FAIL {n}: " + ("another size or format" if not d else
                                      f"{d[0]} pixels differ, by at most {d[1]} levels"))
            else:
                print(f"FAIL {n}: the bytes differ")
            failed += 1
        print(f"compare-web-headless: {len(names) - failed} of {len(names)} files alike byte for byte; "
              f"native {native_time:.2f} s, node {node_time:.2f} s")
        print(f"{len(names) - failed} passed, {failed} failed")
        sys.exit(1 if failed else 0)


main()
