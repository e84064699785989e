"""The README's PsychoPy adjustment session, run as it is printed there, with stand-ins for
PsychoPy and PIL that press scripted keys and keep every frame: it shows the session's start
lengths and the arrays of each length, and writes a file the session's reader takes."""

import sys

import numpy

import kestrin6
from psychopy_stand_ins import README, readme_example, stand_in_modules

OPENING = "# An adjustment session in PsychoPy"
# Each trial: two steps right, one of ten right, one left, then Enter.
KEYS = [("right", False), ("right", False), ("right", True), ("left", False), ("return", False)]
PLAN = "FinAngle,ComparisonLength\n30,150\n45,390\n"  # 390 starts longer at the panel's edge


def example_code():
    return readme_example(OPENING)


class Screen:
    """What the stand-ins saw: each flip's images, and the keys still to press."""

    def __init__(self):
        self.frames, self.drawn, self.on_flip = [], [], []
        self.keys = []


def stand_ins(screen):
    def waitKeys(keyList, modifiers):
        key, shift = screen.keys.pop(0)
        assert key in keyList and modifiers
        return [(key, {"shift": shift, "ctrl": False, "alt": False})]

    return stand_in_modules(screen, waitKeys, 0.8125)


def expected_adjustment(start):
    """The length and steps cell the keys make from start, by the session's rule written out."""
    length, steps = start, ""
    for key, shift in KEYS[:-1]:
        step = (10 if shift else 1) * (1 if key == "right" else -1)
        target = min(max(length + step, 1), 399)
        if target != length:
            steps += f"{target - length:+d}"
            length = target
    return length, steps


def test_the_readme_adjustment_session_writes_the_sessions_file(tmp_path, monkeypatch):
    (tmp_path / "plan.csv").write_text(PLAN)
    monkeypatch.chdir(tmp_path)
    screen = Screen()
    trials = kestrin6.adjustment_starts("plan.csv", 2, 20261216)
    screen.keys = KEYS * len(trials)
    for name, module in stand_ins(screen).items():
        monkeypatch.setitem(sys.modules, name, module)
    exec(compile(example_code(), str(README), "exec"), {"__name__": "__main__"})

    assert screen.keys == []
    [written] = tmp_path.glob("P01_*.csv")
    rows = kestrin6.read_results(written)
    conditions = kestrin6.read_plan("plan.csv")
    assert [(row["condition"] - 1, row["start_length"]) for row in rows] == trials
    assert 399 in [start for _, start in trials]
    for row, (condition, start) in zip(rows, trials):
        assert (row["response"], row["steps"]) == expected_adjustment(start)
        assert (row["method"], row["rt_ms"], row["adjust_ms"]) == ("adjustment", 812, 812)
        assert {name: row[name] for name in kestrin6.FIELDS} == conditions[condition]
    # Each trial's first frame shows its figure beside the start, its last the final length.
    frames = iter(screen.frames)
    for row, (condition, start) in zip(rows, trials):
        shown = [next(frames) for _ in KEYS]
        fields = conditions[condition]
        for frame in shown:
            assert frame[0][0] == (-210, 0)
            numpy.testing.assert_array_equal(frame[0][1], kestrin6.draw(**fields))
        for frame, length in ((shown[0], start), (shown[-1], int(row["response"]))):
            numpy.testing.assert_array_equal(
                frame[1][1], kestrin6.draw_comparison(**{**fields, "ComparisonLength": length}))
    assert [row["n"] for row in kestrin6.summary(written)] == [2, 2]
