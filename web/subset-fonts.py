#!/usr/bin/python3
"""Writes the page's fonts for the bundled demo: each face cut down to every
character the demo can ever draw, its outlines, metrics and hinting as they
are, so a glyph comes out pixel for pixel as from the whole face.

    subset-fonts.py CODE_PAGE_TABLE_CPP OUT_DIR FONT... -- TEXT_FILE...

Kept: every character of the text files (the demo's scripts and
translations and the engine's own texts: the only source of kanji, as the
player types no text), every character of code page 932 as the engine
decodes it that is not a kanji (the digits, kana and signs the engine puts
together itself), printable ASCII and the replacement character. A game
folder the player opens gets the whole faces instead."""
import os
import re
import sys

try:
    from fontTools import subset
except ImportError:
    sys.exit("subset-fonts: Python's fontTools is missing (Debian: python3-fonttools)")

REPLACEMENT = 0xFFFD
# The ideographs of code page 932: its unified and compatibility blocks.
KANJI = [(0x4E00, 0x9FFF), (0xF900, 0xFAFF)]


def code_page_characters(table_cpp):
    """The characters of the engine's code page 932 tables (single bytes and
    pairs) but the kanji, read from the source the build wrote."""
    text = open(table_cpp, encoding="utf-8").read()
    singles = re.search(r"kSingles\[256\] = \{(.*?)\};", text, re.S)
    doubles = re.search(r"kDoubles\[\d+\] = \{(.*?)\};", text, re.S)
    if not singles or not doubles:
        sys.exit(f"subset-fonts: {table_cpp} holds no code page tables")
    found = {int(h, 16) for h in re.findall(r"0x([0-9a-f]+)", singles.group(1))}
    found |= {int(cp, 16) for _, cp in re.findall(r"\{0x([0-9a-f]+), 0x([0-9a-f]+)\}", doubles.group(1))}
    return {c for c in found if not any(low <= c <= high for low, high in KANJI)}


def text_characters(paths):
    found = set()
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            found |= {ord(c) for c in f.read()}
    return found


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    table, out_dir, *fonts = sys.argv[1:split]
    wanted = code_page_characters(table) | text_characters(sys.argv[split + 1:])
    wanted |= set(range(0x20, 0x7F)) | {REPLACEMENT}
    wanted = {c for c in wanted if c >= 0x20}
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        options = subset.Options()
        # Everything FreeType and fontconfig read stays: the hinting
        # programs, every name, the code page and Unicode range bits, the
        # bounds as the whole face gives them.
        options.hinting = True
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.name_legacy = True
        options.prune_unicode_ranges = False
        options.recalc_bounds = False
        options.recalc_max_context = False
        options.notdef_outline = True
        options.layout_features = ["*"]
        options.legacy_kern = True
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=wanted)
        subsetter.subset(loaded)
        target = os.path.join(out_dir, os.path.basename(font))
        subset.save_font(loaded, target + ".new", options)
        os.replace(target + ".new", target)


main()
