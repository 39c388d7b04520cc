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
PANEL_GLYPH = "#7EB8DA"  # glyphs on the subtitle panel's dark buttons
PANEL_DIM = "#5A7A96"
PANEL_EDGE = "#2A4A6B"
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


def subtitle_panel_icons():
    # Auto-scroll switch, 42 x 50 like its indicator: a tile with lines of text
    # and an arrow down to a bottom bar; lit blue when on, dim and crossed off.
    for name, tile, glyph, crossed in (("scroll_bottom.png", "#3A7BD5", WHITE, False),
                                       ("scroll_bottom_no.png", "#1B2838", PANEL_DIM, True)):
        args = canvas(42, 50) + [
            "-fill", tile, "-stroke", PANEL_EDGE, "-strokewidth", "1",
            "-draw", "roundrectangle 1.5,4.5 40.5,45.5 6,6",
            "-fill", "none", "-stroke", glyph, "-strokewidth", "3",
        ]
        for d in ("line 10,13 32,13", "line 10,20 26,20", "line 21,24 21,35",
                  "path 'M 15,30 L 21,36 L 27,30'", "line 10,40 32,40"):
            args += ["-draw", f"stroke-linecap round stroke-linejoin round {d}"]
        if crossed:
            args += ["-stroke", "#E06C75", "-strokewidth", "3",
                     "-draw", "stroke-linecap round line 8,42 34,8"]
        run(args + save(name))
    # Copy all: two overlapping sheets.
    line_icon("copy_all.png", [
        "roundrectangle 22,8 54,44 4,4",
        "path 'M 16,20 L 10,20 L 10,56 L 42,56 L 42,50'",
    ], PANEL_GLYPH)
    # Clear all: a bin.
    line_icon("delete_text.png", [
        "line 10,16 54,16",
        "path 'M 24,16 L 24,9 L 40,9 L 40,16'",
        "path 'M 15,16 L 18,56 L 46,56 L 49,16'",
        "line 27,26 27,46",
        "line 37,26 37,46",
    ], PANEL_GLYPH)
    # Close panel: a cross.
    line_icon("close.png", ["line 16,16 48,48", "line 48,16 16,48"], PANEL_GLYPH)
    # Navigation: one chevron for a line, two for a page.
    line_icon("up_arrow.png", ["path 'M 14,40 L 32,22 L 50,40'"], PANEL_GLYPH)
    line_icon("down_arrow.png", ["path 'M 14,24 L 32,42 L 50,24'"], PANEL_GLYPH)
    line_icon("page_up.png", ["path 'M 14,32 L 32,14 L 50,32'", "path 'M 14,50 L 32,32 L 50,50'"], PANEL_GLYPH)
    line_icon("page_down.png", ["path 'M 14,14 L 32,32 L 50,14'", "path 'M 14,32 L 32,50 L 50,32'"], PANEL_GLYPH)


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

    # The Live Subtitles panel: light glyphs on its dark buttons.
    subtitle_panel_icons()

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
