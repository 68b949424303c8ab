#!/usr/bin/env python3
"""The goals of bench/goals.tsv against the JSON results bench/run.sh wrote.

  bench/goals.py RESULTS_DIR [GOALS_FILE]
  bench/goals.py --check-names BENCH_BUILD_DIR [GOALS_FILE]

RESULTS_DIR holds PROGRAM-MODE.json files (a program's peer process writes
PROGRAM-MODE.json-qt beside it). Prints one Markdown table row per goal and
mode that ran: the figure, the goal and whether it is met. Exits 1 when a case
a goal names failed its own check (a benchmark that did not do its work has no
figure to compare). With --check-names it asks each program the goals name
(BENCH_BUILD_DIR/PROGRAM/PROGRAM_bench) for its cases and exits 1 when a goal
names a case the program does not have, so that a renamed case cannot leave
its goal silently "not run". A peer's cases (Qt's) are looked for only in a
program built with its peer.
"""

import glob
import json
import os
import re
import statistics
import subprocess
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_goals(path):
    goals = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            work, program, case, against, goal = line.split("\t")
            goals.append((work, program, case, against, goal))
    return goals


class Results:
    """One program's cases in one mode: times in ns, counters, failures."""

    def __init__(self):
        self.times = {}
        self.counters = {}
        self.failed = {}

    def add(self, entry):
        name = entry.get("run_name", entry["name"])
        if entry.get("error_occurred"):
            self.failed[name] = entry.get("error_message", "")
            return
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            return
        scale = UNITS[entry.get("time_unit", "ns")]
        field = "real_time" if "/manual_time" in name else "cpu_time"
        kind = "median" if entry.get("run_type") == "aggregate" else "runs"
        self.times.setdefault(name, {}).setdefault(kind, []).append(entry[field] * scale)
        for key, value in entry.items():
            if isinstance(value, (int, float)) and key not in NOT_COUNTERS:
                self.counters.setdefault(name, {}).setdefault((key, kind), []).append(value)

    def time(self, name):
        found = self.times.get(name)
        if not found:
            return None
        return statistics.median(found.get("median") or found["runs"])

    def counter(self, name, counter):
        found = self.counters.get(name, {})
        values = found.get((counter, "median")) or found.get((counter, "runs"))
        return statistics.median(values) if values else None


NOT_COUNTERS = {
    "family_index", "per_family_instance_index", "repetitions", "repetition_index",
    "threads", "iterations", "real_time", "cpu_time",
}


def read_results(directory):
    """{(program, mode): Results} from every JSON file of the directory."""
    found = {}
    for path in sorted(glob.glob(os.path.join(directory, "*.json*"))):
        match = re.match(r"(.+)-(plain|warm)\.json(-qt)?$", os.path.basename(path))
        if not match:
            continue
        with open(path, encoding="utf-8") as f:
            try:
                data = json.load(f)
            except json.JSONDecodeError:
                continue  # a run that stopped half-way wrote no figure
        results = found.setdefault((match.group(1), match.group(2)), Results())
        for entry in data.get("benchmarks", []):
            results.add(entry)
    return found


def show_time(ns):
    for unit in ("s", "ms", "us"):
        if ns >= UNITS[unit]:
            return f"{ns / UNITS[unit]:.3g} {unit}"
    return f"{ns:.3g} ns"


def judge(results, case, against, goal):
    """(figure text, met text) for one goal in one program's results."""
    base = case.split("#")[0]
    for name in (base, against):
        if name in results.failed:
            return f"check failed in {name}: {results.failed[name]}", "check failed"
    if "#" in case:
        value = results.counter(base, case.split("#")[1])
        if value is None:
            return "not run", "-"
        return f"{value:.3g}", "met" if value <= float(goal) else "MISSED"
    time = results.time(base)
    if time is None:
        return "not run", "-"
    if goal.endswith("x"):
        other = results.time(against)
        if other is None:
            return "not run", "-"
        ratio = time / other
        figure = f"{ratio:.2f}x ({show_time(time)} / {show_time(other)})"
        return figure, "met" if ratio <= float(goal[:-1]) else "MISSED"
    number, unit = re.fullmatch(r"([0-9.]+)\s*(ns|us|ms|s)", goal).groups()
    return show_time(time), "met" if time <= float(number) * UNITS[unit] else "MISSED"


def is_peer_case(name):
    return name.startswith("Qt") or "_Qt" in name


def check_names(build_dir, goals):
    """Number of goals naming a case their program does not list."""
    listed = {}
    wrong = 0
    for work, program, case, against, goal in goals:
        if program not in listed:
            exe = os.path.join(build_dir, program, program + "_bench")
            run = subprocess.run([exe, "--benchmark_list_tests"], capture_output=True, text=True,
                                 check=True)
            listed[program] = set(run.stdout.split())
        names = listed[program]
        with_peer = any(is_peer_case(name) for name in names)
        for name in (case.split("#")[0], against):
            if name == "-" or (is_peer_case(name) and not with_peer) or name in names:
                continue
            print(f"{program}: no case {name} (goal: {work})", file=sys.stderr)
            wrong += 1
    return wrong


def main(argv):
    args = argv[1:]
    check = bool(args) and args[0] == "--check-names"
    if check:
        args = args[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    goals = read_goals(args[1] if len(args) > 1 else os.path.join(here, "goals.tsv"))
    if check:
        return 1 if check_names(args[0], goals) else 0
    found = read_results(args[0])
    print("| work | mode | figure | goal | met |")
    print("|---|---|---|---|---|")
    failed = False
    for work, program, case, against, goal in goals:
        for mode in ("plain", "warm"):
            results = found.get((program, mode))
            if results is None:
                continue
            figure, met = judge(results, case, against, goal)
            failed = failed or met == "check failed"
            print(f"| {work} | {mode} | {figure} | {goal} | {met} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
