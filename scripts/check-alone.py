#!/usr/bin/env python3
"""Compiles every source file of a unity build alone, syntax only, as a build
file by file compiles it: a file that leans on another file of its batch (a
`using`, an include, a helper) fails here, though the batch compiles.

Each file takes the command of its batch from the build folder's
compile_commands.json, with the batch's own precompiled header, which the
build has made already. The first file of a batch sees nothing of the others
and files outside the batches are compiled alone already: both are skipped.
Usage: check-alone.py build-folder [jobs [path-part...]]; with path parts,
only the files whose path holds one of them. Prints each failing file with
the compiler's messages and exits 1 when there is one."""

import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def alone_commands(build):
    """(source, directory, arguments) for each file a batch of the build
    holds after its first, its batch's arguments with the source in the
    batch's place."""
    entries = json.loads((build / "compile_commands.json").read_text())
    for entry in entries:
        batch = pathlib.Path(entry["file"])
        if batch.parent.name != "Unity":
            continue
        args = shlex.split(entry["command"])
        out = args.index("-o")
        del args[out:out + 2]
        source_at = args.index(str(batch))
        for source in INCLUDE.findall(batch.read_text())[1:]:
            yield source, entry["directory"], args[:source_at] + ["-fsyntax-only", source] + args[source_at + 1:]


def compile_alone(job):
    source, directory, args = job
    run = subprocess.run(args, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return source, run.returncode, run.stdout


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = pathlib.Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    parts = sys.argv[3:]
    commands = [c for c in alone_commands(build) if not parts or any(p in c[0] for p in parts)]
    if not commands:
        print(f"{build}: no file of a batch to compile alone (not a unity build, or no path matched)")
        return 1
    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, rc, output in pool.map(compile_alone, commands):
            if rc != 0:
                failed.append(source)
                print(f"--- {source} does not compile alone:\n{output}", flush=True)
    for source in failed:
        print(f"compiles only in its batch: {source}")
    print(f"files alone: {len(commands) - len(failed)} of {len(commands)} compile")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
