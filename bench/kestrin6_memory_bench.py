#!/usr/bin/python3
"""Measures the peak memory of kestrin6.read_results() of a results file of 10^6 trials and of
kestrin6.read_plan() of a plan of 10^6 rows, each in a fresh process, as /usr/bin/time -v's
"Maximum resident set size" gives it.

    PYTHONPATH=build/python /usr/bin/python3 bench/kestrin6_memory_bench.py

The files are written to a temporary folder: a plan of 1000 conditions shown 1000 times (170 MB
of results, as kestrin-session writes them now) and a plan of 10^6 rows. The figures the README gives were measured so.
"""

import os
import subprocess
import sys
import tempfile

import kestrin6

TRIALS_CONDITIONS, TRIALS_REPEATS = 1000, 1000
PLAN_ROWS = 10**6


def write_results(folder):
    plan = os.path.join(folder, "plan.csv")
    with open(plan, "w") as out:
        out.write("FinAngle,ShaftLength\n")
        for condition in range(TRIALS_CONDITIONS):
            out.write(f"{condition % 90},{100 + condition % 200}\n")
    rows = kestrin6.read_plan(plan)
    header = kestrin6.results_header("magnitude")
    total = TRIALS_CONDITIONS * TRIALS_REPEATS
    results = os.path.join(folder, "P1_20261216-100000.csv")
    with open(results, "w") as out:
        out.write(",".join(header) + "\n")
        order = kestrin6.trial_order(TRIALS_CONDITIONS, TRIALS_REPEATS, 5)
        for trial, condition in enumerate(order, start=1):
            values = ",".join(str(rows[condition][name]) for name in kestrin6.FIELDS)
            out.write(f"P1,{trial},{condition + 1},{values},{95.5 + trial % 7},{800 + trial % 500},"
                      f"2026-12-16T10:00:01+09:00,7,{'ab' * 32},{total},magnitude\n")
    return results


def write_plan(folder):
    plan = os.path.join(folder, "large_plan.csv")
    with open(plan, "w") as out:
        out.write("FinAngle,ShaftLength,FigureKind\n")
        for row in range(PLAN_ROWS):
            out.write(f"{row % 90},{100 + row % 300},{row % 4}\n")
    return plan


def peak_of(call, path):
    """The number of rows and the peak resident set size, in MB, of a fresh Python that does the
    call (getrusage's ru_maxrss, what /usr/bin/time -v reports)."""
    code = (f"import resource, kestrin6; rows = kestrin6.{call}({path!r}); "
            "print(len(rows), resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    rows, peak = done.stdout.split()
    return rows, int(peak) / 1024


def main():
    with tempfile.TemporaryDirectory() as folder:
        results = write_results(folder)
        plan = write_plan(folder)
        size = os.path.getsize(results) / 1e6
        rows, peak = peak_of("read_results", results)
        print(f"read_results: {rows} trials ({size:.0f} MB): peak {peak:.0f} MB")
        rows, peak = peak_of("read_plan", plan)
        print(f"read_plan: {rows} rows: peak {peak:.0f} MB")


if __name__ == "__main__":
    main()
