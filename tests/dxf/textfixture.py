#!/usr/bin/python3
"""Writes the DXF reader's fixture of texts and blocks with ezdxf, centred on
the origin (extents -20 .. 20): texts with their codes and umlauts, a
multiline text, and blocks: one inserted rotated with an attribute, one as
an array of 3 x 2, one holding another.

    textfixture.py version file.dxf      (version R2000, R2018, ...)
"""
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

version, name = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version, setup=True)
doc.layers.add("Walls", color=1, linetype="DASHED")
m = doc.modelspace()
m.reset_extents((-20, -20, 0), (20, 20, 0))
m.reset_limits((-20, -20), (20, 20))
# Texts: left on the baseline with codes, centred in the middle, a
# multiline text with a paragraph break and a coded sharp s.
m.add_text("St\u00fctze 25%%c", dxfattribs={"height": 0.3, "layer": "Walls"}).set_placement((5, -15))
m.add_text("Winkel 45%%d %%p0.5", dxfattribs={"height": 0.3}).set_placement((5, -17))
m.add_text("Mitte", dxfattribs={"height": 0.5}).set_placement((0, -15), align=TextEntityAlignment.MIDDLE_CENTER)
if version != "R12":
    m.add_mtext("{\\fArial|b0;Tr\u00e4ger}\\PMa\\U+00DFe",
                dxfattribs={"char_height": 0.3, "insert": (-15, -12), "attachment_point": 1})
# Blocks.
fenster = doc.blocks.new(name="FENSTER")
fenster.add_line((0, 0), (2, 0))
fenster.add_line((0, 0), (0, 1))
fenster.add_attdef("POS", (0, -0.5), dxfattribs={"height": 0.3})
pfosten = doc.blocks.new(name="PFOSTEN")
pfosten.add_circle((0, 0), 0.2)
rahmen = doc.blocks.new(name="RAHMEN")
rahmen.add_line((0, 0), (0, 3))
rahmen.add_blockref("FENSTER", (1, 0), dxfattribs={"xscale": 2, "yscale": 2})
m.add_blockref("FENSTER", (16, -5), dxfattribs={"rotation": 90}).add_auto_attribs({"POS": "P1"})
m.add_blockref("PFOSTEN", (12, -18), dxfattribs={"column_count": 3, "row_count": 2, "column_spacing": 1,
                                                  "row_spacing": 0.8})
m.add_blockref("RAHMEN", (-18, -18))
doc.saveas(name)
