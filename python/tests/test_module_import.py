"""What importing the module brings: numpy, loaded once at the import, so that the first drawings
of several threads at once never wait for one another, and a Python without numpy is told so at
the import rather than at the first drawing. Each case runs in a fresh interpreter, the only
place where a first call is first."""

import subprocess
import sys

from conftest import FIXTURES

# Far beyond what the calls take on a loaded machine: a deadlock fails instead of blocking the run.
DEADLOCK_TIMEOUT = 60

FIRST_CALLS_FROM_THREADS = """
import threading
import kestrin6
start = threading.Barrier(8)
results = []
def first_drawing():
    start.wait()
    results.append(kestrin6.draw().shape)
threads = [threading.Thread(target=first_drawing) for _ in range(8)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(results)
"""


def run_python(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          timeout=DEADLOCK_TIMEOUT, check=False)


def test_first_drawings_from_eight_threads_at_once():
    # The first call is the only one that looks numpy up: three fresh processes, each a new race.
    for _ in range(3):
        done = run_python(FIRST_CALLS_FROM_THREADS)
        assert done.returncode == 0, done.stderr
        assert done.stdout.strip() == str([(400, 400, 3)] * 8)


# Each thread's first call is another function's, all at once, numpy never imported by the script.
FIRST_CALLS_OF_EVERY_KIND = """
import sys
import threading
import kestrin6
calls = [
    lambda: kestrin6.draw_comparison(ComparisonLength=90).shape,
    lambda: kestrin6.adjustment_starts([{{"ComparisonLength": 150}}] * 4, 3, 7)[0][0] < 4,
    lambda: kestrin6.apply_step(395, "", 10),
    lambda: kestrin6.read_results({adjustment!r})[0]["steps"],
    lambda: kestrin6.summary({adjustment!r})[0]["n"],
    lambda: list(kestrin6.summary([{adjustment!r}, {magnitude!r}], by_method=True)),
    lambda: kestrin6.read_plan({plan!r})[0]["FinAngle"],
    lambda: kestrin6.results_header("adjustment")[-1],
    lambda: kestrin6.constant_order([{{"ComparisonLength": 90}}, {{"ComparisonLength": 110}}], 2, 7)[0][1],
    lambda: kestrin6.Staircase([{{"ShaftLength": 150}}], 3).next()[2] in (105, 195),
    lambda: sorted(kestrin6.Staircase([{{}}], 3).answer(True)),
    lambda: kestrin6.SimulatedObserver(100, 5, seed=1).answers_longer(200),
]
start = threading.Barrier(len(calls))
results = [None] * len(calls)
def first_call(index):
    start.wait()
    results[index] = calls[index]()
threads = [threading.Thread(target=first_call, args=(i,)) for i in range(len(calls))]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(results)
print("numpy" in sys.modules)
"""


def test_first_calls_of_every_kind_from_threads_at_once():
    code = FIRST_CALLS_OF_EVERY_KIND.format(adjustment=str(FIXTURES / "G7_20261217-090000.csv"),
                                            magnitude=str(FIXTURES / "I9_20261217-110000.csv"),
                                            plan=str(FIXTURES / "plan.csv"))
    for _ in range(3):
        done = run_python(code)
        assert done.returncode == 0, done.stderr
        assert done.stdout.splitlines() == [
            str([(400, 400, 3), True, (399, "+4"), "+10+10", 3, ["magnitude", "adjustment"], 15,
                 "adjust_ms", 0, True, ["reversal", "staircase", "step"], True]), "True"]


def test_without_numpy_the_import_says_so():
    done = run_python("import sys\nsys.modules['numpy'] = None\nimport kestrin6\n")
    assert done.returncode != 0
    assert "ImportError: kestrin6 needs numpy (Debian: python3-numpy)" in done.stderr, done.stderr
