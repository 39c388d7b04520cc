#!/usr/bin/env python3
"""Work on the interface translation files (Qt Linguist .ts).

  ts-tool.py check FILE...           fail when an entry is unfinished, obsolete or
                                     vanished, or a translation drops or adds a
                                     placeholder, an accelerator or a markup tag,
                                     or has a space beside a line break
  ts-tool.py export FILE [OUT.json]  the entries still to translate, as JSON
  ts-tool.py import FILE IN.json     write translations from such JSON back

The JSON is a list of {"context", "source", "comment", "numerus", "translation"}
where "translation" is a string, or a list of plural forms when "numerus" is
true. Run lupdate afterwards to put the file back in Qt's own layout.
"""

import collections
import json
import re
import sys
import xml.etree.ElementTree as ET

# %1..%99, %L1 (localised number) and %n (plural count).
PLACEHOLDER = re.compile(r"%L?\d{1,2}|%n")
# A mnemonic: one '&' before a letter or digit; '&&' is a literal ampersand and
# '&amp;'-style entities in rich text are not mnemonics.
ACCELERATOR = re.compile(r"(?<!&)&(?!&)(?![a-zA-Z]+;)(?=\w)")
TAG = re.compile(r"</?([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>")
# A space at the end or the start of a line: in a right-to-left label it sits
# at the line's far side and pushes the line, whose first letter was cut.
SPACE_AT_BREAK = re.compile(r"[ \t]\n|\n[ \t]")


def entries(root):
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            yield name, message


def texts_of(message):
    tr = message.find("translation")
    if tr is None:
        return []
    if message.get("numerus") == "yes":
        return [f.text or "" for f in tr.iter("numerusform")]
    return [tr.text or ""]


def shape_problems(source, translation):
    problems = []
    src = collections.Counter(PLACEHOLDER.findall(source))
    dst = collections.Counter(PLACEHOLDER.findall(translation))
    if src != dst:
        problems.append("placeholders %s became %s" % (sorted(src.elements()), sorted(dst.elements())))
    if len(ACCELERATOR.findall(source)) != len(ACCELERATOR.findall(translation)):
        problems.append("accelerator lost or added")
    if collections.Counter(t.lower() for t in TAG.findall(source)) != collections.Counter(
            t.lower() for t in TAG.findall(translation)):
        problems.append("markup tags differ")
    if SPACE_AT_BREAK.search(translation):
        problems.append("space beside a line break")
    return problems


def check(paths):
    failures = 0
    for path in paths:
        root = ET.parse(path).getroot()
        count = 0
        for context, message in entries(root):
            count += 1
            source = message.findtext("source", "")
            tr = message.find("translation")
            kind = tr.get("type") if tr is not None else "missing"
            where = "%s: [%s] %r" % (path, context, source[:60])
            if kind in ("unfinished", "obsolete", "vanished", "missing"):
                print("%s: %s" % (where, kind))
                failures += 1
                continue
            forms = texts_of(message)
            if not forms or any(not f.strip() for f in forms) and source.strip():
                print("%s: empty translation" % where)
                failures += 1
                continue
            for form in forms:
                # A plural form may leave out the count (%n) where the language
                # says "one file" without the number.
                problems = shape_problems(source, form)
                if message.get("numerus") == "yes":
                    problems = [p for p in problems if not (p.startswith("placeholders") and
                                 collections.Counter(PLACEHOLDER.findall(source.replace("%n", ""))) ==
                                 collections.Counter(PLACEHOLDER.findall(form.replace("%n", ""))))]
                for p in problems:
                    print("%s: %s" % (where, p))
                    failures += 1
        if count == 0:
            print("%s: no entries" % path)
            failures += 1
    if failures:
        print("%d translation problem(s)" % failures)
        return 1
    print("%d file(s) complete" % len(paths))
    return 0


def export(path, out):
    root = ET.parse(path).getroot()
    todo = []
    for context, message in entries(root):
        tr = message.find("translation")
        if tr is not None and tr.get("type") not in ("unfinished", None):
            continue
        if tr is not None and tr.get("type") is None:
            continue
        todo.append({"context": context,
                     "source": message.findtext("source", ""),
                     "comment": message.findtext("comment", "") or message.findtext("extracomment", ""),
                     "numerus": message.get("numerus") == "yes",
                     "translation": texts_of(message) if message.get("numerus") == "yes"
                     else (texts_of(message) or [""])[0]})
    text = json.dumps(todo, ensure_ascii=False, indent=1)
    if out:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text + "\n")
    else:
        print(text)
    return 0


def import_(path, source_json):
    with open(source_json, encoding="utf-8") as f:
        given = json.load(f)
    wanted = {(e["context"], e["source"], e.get("comment", "")): e for e in given}
    tree = ET.parse(path)
    root = tree.getroot()
    written = 0
    for context, message in entries(root):
        comment = message.findtext("comment", "") or message.findtext("extracomment", "")
        e = wanted.get((context, message.findtext("source", ""), comment)) or wanted.get(
            (context, message.findtext("source", ""), ""))
        if e is None or e.get("translation") in (None, "", []):
            continue
        tr = message.find("translation")
        if tr is None:
            tr = ET.SubElement(message, "translation")
        for child in list(tr):
            tr.remove(child)
        if message.get("numerus") == "yes":
            forms = e["translation"] if isinstance(e["translation"], list) else [e["translation"]]
            tr.text = None
            for form in forms:
                ET.SubElement(tr, "numerusform").text = form
        else:
            tr.text = e["translation"] if isinstance(e["translation"], str) else e["translation"][0]
        tr.attrib.pop("type", None)
        written += 1
    tree.write(path, encoding="utf-8", xml_declaration=True)
    # ElementTree drops the doctype lupdate expects.
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if "<!DOCTYPE TS>" not in text:
        text = text.replace("?>\n", "?>\n<!DOCTYPE TS>\n", 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("%s: %d translation(s) written" % (path, written))
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "check":
        return check(argv[2:])
    if len(argv) in (3, 4) and argv[1] == "export":
        return export(argv[2], argv[3] if len(argv) == 4 else None)
    if len(argv) == 4 and argv[1] == "import":
        return import_(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
