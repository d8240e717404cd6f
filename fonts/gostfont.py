#!/usr/bin/python3
# SPDX-License-Identifier: OFL-1.1
# Builds the TrueType faces of Korvet GOST, the drawing lettering of GOST 2.304
# type Б, from its stroke data (glyphs.txt): every stroke is drawn with a round
# pen of the type's line width d = h/10, the overlaps are merged, and each
# letter advances by its width on the standard's grid plus the letter gap.
#
#   gostfont.py GLYPHS UPRIGHT.ttf SLANTED.ttf VERSION
#
# Needs FontForge's Python module (Debian: python3-fontforge).
import contextlib
import math
import os
import sys


@contextlib.contextmanager
def quiet(fd):
    """Output on file descriptor `fd` goes nowhere for a while."""
    saved = os.dup(fd)
    with open(os.devnull, "w") as null:
        os.dup2(null.fileno(), fd)
    try:
        yield
    finally:
        os.dup2(saved, fd)
        os.close(saved)


with quiet(2):  # FontForge greets with its install root
    import fontforge

D = 70  # the stroke width d in font units; h = 10 d, the em 1000 units
EM = 1000
GAP = 2  # between letters, in d: one d on either side of every letter
SLANT = 15  # degrees from the vertical: lettering slanted at 75 degrees
FAMILY = "Korvet GOST"
COPYRIGHT = "Copyright (c) 2026 Korvet developers"


def parse(path):
    """The glyphs as (code point, width g in d, [stroke, ...]) from the data file.

    A line `C G | stroke | stroke ...` draws character C of width G (in d) with
    the strokes; `C G = B` draws C as the glyph of B. A stroke is a list of
    points `x,y` and arcs `@cx,cy,rx,ry,from,to` (degrees, counter-clockwise when
    to > from) on the grid of the stroke centre lines: x from 0 to G-1, the
    baseline y=0, the lower case y=6, the capitals y=9, descenders to y=-3.
    A stroke of a single point is a dot.
    """
    glyphs = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            char, rest = line[0], line[1:].strip()
            if line.startswith("U+"):
                code, rest = line.split(None, 1)
                char = chr(int(code[2:], 16))
            width, _, body = rest.partition(" ")
            body = body.strip()
            try:
                g = float(width)
                if body.startswith("="):
                    glyphs[ord(char)] = (g, ("alias", body[1:].strip()))
                else:
                    strokes = [s.split() for s in body.split("|")[1:]] if body.startswith("|") else []
                    glyphs[ord(char)] = (g, ("strokes", strokes))
            except ValueError as e:
                sys.exit(f"{path}:{number}: {e}")
            order.append(ord(char))
    result = []
    for code in order:
        g, (kind, data) = glyphs[code]
        if kind == "alias":
            target = glyphs.get(ord(data[0])) if data else None
            if target is None or target[1][0] != "strokes":
                sys.exit(f"{path}: {chr(code)} reuses {data!r}, which has no strokes")
            data = target[1][1]
        result.append((code, g, data))
    return result


def arc_beziers(cx, cy, rx, ry, a0, a1):
    """Cubic pieces (p1, p2, p3) of an elliptic arc, each at most 45 degrees."""
    steps = max(1, math.ceil(abs(a1 - a0) / 45))
    da = math.radians(a1 - a0) / steps
    k = 4 / 3 * math.tan(da / 4)
    pieces = []
    t = math.radians(a0)
    for _ in range(steps):
        c0, s0, c1, s1 = math.cos(t), math.sin(t), math.cos(t + da), math.sin(t + da)
        p1 = (cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0))
        p2 = (cx + rx * (c1 + k * s1), cy + ry * (s1 - k * c1))
        p3 = (cx + rx * c1, cy + ry * s1)
        pieces.append((p1, p2, p3))
        t += da
    return pieces


def stroke_paths(stroke):
    """One stroke as a start point and segments: ('L', p) or ('C', p1, p2, p3)."""
    start = current = None
    segments = []
    for item in stroke:
        if item.startswith("@"):
            cx, cy, rx, ry, a0, a1 = (float(v) for v in item[1:].split(","))
            first = (cx + rx * math.cos(math.radians(a0)), cy + ry * math.sin(math.radians(a0)))
            if start is None:
                start = first
            elif math.dist(first, current) > 1e-6:
                segments.append(("L", first))
            segments.extend(("C",) + piece for piece in arc_beziers(cx, cy, rx, ry, a0, a1))
            current = segments[-1][3]
        else:
            x, y = (float(v) for v in item.split(","))
            if start is None:
                start = (x, y)
            else:
                segments.append(("L", (x, y)))
            current = (x, y)
    return start, segments


def draw_glyph(glyph, strokes, slant):
    """The strokes expanded with the round pen into the glyph's outline."""
    shear = math.tan(math.radians(slant))

    def place(p):
        # Grid (centre lines) to font units: one d of letter gap and half a stroke
        # to the left, half a stroke up; then slanted about the baseline.
        x, y = (p[0] + GAP / 2 + 0.5) * D, (p[1] + 0.5) * D
        return (x + y * shear, y)

    pen = glyph.glyphPen()
    for stroke in strokes:
        start, segments = stroke_paths(stroke)
        if not segments:
            # A dot: a tiny ring that the pen fills, a little wider than the
            # stroke so that it reads as a point at 2.5 mm.
            start, segments = stroke_paths([f"@{start[0]},{start[1]},0.1,0.1,0,360"])
        pen.moveTo(place(start))
        for seg in segments:
            if seg[0] == "L":
                pen.lineTo(place(seg[1]))
            else:
                pen.curveTo(place(seg[1]), place(seg[2]), place(seg[3]))
        pen.endPath()
    pen = None
    if len(glyph.foreground):
        # FontForge reports splines it splits while merging the overlaps on
        # stderr ("Internal Error (overlap)"); the outline comes out whole (the
        # tests measure it), so the chatter is kept out of the build's log.
        with quiet(2):
            glyph.stroke("circular", D, "round", "round", removeoverlap="layer")
    glyph.correctDirection()
    glyph.round()


def build(glyphs, out, slanted, version):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = 800
    font.descent = 200
    style = "Italic" if slanted else "Regular"
    font.familyname = FAMILY
    font.fontname = "KorvetGOST-" + style
    font.fullname = f"{FAMILY} {style}"
    font.copyright = COPYRIGHT
    font.version = version
    font.weight = "Regular"
    font.italicangle = -SLANT if slanted else 0
    font.os2_weight = 400
    font.os2_width = 5
    font.os2_stylemap = 0x01 if slanted else 0x40
    font.macstyle = 0x02 if slanted else 0
    font.os2_capheight = 10 * D
    font.os2_xheight = 7 * D
    # Room above for the marks of Ё and Й, below for descenders and the underline.
    font.hhea_ascent = font.os2_typoascent = font.os2_winascent = 900
    font.hhea_descent = font.os2_typodescent = -300
    font.os2_windescent = 300
    font.hhea_linegap = font.os2_typolinegap = 0
    font.os2_use_typo_metrics = True
    for offset in ("hhea_ascent_add", "hhea_descent_add", "os2_typoascent_add", "os2_typodescent_add",
                   "os2_winascent_add", "os2_windescent_add"):
        setattr(font, offset, False)  # the figures above are the metrics, not offsets
    font.os2_vendor = "KRVT"
    font.appendSFNTName("English (US)", "License", "This Font Software is licensed under the SIL Open Font License, Version 1.1.")
    font.appendSFNTName("English (US)", "License URL", "https://openfontlicense.org")
    font.upos = -2 * D
    font.uwidth = D
    notdef = font.createChar(-1, ".notdef")
    draw_glyph(notdef, [["0,0", "4,0", "4,9", "0,9", "0,0"]], 0)
    notdef.width = 7 * D
    for code, g, strokes in glyphs:
        glyph = font.createChar(code)
        draw_glyph(glyph, strokes, SLANT if slanted else 0)
        glyph.width = round((g + GAP) * D)
    font.generate(out, flags=("opentype", "omit-instructions"))


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: gostfont.py GLYPHS UPRIGHT.ttf SLANTED.ttf VERSION")
    glyphs = parse(sys.argv[1])
    build(glyphs, sys.argv[2], False, sys.argv[4])
    build(glyphs, sys.argv[3], True, sys.argv[4])


if __name__ == "__main__":
    main()
