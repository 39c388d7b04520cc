#!/usr/bin/env bash
# One-off reorganisation of the source tree into folders that show the design.
# Run it from anywhere inside a checkout; it works on that checkout's tree and
# may be run again (on a tree it already sorted it changes nothing, on a tree
# with files added since it sorts those too). Commit the result; the script
# itself is removed once the tree has been reorganised.
#
#   scripts/reorganise-tree.sh [--dry-run]
#
# What it does:
#   recorder/capture/*        -> recorder/capture/{graph,sources,helpers}/, and
#                                recorder/capture/unwired/ for the classes no
#                                program target reaches (its own library,
#                                purlwave_capture_unwired, linked by tests only)
#   recorder/app/ widgets     -> recorder/widgets/ (new library purlwave_widgets)
#   recorder/app/ dialogs     -> recorder/dialogs/
#   recorder/dialogs/ widgets -> recorder/widgets/
#   platform/*/X              -> platform/*/MCsX (files and class names)
#   tests/**                  -> mirror the source folders; shared test code in
#                                support/, stand-alone helper programs in programs/
#   every reference to a moved file (includes, CMake, scripts, docs) follows it;
#   README's layout section is rewritten; the last scaffolding guards go.
# Files it does not know are sorted by name pattern, or by a default, and listed
# in a warning at the end: check those.
set -euo pipefail
root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel 2>/dev/null || git rev-parse --show-toplevel)
cd "$root"
exec python3 - "$@" <<'PYTHON'
import os, re, subprocess, sys

DRY = "--dry-run" in sys.argv[1:]
ROOT = os.getcwd()
SELF = "scripts/reorganise-tree.sh"
warnings = []
moves = []          # (old, new) made by this run


def warn(text):
    if text not in warnings:
        warnings.append(text)


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout


def tracked():
    files = [f for f in git("ls-files", "-z").split("\0") if f]
    return [f for f in files if os.path.exists(f)]


def move(old, new):
    if old == new or not os.path.exists(old):
        return
    if os.path.exists(new):
        warn(f"not moved, {new} exists already: {old}")
        return
    moves.append((old, new))
    if DRY:
        return
    os.makedirs(os.path.dirname(new), exist_ok=True)
    subprocess.run(["git", "mv", old, new], check=True)


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def write(path, text):
    if DRY:
        return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text)


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


SRC_EXT = (".h", ".hpp", ".cpp", ".c", ".ui")
INCLUDE = re.compile(r'#\s*include\s+"([^"]+)"')

# ---------------------------------------------------------------------------
# 1. The capture split.
# graph:   frames, the clock, node bases, the graph and its generic nodes
# sources: the audio sources and what assembles them into a graph (loopback,
#          microphone with its echo canceller, device lists, the builder and
#          the collector the window drives)
# helpers: PCM utilities below both (formats, buffers, pools, rings, measures)
# unwired: classes no program reaches, kept for what they specify; moved there
#          only while nothing a program builds includes them.
CAPTURE = "recorder/capture"
CAPTURE_FOLDERS = ["graph", "sources", "helpers"]
CAPTURE_UNWIRED = "unwired"
CAPTURE_NAMES = {
    "graph": """MCsMediaFrame MCsAudioFrame MCsGraphClock MCsNode MCsSourceNode
                MCsProcessNode MCsOutputNode MCsMediaGraph MCsAudioMixerNode
                MCsAudioOutputNode MCsResamplerNode""",
    "sources": """MCsLoopbackSourceNode MCsMicSourceNode MCsWasapiLoopbackCapture
                  MCsAPMConfig MCsAPMProcessor MCsReverseMixerNode MCsMediaGraphBuilder
                  MCsAudioInputSourceDataCollector MCsAudioDeviceList
                  MCsRecordingFormatNegotiation""",
    "helpers": """MCsAudioFormat MCsPcmBuffer MCsPcmBufferPool MCsPcmMeasures
                  MCsLoopbackByteRing""",
}
# Unwired candidates, with the folder each goes to if a program does use it.
CAPTURE_UNWIRED_CANDIDATES = {
    "FrameReceiver": "graph", "OverflowSignalReceiver": "graph",
    "MCsVideoFrame": "graph", "MCsVideoOutputNode": "graph",
    "MCsVideoSourceNode": "sources", "MCsCameraSourceNode": "sources",
    "MCsScreenSourceNode": "sources", "MCsWindowSourceNode": "sources",
    "MCsVideoInputSourceDataCollector": "sources",
    "MCsMixedCaptureDevice": "sources", "MCsPcmMixer": "helpers",
}
CAPTURE_PATTERNS = [
    (r"Video|Camera|Screen|Window", CAPTURE_UNWIRED),
    (r"SourceNode$|Capture|Collector$|Device|APM|Mic|Loopback|Builder$|Echo", "sources"),
    (r"Node$|Frame$|Graph|Clock$", "graph"),
    (r"Pcm|Format|Ring|Meter|Measure|Buffer|Resampl|Level", "helpers"),
]
CAPTURE_DEFAULT = "helpers"


def capture_folder_of(name):
    for folder, names in CAPTURE_NAMES.items():
        if name in names.split():
            return folder, True
    if name in CAPTURE_UNWIRED_CANDIDATES:
        return CAPTURE_UNWIRED, True
    for pattern, folder in CAPTURE_PATTERNS:
        if re.search(pattern, name):
            warn(f"{CAPTURE}: {name} sorted into {folder}/ by its name; check it")
            return folder, False
    warn(f"{CAPTURE}: {name} UNCLASSIFIED, put in {CAPTURE_DEFAULT}/; move it where it belongs")
    return CAPTURE_DEFAULT, False


def resolve_include(inc, includer, files):
    """The tracked file an include names, or None (root, includer's folder, tests/)."""
    for base in ("", os.path.dirname(includer), "tests"):
        cand = os.path.normpath(os.path.join(base, inc))
        if cand in files:
            return cand
    if os.path.dirname(inc) == CAPTURE:    # written before an earlier run sorted the folder
        hits = [f for f in files if os.path.dirname(os.path.dirname(f)) == CAPTURE
                and os.path.basename(f) == os.path.basename(inc)]
        if len(hits) == 1:
            return hits[0]
    return None


def unwired_capture(flat, files):
    """Of the unwired candidates in `flat` (stem -> files), those that nothing a
    program builds reaches through includes."""
    candidates = {s for s in flat if capture_folder_of(s)[0] == CAPTURE_UNWIRED}
    program = [f for f in files if f.startswith(("recorder/", "platform/", "scheduler/"))
               and f.endswith(SRC_EXT) and not (f.startswith(CAPTURE + "/") and
               (stem(f) in candidates or "/" + CAPTURE_UNWIRED + "/" in f))]
    seen, stack = set(), list(program)
    while stack:
        f = stack.pop()
        if f in seen:
            continue
        seen.add(f)
        try:
            text = read(f)
        except OSError:
            continue
        for inc in INCLUDE.findall(text):
            r = resolve_include(inc, f, files)
            if r:
                stack.append(r)
                base = os.path.splitext(r)[0]
                for ext in (".cpp", ".c"):
                    if base + ext in files:
                        stack.append(base + ext)
    reached = {stem(f) for f in seen}
    result = set()
    for s in candidates:
        if s in reached:
            fallback = CAPTURE_UNWIRED_CANDIDATES.get(s, CAPTURE_DEFAULT)
            warn(f"{CAPTURE}: {s} is used by the program now, so it goes to {fallback}/, not {CAPTURE_UNWIRED}/")
        else:
            result.add(s)
    return result


files = set(tracked())
flat = {}
for f in sorted(files):
    if os.path.dirname(f) == CAPTURE and f.endswith(SRC_EXT):
        flat.setdefault(stem(f), []).append(f)
# Files already sorted by an earlier run count for the reachability check too.
unwired = unwired_capture(flat, files)
for s, paths in sorted(flat.items()):
    folder = capture_folder_of(s)[0]
    if folder == CAPTURE_UNWIRED and s not in unwired:
        folder = CAPTURE_UNWIRED_CANDIDATES.get(s, CAPTURE_DEFAULT)
    for p in paths:
        move(p, f"{CAPTURE}/{folder}/{os.path.basename(p)}")
# A piece an earlier run left unwired that a program has started to use since.
for f in sorted(files):
    if f.startswith(f"{CAPTURE}/{CAPTURE_UNWIRED}/") and f.endswith(SRC_EXT):
        s = stem(f)
        probe = unwired_capture({s: [f]}, set(tracked()))
        if s not in probe and not DRY:
            move(f, f"{CAPTURE}/{CAPTURE_UNWIRED_CANDIDATES.get(s, CAPTURE_DEFAULT)}/{os.path.basename(f)}")

# ---------------------------------------------------------------------------
# 2. Widgets and dialogs out of recorder/app; reusable widgets out of dialogs.
WIDGETS = "recorder/widgets"
DIALOGS = "recorder/dialogs"
APP = "recorder/app"
WIDGET_NAMES = {"CustomToolBtn", "LinkButton", "MCsLevelMeter", "MCsOverlayMask"}
WIDGET_PATTERN = re.compile(r"(Btn|Button|Widget|Meter|Mask)$")
DIALOG_PATTERN = re.compile(r"Dialog(Form)?$")
for f in sorted(tracked()):
    d, s = os.path.dirname(f), stem(f)
    if not f.endswith(SRC_EXT) or s.startswith("ui_"):
        continue
    if d == APP:
        if s in WIDGET_NAMES or WIDGET_PATTERN.search(s):
            move(f, f"{WIDGETS}/{os.path.basename(f)}")
        elif DIALOG_PATTERN.search(s):
            move(f, f"{DIALOGS}/{os.path.basename(f)}")
    elif d == DIALOGS and s in WIDGET_NAMES:
        move(f, f"{WIDGETS}/{os.path.basename(f)}")

# ---------------------------------------------------------------------------
# 3. platform/: every file (and the class it holds) carries the MCs prefix,
# as most of them and the rest of the tree do.
PLATFORM_RENAMES = {"AudioDeviceWatcher", "AudioEndpoints", "AudioProcessExit", "LoopbackStream",
                    "PcmStreamFormat", "PulseConnection", "PulseFormat", "RenderEndpoint"}
for f in sorted(tracked()):
    d, base = os.path.dirname(f), os.path.basename(f)
    if d.startswith("platform/") and f.endswith(SRC_EXT) and not base.startswith("MCs"):
        PLATFORM_RENAMES.add(stem(f))
        move(f, f"{d}/MCs{base}")
IDENT_RENAMES = {old: "MCs" + old for old in PLATFORM_RENAMES}

# ---------------------------------------------------------------------------
# 4. Tests mirror the source folders.
files = set(tracked()) | {new for _, new in moves}
files -= {old for old, _ in moves}
by_basename = {}
for f in files:
    by_basename.setdefault(os.path.basename(f), []).append(f)


def source_folder_of_include(inc):
    """Folder (after the moves) of the source header an include names."""
    if inc in files:
        return os.path.dirname(inc)
    d, b = os.path.dirname(inc), os.path.basename(inc)
    for cand in (b, "MCs" + b):
        for f in by_basename.get(cand, []):
            if not f.startswith("tests/") and (os.path.dirname(f) == d or os.path.dirname(f).startswith(d + "/")
                                               or (d == APP and os.path.dirname(f) in (WIDGETS, DIALOGS))
                                               or (d == DIALOGS and os.path.dirname(f) == WIDGETS)):
                return os.path.dirname(f)
    return None


def test_includes(path):
    out = []
    for inc in INCLUDE.findall(read(path)):
        folder = source_folder_of_include(inc)
        if folder and not inc.startswith("tests/"):
            out.append(folder)
    return out


def pick(votes):
    if not votes:
        return None
    counts = {}
    for v in votes:
        counts[v] = counts.get(v, 0) + 1
    best = max(counts.values())
    for v in votes:
        if counts[v] == best:
            return v


CAPTURE_TEST_OVERRIDES = {"tst_pulse_echo_cancellation": "sources"}
test_moves = []
for f in sorted(files):
    if not re.match(r"tests/.*/tst_[^/]*\.cpp$", f):
        continue
    d, s = os.path.dirname(f), stem(f)
    src = d[len("tests/"):]
    folders = test_includes(f)
    target = None
    if src == CAPTURE:
        inside = [x for x in folders if x.startswith(CAPTURE + "/")]
        if s in CAPTURE_TEST_OVERRIDES:
            target = f"{CAPTURE}/{CAPTURE_TEST_OVERRIDES[s]}"
        elif inside:
            target = pick(inside)
        elif folders and len(set(folders)) == 1:
            target = folders[0]       # a test of another folder's code (platform/)
        else:
            target = f"{CAPTURE}/sources"
            warn(f"tests/{CAPTURE}: {s} tests no capture class; put in tests/{target}/, check it")
    elif src == APP:
        moved = [x for x in folders if x in (WIDGETS, DIALOGS)]
        target = pick(moved)          # the app library no longer holds these
    elif src == DIALOGS:
        if folders and all(x == WIDGETS for x in folders):
            target = WIDGETS
    if target and target != src:
        test_moves.append((f, f"tests/{target}/{os.path.basename(f)}"))
for old, new in test_moves:
    move(old, new)

# Test support: one name for code shared by a folder's tests (support/), one
# for stand-alone programs and stub libraries the tests or scripts start
# (programs/).
SUPPORT_ALIASES = {"kestrine_support", "store_helpers", "support"}
PROGRAM_ALIASES = {"helpers", "tools", "child", "stubs", "programs"}
MAIN = re.compile(r"^\s*int\s+main\s*\(", re.M)
for f in sorted(set(tracked()) | {n for _, n in moves}):
    if not f.startswith("tests/") or not os.path.exists(f):
        continue
    parts = f.split("/")
    if len(parts) < 3 or parts[1] in ("fixtures", "translations", "support"):
        continue
    d, base = os.path.dirname(f), os.path.basename(f)
    parent, leaf = os.path.dirname(d), os.path.basename(d)
    if base.startswith("tst_") or os.path.isdir(d[len("tests/"):]):
        continue  # tests, and folders that mirror a source folder (capture/helpers)
    is_program = base.endswith(".c") or (base.endswith(".cpp") and MAIN.search(read(f)))
    if leaf in SUPPORT_ALIASES | PROGRAM_ALIASES and leaf not in ("support", "programs"):
        move(f, f"{parent}/{'programs' if is_program else 'support'}/{base}")
    elif leaf == "support" and is_program:
        move(f, f"{parent}/programs/{base}")
    elif base.endswith((".h", ".cpp")) and not base.startswith("tst_") and \
            os.path.exists(os.path.join(d, "CMakeLists.txt")):
        # A loose helper file beside the tests.
        move(f, f"{d}/{'programs' if is_program else 'support'}/{base}")

# ---------------------------------------------------------------------------
# 5. References follow the files.
files = set(tracked()) | {n for _, n in moves}
files -= {o for o, _ in moves}
files = {f for f in files if os.path.exists(f) or DRY}
by_basename = {}
for f in files:
    by_basename.setdefault(os.path.basename(f), []).append(f)
old_to_new = dict(moves)
# Folders files left, and where their files may be now (for references from
# other branches to files an earlier run moved).
FOLDER_DESTS = {
    CAPTURE: [f"{CAPTURE}/{x}" for x in CAPTURE_FOLDERS + [CAPTURE_UNWIRED]],
    APP: [WIDGETS, DIALOGS],
    DIALOGS: [WIDGETS],
    "platform/audio": ["platform/audio"],
    "platform/system": ["platform/system"],
}
def test_folder_dests(folder):
    """Where files of a test folder (tests/...) may be now."""
    leaf = os.path.basename(folder)
    parent = os.path.dirname(folder)
    if leaf in SUPPORT_ALIASES | PROGRAM_ALIASES and not os.path.isdir(folder[len("tests/"):]):
        return [f"{parent}/support", f"{parent}/programs"]
    src = folder[len("tests/"):] if folder.startswith("tests/") else None
    out = [folder, f"{folder}/support", f"{folder}/programs"]
    if src in FOLDER_DESTS:
        out += ["tests/" + x for x in FOLDER_DESTS[src]]
    if src == CAPTURE:
        out += ["tests/platform/audio", "tests/platform/system"]
    return out


def relocate(path):
    """New repository path of a repository path that no longer exists, or None."""
    if path in files:
        return path
    if path in old_to_new:
        return old_to_new[path]
    d, b = os.path.dirname(path), os.path.basename(path)
    names = [b]
    if stem(b) in PLATFORM_RENAMES:
        names.append("MCs" + b)
    if d.startswith("tests/"):
        dests = test_folder_dests(d)
    else:
        dests = FOLDER_DESTS.get(d, [])
    hits = [f"{x}/{n}" for x in dests for n in names if f"{x}/{n}" in files]
    if len(hits) == 1:
        return hits[0]
    # Shared test code referred to through another folder's include path.
    if os.path.basename(d) in SUPPORT_ALIASES | PROGRAM_ALIASES:
        hits = [f for f in by_basename.get(b, []) if f.startswith("tests/")
                and os.path.basename(os.path.dirname(f)) in ("support", "programs")]
        if len(hits) == 1:
            return hits[0]
    return None


TOP_FOLDERS = {"recorder", "platform", "scheduler", "tests", "bench", "scripts", "cmake", "resources", "docs"}
TEST_TOP_FOLDERS = {"recorder", "platform", "scheduler", "support"}


def rewrite_token(token, path, var):
    """A path written in file `path` (after a CMake variable `var`, if any)."""
    clean = token.rstrip(".")
    suffix = token[len(clean):]
    here = os.path.dirname(path)
    # A bench file reaching into tests/ by a relative path: tests/ is on the
    # include path of whatever links a test support library.
    if path.startswith("bench/") and clean.startswith("../tests/") and var is None:
        inner = clean[len("../tests/"):]
        if "tests/" + inner in files:
            return inner + suffix
    if var in ("CMAKE_CURRENT_LIST_DIR", "CMAKE_CURRENT_SOURCE_DIR"):
        bases = [here]
    elif var == "PROJECT_SOURCE_DIR":
        bases = [""]
    else:
        bases = ["", here, "tests"]
    for base in bases:
        full = os.path.normpath(os.path.join(base, clean))
        if full in files or os.path.isdir(full):
            return token
    first = clean.split("/")[0]
    for base in bases:
        if (base == "" and first not in TOP_FOLDERS) or (base == "tests" and first not in TEST_TOP_FOLDERS):
            continue
        full = os.path.normpath(os.path.join(base, clean))
        if full.startswith(".."):
            continue
        new = relocate(full)
        if not new or (base == "tests" and not new.startswith("tests/")):
            continue
        rel = os.path.relpath(new, base or ".")
        if base == here and var is None and rel.startswith("../") and new.startswith("tests/") \
                and path.startswith("tests/"):
            rel = os.path.relpath(new, "tests")  # tests/ is on every test's include path
        return rel + suffix
    return token


TOKEN = re.compile(r"(?:\$\{(\w+)\}/)?((?:\.\./)*[A-Za-z_][\w.+-]*(?:/[\w.+-]+)+)")
IDENT = re.compile(r"\b(" + "|".join(sorted(map(re.escape, IDENT_RENAMES), key=len, reverse=True)) + r")\b") \
    if IDENT_RENAMES else None
TEXT_EXT = (".h", ".hpp", ".cpp", ".c", ".ui", ".txt", ".cmake", ".sh", ".py", ".md", ".qrc", ".json", ".in", ".yml", ".yaml")
changed = []
for f in sorted(files):
    if f == SELF or not os.path.exists(f) or not (f.endswith(TEXT_EXT) or os.path.basename(f) == "CMakeLists.txt"):
        continue
    if f.startswith(("resources/translations/", "docs/screenshots/")):
        continue
    text = read(f)
    new = text
    if IDENT:
        new = IDENT.sub(lambda m: IDENT_RENAMES[m.group(1)], new)
    new = TOKEN.sub(lambda m: (m.group(0)[:len(m.group(0)) - len(m.group(2))]
                               + rewrite_token(m.group(2), f, m.group(1))), new)
    if new != text:
        changed.append(f)
        write(f, new)

# ---------------------------------------------------------------------------
# 6. Build files.


def edit(path, fn):
    if not os.path.exists(path) and not DRY:
        return
    text = read(path) if os.path.exists(path) else ""
    new = fn(text)
    if new != text:
        changed.append(path)
        write(path, new)


def create(path, text):
    if not os.path.exists(path):
        changed.append(path)
        write(path, text)
        if not DRY:
            subprocess.run(["git", "add", path], check=True)


# mcs_add_library learns DIRS: a library built from sub-folders of its folder.
def add_dirs(text):
    if "LIBS;EXCLUDE;DIRS" in text:
        return text
    text = text.replace(
        '# mcs_add_library(<target> [LIBS <libs...>])\n'
        '# Builds the calling folder\'s sources (*.cpp, *.h, *.ui) into one static\n'
        '# library whose include root is the repository root, so headers are included\n'
        '# as "recorder/app/MCsAppSettings.h".\n',
        '# mcs_add_library(<target> [DIRS <sub-folders...>] [LIBS <libs...>])\n'
        '# Builds the calling folder\'s sources (*.cpp, *.h, *.ui), or those of the\n'
        '# sub-folders DIRS names, into one static library whose include root is the\n'
        '# repository root, so headers are included as "recorder/app/MCsAppSettings.h".\n')
    text = text.replace('cmake_parse_arguments(L "" "" "LIBS;EXCLUDE" ${ARGN})\n'
                        '    file(GLOB _src CONFIGURE_DEPENDS\n'
                        '        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"\n'
                        '        "${CMAKE_CURRENT_SOURCE_DIR}/*.h"\n'
                        '        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")\n',
                        'cmake_parse_arguments(L "" "" "LIBS;EXCLUDE;DIRS" ${ARGN})\n'
                        '    if(NOT L_DIRS)\n'
                        '        set(L_DIRS .)\n'
                        '    endif()\n'
                        '    set(_src)\n'
                        '    foreach(dir IN LISTS L_DIRS)\n'
                        '        file(GLOB _dir_src CONFIGURE_DEPENDS\n'
                        '            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"\n'
                        '            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"\n'
                        '            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.ui")\n'
                        '        list(APPEND _src ${_dir_src})\n'
                        '    endforeach()\n')
    if "LIBS;EXCLUDE;DIRS" not in text:
        warn("cmake/MCsTargets.cmake: mcs_add_library not as expected; add DIRS by hand")
    return text


edit("cmake/MCsTargets.cmake", add_dirs)


def add_subsystem(text):
    if "    recorder/widgets\n" in text:
        return text
    return text.replace("    recorder/app\n", "    recorder/app\n    recorder/widgets\n", 1)


edit("CMakeLists.txt", add_subsystem)


def capture_lists(text):
    if "DIRS graph sources helpers" not in text:
        if "mcs_add_library(purlwave_capture " not in text:
            warn(f"{CAPTURE}/CMakeLists.txt: no 'mcs_add_library(purlwave_capture ' line; add DIRS graph sources helpers by hand")
        text = text.replace("mcs_add_library(purlwave_capture ",
                            "mcs_add_library(purlwave_capture DIRS graph sources helpers ", 1)
        text = ("# The capture graph (graph/: frames, clock, node bases, the graph and its\n"
                "# generic nodes), the sources assembled into it (sources/: PC sound,\n"
                "# microphone and echo canceller, device lists, builder, collector) and the\n"
                "# PCM utilities below both (helpers/), as one library.\n" + text)
    if "add_subdirectory(unwired)" not in text:
        text += ("\n# Classes no program uses, kept with their tests for what they specify;\n"
                 "# only tests link them.\nadd_subdirectory(unwired)\n")
    return text


edit(f"{CAPTURE}/CMakeLists.txt", capture_lists)
create(f"{CAPTURE}/{CAPTURE_UNWIRED}/CMakeLists.txt",
       "# Capture classes that no program builds: video sources and their collector,\n"
       "# the mixed capture device with its PCM mixer, and the frame and overflow\n"
       "# observers. Kept working (tests link this library); nothing else does.\n"
       "mcs_add_library(purlwave_capture_unwired LIBS purlwave_capture Qt6::Core Qt6::Gui Qt6::Multimedia)\n")
create(f"{WIDGETS}/CMakeLists.txt",
       "# Small widgets the window and the dialogs share: link and tool buttons, the\n"
       "# level meter and the overlay mask.\n"
       "mcs_add_library(purlwave_widgets LIBS purlwave_app Qt6::Core Qt6::Gui Qt6::Widgets)\n")


def link_widgets(text):
    if "purlwave_widgets" in text:
        return text
    if "LIBS purlwave_app " not in text:
        warn("a library using recorder/widgets has no 'LIBS purlwave_app ' to add purlwave_widgets after; add it by hand")
    return text.replace("LIBS purlwave_app ", "LIBS purlwave_app purlwave_widgets ", 1)


edit(f"{DIALOGS}/CMakeLists.txt", link_widgets)
edit("recorder/mainwindow/CMakeLists.txt", link_widgets)


def drop_guard(text, guard):
    """Removes `if(guard)` ... `endif()` around a block, dedenting it."""
    lines = text.split("\n")
    out, i = [], 0
    while i < len(lines):
        if lines[i].strip() == f"if({guard})":
            indent = len(lines[i]) - len(lines[i].lstrip())
            j = i + 1
            while j < len(lines) and not (lines[j].strip() == "endif()" and
                                          len(lines[j]) - len(lines[j].lstrip()) == indent):
                j += 1
            for line in lines[i + 1:j]:
                out.append(line[4:] if line.startswith(" " * (indent + 4)) else line)
            i = j + 1
            continue
        out.append(lines[i])
        i += 1
    return "\n".join(out)


# The translations always exist; the guard only served a tree without them.
edit("recorder/mainwindow/CMakeLists.txt", lambda t: drop_guard(t, "_mcs_recorder_ts"))
for f in sorted(files):
    if f.startswith("bench/") and f.endswith(".cmake"):
        edit(f, lambda t: drop_guard(drop_guard(t, "TARGET mcs_platform"), "TARGET purlwave_mainwindow"))

# Test folders: a CMakeLists.txt for each new one, and each listed.
files = {f for f in set(tracked()) | {n for _, n in moves} if os.path.exists(f) or DRY}
test_dirs = sorted({os.path.dirname(f) for f in files if re.match(r"tests/.*/tst_[^/]*\.cpp$", f)})
TEST_LIBS = {
    WIDGETS: ("widgets", "purlwave_widgets"),
    "platform/audio": ("platform_audio", "mcs_platform_audio capture_test_support"),
    "platform/system": ("platform_system", "mcs_platform_system"),
}
for x in CAPTURE_FOLDERS:
    TEST_LIBS[f"{CAPTURE}/{x}"] = ("capture", "purlwave_capture capture_test_support")
TEST_LIBS[f"{CAPTURE}/{CAPTURE_UNWIRED}"] = ("capture", "purlwave_capture_unwired purlwave_capture capture_test_support")
TEST_TAIL = ('file(GLOB _extra CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cmake")\n'
             'foreach(f IN LISTS _extra)\n    include("${f}")\nendforeach()\n')
capture_subs = []
for d in test_dirs:
    src = d[len("tests/"):]
    if os.path.exists(f"{d}/CMakeLists.txt") and f"{d}/CMakeLists.txt" in files:
        continue
    if src not in TEST_LIBS:
        warn(f"{d}: new test folder without a CMakeLists.txt; write one")
        continue
    prefix, libs = TEST_LIBS[src]
    note = ""
    if src.startswith(CAPTURE + "/"):
        note = ("# Part of the capture tests (tests/recorder/capture): same test names, and\n"
                "# the folder's shared support library.\n")
    create(f"{d}/CMakeLists.txt", note + f"mcs_add_test_folder(PREFIX {prefix} LIBS {libs})\n" + TEST_TAIL)
for x in CAPTURE_FOLDERS + [CAPTURE_UNWIRED]:
    if os.path.exists(f"tests/{CAPTURE}/{x}/CMakeLists.txt") or (DRY and f"tests/{CAPTURE}/{x}" in test_dirs):
        capture_subs.append(x)


def capture_tests(text):
    missing = [x for x in capture_subs if f"add_subdirectory({x})" not in text]
    if not missing:
        return text
    block = ("# The tests mirror the capture folders; they share this folder's support\n"
             "# library (capture_test_support).\n" +
             "".join(f"add_subdirectory({x})\n" for x in missing))
    m = re.search(r"mcs_add_test_folder\([^)]*\)\n", text)
    if m:
        return text[:m.end()] + block + text[m.end():]
    return text + block


edit(f"tests/{CAPTURE}/CMakeLists.txt", capture_tests)


def test_dir_list(text):
    m = re.search(r"set\(MCS_TEST_DIRS\n(.*?)\)", text, re.S)
    if not m:
        warn("tests/CMakeLists.txt: MCS_TEST_DIRS not found; list the new test folders by hand")
        return text
    listed = [x.strip() for x in m.group(1).split("\n") if x.strip()]
    want = list(listed)
    for d in test_dirs:
        src = d[len("tests/"):]
        if src.startswith(CAPTURE + "/") or src in want:
            continue
        if not os.path.exists(f"{d}/CMakeLists.txt") and not DRY:
            continue
        if src == WIDGETS and APP in want:
            want.insert(want.index(APP) + 1, src)
        elif src.startswith("platform/"):
            want.append(src)
        else:
            want.append(src)
    if want == listed:
        return text
    body = "".join(f"    {x}\n" for x in want)
    return text[:m.start(1)] + body + text[m.end(1):]


edit("tests/CMakeLists.txt", test_dir_list)

# ---------------------------------------------------------------------------
# 7. README: the layout section describes the folders as they are now.
LAYOUT = """## Layout

One folder per subsystem, each built into a static library (`recorder/capture/` builds one from `graph/`, `sources/` and `helpers/`, and `unwired/` one of its own); the programs are thin `main.cpp`s over them, and `tests/` mirrors the folders.

```
recorder/app/               entry, settings, languages and paths, logs, start-up coordinator, user-action log
recorder/widgets/           small shared widgets: link and tool buttons, level meter, overlay mask
recorder/dialogs/           the about, log viewer, record-settings and settings dialogs, with the checks
                            and meter feed they use
recorder/capture/graph/     frames, graph clock, node bases, the media graph and its generic nodes (mixer, output, resampler)
recorder/capture/sources/   PC sound (loopback) and microphone sources with the echo canceller, device lists,
                            the graph builder and the input collector the window drives
recorder/capture/helpers/   PCM utilities: formats, buffers and pools, byte ring, measures
recorder/capture/unwired/   capture classes no program uses (video sources, mixed capture device, frame
                            observers), kept working with their tests; only tests link them
recorder/codec/             FFmpeg: output formats, file writer, decoder, probing
recorder/pipeline/          pipeline framework, pre-processor, encoder, frame-to-file map
recorder/voice/             whisper binding and engine, controller, model catalogue and downloader, subtitles
recorder/player/            the player dialog, its reader device and waveform, batch rename, file properties
recorder/schedlink/         the recorder's link to the scheduler
recorder/mainwindow/        the main window and the recording session
scheduler/common/           records, JSON forms, validators, task types, paths, config, logger, pipe server
scheduler/client/           pipe connection and typed client (linked by recorder and manager)
scheduler/service/          the Kestrine service
scheduler/manager/          the Tallowick manager
platform/audio/             the Linux sound layer over libpulse (the recorder links it)
platform/system/            /proc, the user session, systemd user units, power, POSIX file modes, signals
                            (the scheduler links this half alone); only platform/ calls Linux-only APIs
resources/                  images, style sheets, translations, task-type descriptions
tests/<same folders>        tests; in each, support/ holds code the folder's tests share and programs/
                            the helper programs they start; tests/support/ is shared by all
bench/                      benchmarks (they link the tests' support libraries)
scripts/                    build, dependencies, sound-server fixtures, screenshots
docs/                       the protocol reference, screenshots
```

"""


def readme(text):
    m = re.search(r"^## Layout\n.*?(?=^## )", text, re.S | re.M)
    if not m:
        warn("README.md: no '## Layout' section; add the layout by hand")
        return text
    return text[:m.start()] + LAYOUT + text[m.end():]


edit("README.md", readme)

# ---------------------------------------------------------------------------
# 8. What happened.
counts = {}
for old, new in moves:
    key = (os.path.dirname(old), os.path.dirname(new))
    counts[key] = counts.get(key, 0) + 1
print(("Would move" if DRY else "Moved") + f" {len(moves)} files:")
for (a, b), n in sorted(counts.items()):
    print(f"  {a}/ -> {b}/: {n}")
print(f"Edited {len(set(changed))} files.")
left = sorted(f for f in set(tracked()) if os.path.dirname(f) == CAPTURE and f.endswith(SRC_EXT))
if left and not DRY:
    warn(f"still in {CAPTURE}/: {' '.join(left)}")
if warnings:
    print("\nWARNINGS (check these by hand):", file=sys.stderr)
    for w in warnings:
        print("  " + w, file=sys.stderr)
PYTHON
