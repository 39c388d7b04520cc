#!/usr/bin/env python3
"""Draws the recorder's flat button icons with ImageMagick's convert.

Run from anywhere: python3 resources/recorder/make_icons.py
The PNGs are committed; this script only documents how they were made so they
can be redrawn in one consistent style (line glyphs, round caps, transparent
background).
"""
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = os.environ.get("CONVERT", "convert")

BLUE = "#3b8ec6"      # glyphs on the light blue and white buttons
WHITE = "#ffffff"     # glyphs on the solid record/pause/stop buttons
ARROW = "#555555"
PLAYER_BLUE = "#1a73e8"  # glyphs on the player's light blue buttons and its combo box arrows
SIZE = 64
LINE = 5


def run(args):
    subprocess.run([CONVERT] + args, check=True)


def canvas(w=SIZE, h=SIZE):
    return ["-size", f"{w}x{h}", "xc:none"]


def save(name):
    # 8-bit RGBA without metadata keeps the files small and reproducible.
    return ["-strip", "-define", "png:exclude-chunks=date,time", f"PNG32:{os.path.join(HERE, name)}"]


def line_icon(name, draws, colour=BLUE):
    # convert keeps cap and join settings per -draw call, so each one carries them.
    args = canvas() + ["-fill", "none", "-stroke", colour, "-strokewidth", str(LINE)]
    for d in draws:
        args += ["-draw", f"stroke-linecap round stroke-linejoin round {d}"]
    run(args + save(name))


def filled_icon(name, draws, colour, cut=None, w=SIZE, h=SIZE, rounded=False):
    # rounded: outline the shape in its own colour with round joins (soft corners).
    stroke = ["-stroke", colour, "-strokewidth", str(LINE)] if rounded else ["-stroke", "none"]
    args = canvas(w, h) + ["-fill", colour] + stroke
    for d in draws:
        args += ["-draw", ("stroke-linejoin round " if rounded else "") + d]
    if cut:
        args += ["("] + canvas(w, h) + ["-fill", "black"]
        for d in cut:
            args += ["-draw", d]
        args += [")", "-compose", "DstOut", "-composite"]
    run(args + save(name))


def gear_teeth(cx, cy, r_in, r_out, teeth, width_deg):
    polys = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        h = math.radians(width_deg) / 2
        pts = [(r_in, a - h * 1.3), (r_out, a - h), (r_out, a + h), (r_in, a + h * 1.3)]
        coords = " ".join(f"{cx + r * math.cos(t):.2f},{cy + r * math.sin(t):.2f}" for r, t in pts)
        polys.append(f"polygon {coords}")
    return polys


def main():
    # Header: home page (a house) and about (an "i" in a circle).
    line_icon("guide.png", [
        "path 'M 9,31 L 32,10 L 55,31'",
        "path 'M 16,26 L 16,54 L 48,54 L 48,26'",
        "path 'M 27,54 L 27,40 L 37,40 L 37,54'",
    ])
    line_icon("about.png", [
        "circle 32,32 32,8",
        "line 32,29 32,46",
        "circle 32,18.5 32,19",
    ])
    # Voice to text: a panel with two caption lines.
    line_icon("subtitlePanel.png", [
        "roundrectangle 7,12 57,52 7,7",
        "line 16,32 40,32",
        "line 16,42 48,42",
    ])
    # Auto record: a clock.
    line_icon("time.png", [
        "circle 32,32 32,8",
        "path 'M 32,17 L 32,32 L 43,39'",
    ])
    # Output format settings: a gear with a hole.
    filled_icon("Gear-icon.png",
                ["circle 32,32 32,12"] + gear_teeth(32, 32, 18, 29, 8, 22),
                BLUE, cut=["circle 32,32 32,23"])
    # Choose the output folder: a closed folder.
    line_icon("folder_icon.png", [
        "path 'M 8,50 L 8,14 L 24,14 L 30,21 L 56,21 L 56,50 Z'",
        "line 8,28 56,28",
    ])
    # Show the output folder in the file manager: an open folder.
    line_icon("browse.png", [
        "path 'M 8,50 L 8,14 L 23,14 L 29,20 L 48,20 L 48,28'",
        "path 'M 8,50 L 17,30 L 58,30 L 49,50 Z'",
    ])
    # Audio player: a pair of beamed notes.
    filled_icon("player.png", [
        "ellipse 18,50 9,7 0,360",
        "ellipse 46,44 9,7 0,360",
        "rectangle 22,14 28,50",
        "rectangle 50,8 56,44",
        "polygon 22,14 56,6 56,16 22,24",
    ], BLUE)
    # Record/continue, pause and stop, drawn white on the solid buttons.
    filled_icon("play.png", ["polygon 19,11 53,32 19,53"], WHITE, rounded=True)
    filled_icon("pause.png", ["roundrectangle 15,10 28,54 4,4", "roundrectangle 36,10 49,54 4,4"], WHITE)
    filled_icon("stop.png", ["roundrectangle 12,12 52,52 7,7"], WHITE)

    # The player's transport buttons, in the player's own blue (its buttons are light).
    os.makedirs(os.path.join(HERE, "player"), exist_ok=True)
    filled_icon("player/play.png", ["polygon 19,11 53,32 19,53"], PLAYER_BLUE, rounded=True)
    filled_icon("player/pause.png", ["roundrectangle 15,10 28,54 4,4", "roundrectangle 36,10 49,54 4,4"],
                PLAYER_BLUE)
    filled_icon("player/stop.png", ["roundrectangle 12,12 52,52 7,7"], PLAYER_BLUE)
    filled_icon("player/last.png", ["rectangle 10,12 17,52", "polygon 54,12 20,32 54,52"], PLAYER_BLUE,
                rounded=True)
    filled_icon("player/next.png", ["rectangle 47,12 54,52", "polygon 10,12 44,32 10,52"], PLAYER_BLUE,
                rounded=True)
    filled_icon("player/fast_backward.png", ["polygon 32,14 6,32 32,50", "polygon 58,14 32,32 58,50"],
                PLAYER_BLUE, rounded=True)
    filled_icon("player/fast_forward.png", ["polygon 6,14 32,32 6,50", "polygon 32,14 58,32 32,50"],
                PLAYER_BLUE, rounded=True)

    # The player's combo box arrows: solid triangles in its blue, at their final size.
    filled_icon("player/combo_down.png", ["polygon 0,0 10,0 5,6"], PLAYER_BLUE, w=10, h=6)
    filled_icon("player/combo_up.png", ["polygon 0,6 10,6 5,0"], PLAYER_BLUE, w=10, h=6)

    # Combo box arrows (drawn at their final small size so they stay sharp).
    for name, path in (("down.png", "M 2,4 L 6,8 L 10,4"), ("up.png", "M 2,8 L 6,4 L 10,8")):
        run(canvas(12, 12) + ["-fill", "none", "-stroke", ARROW, "-strokewidth", "1.8",
                              "-draw", f"stroke-linecap round stroke-linejoin round path '{path}'"] + save(name))

    # The voice-to-text switch, 42 x 22 like its indicator.
    for name, track, knob_x in (("switch_off.png", "#c4c9cf", 11), ("switch_on.png", "#0087f1", 31)):
        run(canvas(42, 22) + [
            "-stroke", "none", "-fill", track, "-draw", "roundrectangle 0.5,0.5 41.5,21.5 10.5,10.5",
            "-fill", WHITE, "-stroke", "#00000022", "-strokewidth", "1",
            "-draw", f"circle {knob_x},11 {knob_x},3",
        ] + save(name))

    # Header logo: the program's mark beside its name, white on the blue header.
    mark = ["roundrectangle 1,1 36,36 9,9"]
    bars = [(7, 15, 22), (12, 11, 26), (17, 7, 30), (22, 13, 24), (27, 10, 27)]
    run(canvas(168, 38) + ["-fill", WHITE, "-stroke", "none"] +
        [a for d in mark for a in ("-draw", d)] +
        ["(", ] + canvas(168, 38) + ["-fill", "black"] +
        [a for x, y0, y1 in bars for a in ("-draw", f"roundrectangle {x},{y0} {x + 3},{y1} 1.5,1.5")] +
        [")", "-compose", "DstOut", "-composite", "-compose", "Over",
         "-fill", WHITE, "-font", "DejaVu-Sans-Bold", "-pointsize", "20",
         "-gravity", "West", "-annotate", "+45+0", "PurlwaveX"] + save("logo.png"))


if __name__ == "__main__":
    main()
