#!/usr/bin/env python3
"""Checks the source folders against the layer order of cmake/layers.txt:
every folder with sources is a folder of a layer, and a file includes only
files of its own layer and of the layers below it. tests/, bench/, fuzz/,
tools/ and plugin/ lie outside the layers and may include every folder.
Also checks that the layer table of docs/ARCHITECTURE.md lists the folders in
that order.
Prints every offending folder and line and exits 1 when there is one."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
OUTSIDE = {"tests", "bench", "fuzz", "tools", "plugin"}


def read_layers():
    """The layers, lowest first, each the list of its folders."""
    lines = (ROOT / "cmake" / "layers.txt").read_text().splitlines()
    return [[f.rstrip("/") for f in l.split()] for l in lines if l.strip() and not l.startswith("#")]


def layer_of(path, folders):
    """The index of the layer whose folder holds the file, or None."""
    return folders.get(str(pathlib.PurePosixPath(path).parent))


def source_files():
    """Every .h and .cpp of the source folders: not hidden, not outside the
    layers and not a build folder."""
    for top in sorted(ROOT.iterdir()):
        if (not top.is_dir() or top.name.startswith(".") or top.name in OUTSIDE or
                (top / "CMakeCache.txt").exists()):
            continue
        for file in sorted(top.rglob("*")):
            if file.suffix in (".h", ".cpp"):
                yield file.relative_to(ROOT).as_posix()


def check_folders(folders):
    strays = sorted({str(pathlib.PurePosixPath(f).parent) for f in source_files()} - folders.keys())
    return [f"{s}/: a source folder in no layer of cmake/layers.txt" for s in strays]


def check_includes(layers, folders):
    problems = []
    for rel in source_files():
        own = layer_of(rel, folders)
        if own is None:
            continue
        for number, line in enumerate((ROOT / rel).read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if "/" not in target:
                # Beside the including file: its own folder.
                target = str(pathlib.PurePosixPath(rel).parent / target)
            reached = layer_of(target, folders)
            if reached is None:
                problems.append(f"{rel}:{number}: includes {m.group(1)}, which lies in no layer folder")
            elif reached > own:
                problems.append(
                    f"{rel}:{number}: includes {m.group(1)} ({layers[reached][0]} layer), "
                    f"a layer above its own ({layers[own][0]} layer)")
    return problems


def check_map(layers, folders):
    text = (ROOT / "docs" / "ARCHITECTURE.md").read_text()
    section = text.split("\n## Layers\n", 1)[-1].split("\n## ", 1)[0]
    listed = []
    for row in section.splitlines():
        if row.startswith("|"):
            first_cell = row.split("|")[1]
            listed += [f.rstrip("/") for f in re.findall(r"`([a-z/]+)/`", first_cell)]
    listed = [f for f in listed if f in folders]
    order = [f for layer in layers for f in layer]
    if listed != order:
        return ["docs/ARCHITECTURE.md: the layer table lists the folders as " + ", ".join(listed) +
                "; cmake/layers.txt orders them " + ", ".join(order)]
    return []


def main():
    layers = read_layers()
    folders = {f: i for i, layer in enumerate(layers) for f in layer}
    problems = check_map(layers, folders) + check_folders(folders) + check_includes(layers, folders)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} finding(s) against the layers of cmake/layers.txt")
        return 1
    print(f"layer check: {len(folders)} folders in {len(layers)} layers, every include follows their order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
