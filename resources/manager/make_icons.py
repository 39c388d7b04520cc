#!/usr/bin/env python3
"""Draws the manager's flat button icons and its logo with ImageMagick's convert.

Run from anywhere: python3 resources/manager/make_icons.py
The PNGs are committed; this script documents how they were made so they can
be redrawn in one style with the recorder's icons (line glyphs, round caps,
transparent background).
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = os.environ.get("CONVERT", "convert")
SIZE = 64
LINE = 5


def icon(name, draws, colour):
    args = ["-size", f"{SIZE}x{SIZE}", "xc:none", "-fill", "none", "-stroke", colour,
            "-strokewidth", str(LINE)]
    for d in draws:
        if d.startswith("fill "):
            args += ["-fill", colour, "-draw", d[5:], "-fill", "none"]
        else:
            args += ["-draw", f"stroke-linecap round stroke-linejoin round {d}"]
    args += ["-strip", "-define", "png:exclude-chunks=date,time",
             f"PNG32:{os.path.join(HERE, name)}"]
    subprocess.run([CONVERT] + args, check=True)


icon("new.png", ["line 32,14 32,50", "line 14,32 50,32"], "#27ae60")
icon("edit.png", ["polyline 16,48 18,38 42,14 50,22 26,46 16,48", "line 36,20 44,28"], "#3b8ec6")
icon("delete.png", ["line 18,18 46,46", "line 46,18 18,46"], "#e74c3c")
icon("run.png", ["fill polygon 22,14 50,32 22,50"], "#27ae60")
icon("refresh.png", ["arc 14,14 50,50 -60,250", "polyline 40,10 44,20 34,22"], "#3b8ec6")
icon("Vasko_scheduler_logo.png", ["circle 32,32 32,8", "line 32,32 32,16", "line 32,32 44,38"],
     "#4a90e2")
