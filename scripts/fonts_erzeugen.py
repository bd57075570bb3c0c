#!/usr/bin/env python3
"""Builds the stroke fonts of the installation from the public-domain Hershey
fonts (Debian package hershey-fonts-data, files *.jhf).

Writes installation/fonts/winkalmo_font_NN.cad (the fonts) and
winkalmo_font_99.cad (the catalogue) in the fixed text formats the kernel
reads. Each font holds the 218 printable characters of code page 1252: the
ASCII characters of its Hershey file and the rest composed from the font's
own strokes (accented letters from the base letter and the accent, Æ Œ æ œ
from two letters, quotation marks from the comma, dashes, ellipsis, per
mille, superscripts, fractions, currency signs, guillemets, ...), with the
German sharp s drawn from a stroke outline of its own. No. 0xA0 (no-break
space) is a blank, 0xAD (soft hyphen) the hyphen. Every character stays
within the cell of the font's ASCII characters (the top line a third of the
cap height above the capitals, for their accents), and the heavier faces are
thinned just enough to keep within the kernel's 4300 points a font.

Usage: fonts_erzeugen.py HERSHEY_FOLDER OUTPUT_FOLDER
"""
import math
import os
import sys

MAX_POINTS = 4300
MAX_CHARS = 255

# File number, Hershey file.
FONTS = [
    (1, "rowmans"),   # Roman simplex
    (2, "rowmand"),   # Roman duplex (bold variant)
    (3, "futural"),   # Futura light
    (4, "futuram"),   # Futura medium
    (5, "timesr"),    # Times roman
    (6, "timesi"),    # Times italic
    (7, "scripts"),   # Script simplex
    (8, "cursive"),   # Cursive
]

SLANT = 250  # thousandths: x shifted by y * 0.25 for the slanted variants

# Catalogue: font number, file number, slanted.
# Stroke fonts are 0 and below; -100 italic, -200 stroke-bold, -300 both.
CATALOGUE = []
for base, upright, bold in [(0, 1, 2), (-1, 1, 2), (-2, 3, 4)]:
    CATALOGUE += [(base, upright, False), (base - 100, upright, True),
                  (base - 200, bold, False), (base - 300, bold, True)]
CATALOGUE += [(-3, 5, False), (-103, 6, False), (-203, 5, False), (-303, 6, False),
              (-4, 7, False), (-104, 7, True), (-204, 8, False), (-304, 8, True)]
# The further faces that the font table "fonts.cad" names, on the same files
# (-12 stays free): font number, (upright, italic, bold, bold italic).
FURTHER = [
    (-5, [(2, False), (2, True), (2, False), (2, True)]),     # Roman duplex
    (-6, [(4, False), (4, True), (4, False), (4, True)]),     # Futura medium
    (-7, [(6, False)] * 4),                                   # Times italic
    (-8, [(8, False), (8, True), (8, False), (8, True)]),     # Cursive
    (-9, [(1, True), (1, True), (2, True), (2, True)]),       # Roman simplex italic
    (-10, [(3, True), (3, True), (4, True), (4, True)]),      # Futura light italic
    (-11, [(2, True)] * 4),                                   # Roman duplex italic
    (-13, [(4, True)] * 4),                                   # Futura medium italic
]
for base, variants in FURTHER:
    CATALOGUE += [(base - 100 * k, f, slanted) for k, (f, slanted) in enumerate(variants)]


def read_jhf(path):
    """Glyphs of a .jhf file in file order: (left, right, strokes), strokes
    being lists of (x, y) with y growing downwards."""
    lines = open(path, encoding="latin-1").read().split("\n")
    glyphs = []
    k = 0
    while k < len(lines):
        line = lines[k]
        if not line.strip():
            k += 1
            continue
        count = int(line[5:8])
        s = line[8:]
        while len(s) < 2 * count:
            k += 1
            s += lines[k]
        k += 1
        left = ord(s[0]) - ord("R")
        right = ord(s[1]) - ord("R")
        strokes, cur = [], []
        for j in range(1, count):
            pair = s[2 * j:2 * j + 2]
            if pair == " R":
                if cur:
                    strokes.append(cur)
                cur = []
                continue
            cur.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if cur:
            strokes.append(cur)
        glyphs.append((left, right, strokes))
    return glyphs


class Font:
    def __init__(self, glyphs):
        # Baseline and cap height from the letter H.
        h = glyphs[ord("H") - 32]
        ys = [p[1] for st in h[2] for p in st]
        self.base = max(ys)
        self.cap = self.base - min(ys)
        self.chars = {}
        for code in range(32, 127):
            left, right, strokes = glyphs[code - 32]
            polys = [[(x - left, self.base - y) for (x, y) in st] for st in strokes]
            self.chars[code] = (right - left, polys)
        self.xheight = max(p[1] for st in self.chars[ord("x")][1] for p in st)

    def bbox(self, code):
        pts = [p for st in self.chars[code][1] for p in st]
        return (min(p[0] for p in pts), min(p[1] for p in pts),
                max(p[0] for p in pts), max(p[1] for p in pts))

    def unit(self, v):
        return int(round(v * self.cap / 21.0))

    def dot(self, cx, cy):
        r = max(1, self.unit(1.2))
        return [(cx, cy + r), (cx + r, cy), (cx, cy - r), (cx - r, cy), (cx, cy + r)]

    # Accents: strokes in units of cap height / 21, drawn in a box of width
    # 2a and height h whose lower middle is (0, 0).
    def accent(self, kind, upper, narrow=False):
        u = self.unit
        a = u(2.5) if narrow else u(3.5) if upper else u(4)
        h = u(4)
        if kind == "acute":
            return [[(-a // 2, 0), (a // 2 + u(1), h)]]
        if kind == "grave":
            return [[(a // 2, 0), (-a // 2 - u(1), h)]]
        if kind == "circ":
            return [[(-a, 0), (0, h), (a, 0)]]
        if kind == "caron":
            return [[(-a, h), (0, 0), (a, h)]]
        if kind == "tilde":
            return [[(-a - u(1), 0), (-a, h // 2 + u(1)), (-a // 2, h), (a // 2, 0), (a, h // 2 - u(1)),
                     (a + u(1), h)]]
        if kind == "dots":
            d = u(2.5) if narrow else u(4)
            return [self.dot(-d, u(1.5)), self.dot(d, u(1.5))]
        if kind == "ring":
            r = u(2) if upper else u(2.5)
            return [circle(0, r - (u(1) if upper else 0), r)]
        if kind == "macron":
            return [[(-a, 0), (a, 0)]]
        raise ValueError(kind)

    def top_centre(self, polys, y_from):
        """Middle of the part of a letter that lies above y_from (the top of
        an italic letter lies right of its middle)."""
        xs = [x for st in polys for (x, y) in st if y >= y_from]
        if not xs:
            xs = [x for st in polys for (x, y) in st]
        return (min(xs) + max(xs)) // 2

    def dotless(self, code):
        """The letter without the strokes above its x-height (i and j
        without their dot)."""
        w, polys = self.chars[code]
        return w, [st for st in polys if min(y for _, y in st) <= self.xheight]

    def with_accent(self, base, kind):
        code = ord(base)
        upper = base.isupper()
        w, polys = self.dotless(code) if base in "ij" else self.chars[code]
        top = max(y for st in polys for (_, y) in st)
        if upper:
            y = max(self.cap, top) + self.unit(2)
            cx = self.top_centre(polys, self.cap * 0.6)
        else:
            y = max(self.xheight, top) + self.unit(2.5)
            cx = self.top_centre(polys, self.xheight * 0.6)
        if kind == "dots" and not upper:
            y -= self.unit(1)
        return w, polys + shift(self.accent(kind, upper, w < self.unit(12)), cx, y)

    def with_cedilla(self, base):
        w, polys = self.chars[ord(base)]
        x0, _, x1, _ = self.bbox(ord(base))
        cx = (x0 + x1) // 2
        return w, polys + [cedilla(cx, self.unit)]

    def with_slash(self, code):
        w, polys = self.chars[code]
        x0, y0, x1, y1 = self.bbox(code)
        e = self.unit(2)
        return w, polys + [[(x0 - e, y0 - e), (x1 + e, y1 + e)]]

    def with_bar(self, code, y, x0, x1):
        w, polys = self.chars[code]
        return w, polys + [[(x0, y), (x1, y)]]

    def scaled(self, code, f, dy, dx=0):
        w, polys = self.chars[code]
        return (int(round(w * f)),
                [[(int(round(x * f)) + dx, int(round(y * f)) + dy) for (x, y) in st] for st in polys])

    def superscript(self, code):
        return self.scaled(code, 0.6, self.unit(10))

    def joined(self, first, second, overlap):
        """Two letters drawn as one (Æ, Œ, æ, œ): the second moved left by
        overlap font units onto the first."""
        w1, p1 = self.chars[ord(first)]
        w2, p2 = self.chars[ord(second)]
        dx = w1 - overlap - self.bbox(ord(second))[0]
        return dx + w2, p1 + shift(p2, dx, 0)

    def mirrored(self, code):
        """Turned by half a turn about the middle of the x-height (¡ ¿)."""
        w, polys = self.chars[code]
        x0, _, x1, _ = self.bbox(code)
        return w, [[(x0 + x1 - x, self.xheight - y) for (x, y) in st] for st in polys]

    def degree(self):
        r = self.unit(4)
        cx, cy = self.unit(6), self.cap - r
        return self.unit(12), [circle(cx, cy, r)]

    def micro(self):
        w, polys = self.chars[ord("u")]
        x0, _, _, _ = self.bbox(ord("u"))
        return w, polys + [[(x0, self.xheight), (x0, -self.unit(7))]]

    def plusminus(self):
        w, polys = self.chars[ord("+")]
        x0, y0, x1, _ = self.bbox(ord("+"))
        return w, polys + [[(x0, y0 - self.unit(3)), (x1, y0 - self.unit(3))]]

    def times(self):
        w, _ = self.chars[ord("+")]
        x0, y0, x1, y1 = self.bbox(ord("+"))
        cx, cy, h = (x0 + x1) // 2, (y0 + y1) // 2, int(round((x1 - x0) * 0.35))
        return w, [[(cx - h, cy - h), (cx + h, cy + h)], [(cx - h, cy + h), (cx + h, cy - h)]]

    def divide(self):
        w, _ = self.chars[ord("+")]
        x0, y0, x1, y1 = self.bbox(ord("+"))
        cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
        d = self.unit(5)
        return w, [[(x0, cy), (x1, cy)], self.dot(cx, cy + d), self.dot(cx, cy - d)]

    def middot(self):
        w, _ = self.chars[ord(".")]
        return w, [self.dot(w // 2, self.xheight // 2)]

    def mark(self, code, y, dx=0):
        """A punctuation mark (comma, period) with its lowest point at y."""
        w, polys = self.chars[code]
        y0 = self.bbox(code)[1]
        return w, shift(polys, dx, y - y0)

    def quotes(self, count, low, turned):
        """Quotation marks made of the font's comma: low on the baseline or
        high at the cap height; turned ones are the comma upside down."""
        w, polys = self.chars[ord(",")]
        x0, y0, x1, y1 = self.bbox(ord(","))
        if turned:
            polys = [[(x0 + x1 - x, y0 + y1 - y) for (x, y) in st] for st in polys]
        base = 0 if low else self.cap - (y1 - y0)
        gap = (x1 - x0) + self.unit(3)
        out = []
        for k in range(count):
            out += shift(polys, k * gap, base - y0)
        return w + (count - 1) * gap, out

    def dash(self, width):
        _, _, _, y = self.bbox(ord("-"))
        e = self.unit(2)
        return width, [[(e, y), (width - e, y)]]

    def angle_quotes(self, count, right):
        u = self.unit
        h, d, gap = u(4), u(4), u(5)
        cy = self.xheight // 2
        out = []
        for k in range(count):
            x = u(3) + k * gap
            out.append([(x + d, cy + h), (x, cy), (x + d, cy - h)] if not right
                       else [(x, cy + h), (x + d, cy), (x, cy - h)])
        return u(3) * 2 + d + (count - 1) * gap, out

    def dagger(self, double):
        u = self.unit
        cx, w = u(8), u(16)
        out = [[(cx, self.cap), (cx, -u(4) if double else -u(5))], [(cx - u(5), self.cap - u(7)),
                                                                     (cx + u(5), self.cap - u(7))]]
        if double:
            out.append([(cx - u(5), u(3)), (cx + u(5), u(3))])
        return w, out

    def bullet(self):
        u = self.unit
        c, r = u(7), u(3)
        return u(14), [circle(c, self.xheight // 2, r), circle(c, self.xheight // 2, max(1, r // 2)),
                       [(c, self.xheight // 2 - 1), (c, self.xheight // 2 + 1)]]

    def per_mille(self):
        w, polys = self.chars[ord("%")]
        ring = min(polys, key=lambda st: max(y for _, y in st))
        x0, _, x1, _ = bbox_of([ring])
        dx = x1 - x0 + self.unit(2)
        return w + dx, polys + shift([ring], dx, 0)

    def euro(self):
        w, polys = self.chars[ord("C")]
        x0, _, x1, _ = self.bbox(ord("C"))
        u = self.unit
        l, r = x0 - u(3), x0 + (x1 - x0) * 2 // 3
        return w, polys + [[(l, u(12)), (r, u(12))], [(l, u(8)), (r, u(8))]]

    def cent(self):
        w, polys = self.chars[ord("c")]
        x0, _, x1, _ = self.bbox(ord("c"))
        cx = (x0 + x1) // 2
        return w, polys + [[(cx, self.xheight + self.unit(3)), (cx, -self.unit(3))]]

    def pound(self):
        w, polys = self.chars[ord("f")]
        x0, _, x1, _ = self.bbox(ord("f"))
        u = self.unit
        return w + u(2), polys + [[(max(0, x0 - u(1)), 0), (x1 + u(2), 0)]]

    def yen(self):
        w, polys = self.chars[ord("Y")]
        x0, _, x1, _ = self.bbox(ord("Y"))
        u = self.unit
        return w, polys + [[(x0 + u(3), u(9)), (x1 - u(3), u(9))], [(x0 + u(3), u(5)), (x1 - u(3), u(5))]]

    def currency(self):
        u = self.unit
        c, cy, r, d = u(8), u(10), u(4), u(3)
        out = [circle(c, cy, r)]
        for sx in (-1, 1):
            for sy in (-1, 1):
                out.append([(c + sx * u(3), cy + sy * u(3)), (c + sx * (u(3) + d), cy + sy * (u(3) + d))])
        return u(16), out

    def broken_bar(self):
        w, polys = self.chars[ord("|")]
        x0, y0, _, y1 = self.bbox(ord("|"))
        m = (y0 + y1) // 2
        g = self.unit(2)
        return w, [[(x0, y1), (x0, m + g)], [(x0, m - g), (x0, y0)]]

    def section(self):
        s = self.scaled(ord("s"), 0.85, self.unit(9))
        t = self.scaled(ord("s"), 0.85, self.unit(1))
        return s[0], s[1] + t[1]

    def pilcrow(self):
        u = self.unit
        a, b, top = u(8), u(12), self.cap
        bowl = [(a, top)] + [(a + int(round(u(5) * math.cos(t))), top - u(5) + int(round(u(5) * math.sin(t))))
                             for t in (math.pi / 2 + k * math.pi / 6 for k in range(1, 6))] + [(a, top - u(10))]
        return u(16), [bowl, [(a, top), (a, -u(4))], [(b, top), (b, -u(4))], [(a, top), (b, top)]]

    def ringed(self, code):
        u = self.unit
        r = u(10)
        c = (u(11), u(10))
        small = self.scaled(code, 0.5, 0)
        bx0, by0, bx1, by1 = bbox_of(small[1])
        return u(22), [circle(c[0], c[1], r, 16)] + shift(small[1], c[0] - (bx0 + bx1) // 2, c[1] - (by0 + by1) // 2)

    def ordinal(self, code):
        w, polys = self.scaled(code, 0.6, self.unit(10))
        x0, _, x1, _ = bbox_of(polys)
        return w, polys + [[(x0, self.unit(8)), (x1, self.unit(8))]]

    def negation(self):
        u = self.unit
        w, _ = self.chars[ord("+")]
        x0, y0, x1, y1 = self.bbox(ord("+"))
        cy = (y0 + y1) // 2
        return w, [[(x0, cy + u(2)), (x1, cy + u(2)), (x1, cy - u(3))]]

    def fraction(self, num, den):
        u = self.unit
        a = self.scaled(ord(num), 0.5, u(11))
        b = self.scaled(ord(den), 0.5, 0, u(12))
        return u(12) + b[0], a[1] + b[1] + [[(u(3), 0), (u(19), self.cap)]]

    def trade_mark(self):
        t = self.scaled(ord("T"), 0.5, u11 := self.unit(11))
        m = self.scaled(ord("M"), 0.5, u11, t[0])
        return t[0] + m[0], t[1] + m[1]

    def florin(self):
        w, polys = self.chars[ord("f")]
        if self.bbox(ord("f"))[1] < 0:
            return w, polys  # the italic f already reaches below the baseline
        d = self.unit(5)
        x0 = self.bbox(ord("f"))[0]
        slanted = [[(x + (y - d) // 4, y - d) for (x, y) in st] for st in polys]
        slanted = shift(slanted, x0 - bbox_of(slanted)[0], 0)
        return max(w, bbox_of(slanted)[2] + self.unit(1)), slanted

    def standalone(self, kind, upper=False):
        u = self.unit
        y = self.cap + u(2) if upper else self.xheight + u(2.5)
        return u(12), shift(self.accent(kind, upper), u(6), y)

    def cedilla_alone(self):
        u = self.unit
        return u(10), [cedilla(u(5), u)]

    def eth(self):
        w, polys = self.chars[ord("o")]
        x0, _, x1, _ = self.bbox(ord("o"))
        u = self.unit
        return w, polys + [[(x1, self.xheight // 2), (x1 - u(1), self.cap - u(4)), (x0 + u(3), self.cap)],
                           [(x0 + u(3), self.cap - u(6)), (x1, self.cap - u(2))]]

    def capital_eth(self):
        x0 = self.bbox(ord("D"))[0]
        return self.with_bar(ord("D"), self.cap // 2, max(0, x0 - self.unit(3)), x0 + self.unit(5))

    def thorn(self, upper):
        if upper:
            w, polys = self.chars[ord("P")]
            stem = [st for st in polys if max(x for x, _ in st) - min(x for x, _ in st) <= 1]
            rest = [st for st in polys if st not in stem]
            return w, stem + shift(rest, 0, -self.unit(4))
        w, polys = self.chars[ord("b")]
        stem = [st for st in self.chars[ord("p")][1] if min(y for _, y in st) < -1]
        return w, polys + stem

    def sharp_s(self):
        u = self.unit
        outline = [(4, -1), (4, 16), (5, 19), (7, 21), (10, 21), (12, 19), (12, 16), (10, 14),
                   (8, 13), (11, 12), (13, 10), (14, 8), (14, 5), (13, 2), (11, 0), (8, 0), (7, 1)]
        return u(18), [[(u(x), u(y)) for (x, y) in outline]]

    def supplement(self):
        """The printable characters of code page 1252 beyond ASCII."""
        a = {}
        accents = {"À": "grave", "Á": "acute", "Â": "circ", "Ã": "tilde", "Ä": "dots", "Å": "ring"}
        for row, base in [("ÀÁÂÃÄÅ", "A"), ("ÈÉÊË", "E"), ("ÌÍÎÏ", "I"), ("ÒÓÔÕÖ", "O"),
                          ("ÙÚÛÜ", "U"), ("Ý", "Y"), ("Ÿ", "Y"), ("Ñ", "N"), ("Š", "S"), ("Ž", "Z")]:
            for ch in row:
                for low in (False, True):
                    c = ch.lower() if low else ch
                    if c == "ÿ" and not low:
                        continue
                    b = base.lower() if low else base
                    kind = {"È": "grave", "É": "acute", "Ê": "circ", "Ë": "dots", "Ì": "grave",
                            "Í": "acute", "Î": "circ", "Ï": "dots", "Ò": "grave", "Ó": "acute",
                            "Ô": "circ", "Õ": "tilde", "Ö": "dots", "Ù": "grave", "Ú": "acute",
                            "Û": "circ", "Ü": "dots", "Ý": "acute", "Ÿ": "dots", "Ñ": "tilde",
                            "Š": "caron", "Ž": "caron"}.get(ch) or accents[ch]
                    a[cp(c)] = self.with_accent(b, kind)
        a[cp("Ç")] = self.with_cedilla("C")
        a[cp("ç")] = self.with_cedilla("c")
        u = self.unit
        a[cp("Æ")] = self.joined("A", "E", u(9))
        a[cp("æ")] = self.joined("a", "e", u(4))
        a[cp("Œ")] = self.joined("O", "E", u(5))
        a[cp("œ")] = self.joined("o", "e", u(4))
        a[cp("Ø")] = self.with_slash(ord("O"))
        a[cp("ø")] = self.with_slash(ord("o"))
        a[cp("Ð")] = self.capital_eth()
        a[cp("ð")] = self.eth()
        a[cp("Þ")] = self.thorn(True)
        a[cp("þ")] = self.thorn(False)
        a[cp("ß")] = self.sharp_s()
        a[cp("€")] = self.euro()
        a[cp("‚")] = self.quotes(1, True, False)
        a[cp("ƒ")] = self.florin()
        a[cp("„")] = self.quotes(2, True, False)
        a[cp("…")] = (self.chars[ord(".")][0] * 3,
                      [st for k in range(3) for st in shift(self.chars[ord(".")][1], k * self.chars[ord(".")][0], 0)])
        a[cp("†")] = self.dagger(False)
        a[cp("‡")] = self.dagger(True)
        a[cp("ˆ")] = self.standalone("circ")
        a[cp("‰")] = self.per_mille()
        a[cp("‹")] = self.angle_quotes(1, False)
        a[cp("›")] = self.angle_quotes(1, True)
        a[cp("«")] = self.angle_quotes(2, False)
        a[cp("»")] = self.angle_quotes(2, True)
        a[cp("‘")] = self.quotes(1, False, True)
        a[cp("’")] = self.quotes(1, False, False)
        a[cp("“")] = self.quotes(2, False, True)
        a[cp("”")] = self.quotes(2, False, False)
        a[cp("•")] = self.bullet()
        a[cp("–")] = self.dash(self.chars[ord("n")][0])
        a[cp("—")] = self.dash(self.chars[ord("M")][0])
        a[cp("˜")] = self.standalone("tilde")
        a[cp("™")] = self.trade_mark()
        a[0xA0] = (self.chars[32][0], [])
        a[cp("¡")] = self.mirrored(ord("!"))
        a[cp("¿")] = self.mirrored(ord("?"))
        a[cp("¢")] = self.cent()
        a[cp("£")] = self.pound()
        a[cp("¤")] = self.currency()
        a[cp("¥")] = self.yen()
        a[cp("¦")] = self.broken_bar()
        a[cp("§")] = self.section()
        a[cp("¨")] = self.standalone("dots")
        a[cp("©")] = self.ringed(ord("C"))
        a[cp("®")] = self.ringed(ord("R"))
        a[cp("ª")] = self.ordinal(ord("a"))
        a[cp("º")] = self.ordinal(ord("o"))
        a[cp("¬")] = self.negation()
        a[0xAD] = self.chars[ord("-")]
        a[cp("¯")] = self.standalone("macron", True)
        a[cp("°")] = self.degree()
        a[cp("±")] = self.plusminus()
        a[cp("¹")] = self.superscript(ord("1"))
        a[cp("²")] = self.superscript(ord("2"))
        a[cp("³")] = self.superscript(ord("3"))
        a[cp("´")] = self.standalone("acute")
        a[cp("µ")] = self.micro()
        a[cp("¶")] = self.pilcrow()
        a[cp("·")] = self.middot()
        a[cp("¸")] = self.cedilla_alone()
        a[cp("¼")] = self.fraction("1", "4")
        a[cp("½")] = self.fraction("1", "2")
        a[cp("¾")] = self.fraction("3", "4")
        a[cp("×")] = self.times()
        a[cp("÷")] = self.divide()
        return a


def cedilla(cx, u):
    return [(cx, 0), (cx, -u(2)), (cx + u(2), -u(3)), (cx + u(2), -u(5)), (cx, -u(6)), (cx - u(2), -u(6))]


def cp(ch):
    return ch.encode("cp1252")[0]


def shift(polys, dx, dy):
    return [[(x + dx, y + dy) for (x, y) in st] for st in polys]


def bbox_of(polys):
    pts = [p for st in polys for p in st]
    return (min(p[0] for p in pts), min(p[1] for p in pts),
            max(p[0] for p in pts), max(p[1] for p in pts))


def circle(cx, cy, r, n=8):
    return [(cx + int(round(r * math.cos(k * 2 * math.pi / n))),
             cy + int(round(r * math.sin(k * 2 * math.pi / n)))) for k in range(n + 1)]


# The printable characters of code page 1252 (0x81, 0x8D, 0x8F, 0x90 and
# 0x9D are undefined there).
CODE_PAGE = [c for c in range(32, 256)
             if c != 127 and c not in (0x81, 0x8D, 0x8F, 0x90, 0x9D)]


def simplified(points, tolerance):
    """A stroke without the points that lie within tolerance of the line
    through their neighbours kept (Douglas-Peucker); ends always stay."""
    if len(points) < 3 or tolerance <= 0:
        return points
    (x0, y0), (x1, y1) = points[0], points[-1]
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    far, at = -1.0, 0
    for k in range(1, len(points) - 1):
        px, py = points[k]
        d = (abs(dx * (y0 - py) - dy * (x0 - px)) / length if length
             else math.hypot(px - x0, py - y0))
        if d > far:
            far, at = d, k
    if far <= tolerance:
        return [points[0], points[-1]]
    return simplified(points[:at + 1], tolerance)[:-1] + simplified(points[at:], tolerance)


def fit(name, chars):
    """The font within the kernel's point limit: the Hershey outlines of the
    heavier faces are thinned by the smallest tolerance (in font units) that
    brings every character of the code page in."""
    for tolerance in (0, 0.3, 0.5, 0.7, 0.9):
        thin = [(c, (w, [simplified(st, tolerance) for st in polys])) for c, (w, polys) in chars]
        points = sum(len(st) for _, (_, polys) in thin for st in polys)
        if points <= MAX_POINTS:
            return thin
    sys.exit("font %s: %d points: too many" % (name, points))


def check_cell(name, chars, cap):
    """Every character within the cell of the font's ASCII characters: no
    lower than they reach, no higher than the accents on capitals (a third
    of the cap height above it), no further left, and no further right of
    its advance width than they go."""
    ascii_chars = [(w, polys) for c, (w, polys) in chars if c < 127]
    pts = [(x, y, w) for w, polys in ascii_chars for st in polys for (x, y) in st]
    left = min(x for x, _, _ in pts)
    over = max(x - w for x, _, w in pts)
    low = min(y for _, y, _ in pts)
    high = max(max(y for _, y, _ in pts), cap + cap // 3)
    wrong = []
    for c, (w, polys) in chars:
        outside = [(x, y) for st in polys for (x, y) in st
                   if not (left <= x <= w + over and low <= y <= high)]
        if outside:
            wrong.append("%s %d: %s" % (bytes([c]).decode("cp1252"), w, outside[:3]))
        if len(polys) > 40 or sum(len(st) for st in polys) > 4000:
            wrong.append("%d: too many strokes" % c)
    if wrong:
        sys.exit("font %s, characters outside the cell (%d..%d, %d..%d):\n%s"
                 % (name, left, over, low, high, "\n".join(wrong)))


def write_font(path, nr, chars):
    out = ["%6d%6d  Anzahl Zeichen im Font,  Fontnr." % (len(chars), nr)]
    for code, (width, polys) in chars:
        out.append("%5d %s%5d  Nr. Zeichen Zeichenbreite%s" % (code, chr(code), width, "-" * 20))
        out.append("%5d  Anzahl Polygone" % len(polys))
        for p in polys:
            out.append("%5d  Anzahl Polygon-Punkte" % len(p))
            for axis in (0, 1):
                vals = [q[axis] for q in p]
                if not vals:
                    out.append("")
                for k in range(0, len(vals), 20):
                    out.append("".join("%4d" % v for v in vals[k:k + 20]))
    with open(path, "w", encoding="latin-1", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    src, dst = sys.argv[1], sys.argv[2]
    os.makedirs(dst, exist_ok=True)
    descriptors, desc_index, entries = [], {}, []
    metrics = {}
    for nr, name in FONTS:
        font = Font(read_jhf(os.path.join(src, name + ".jhf")))
        chars = [(c, font.chars[c]) for c in range(32, 127)]
        chars += sorted(font.supplement().items())
        if len(chars) != len(CODE_PAGE) or [c for c, _ in chars] != CODE_PAGE:
            sys.exit("font %s: not the printable characters of code page 1252" % name)
        chars = fit(name, chars)
        check_cell(name, chars, font.cap)
        write_font(os.path.join(dst, "winkalmo_font_%02d.cad" % nr), nr, chars)
        ys = [y for _, (_, polys) in chars for p in polys for (_, y) in p]
        widths = [w for _, (w, _) in chars]
        # The top line lies at the cell's top, above the accents of capitals.
        metrics[nr] = (font.chars[ord("n")][0], max(widths), min(ys), font.cap,
                       max(max(ys), font.cap + font.cap // 3))
    for fontnr, filenr, slanted in CATALOGUE:
        key = (filenr, slanted)
        if key not in desc_index:
            d4, d5, d6, d7, d8 = metrics[filenr]
            descriptors.append((0, SLANT if slanted else 0, 0, d4, d5, d6, d7, d8))
            desc_index[key] = len(descriptors)
        entries.append((fontnr, filenr, desc_index[key]))
    out = ["%6d" % len(descriptors)]
    out += ["".join("%6d" % v for v in d) for d in descriptors]
    out.append("%6d" % len(entries))
    out += ["".join("%6d" % v for v in e) for e in entries]
    with open(os.path.join(dst, "winkalmo_font_99.cad"), "w", encoding="latin-1",
              newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
