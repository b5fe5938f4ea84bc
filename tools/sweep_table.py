"""The table of a sweep (tools/sweep.sh): reads its folder's tests.json (what
ctest lists, with each test's command) and roundN.xml (ctest's JUnit
results, which name no crash) and roundN.log (ctest's own words for each
run that failed: Failed, SEGFAULT, Timeout...), and prints each test program with its cases, runs and bad runs,
then every run that did not pass: a crash or a timeout after or instead of
the test's own verdict, or a verdict of failure.
    python3 tools/sweep_table.py FOLDER
Exit status 0 when every run passed."""
import collections
import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ET


def program_of(test):
    """The program a test runs: the Windows program under Wine, the script
    under Python, else the command itself."""
    command = test.get("command") or ["?"]
    for part in command[1:] if len(command) > 1 else command:
        if part.endswith((".exe", ".py", ".sh")):
            return os.path.basename(part)
    return os.path.basename(command[0])


def ctest_words(log_path):
    """Each failed test's name and what ctest said of it, from the list at
    the end of its log ("385 - NAME (SEGFAULT)")."""
    words = {}
    if os.path.exists(log_path):
        with open(log_path, errors="replace") as f:
            for line in f:
                m = re.match(r"^\s+\d+ - (.*) \(([^()]*)\)\s*$", line)
                if m:
                    words[m.group(1)] = m.group(2)
    return words


def how_it_ended(case, words):
    """'passed', or what went wrong, in a few words."""
    if case.get("status") == "run":
        return "passed"
    out = case.findtext("system-out") or ""
    failure = case.find("failure")
    message = words.get(case.get("name")) or (failure.get("message", "") if failure is not None else "")
    said_pass = "[  PASSED  ]" in out or re.search(r"^OK$", out, re.M)
    said_fail = "[  FAILED  ]" in out or re.search(r"^FAIL(ED \(|:)", out, re.M)
    if said_pass:
        return "bad end after its test passed (%s)" % (message or "exit code")
    if said_fail:
        return "its test failed"
    return "bad end without a verdict (%s)" % (message or case.get("status"))


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "tests.json")) as f:
        tests = json.load(f)["tests"]
    program = {t["name"]: program_of(t) for t in tests}
    runs = collections.Counter()
    bad = collections.Counter()
    cases = collections.defaultdict(set)
    listed = []
    files = sorted(glob.glob(os.path.join(folder, "round*.xml")),
                   key=lambda p: int(re.search(r"round(\d+)", p).group(1)))
    for path in files:
        round_ = re.search(r"round(\d+)", path).group(1)
        words = ctest_words(os.path.join(folder, "round%s.log" % round_))
        for case in ET.parse(path).getroot().iter("testcase"):
            name = case.get("name")
            p = program.get(name, name.split(".")[0])
            cases[p].add(name)
            runs[p] += 1
            ended = how_it_ended(case, words)
            if ended != "passed":
                bad[p] += 1
                tail = (case.findtext("system-out") or "").strip().splitlines()[-3:]
                listed.append((round_, name, ended, tail))
    print("%-34s %6s %7s %9s" % ("program", "cases", "runs", "bad runs"))
    for p in sorted(runs):
        print("%-34s %6d %7d %9d" % (p, len(cases[p]), runs[p], bad[p]))
    print("%-34s %6d %7d %9d" % ("all", sum(len(c) for c in cases.values()), sum(runs.values()),
                                   sum(bad.values())))
    print("%d rounds" % len(files))
    for round_, name, ended, tail in listed:
        print("round %s: %s: %s" % (round_, name, ended))
        for line in tail:
            print("    | " + line[:160])
    return 0 if not listed else 1


if __name__ == "__main__":
    sys.exit(main())
