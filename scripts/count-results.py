#!/usr/bin/env python3
"""Counts what a sharded test run passed, failed and skipped.

Usage: count-results.py RESULTS_DIR CTEST_LOG
Prints "passed failed skipped", and the name of each failed test on standard
error. Each shard writes GoogleTest's XML report
into RESULTS_DIR; a test case with a failure counts as failed, one skipped or
not run (disabled) as skipped, any other as passed. A shard that CTest saw
fail without a failure in its report (a crash, a time-out, a sanitizer's
finding at exit) counts as one more failure.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

results = pathlib.Path(sys.argv[1])
log = pathlib.Path(sys.argv[2]).read_text(errors="replace")

passed = failed = skipped = 0
failures_by_shard = {}
for report in sorted(results.glob("*.xml")):
    shard_failures = 0
    try:
        cases = ET.parse(report).getroot().iter("testcase")
        for case in cases:
            if case.find("failure") is not None or case.find("error") is not None:
                failed += 1
                print("FAILED: %s.%s" % (case.get("classname"), case.get("name")), file=sys.stderr)
                shard_failures += 1
            elif case.get("result") == "skipped" or case.get("status") == "notrun" or case.find("skipped") is not None:
                skipped += 1
            else:
                passed += 1
    except ET.ParseError:
        shard_failures = 0
    failures_by_shard[report.stem] = shard_failures

# CTest lists the tests that did not pass at the end: "  12 - tests_app-3 (Failed)".
for shard in re.findall(r"^\s*\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Child aborted|Exception|[^)]*)\)\s*$", log, re.M):
    if failures_by_shard.get(shard, 0) == 0:
        failed += 1
        print("FAILED: shard %s (no test failed in its report)" % shard, file=sys.stderr)

print(passed, failed, skipped)
