#!/usr/bin/env python3
"""bench/goals.py's table from results written as the benchmark library writes them."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

GOALS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "goals.py")


def run(name, time, unit="us", **extra):
    entry = {"name": name, "run_name": name, "run_type": "iteration", "iterations": 10,
             "real_time": time, "cpu_time": time, "time_unit": unit}
    entry.update(extra)
    return entry


def median(name, time, unit="us", **extra):
    entry = run(name, time, unit, **extra)
    entry.update(name=name + "_median", run_type="aggregate", aggregate_name="median")
    return entry


def mean(name, time, unit="us"):
    entry = run(name, time, unit)
    entry.update(name=name + "_mean", run_type="aggregate", aggregate_name="mean")
    return entry


GOAL_LINES = [
    "# a comment",
    "Ratio met\tp\tA\tB\t2x",
    "Ratio missed\tp\tC\tB\t1.2x",
    "Medians over repetitions\tp\tR\tB\t1.5x",
    "Hand-timed\tp\tM/manual_time\tB\t1.05x",
    "Absolute\tp\tT\t-\t10us",
    "Counter\tp\tK#bytes\t-\t1.5",
    "Failed check\tp\tF\tB\t2x",
    "Absent\tp\tZ\tB\t2x",
    "Peer\tp\tA\tA_Qt\t1x",
]

RESULTS = {
    "p-plain.json": [
        run("A", 3), run("B", 2), run("C", 3),
        # repetitions: the median aggregate wins over the runs and the mean
        run("R", 100), run("R", 100), run("R", 2.8), median("R", 2.9), mean("R", 35),
        run("M/manual_time", 2.0) | {"cpu_time": 9.0},
        run("T", 12000, unit="ns"),
        run("K", 1, bytes=1.4),
        run("F", 0) | {"error_occurred": True, "error_message": "a pixel was not blended"},
    ],
    "p-plain.json-qt": [run("A_Qt", 1, unit="ms")],
}


class GoalsTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        for name, entries in RESULTS.items():
            with open(os.path.join(cls.dir.name, name), "w") as f:
                json.dump({"context": {}, "benchmarks": entries}, f)
        with open(os.path.join(cls.dir.name, "goals.tsv"), "w") as f:
            f.write("\n".join(GOAL_LINES) + "\n")
        cls.out = subprocess.run([sys.executable, GOALS, cls.dir.name,
                                  os.path.join(cls.dir.name, "goals.tsv")],
                                 capture_output=True, text=True)
        cls.rows = {}
        for line in cls.out.stdout.splitlines()[2:]:
            cells = [c.strip() for c in line.strip("|").split("|")]
            cls.rows[cells[0]] = cells

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_each_goal_is_judged(self):
        cases = [
            ("Ratio met", "1.50x (3 us / 2 us)", "met"),
            ("Ratio missed", "1.50x (3 us / 2 us)", "MISSED"),
            ("Medians over repetitions", "1.45x (2.9 us / 2 us)", "met"),
            ("Hand-timed", "1.00x (2 us / 2 us)", "met"),
            ("Absolute", "12 us", "MISSED"),
            ("Counter", "1.4", "met"),
            ("Absent", "not run", "-"),
            ("Peer", "0.00x (3 us / 1 ms)", "met"),
        ]
        for work, figure, met in cases:
            with self.subTest(work=work):
                self.assertEqual(self.rows[work][1:], ["plain", figure, self.rows[work][3], met])

    def test_a_failed_check_has_no_figure_and_fails_the_run(self):
        self.assertEqual(self.rows["Failed check"][4], "check failed")
        self.assertIn("a pixel was not blended", self.rows["Failed check"][2])
        self.assertEqual(self.out.returncode, 1)

    def test_only_modes_that_ran_are_shown(self):
        self.assertEqual(len(self.rows), len(GOAL_LINES) - 1)


if __name__ == "__main__":
    unittest.main()
