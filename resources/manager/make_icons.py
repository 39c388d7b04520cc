#!/usr/bin/env python3
"""Draws the manager's flat button icons, its logo, the task dialog's on/off
switch and the arrows of its combo and spin boxes with ImageMagick's
convert.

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


def small(name, w, h, draws):
    args = ["-size", f"{w}x{h}", "xc:none"]
    for d in draws:
        args += d
    args += ["-strip", "-define", "png:exclude-chunks=date,time", f"PNG32:{os.path.join(HERE, name)}"]
    subprocess.run([CONVERT] + args, check=True)


# The task dialog's on/off switch, drawn at the size of its indicator (42 x 22
# inside the 52 x 28 check box): a round track, green when on (the colour of
# the "ON" label beside it), grey when off, with a white knob at the side.
for name, track, knob_x in (("switch_off.png", "#c4c9cf", 11), ("switch_on.png", "#4cd964", 31)):
    small(name, 42, 22, [
        ["-stroke", "none", "-fill", track, "-draw", "roundrectangle 0.5,0.5 41.5,21.5 10.5,10.5"],
        ["-fill", "#ffffff", "-stroke", "#00000022", "-strokewidth", "1", "-draw", f"circle {knob_x},11 {knob_x},3"],
    ])

# The arrows of the combo and spin boxes in the window and its dialogs: a
# style sheet that styles those boxes draws no native arrows in them, so the
# sheet names these images.
for name, path, colour in (("arrow_down.png", "M 2,4 L 6,8 L 10,4", "#555555"),
                           ("arrow_down_disabled.png", "M 2,4 L 6,8 L 10,4", "#b0b6bd"),
                           ("arrow_up.png", "M 2,8 L 6,4 L 10,8", "#555555"),
                           ("arrow_up_disabled.png", "M 2,8 L 6,4 L 10,8", "#b0b6bd")):
    small(name, 12, 12, [["-fill", "none", "-stroke", colour, "-strokewidth", "1.8",
                          "-draw", f"stroke-linecap round stroke-linejoin round path '{path}'"]])
