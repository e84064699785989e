#!/usr/bin/python3
"""Times kestrin6.draw() of the default figure against the native drawing, side by side in one
run, and against kestrin-render started as a process per figure, the way scripts did it before.

    PYTHONPATH=build/python /usr/bin/python3 bench/kestrin6_draw_bench.py build

The native figure is BM_DrawDefault/inward of build/bench/kestrin_bench (both panels, as draw()
draws them); the floor draw() is held to is that time plus what a fresh 400 x 400 x 3 array
costs to allocate (draw() copies no pixel: the array shows the drawn panel's own). Rounds of the
native and the Python timings alternate and each keeps its best, so that a loaded machine slows
them alike; both are CPU times, which other processes on the machine disturb least. The
process per figure is the time a script waits for it.
"""

import json
import pathlib
import statistics
import subprocess
import sys
import time
import timeit

import numpy

import kestrin6

ROUNDS = 5


def best_per_call(statement, setup="pass", globals_=None, number=500):
    timer = timeit.Timer(statement, setup, timer=time.process_time, globals=globals_)
    return min(timer.repeat(repeat=5, number=number)) / number


def native_draw(bench):
    done = subprocess.run(
        [bench, "--benchmark_filter=^BM_DrawDefault/inward$", "--benchmark_format=json",
         "--benchmark_repetitions=3", "--benchmark_min_time=0.1"],
        capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["cpu_time"] for b in runs) * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3}[runs[0]["time_unit"]]


def process_per_figure(render, count=20):
    times = []
    for _ in range(count):
        start = timeit.default_timer()
        subprocess.run([render, "-o", "-"], stdout=subprocess.DEVNULL, check=True)
        times.append(timeit.default_timer() - start)
    return statistics.median(times)


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    bench = str(build / "bench" / "kestrin_bench")
    render = str(build / "cli" / "kestrin-render")
    shape = kestrin6.draw().shape
    best = {"native": [], "draw": [], "alloc": []}
    for _ in range(ROUNDS):
        best["native"].append(native_draw(bench))
        best["draw"].append(best_per_call("draw()", globals_={"draw": kestrin6.draw}))
        best["alloc"].append(best_per_call(
            "empty(shape, uint8)", globals_={"empty": numpy.empty, "shape": shape, "uint8": numpy.uint8}))
    native, draw, alloc = (min(best[k]) for k in ("native", "draw", "alloc"))
    process = process_per_figure(render)
    us = 1e6
    print(f"native BM_DrawDefault/inward       {native * us:9.1f} us")
    print(f"array allocation                   {alloc * us:9.1f} us")
    print(f"kestrin6.draw()                    {draw * us:9.1f} us")
    print(f"kestrin-render -o - as a process   {process * us:9.1f} us")
    print(f"draw() / (native + allocation)           {draw / (native + alloc):6.2f} x  (goal <= 1.3)")
    print(f"process per figure / draw()              {process / draw:6.0f} x")


if __name__ == "__main__":
    main()
