#!/usr/bin/env python3
"""Subsets a font for the asset bundle with fontTools (Debian's fonttools).

Keeps the glyphs of the given code points (and the missing-glyph box), optionally the
pair kerning of the 'kern' feature, and nothing else the engine does not read: no
bytecode hints (the engine hints lightly itself), no other layout features. Also clears
the head table's "force integer ppem" flag, which would make the font engine round every
size to whole pixels (17.5 px text at 125 % drawn at 18 px).

    subset_font.py IN OUT --unicodes U+0020-007E,U+00AB [--unicodes-file F] [--kerning]

IN may be TrueType, OpenType or WOFF2; OUT is TrueType.
"""
import argparse
import sys

from fontTools import subset


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--unicodes", default="", help="code points and ranges, e.g. U+0020-007E,U+00AB")
    parser.add_argument("--unicodes-file", help="a file with more of them, in the same form")
    parser.add_argument("--kerning", action="store_true", help="keep the 'kern' feature's pair kerning")
    args = parser.parse_args()

    code_points = args.unicodes
    if args.unicodes_file:
        with open(args.unicodes_file, encoding="ascii") as f:
            code_points = ",".join(part for part in (code_points, f.read().strip()) if part)
    unicodes = subset.parse_unicodes(code_points)
    if not unicodes:
        sys.exit("subset_font: no code points given")

    options = subset.Options()
    options.layout_features = ["kern"] if args.kerning else []
    options.hinting = False
    options.notdef_outline = True
    options.flavor = None
    font = subset.load_font(args.input, options)
    cmap = font.getBestCmap() or {}
    missing = [u for u in unicodes if u not in cmap]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    font["head"].flags &= ~(1 << 3)
    subset.save_font(font, args.output, options)
    if missing and args.unicodes_file:
        # Icons come from the code's own list: one the font lacks is a mistake to stop on.
        sys.exit("subset_font: %s lacks %s" % (args.input, ",".join("U+%04X" % u for u in missing)))


if __name__ == "__main__":
    main()
