#!/usr/bin/env python3
"""Checks the include lines of the system's source folders against the layer
order of cmake/layers.txt: a file includes only files of its own folder and of
folders below it. tests/, bench/, fuzz/ and tools/ may include every folder.
Also checks that the layer table of docs/ARCHITECTURE.md lists the layers in
that order.
Prints every offending line and exits 1 when there is one."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers():
    lines = (ROOT / "cmake" / "layers.txt").read_text().splitlines()
    return [l.strip().rstrip("/") for l in lines if l.strip() and not l.startswith("#")]


def layer_of(path, layers):
    """The index of the longest layer folder the path lies in, or None."""
    best = None
    for i, layer in enumerate(layers):
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(layers[best]):
                best = i
    return best


def check_includes(layers):
    problems = []
    top_folders = {l.split("/")[0] for l in layers}
    for top in sorted(top_folders):
        for file in sorted((ROOT / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            rel = file.relative_to(ROOT).as_posix()
            own = layer_of(rel, layers)
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                if "/" not in target:
                    # Beside the including file: its own folder.
                    target = str(pathlib.PurePosixPath(rel).parent / target)
                reached = layer_of(target, layers)
                if reached is None:
                    problems.append(f"{rel}:{number}: includes {m.group(1)}, which lies in no layer folder")
                elif reached > own:
                    problems.append(
                        f"{rel}:{number}: includes {m.group(1)} ({layers[reached]}/), "
                        f"a layer above its own ({layers[own]}/)")
    return problems


def check_map(layers):
    text = (ROOT / "docs" / "ARCHITECTURE.md").read_text()
    section = text.split("\n## Layers\n", 1)[-1].split("\n## ", 1)[0]
    listed = []
    for row in section.splitlines():
        if row.startswith("|"):
            first_cell = row.split("|")[1]
            listed += [f.rstrip("/") for f in re.findall(r"`([a-z/]+)/`", first_cell)]
    listed = [f for f in listed if f in layers]
    if listed != layers:
        return ["docs/ARCHITECTURE.md: the layer table lists the layers as " + ", ".join(listed) +
                "; cmake/layers.txt orders them " + ", ".join(layers)]
    return []


def main():
    layers = read_layers()
    problems = check_map(layers) + check_includes(layers)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} line(s) against the layer order of cmake/layers.txt")
        return 1
    print(f"layer check: every include follows the order of {len(layers)} layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
