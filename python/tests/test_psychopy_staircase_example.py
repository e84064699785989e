"""The README's PsychoPy staircase session, run as it is printed there, with stand-ins for
PsychoPy and PIL whose keys a simulated observer presses after looking at the bar on the screen:
killed in the middle with a torn row at the end of its file, then run again, it ends with the
rows the native session writes for the same plan, seed and answers."""

import os
import subprocess
import sys

import numpy
import pytest

import kestrin6
from psychopy_stand_ins import README, readme_example, stand_in_modules

OPENING = "# A staircase session in PsychoPy"
PLAN = "ShaftLength,FinAngle,ComparisonLength\n150,30,150\n120,45,150\n"
SEED, PSE, SD, OBSERVER_SEED = 20261217, 158, 8, 5


def example_code():
    return readme_example(OPENING)


class Killed(Exception):
    """The session killed between two trials."""


def drawn_columns(array):
    return int((array.min(axis=(0, 2)) < 255).sum())


def bar_length(image, known=drawn_columns(kestrin6.draw_comparison(ComparisonLength=100))):
    """The comparison bar's length as the screen shows it: its columns that are not white, less
    those a bar of a known length has beyond its length."""
    return drawn_columns(image) - known + 100


class Screen:
    """The stand-ins' screen: what each flip showed, and an observer answering what it saw."""

    def __init__(self, observer):
        self.observer = observer
        self.drawn, self.frames, self.on_flip = [], [], []
        self.keys_left = None  # how many answers before the kill, None for no kill

    def stand_ins(self):
        screen = self

        def waitKeys(keyList):
            if screen.keys_left == 0:
                raise Killed
            if screen.keys_left is not None:
                screen.keys_left -= 1
            assert keyList == ["left", "right"]
            bar = screen.frames[-1][1][1]
            return ["right" if screen.observer.answers_longer(bar_length(bar)) else "left"]

        return stand_in_modules(screen, waitKeys, 0.7)


def run_example(screen, monkeypatch):
    for name, module in screen.stand_ins().items():
        monkeypatch.setitem(sys.modules, name, module)
    exec(compile(example_code(), str(README), "exec"), {"__name__": "__main__"})


def native_rows(tmp_path):
    driver = os.environ.get("KESTRIN_SESSION_DRIVER")
    if not driver:
        pytest.skip("KESTRIN_SESSION_DRIVER does not name the native session driver")
    folder = tmp_path / "native"
    folder.mkdir()
    done = subprocess.run([driver, str(tmp_path / "plan.csv"), "staircase", str(SEED), "2", "12",
                           "60", str(PSE), str(SD), str(OBSERVER_SEED), str(folder)],
                          capture_output=True, text=True, check=True)
    return kestrin6.read_results(done.stdout.strip())


def test_the_readme_staircase_session_killed_and_run_again_writes_the_sessions_rows(
        tmp_path, monkeypatch):
    (tmp_path / "plan.csv").write_text(PLAN)
    monkeypatch.chdir(tmp_path)
    screen = Screen(kestrin6.SimulatedObserver(PSE, SD, seed=OBSERVER_SEED))
    screen.keys_left = 37
    with pytest.raises(Killed):
        run_example(screen, monkeypatch)
    # The trial shown when the kill came is shown again, unanswered before.
    killed = screen.frames.pop()
    [written] = tmp_path.glob("P01_*.csv")
    assert len(kestrin6.read_results(written)) == 37
    with open(written, "a") as torn:
        torn.write("P01,38,1,0,30")  # the kill tore the row being written
    screen.keys_left = None
    with pytest.warns(UserWarning, match="was left out"):
        run_example(screen, monkeypatch)
    assert list(tmp_path.glob("P01_*.csv")) == [written]

    rows = kestrin6.read_results(written)
    theirs = native_rows(tmp_path)
    assert len(rows) > 60
    assert [{k: v for k, v in row.items() if k != "time"} for row in rows] == \
        [{k: v for k, v in row.items() if k != "time"} for row in theirs]
    # Each trial's frame: the plan row's figure, the bar at the staircase's length, the line.
    conditions = kestrin6.read_plan("plan.csv")
    for frame, row in zip(screen.frames, rows):
        fields = {**conditions[row["condition"] - 1], "ComparisonLength": row["ComparisonLength"]}
        assert frame[0][0] == (-210, 0) and frame[1][0] == (210, 0)
        numpy.testing.assert_array_equal(frame[0][1], kestrin6.draw(**fields))
        numpy.testing.assert_array_equal(frame[1][1], kestrin6.draw_comparison(**fields))
        assert frame[2] == ("text", kestrin6.instruction("staircase"))
    assert len(screen.frames) == len(rows)
    for (_, shown), (_, again) in zip(killed[:2], screen.frames[37][:2]):
        numpy.testing.assert_array_equal(shown, again)
    [summary] = kestrin6.summary(written)[:1]
    assert summary["n"] == sum(row["condition"] == 1 for row in rows)
