#!/usr/bin/env python3
"""Compiles every source file of a unity build alone, syntax only, as a build
file by file compiles it: a file that leans on another file of its batch (a
`using`, an include, a helper) fails here, though the batch compiles.

Each file takes the command of its batch from the build folder's
compile_commands.json, with the batch's own precompiled header, which the
build has made already. The first file of a batch sees nothing of the others
and files outside the batches are compiled alone already: both are skipped.

A file that compiled alone is not compiled again while its command and the
bytes of every file it read (its dependency list, the precompiled header's
sources included) stay the same: the record lies in the user's cache folder
beside the compiler cache (CQS_ALONE_CACHE names another), with the clone's
own path left out, so a second run on the machine, or another clone of it,
compiles only what changed.

Usage: check-alone.py build-folder [jobs [path-part...]]; with path parts,
only the files whose path holds one of them. Prints each failing file with
the compiler's messages and exits 1 when there is one."""

import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import zlib

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)
ROOT = str(pathlib.Path(__file__).resolve().parent.parent)
CACHE = pathlib.Path(os.environ.get("CQS_ALONE_CACHE") or
                     pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache") /
                     "cadra-qs-alone")


class Digests:
    """The SHA-256 of each file read in this run, once a file."""

    def __init__(self):
        self.known = {}
        self.lock = threading.Lock()

    def of(self, path):
        with self.lock:
            if path in self.known:
                return self.known[path]
        try:
            digest = hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()
        except OSError:
            digest = "missing"
        with self.lock:
            self.known[path] = digest
        return digest

    def of_all(self, paths):
        return hashlib.sha256("\n".join(f"{p} {self.of(p)}" for p in paths).encode()).hexdigest()


def portable(text):
    """The text with the clone's path left out."""
    return text.replace(ROOT, "<clone>")


def in_clone(path):
    return path.replace("<clone>", ROOT)


def record_of(args, compiler):
    """Where the record of a file compiled alone with these arguments lies."""
    key = hashlib.sha256("\0".join([compiler] + [portable(a) for a in args]).encode()).hexdigest()
    return CACHE / key[:2] / key[2:]


def read_dependencies(depfile, directory):
    """The files a dependency list (make's syntax) names after its target, a
    relative one taken from the compiler's folder."""
    text = pathlib.Path(depfile).read_text().replace("\\\n", " ")
    return sorted({os.path.join(directory, p) for p in text.split(":", 1)[1].split()})


def still_good(record, digests):
    """Whether the file compiled alone before on every file it reads now."""
    try:
        stored = json.loads(zlib.decompress(record.read_bytes()))
    except (OSError, ValueError, zlib.error):
        return False
    paths = [in_clone(p) for p in stored["paths"]]
    return digests.of_all(paths) == stored["digest"]


def remember(record, depfile, directory, digests):
    paths = read_dependencies(depfile, directory)
    stored = {"paths": [portable(p) for p in paths], "digest": digests.of_all(paths)}
    record.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=record.parent, delete=False) as out:
        out.write(zlib.compress(json.dumps(stored).encode()))
    os.replace(out.name, record)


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


def compile_alone(job, compiler, digests):
    """(source, exit status, messages, whether the record spared the compile)."""
    source, directory, args = job
    record = record_of(args, compiler)
    if still_good(record, digests):
        return source, 0, "", True
    with tempfile.TemporaryDirectory() as scratch:
        depfile = os.path.join(scratch, "deps")
        run = subprocess.run(args + ["-MD", "-MF", depfile], cwd=directory, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
        if run.returncode == 0:
            remember(record, depfile, directory, digests)
    return source, run.returncode, run.stdout, False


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
    compiler = subprocess.run([commands[0][2][0], "--version"], stdout=subprocess.PIPE, text=True).stdout
    digests = Digests()
    failed = []
    spared = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, rc, output, cached in pool.map(lambda job: compile_alone(job, compiler, digests), commands):
            spared += cached
            if rc != 0:
                failed.append(source)
                print(f"--- {source} does not compile alone:\n{output}", flush=True)
    for source in failed:
        print(f"compiles only in its batch: {source}")
    print(f"files alone: {len(commands) - len(failed)} of {len(commands)} compile "
          f"({spared} unchanged since they last did, not compiled again)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
