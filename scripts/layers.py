#!/usr/bin/env python3
"""The folders of src/ form a ladder: each folder includes only folders below it.

Reads every `#include "..."` line of src/, resolves it to the folder of the file it names and
prints the folder graph as the ladder below, top to bottom, with the number of include lines
from each folder to each other one. Exits with status 1 when a folder includes one on its own
step or above it, when folders reach each other through includes (a cycle, however long), when
a folder is missing from the ladder, or when an SDL header is included outside platform/sdl/.

    python3 scripts/layers.py [SRC_DIR]
"""

import os
import re
import sys
from collections import Counter, defaultdict

# From the top down. Each step is one folder or several side by side; a folder may include
# folders on the steps below its own, never one on its own step or above. "." is src/ itself.
LADDER = [
    ("the program", [".", ]),
    ("the built-in player", ["autoplay"]),
    ("the game's subsystems", [
        "run",                   # the run controller, the day cycle, the rooms of a run
        ("meta", "records"),     # cards and permanent upgrades; bestiary, statistics, challenges
        "farm",                  # plots, seed bag, field life, hints
        "combat",                # tower, enemies, their weapons and drops
        "items",                 # the pickups on the field, the merchant wagon and its shop
        "menus",                 # the menu screens, settings, adverts and their chests
        "upgrades",              # the upgrade panel and its items tab, level-up perks
    ]),
    ("the game's shared vocabulary", [
        ("shared",  # the run controller's interface, saving through the game, registration
         "ui"),     # the button base, text drawing, captions, floating texts
    ]),
    ("the state record's rules and saves", ["state"]),
    ("the program's start", ["app"]),  # the command line, run_app: a game on a backend
    ("the backends", [("platform/sdl", "platform/web")]),
    ("storage and replays", ["storage"]),  # the save's storage, release settings, recorded runs
    ("the runtime and the services", [
        ("runtime",    # the step loop, entities, kinds, grid, scripted input, the record's type
         "services"),  # the advert stand-in, the text dialog, notices over the screen
    ]),
    ("the backends' interface", ["platform"]),
    ("the art and sound, made in code", ["assets"]),
]

# SDL's headers belong to the SDL backend alone.
SDL_FOLDER = "platform/sdl"

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def steps():
    """(rung, step number, folders) for every step, top first."""
    out = []
    for rung, items in LADDER:
        for item in items:
            folders = item if isinstance(item, tuple) else (item,)
            out.append((rung, len(out) + 1, folders))
    return out


def folder_of(rel_path):
    d = os.path.dirname(rel_path)
    return d if d else "."


def read_includes(src):
    """The folder graph: {(from, to): [(file, included file)]}, plus SDL includes and unknowns."""
    edges = defaultdict(list)
    sdl = []
    files = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_ENDINGS):
                files.append(os.path.relpath(os.path.join(dirpath, name), src))
    for rel in files:
        here = folder_of(rel)
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, name = m.groups()
                if name.startswith("SDL") and not (here + "/").startswith(SDL_FOLDER + "/"):
                    sdl.append((rel, name))
                if quote != '"':
                    continue
                target = None
                for candidate in (name, os.path.join(os.path.dirname(rel), name)):
                    candidate = os.path.normpath(candidate)
                    if os.path.isfile(os.path.join(src, candidate)):
                        target = candidate
                        break
                if target is None:
                    continue  # made at build time, or not a file of src/
                there = folder_of(target)
                if there != here:
                    edges[(here, there)].append((rel, target))
    return edges, sdl, {folder_of(f) for f in files}


def cycles(folders, edges):
    """Groups of folders that reach each other (Tarjan's strongly connected components)."""
    succ = defaultdict(set)
    for a, b in edges:
        succ[a].add(b)
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(succ[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(folders):
        if v not in index:
            visit(v)
    return groups


def shown(folder):
    return "src/" if folder == "." else folder


def picture(edges, step_of, order):
    counts = Counter({k: len(v) for k, v in edges.items()})
    lines = ["The folders of src/ from the top down. A folder includes only folders on lower steps",
             "(two folders on one step include nothing of each other); the numbers count #include lines."]
    width = max(len(shown(f)) for f in order) + 2
    rung_now = None
    for rung, number, folders in steps():
        if rung != rung_now:
            lines.append("")
            lines.append(f"  {rung}")
            rung_now = rung
        for folder in folders:
            targets = sorted((b for a, b in counts if a == folder),
                             key=lambda b: (step_of.get(b, 0), b))
            parts = [f"{shown(b)} {counts[(folder, b)]}" for b in targets]
            head = f"  {number:2}  {shown(folder):<{width}}"
            text = head + ("-> " + ", ".join(parts) if parts else "(includes no other folder)")
            while len(text) > 100:
                cut = text.rfind(", ", 0, 100)
                lines.append(text[:cut + 1])
                text = " " * (len(head) + 3) + text[cut + 2:]
            lines.append(text)
    return "\n".join(lines)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[1] if len(argv) > 1 else os.path.join(here, "..", "src")
    edges, sdl, folders = read_includes(src)
    step_of = {f: number for _, number, fs in steps() for f in fs}
    order = [f for _, _, fs in steps() for f in fs]
    faults = []

    for folder in sorted(folders | {f for e in edges for f in e}):
        if folder not in step_of:
            faults.append(f"{shown(folder)} is on no step of the ladder: add it to LADDER in "
                          "scripts/layers.py")
    for (a, b), pairs in sorted(edges.items()):
        if a in step_of and b in step_of and step_of[b] <= step_of[a]:
            where = "beside it" if step_of[b] == step_of[a] else "above it"
            faults.append(f"{shown(a)} includes {shown(b)}, which stands {where} "
                          f"({len(pairs)} lines):")
            faults.extend(f"    {f} includes {t}" for f, t in pairs)
    for group in cycles(folders, edges):
        faults.append("these folders reach each other through includes: "
                      + ", ".join(shown(f) for f in group))
    for f, name in sdl:
        faults.append(f"{f} includes the SDL header {name}: only {SDL_FOLDER}/ may")

    print(picture(edges, step_of, order))
    if faults:
        print("\nThe ladder is broken:", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
