#!/usr/bin/python3
"""Reference writer of the DXF output: writes the file that the output command
must write for a plan described in a JSON file, written independently of the
program from the description of the file's layout (groups, sections, tables,
entities).  Used by the tests to make the golden files.

    referenz.py plan.json out.dxf

The plan description holds the version (1018 or 1009), the windows and
denominators of the nine scales, the layer list, the used layer numbers, the
line-type and hatch scale factors, the paths of LINETYPE.CAD, fonts.cad,
ttfonts.cad, ACI.CAD, BFARBEN.CAD and ATTRIBUT.CAD, and the entity calls in
the order of the entity pass, each with the arguments a draw routine passes
(plan coordinates of its scale, line type, program colour, layer, width digit)
and its scale number.  The device's text measurement cannot be known here: a
text call carries the measured end of its baseline.
"""
import json
import math
import sys

GRAD = 0.01745329251994


def lines(path):
    with open(path, "rb") as f:
        return [l.rstrip(b"\r").decode("latin-1") for l in f.read().split(b"\n")]


class Writer:
    def __init__(self, plan):
        self.p = plan
        self.v = plan["version"]
        self.out = []
        self.counter = 0
        self.fixed = [None] + [self.handle() for _ in range(33)]
        self.read_tables()

    # ---- the group writer -------------------------------------------------
    def g(self, code, value):
        self.out.append(("%3d" if code < 1000 else "%4d") % code)
        c = code
        inr = lambda a, b: a <= c <= b
        if inr(0, 9) or c in (100, 102, 105, 999) or inr(300, 369) or inr(390, 399) or inr(410, 419) \
                or inr(430, 439) or inr(470, 479) or inr(1000, 1009):
            s = str(value).rstrip(" ")
            self.out.append(s if s else " ")
        elif inr(10, 59) or inr(110, 149) or inr(210, 239) or inr(460, 469) or inr(1010, 1059):
            self.out.append(real(value))
        elif inr(60, 79) or inr(170, 179) or inr(270, 299) or inr(370, 389) or inr(400, 409) or inr(1060, 1070):
            v = int(value) & 0xFFFF
            self.out.append("%7d" % (v - 0x10000 if v >= 0x8000 else v))
        elif inr(90, 99) or inr(420, 429) or inr(440, 449) or c == 1071:
            v = int(value) & 0xFFFFFFFF
            self.out.append("%12d" % (v - 0x100000000 if v >= 0x80000000 else v))
        elif inr(450, 459):
            self.out.append("%22d" % int(value))
        else:
            raise ValueError(code)

    def handle(self):
        self.counter += 1
        return str(self.counter)

    def r2004(self):
        return self.v >= 1015

    # ---- tables the file draws on ----------------------------------------
    def read_tables(self):
        p = self.p
        self.aci = []
        try:
            toks = " ".join(l.replace(",", " ") for l in lines(p["aci"])).split()
        except OSError:
            toks = []
        for k in range(0, min(len(toks), 4 * 255) - 3, 4):
            try:
                int(toks[k])
                self.aci.append(tuple(float(t) for t in toks[k + 1:k + 4]))
            except ValueError:
                break
        self.colours = {}
        for l in lines(p["bfarben"]):
            w = l.split()
            if len(w) >= 4 and all(x.lstrip("-").isdigit() for x in w[:4]):
                self.colours.setdefault(int(w[0]), tuple(int(x) for x in w[1:4]))
        a = [l.split() for l in lines(p["attribut"]) if l.strip()]
        self.widths = [float(x) for x in a[1][:10]]
        self.heights = [float(x) for x in a[3][:10]]
        # Line types: name, description, then number, count, lengths.
        lt = lines(p["linetype"])[1:]
        self.ltypes = {}
        k = 0
        while k + 2 < len(lt) and lt[k].strip():
            w = lt[k + 2].split()
            n = int(w[0])
            self.ltypes[n] = (lt[k][:15].rstrip(), lt[k + 1][:50], [float(x) for x in w[2:2 + int(w[1])]])
            k += 3
        # The highest line-type number: the types of the file (numbered from 2) and the solid one.
        self.p.setdefault("nlt", len(self.ltypes) + 1)
        # Font table: fonts.cad, faces of numbers 1 and above only when installed.
        faces = {}
        tt = lines(p["ttfonts"])
        for k in range(0, len(tt) - 1, 2):
            if tt[k + 1].split():
                faces.setdefault(tt[k][:32].rstrip(), int(tt[k + 1].split()[0]))
        self.fonts = []
        for l in lines(p["fonts"]):
            try:
                nr = int(l[:7])
            except ValueError:
                break
            name, descr = l[8:40].rstrip(), l[49:74].rstrip()
            code = 0
            if nr >= 1:
                if name in faces:
                    code = faces[name]
                else:
                    name = ""
            self.fonts.append((nr, name, descr, code))

    def colour(self, c):
        if not self.aci:
            return 7
        r, g, b = self.colours.get(c, (0, 0, 0)) if 0 <= c <= 999 else (250, 250, 250)
        best, pos = 999.0, 7
        for k, (ar, ag, ab) in enumerate(self.aci, 1):
            d = abs(r / 255 - ar) + abs(g / 255 - ag) + abs(b / 255 - ab)
            if d < best:
                best, pos = d, k
        return pos

    def lineweight(self, digit):
        n = math.floor(max(self.widths[digit], 0) * 100 + 0.5)
        for w in (0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211):
            if w >= n:
                return w
        return 211

    def ltname(self, n):
        if n < 2 or n > self.p["nlt"]:
            return "Continuous"
        return self.ltypes.get(n, ("",))[0]

    def layer(self, n):
        name = dict((int(k), v) for k, v in self.p["layers"].items()).get(n)
        name = (name if name is not None else "Folie") + "_" + str(n)
        return "".join("_" if ch in '<>/\\":;?*=`|' else ch for ch in name)[:80]

    def style(self, font):
        for nr, name, _, _ in self.fonts[1:]:
            if nr == font:
                return name.replace(" ", "_") if name else "Standard"
        return "Standard"

    # ---- sections ----------------------------------------------------------
    def write(self):
        g = self.g
        self.header()
        if self.r2004():
            self.classes()
        self.tables()
        if self.r2004():
            self.blocks()
        self.entities()
        if self.r2004():
            self.objects()
        g(0, "EOF")
        return "".join(s + "\r\n" for s in self.out)

    def win(self):
        return self.p["fenster"][0]

    def header(self):
        g = self.g
        x0, x1, y0, y1 = self.win()
        d1 = self.p["nenner"][0]
        g(0, "SECTION"); g(2, "HEADER")
        V = [("$ACADVER", [(1, "AC1018" if self.v >= 1018 else "AC1009")]), ("$ACADMAINTVER", [(70, 0)]),
             ("$DWGCODEPAGE", [(3, "ANSI_1252")]), ("$AUTHOR", [(1, "WinKALMO64")]),
             ("$LASTSAVEDBY", [(1, "WinKALMO64")]), ("$INSBASE", [(10, 0.0), (20, 0.0), (30, 0.0)]),
             ("$INSUNITS", [(70, 6)]), ("$EXTMAX", [(10, x1), (20, y1), (30, 0.0)]),
             ("$EXTMIN", [(10, x0), (20, y0), (30, 0.0)]), ("$LIMMAX", [(10, x1), (20, y1)]),
             ("$LIMMIN", [(10, x0), (20, y0)]), ("$FILLMODE", [(70, 1)]), ("$QTEXTMODE", [(70, 0)]),
             ("$ATTMODE", [(70, 2)]), ("$ANGBASE", [(50, 0.0)]), ("$ANGDIR", [(70, 0)]), ("$AUNITS", [(70, 0)]),
             ("$MEASUREMENT", [(70, 1)]), ("$PDMODE", [(70, 1)]), ("$PDSIZE", [(40, -1.0)]),
             ("$SPLFRAME", [(70, 0)]), ("$TILEMODE", [(70, 0)]), ("$VISRETAIN", [(70, 0)]),
             ("$LTSCALE", [(40, d1)]), ("$PSLTSCALE", [(70, 0)]), ("$PSVPSCALE", [(40, 1.0)]),
             ("$TEXTSTYLE", [(7, "V_Line")]), ("$DIMASO", [(70, 0)]), ("$DIMAUNIT", [(70, 0)])]
        if self.r2004():
            V += [("$ENDCAPS", [(280, 1)]), ("$JOINSTYLE", [(280, 1)]), ("$LWDISPLAY", [(290, 1)]),
                  ("$HANDSEED", [(5, "1000000")]), ("$EXTNAMES", [(290, 1)])]
            for n, c, v in [("DIMSCALE", 40, 1.0), ("DIMASZ", 40, 2.5), ("DIMEXO", 40, 0.625),
                            ("DIMDLI", 40, 3.75), ("DIMRND", 40, 0.0), ("DIMDLE", 40, 0.0), ("DIMEXE", 40, 1.25),
                            ("DIMTP", 40, 0.0), ("DIMTM", 40, 0.0), ("DIMTXT", 40, 2.5), ("DIMCEN", 40, 2.5),
                            ("DIMTSZ", 40, 0.0), ("DIMTOL", 70, 0), ("DIMLIM", 70, 0), ("DIMTIH", 70, 0),
                            ("DIMTOH", 70, 0), ("DIMSE1", 70, 0), ("DIMSE2", 70, 0), ("DIMTAD", 70, 1),
                            ("DIMZIN", 70, 8), ("DIMBLK", 1, " "), ("DIMSHO", 70, 1), ("DIMPOST", 1, " "),
                            ("DIMAPOST", 1, " "), ("DIMALT", 70, 1), ("DIMALTD", 70, 3),
                            ("DIMALTF", 40, 0.03937007874016), ("DIMLFAC", 40, 1.0), ("DIMTOFL", 70, 1),
                            ("DIMTVP", 40, 0.0), ("DIMTIX", 70, 0), ("DIMSOXD", 70, 0), ("DIMSAH", 70, 0),
                            ("DIMBLK1", 1, " "), ("DIMBLK2", 1, " "), ("DIMSTYLE", 2, "ISO-25"),
                            ("DIMCLRD", 70, 0), ("DIMCLRE", 70, 0), ("DIMCLRT", 70, 0), ("DIMTFAC", 40, 1.0),
                            ("DIMGAP", 40, 0.625), ("DIMJUST", 70, 0), ("DIMSD1", 70, 0), ("DIMSD2", 70, 0),
                            ("DIMTOLJ", 70, 0), ("DIMTZIN", 70, 0), ("DIMALTZ", 70, 0), ("DIMALTTZ", 70, 0),
                            ("DIMUPT", 70, 0), ("DIMDEC", 70, 2), ("DIMTDEC", 70, 2), ("DIMALTU", 70, 2),
                            ("DIMALTTD", 70, 3), ("DIMTXSTY", 7, "Standard"), ("DIMADEC", 70, 0),
                            ("DIMALTRND", 40, 0.0), ("DIMAZIN", 70, 0), ("DIMDSEP", 70, 44), ("DIMATFIT", 70, 3),
                            ("DIMFRAC", 70, 0), ("DIMLDRBLK", 1, " "), ("DIMLUNIT", 70, 2), ("DIMLWD", 70, -2),
                            ("DIMLWE", 70, -2), ("DIMTMOVE", 70, 0), ("XEDIT", 290, 1), ("CMLSTYLE", 2, "Standard")]:
                V.append(("$" + n, [(c, v)]))
        for name, groups in V:
            g(9, name)
            for c, v in groups:
                g(c, v)
        g(0, "ENDSEC")

    def classes(self):
        g = self.g
        g(0, "SECTION"); g(2, "CLASSES")
        for rec, name, n, e in [("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 1, 0),
                                ("ACDBDICTIONARYVAR", "AcDbDictionaryVar", 1, 0), ("ACDBPLACEHOLDER", "AcDbPlaceHolder", 2, 0),
                                ("LAYOUT", "AcDbLayout", 3, 0), ("SORTENTSTABLE", "AcDbSortentsTable", 1, 0),
                                ("HATCH", "AcDbHatch", 22, 1), ("LWPOLYLINE", "AcDbPolyline", 22, 1)]:
            for c, v in [(0, "CLASS"), (1, rec), (2, name), (3, "ObjectDBX Classes"), (90, 0), (91, n), (280, 0), (281, e)]:
                g(c, v)
        g(0, "ENDSEC")

    def table_head(self, name, h, n):
        g = self.g
        g(0, "TABLE"); g(2, name)
        if self.r2004():
            g(5, self.fixed[h]); g(330, "0"); g(100, "AcDbSymbolTable")
        g(70, n)

    def entry_head(self, typ, table, sub, h=None):
        g = self.g
        g(0, typ)
        if self.r2004():
            g(5, h if h is not None else self.handle()); g(330, self.fixed[table])
            g(100, "AcDbSymbolTableRecord"); g(100, sub)

    def tables(self):
        g = self.g
        g(0, "SECTION"); g(2, "TABLES")
        x0, x1, y0, y1 = self.win()
        w, h = x1 - x0, y1 - y0
        self.table_head("VPORT", 5, 1)
        self.entry_head("VPORT", 5, "AcDbViewportTableRecord", self.fixed[6])
        for c, v in [(2, "*Active"), (70, 0), (10, 0.0), (20, 0.0), (11, 1.0), (21, 1.0), (12, (x0 + x1) / 2),
                     (22, (y0 + y1) / 2), (13, 0.0), (23, 0.0), (14, w * 0.01), (24, w * 0.01), (15, w * 0.01),
                     (25, w * 0.01), (16, 0.0), (26, 0.0), (36, 1.0), (17, 0.0), (27, 0.0), (37, 0.0), (40, h),
                     (41, w / h), (42, 50.0), (43, 0.0), (44, 0.0), (50, 0.0), (51, 0.0), (71, 0), (72, 1000),
                     (73, 1), (74, 3), (75, 0), (76, 0), (77, 0), (78, 0)]:
            g(c, v)
        if self.r2004():
            for c, v in [(281, 0), (65, 1), (110, 0.0), (120, 0.0), (130, 0.0), (111, 1.0), (121, 0.0), (131, 0.0),
                         (112, 0.0), (122, 1.0), (132, 0.0), (79, 0), (146, 0.0), (170, 0), (61, 0), (292, 0),
                         (282, 0), (141, 1.0), (142, 1.0)]:
                g(c, v)
        g(0, "ENDTAB")
        n, s = self.p["nlt"], self.p["ltscale"]
        self.table_head("LTYPE", 9, n + 2 if self.r2004() else n)
        names = (["ByLayer", "ByBlock"] if self.r2004() else [])
        for name in names:
            self.entry_head("LTYPE", 9, "AcDbLinetypeTableRecord")
            for c, v in [(2, name), (70, 0), (3, " "), (72, 65), (73, 0), (40, 0.0)]:
                g(c, v)
        self.entry_head("LTYPE", 9, "AcDbLinetypeTableRecord")
        for c, v in [(2, "Continuous"), (70, 0), (3, "Continuous____"), (72, 65), (73, 0), (40, 0.0)]:
            g(c, v)
        for k in range(2, n + 1):
            name, text, d = self.ltypes.get(k, ("", "", []))
            self.entry_head("LTYPE", 9, "AcDbLinetypeTableRecord")
            for c, v in [(2, name), (70, 0), (3, text), (72, 65), (73, len(d)), (40, sum(d) * s * 0.01)]:
                g(c, v)
            for i, x in enumerate(d):
                g(49, x * s * 0.01 if i % 2 == 0 else -(x * s * 0.01))
                if self.r2004():
                    g(74, 0)
        g(0, "ENDTAB")
        used = sorted(self.p["used_layers"])
        self.table_head("LAYER", 10, len(used) + 1)
        for name, col in [("0", self.colour(1))] + [(self.layer(k), 1) for k in used]:
            self.entry_head("LAYER", 10, "AcDbLayerTableRecord")
            for c, v in [(2, name), (70, 0), (62, col), (6, "Continuous")]:
                g(c, v)
            if self.r2004():
                g(370, -3); g(390, self.fixed[31])
        g(0, "ENDTAB")
        self.table_head("STYLE", 11, len(self.fonts))
        seen = set()
        for k, (f, face, descr, code) in enumerate(self.fonts):
            if not face and k != 0:
                continue
            name = "Standard" if k == 0 else face.replace(" ", "_")
            if name in seen:
                continue
            seen.add(name)
            h = self.handle() if self.r2004() else None
            if k == 1 and h:
                self.fixed[12] = h
            self.entry_head("STYLE", 11, "AcDbTextStyleTableRecord", h)
            for c, v in [(2, name), (70, 0), (40, 0.0), (41, 1.0), (50, 0.0), (71, 0), (42, 3.5)]:
                g(c, v)
            shx = {2: "romanc", 3: "romand", 4: "romant", 5: "italicc", 6: "italict", 7: "scriptc", 8: "scripts",
                   9: "gothice", 10: "gothicg", 11: "gothici", 13: "greekc"}
            if f > 1000:
                file = descr if self.r2004() else face
            elif -f in shx or -(f + 100) in shx:
                file = shx.get(-f, shx.get(-(f + 100)))
            elif -1 <= f <= 1000:
                file = "isocp"
            else:
                file = ""
            if self.r2004() and f < 1000:
                file += ".shx"
            g(3, file)
            if self.r2004() and f > 1000:
                g(1001, "ACAD"); g(1000, face); g(1071, code)
        g(0, "ENDTAB")
        if self.r2004():
            self.fixed_tables()
        g(0, "ENDSEC")

    def fixed_tables(self):
        g, F = self.g, self.fixed
        for name in ("VIEW", "UCS"):
            for c, v in [(0, "TABLE"), (2, name), (5, self.handle()), (330, "0"), (100, "AcDbSymbolTable"), (70, 0), (0, "ENDTAB")]:
                g(c, v)
        self.table_head("APPID", 14, 7)
        for name in ["ACAD", "ACAD_PSEXT", "AcadAnnoPO", "AcadAnnotative", "ACAD_DSTYLE_DIMJAG", "ACAD_DSTYLE_DIMTALN",
                     "ACAD_MLEADERVER"]:
            for c, v in [(0, "APPID"), (5, self.handle()), (330, F[14]), (100, "AcDbSymbolTableRecord"),
                         (100, "AcDbRegAppTableRecord"), (2, name), (70, 0)]:
                g(c, v)
        g(0, "ENDTAB")
        self.table_head("DIMSTYLE", 15, 3)
        g(100, "AcDbDimStyleTable"); g(71, 2); g(340, F[17]); g(340, F[18])
        common = [(41, 2.5), (42, 0.625), (43, 3.75), (44, 1.25), (73, 0), (74, 0), (77, 1), (78, 8), (140, 2.5),
                  (141, 2.5), (143, 0.03937), (147, 0.625), (171, 3), (172, 1), (271, 2), (272, 2), (274, 3),
                  (278, 44), (283, 0), (284, 8), (340, F[12])]
        for h, name, extra in [(16, "Standard", [(340, F[12])]),
                               (17, "Beschriftung", [(40, 0.0)] + common + [
                                   (1001, "AcadAnnotative"), (1000, "AcadAnnotativeData"), (1002, "{"), (1070, 1),
                                   (1070, 1), (1002, "}"), (1001, "ACAD_DSTYLE_DIMJAG"), (1070, 388), (1040, 1.5),
                                   (1001, "ACAD_DSTYLE_DIMTALN"), (1070, 392), (1070, 0)]),
                               (18, "ISO-25", common)]:
            for c, v in [(0, "DIMSTYLE"), (105, F[h]), (330, F[15]), (100, "AcDbSymbolTableRecord"),
                         (100, "AcDbDimStyleTableRecord"), (2, name), (70, 0)] + extra:
                g(c, v)
        g(0, "ENDTAB")
        self.table_head("BLOCK_RECORD", 1, 3)
        for h, name, lay in [(2, "*Model_Space", 21), (3, "*Paper_Space", 22), (4, "*Paper_Space0", 23)]:
            g(0, "BLOCK_RECORD"); g(5, F[h])
            if h == 2:
                g(102, "{ACAD_XDICTIONARY"); g(360, F[32]); g(102, "}")
            for c, v in [(330, F[1]), (100, "AcDbSymbolTableRecord"), (100, "AcDbBlockTableRecord"), (2, name), (340, F[lay])]:
                g(c, v)
        g(0, "ENDTAB")

    def blocks(self):
        g, F = self.g, self.fixed
        g(0, "SECTION"); g(2, "BLOCKS")
        for h, name in [(2, "*Model_Space"), (3, "*Paper_Space"), (4, "*Paper_Space0")]:
            for c, v in [(0, "BLOCK"), (5, self.handle()), (330, F[h]), (100, "AcDbEntity"), (8, "0"),
                         (100, "AcDbBlockBegin"), (2, name), (70, 0), (10, 0.0), (20, 0.0), (30, 0.0), (3, name),
                         (1, " "), (0, "ENDBLK"), (5, self.handle()), (330, F[h]), (100, "AcDbEntity"), (8, "0"),
                         (100, "AcDbBlockEnd")]:
                g(c, v)
        g(0, "ENDSEC")

    # ---- entities ------------------------------------------------------------
    def conv(self, x, y, k):
        if k < 2:
            return x, y
        f = abs(self.p["nenner"][0] / self.p["nenner"][k - 1])
        xk, yk = self.p["fenster"][k - 1][0], self.p["fenster"][k - 1][2]
        x1, y1 = self.p["fenster"][0][0], self.p["fenster"][0][2]
        return x * f - (xk * f - x1), y * f - (yk * f - y1)

    def head(self, name, e, sub, lt=True, lw=None):
        g = self.g
        g(0, name)
        if self.r2004():
            g(5, self.handle()); g(330, self.fixed[2]); g(100, "AcDbEntity")
        g(8, self.layer(e["layer"]))
        if lt:
            g(6, self.ltname(e.get("lt", 1)))
        g(62, self.colour(e["colour"]))
        if self.v >= 1018:
            g(370, self.lineweight(e["width"]) if lw is None else lw)
        if self.r2004():
            g(100, sub)

    def entities(self):
        g = self.g
        g(0, "SECTION"); g(2, "ENTITIES")
        for e in self.p["entities"]:
            getattr(self, "e_" + e["type"])(e, e.get("scale", 1))
        if self.r2004():
            x0, x1, y0, y1 = self.win()
            w, h, cx, cy = x1 - x0, y1 - y0, (x0 + x1) * 0.5, (y0 + y1) * 0.5
            for hd, nr, st in [(7, 1, 819232), (8, 2, 557152)]:
                for c, v in [(0, "VIEWPORT"), (5, self.fixed[hd]), (330, self.fixed[3]), (100, "AcDbEntity"), (67, 1),
                             (8, "0"), (370, -3), (100, "AcDbViewport"), (10, cx), (20, cy), (30, 0.0), (40, w),
                             (41, h), (68, nr), (69, nr), (12, cx), (22, cy), (13, 0.0), (23, 0.0), (14, w * 0.01),
                             (24, w * 0.01), (15, w * 0.01), (25, w * 0.01), (16, 0.0), (26, 0.0), (36, 1.0),
                             (17, 0.0), (27, 0.0), (37, 0.0), (42, 50.0), (43, 0.0), (44, 0.0), (45, h), (50, 0.0),
                             (51, 0.0), (72, 1000), (90, st), (281, 0), (71, 0), (74, 3), (110, 0.0), (120, 0.0),
                             (130, 0.0), (111, 1.0), (121, 0.0), (131, 0.0), (112, 0.0), (122, 1.0), (132, 0.0),
                             (79, 0), (146, 0.0)]:
                    g(c, v)
        g(0, "ENDSEC")

    def e_line(self, e, k):
        a = self.conv(e["p"][0], e["p"][1], k)
        b = self.conv(e["p"][2], e["p"][3], k)
        self.head("LINE", e, "AcDbLine")
        for c, v in [(10, a[0]), (20, a[1]), (30, 0.0), (11, b[0]), (21, b[1]), (31, 0.0)]:
            self.g(c, v)

    def e_point(self, e, k):
        if "polar" in e:
            # a mark on an ellipse at a polar angle: xc, yc, a, b, rotation, angle
            xc, yc, a, b, rot, t = e["polar"]
            rot, t = rot * GRAD, t * GRAD
            c, s = math.cos(t), math.sin(t)
            r = 1.0 / math.sqrt((c / a) * (c / a) + (s / b) * (s / b))
            x, y = xc + r * c, yc + r * s
            e = dict(e, p=[xc + (x - xc) * math.cos(rot) - (y - yc) * math.sin(rot),
                           yc + (x - xc) * math.sin(rot) + (y - yc) * math.cos(rot)])
        x, y = self.conv(e["p"][0], e["p"][1], k)
        self.head("POINT", e, "AcDbPoint", lt=False, lw=-3)
        for c, v in [(10, x), (20, y), (30, 0.0)]:
            self.g(c, v)

    def e_circle(self, e, k):
        # centre, a point of the circle (arc: start), arc: end; or an arc by
        # its two points and opening angle ("ppw": x1, y1, x2, y2, radians).
        if "ppw" in e:
            x1, y1, x2, y2, w = e["ppw"]
            w = w * GRAD  # the opening angle as the program keeps it: degrees times its constant
            L = math.hypot(x2 - x1, y2 - y1)
            r = L / (2 * math.sin(w / 2))
            d = r * math.cos(w / 2)
            xm, ym = x1 + 0.5 * (x2 - x1), y1 + 0.5 * (y2 - y1)
            e = dict(e, p=[xm - d * (y2 - y1) / L, ym + d * (x2 - x1) / L, x1, y1, x2, y2])
        pts = [self.conv(e["p"][2 * i], e["p"][2 * i + 1], k) for i in range(len(e["p"]) // 2)]
        arc = len(pts) == 3
        self.head("ARC" if arc else "CIRCLE", e, "AcDbCircle")
        r = math.hypot(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
        for c, v in [(10, pts[0][0]), (20, pts[0][1]), (30, 0.0), (40, r)]:
            self.g(c, v)
        if arc:
            if self.r2004():
                self.g(100, "AcDbArc")
            for c, q in [(50, pts[1]), (51, pts[2])]:
                self.g(c, winkel(pts[0], q) / GRAD)

    def e_ellipse(self, e, k):
        if not self.r2004():
            return
        cx, cy = self.conv(e["c"][0], e["c"][1], k)
        # angles in degrees, turned into radians as the program does
        a, b = e["a"], e["b"]
        rot, t1, t2 = e["rot"] * GRAD, e.get("start", 0.0) * GRAD, e.get("end", 0.0) * GRAD
        if b > a:
            a, b = b, a
            rot, t1, t2 = [wi_positiv(x) for x in (rot + 1.5707963267948966, t1 - 1.5707963267948966,
                                                   t2 - 1.5707963267948966)]
        f = abs(self.p["nenner"][0] / self.p["nenner"][k - 1]) if k >= 2 else 1.0
        self.head("ELLIPSE", e, "AcDbEllipse")
        def par(t):
            # the polar angle from the major axis as the ellipse parameter
            t = math.atan2(a * math.sin(t), b * math.cos(t))
            return t + 6.283185307179586 if t < 0 else t
        arc = "start" in e
        for c, v in [(10, cx), (20, cy), (30, 0.0), (11, a * math.cos(rot) * f), (21, a * math.sin(rot) * f),
                     (31, 0.0), (40, b / a), (41, par(t1) if arc else 0.0),
                     (42, par(t2) if arc else 6.283185307179587)]:
            self.g(c, v)

    def e_text(self, e, k):
        g = self.g
        # The measured ends of the baseline, as the file holds them (converted
        # into scale 1); the start must lie on the text's position.
        x1, y1, x2, y2 = e["gemessen"]
        px, py = self.conv(e["p"][0], e["p"][1], k)
        if math.hypot(x1 - px, y1 - py) > 1e-6 or math.hypot(x2 - x1, y2 - y1) < 1e-6:
            raise ValueError("text %r: baseline (%g, %g) - (%g, %g) not at (%g, %g)" % (e["text"], x1, y1, x2, y2, px, py))
        digit = e["height_digit"]
        hgt = self.heights[min(digit, 9)] if digit > 0 else e["height"]
        hgt = hgt * self.p["nenner"][k - 1] * (abs(self.p["nenner"][0] / self.p["nenner"][k - 1]) if k >= 2 else 1.0)
        g(0, "TEXT")
        if self.r2004():
            g(5, self.handle()); g(330, self.fixed[2]); g(100, "AcDbEntity")
        g(8, self.layer(e["layer"])); g(62, self.colour(e["colour"])); g(6, "Continuous")
        if self.v >= 1018:
            g(370, self.lineweight(e["width"]))
        if self.r2004():
            g(100, "AcDbText")
        text = ("%%u" if e.get("underline") else "") + e["text"]
        path = e.get("path", 0)
        for c, v in [(10, x1), (20, y1), (30, 0.0), (40, hgt), (1, text), (50, e.get("angle", 0.0)),
                     (41, e["expansion"]), (51, 10.0 if e.get("italic") else 0.0), (7, self.style(e["font"])),
                     (71, 2 if path == 1 else 4 if path in (2, 3) else 0), (72, 5), (11, x2), (21, y2), (31, 0.0),
                     (210, 0.0), (220, 0.0), (230, 1.0)]:
            g(c, v)
        if self.r2004():
            g(100, "AcDbText")
        g(73, 0)

    # ---- objects ---------------------------------------------------------------
    def objects(self):
        g, F = self.g, self.fixed
        x0, x1, y0, y1 = self.win()
        d = self.p["nenner"][0]
        w, h, f = x1 - x0, y1 - y0, 1000.0 / d
        R = lambda x: [(102, "{ACAD_REACTORS"), (330, F[x]), (102, "}"), (330, F[x])]
        seq = [(0, "SECTION"), (2, "OBJECTS"),
               (0, "DICTIONARY"), (5, F[26]), (330, "0"), (100, "AcDbDictionary"), (281, 1), (3, "ACAD_GROUP"),
               (350, F[27]), (3, "ACAD_LAYOUT"), (350, F[20]), (3, "ACAD_MLINESTYLE"), (350, F[24]),
               (0, "DICTIONARY"), (5, F[29])] + R(26) + [(100, "AcDbDictionary"), (281, 1),
               (0, "ACDBDICTIONARYWDFLT"), (5, F[30])] + R(26) + [
               (100, "AcDbDictionary"), (281, 1), (3, "Normal"), (350, F[31]), (100, "AcDbDictionaryWithDefault"),
               (340, F[31]),
               (0, "DICTIONARY"), (5, F[32]), (330, F[2]), (100, "AcDbDictionary"), (280, 1), (281, 1),
               (3, "ACAD_SORTENTS"), (360, F[33]),
               (0, "DICTIONARY"), (5, F[27])] + R(26) + [(100, "AcDbDictionary"), (281, 1),
               (0, "DICTIONARY"), (5, F[20])] + R(26) + [(100, "AcDbDictionary"), (281, 1), (3, "Layout1"),
               (350, F[22]), (3, "Layout2"), (350, F[23]), (3, "Model"), (350, F[21]),
               (0, "DICTIONARY"), (5, F[24])] + R(26) + [(100, "AcDbDictionary"), (281, 1), (3, "Standard"),
               (350, F[25]),
               (0, "SORTENTSTABLE"), (5, F[33])] + R(32) + [(100, "AcDbSortentsTable"), (330, F[2]),
               (0, "ACDBPLACEHOLDER"), (5, F[31])] + R(30) + [
               (0, "MLINESTYLE"), (5, F[25])] + R(24) + [(100, "AcDbMlineStyle"), (2, "STANDARD"), (70, 0), (3, " "),
               (62, 256), (51, 90.0), (52, 90.0), (71, 2), (49, 0.5), (62, 256), (6, "BYLAYER"), (49, -0.5),
               (62, 256), (6, "BYLAYER")]
        for c, v in seq:
            g(c, v)
        for name, hd, blk, vp, a in [
                ("Layout1", 22, 3, 7, dict(ext=(w * f, h * f, -(x0 * f), -(y0 * f)), e=1.0, g70=688, k=1, m=5, n=16,
                                           p=f, t=1, q=(x0 * f, y0 * f, x1 * f, y1 * f), q2=(x0 * f, y0 * f, x1 * f, y1 * f))),
                ("Layout2", 23, 4, None, dict(ext=(0.0, 0.0, 0.0, 0.0), e=1.0, g70=688, k=0, m=5, n=16, p=f, t=2,
                                              q=(x0, y0, x1, y1), q2=(0.0, 0.0, 0.0, 0.0))),
                ("Model", 21, 2, 6, dict(ext=(w * f, h * f, -(x0 * f), -(y0 * f)), e=8.704084754739808, g70=11952, k=1,
                                         m=0, n=0, p=0.1148885871608098, t=0, q=(x0, y0, x1, y1), q2=(0.0, 0.0, 0.0, 0.0)))]:
            seq = [(0, "LAYOUT"), (5, F[hd])] + R(20) + [
                (100, "AcDbPlotSettings"), (1, " "), (2, " "), (4, " "), (6, " "), (40, 0.0), (41, 0.0), (42, 0.0),
                (43, 0.0), (44, a["ext"][0]), (45, a["ext"][1]), (46, a["ext"][2]), (47, a["ext"][3]), (48, 0.0),
                (49, 0.0), (140, 0.0), (141, 0.0), (142, 1.0), (143, a["e"]), (70, a["g70"]), (72, a["k"]), (73, 0),
                (74, a["m"]), (7, " "), (75, a["n"]), (147, a["p"]), (76, 0), (77, 2), (78, 300), (148, 0.0),
                (149, 0.0), (100, "AcDbLayout"), (1, name), (70, 1), (71, a["t"]), (10, a["q"][0]), (20, a["q"][1]),
                (11, a["q"][2]), (21, a["q"][3]), (12, 0.0), (22, 0.0), (32, 0.0), (14, a["q2"][0]),
                (24, a["q2"][1]), (34, 0.0), (15, a["q2"][2]), (25, a["q2"][3]), (35, 0.0), (146, 0.0), (13, 0.0),
                (23, 0.0), (33, 0.0), (16, 1.0), (26, 0.0), (36, 0.0), (17, 0.0), (27, 1.0), (37, 0.0), (76, 0),
                (330, F[blk])] + ([(331, F[vp])] if vp else [])
            for c, v in seq:
                g(c, v)
        g(0, "ENDSEC")


def wi_positiv(w):
    while w < 0:
        w += 6.283185307179587
    while w > 6.283185307179587:
        w -= 6.283185307179587
    return w


def winkel(p, q):
    """Direction angle 0 .. 2 pi from p to q, by the arc tangent of dy / dx."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    if abs(dx) < 1e-30:
        return math.pi / 2 if dy > 0 else 3 * math.pi / 2 if dy < 0 else 0.0
    if dx < 0:
        return math.atan(dy / dx) + math.pi
    if dy < 0:
        return math.atan(dy / dx) + 2 * math.pi
    return math.atan(dy / dx)


def real(v):
    v = float(v)
    if v != 0.0 and math.isfinite(v):
        e = int(("%.14e" % v).split("e")[1])
        if -1 <= e <= 14:
            return ("%19." + str(14 - e if e >= 0 else 15) + "f     ") % v
    m, x = ("%.15E" % (v if math.isfinite(v) else 0.0)).split("E")
    return "%24s" % ("%sE%s%03d" % (m, x[0], abs(int(x))))


if __name__ == "__main__":
    with open(sys.argv[1]) as f:
        plan = json.load(f)
    with open(sys.argv[2], "wb") as f:
        f.write(Writer(plan).write().encode("latin-1"))
