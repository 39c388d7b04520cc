#!/usr/bin/env python3
"""The translation checker (scripts/ts-tool.py check) on small hand-made files:
each faulty entry is reported with its reason and fails the check; a file of
sound entries passes.

  test_ts_tool.py <path to ts-tool.py>
"""

import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

TOOL = None

# A sound entry every file holds, so each failure below comes from its own row.
FINE = ("Saved %1 of %2 files to <b>%3</b>", "%1 von %2 Dateien in <b>%3</b> gespeichert", None)

# (name, source, translation, translation type, what the report must say)
FAULTS = [
    ("dropped placeholder", "Recording %1 of %2", "Aufnahme %2", None, "placeholders"),
    ("added placeholder", "Recording %1", "Aufnahme %1 von %2", None, "placeholders"),
    ("lost accelerator", "&Open folder", "Ordner öffnen", None, "accelerator"),
    ("changed tag", "<b>Warning</b>", "<i>Warnung</i>", None, "markup tags"),
    ("unfinished", "Settings", "", "unfinished", "unfinished"),
    ("obsolete", "Old text", "Alter Text", "obsolete", "obsolete"),
    ("vanished", "Gone text", "Weg", "vanished", "vanished"),
    ("empty translation", "Stop", "", None, "empty translation"),
    ("space before a line break", "Only these:\nYYYY for year", "Nur diese: \nYYYY für das Jahr", None,
     "space beside a line break"),
    ("space after a line break", "YYYY for year\nhh for hour", "YYYY für das Jahr\n hh für die Stunde", None,
     "space beside a line break"),
]


def message(source, translation, kind):
    attr = ' type="%s"' % kind if kind else ""
    return ("    <message>\n        <source>%s</source>\n"
            "        <translation%s>%s</translation>\n    </message>\n"
            % (escape(source), attr, escape(translation)))


def write_ts(folder, name, rows):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                '<TS version="2.1" language="de">\n<context>\n    <name>MCsWindow</name>\n')
        for source, translation, kind in rows:
            f.write(message(source, translation, kind))
        f.write("</context>\n</TS>\n")
    return path


def run_check(*paths):
    result = subprocess.run([sys.executable, TOOL, "check", *paths],
                            capture_output=True, text=True, encoding="utf-8")
    return result.returncode, result.stdout + result.stderr


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_sound_file_passes(self):
        rows = [FINE,
                ("&&Save && exit", "&&Speichern && beenden", None),   # literal ampersands
                ("Tom &amp; Jerry", "Tom &amp; Jerry", None),         # an entity is no mnemonic
                ("%L1 MB free", "%L1 MB frei", None)]
        code, out = run_check(write_ts(self.dir.name, "fine_de.ts", rows))
        self.assertEqual(code, 0, out)
        self.assertIn("1 file(s) complete", out)

    def test_each_fault_is_reported(self):
        for name, source, translation, kind, reason in FAULTS:
            with self.subTest(name):
                path = write_ts(self.dir.name, "fault_de.ts", [FINE, (source, translation, kind)])
                code, out = run_check(path)
                self.assertNotEqual(code, 0, out)
                lines = [l for l in out.splitlines() if l.startswith(path)]
                self.assertEqual(len(lines), 1, out)
                self.assertIn(reason, lines[0])
                self.assertIn(repr(source), lines[0])

    def test_all_faults_counted_across_files(self):
        good = write_ts(self.dir.name, "good_de.ts", [FINE])
        bad = write_ts(self.dir.name, "bad_de.ts", [FINE] + [f[1:4] for f in FAULTS])
        code, out = run_check(good, bad)
        self.assertNotEqual(code, 0)
        self.assertIn("%d translation problem(s)" % len(FAULTS), out)
        self.assertFalse([l for l in out.splitlines() if l.startswith(good)], out)

    def test_file_without_entries_fails(self):
        code, out = run_check(write_ts(self.dir.name, "empty_de.ts", []))
        self.assertNotEqual(code, 0)
        self.assertIn("no entries", out)

    def test_plural_forms_may_leave_out_the_count(self):
        path = os.path.join(self.dir.name, "plural_de.ts")
        with open(path, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="de">\n'
                    '<context><name>W</name><message numerus="yes"><source>%n file(s) in %1</source>'
                    '<translation><numerusform>eine Datei in %1</numerusform>'
                    '<numerusform>%n Dateien in %1</numerusform></translation></message></context></TS>\n')
        code, out = run_check(path)
        self.assertEqual(code, 0, out)
        with open(path, encoding="utf-8") as f:
            text = f.read().replace("eine Datei in %1", "eine Datei")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        code, out = run_check(path)
        self.assertNotEqual(code, 0, out)
        self.assertIn("placeholders", out)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
