#!/usr/bin/env python3
"""Writes gwNamedColorVectors.txt: the CSS colour names and their RGB values,
as the webcolors package (Debian's python3-webcolors) lists them, without the
"grey" spellings and with "rebeccapurple" (the one name the later colour
level adds), in name order.

Run from this folder: /usr/bin/python3 gwNamedColorVectors.py"""
import webcolors

names = {n: h for n, h in webcolors.CSS3_NAMES_TO_HEX.items() if "grey" not in n}
names["rebeccapurple"] = "#663399"
with open("gwNamedColorVectors.txt", "w") as out:
    for name in sorted(names):
        r, g, b = webcolors.hex_to_rgb(names[name])
        out.write(f"{name} {r} {g} {b}\n")
