"""Plans, the trial order, results files and the summary, read by the session's own code: from
fixtures, and against kestrin-session --summary on the same files."""

import csv
import io
import math
import os
import shutil
import subprocess
import sys
import types

import numpy
import pytest

import kestrin6
from conftest import FIXTURES, program

PLAN = FIXTURES / "plan.csv"
A1 = FIXTURES / "A1_20261216-100000.csv"  # three answers and a torn fourth line
B2 = FIXTURES / "B2_20261216-110000.csv"
BAD_CELL = FIXTURES / "C3_bad_cell.csv"
OTHER_PLAN = FIXTURES / "D4_other_plan.csv"


def test_plan_rows_are_every_field_as_drawn():
    rows = kestrin6.read_plan(PLAN)
    assert [(r["FigureKind"], r["FinAngle"], r["ShaftLength"]) for r in rows] == [
        (0, 15, 150), (3, 45, 120), (2, 60, 90)]
    for row in rows:
        assert list(row) == list(kestrin6.FIELDS)
        assert {k: v for k, v in row.items() if k not in ("FigureKind", "FinAngle", "ShaftLength")} \
            == {k: v for k, v in kestrin6.DEFAULTS.items() if k not in ("FigureKind", "FinAngle", "ShaftLength")}
    numpy.testing.assert_array_equal(kestrin6.draw(**rows[1]),
                                     kestrin6.draw(FigureKind=3, FinAngle=45, ShaftLength=120))


def test_plan_bad_cell_names_its_line_and_column():
    path = FIXTURES / "plan_bad_cell.csv"
    with pytest.raises(ValueError) as error:
        kestrin6.read_plan(str(path))
    assert str(error.value) == f"'abc' は整数ではありません ({path}: line 3, column 2)"


def test_plan_that_cannot_be_read(tmp_path):
    with pytest.raises(ValueError, match="missing.csv: cannot be read: No such file or directory"):
        kestrin6.read_plan(tmp_path / "missing.csv")


def test_trial_order_is_the_sessions():
    # The order kestrin-session's own tests pin for 16 conditions, 2 repeats, seed 42.
    assert kestrin6.trial_order(16, 2, 42) == [
        7, 10, 11, 0, 2, 1, 3, 8, 9, 13, 4, 5, 15, 12, 14, 6,
        2, 5, 7, 13, 10, 9, 0, 1, 6, 4, 14, 11, 12, 15, 3, 8]
    order = kestrin6.trial_order(5, 3, 2**64 - 1)
    assert [sorted(order[i:i + 5]) for i in (0, 5, 10)] == [list(range(5))] * 3
    assert all(a != b for a, b in zip(order, order[1:]))
    assert kestrin6.trial_order(5, 4, 2**64 - 1)[:15] == order


def test_results_typed_and_torn_line_dropped():
    rows = kestrin6.read_results(A1)
    assert [r["trial"] for r in rows] == [1, 2, 3]
    first = rows[0]
    assert list(first) == ["participant", "trial", "condition", *kestrin6.FIELDS, "response",
                           "rt_ms", "time", "seed", "plan"]
    assert first == {"participant": "A1", "trial": 1, "condition": 6, **kestrin6.DEFAULTS,
                     "FigureKind": 1, "response": 95.5, "rt_ms": 812,
                     "time": "2026-12-16T10:00:01+09:00", "seed": 7, "plan": "builtin"}
    assert isinstance(first["response"], float) and isinstance(first["seed"], int)


def test_results_bad_cell_names_its_line_and_column():
    with pytest.raises(ValueError) as error:
        kestrin6.read_results(BAD_CELL)
    assert str(error.value) == f"{BAD_CELL}: line 3, column 18: not a number ('abc')"


def test_no_results_file(tmp_path):
    (tmp_path / "plan.csv").write_text(PLAN.read_text())
    with pytest.raises(ValueError, match="plan.csv"):
        kestrin6.read_results(tmp_path / "plan.csv")
    with pytest.raises(ValueError, match="cannot be read"):
        kestrin6.read_results(tmp_path / "missing.csv")


class FakePandas(types.ModuleType):
    """Stands for pandas, which Debian's python3 may lack: records what a frame is made of."""

    def __init__(self):
        super().__init__("pandas")
        self.DataFrame = lambda records, columns: ("frame", records, columns)


def test_as_frame_hands_the_rows_to_pandas(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", FakePandas())
    kind, records, columns = kestrin6.read_results(A1, as_frame=True)
    assert (kind, records) == ("frame", kestrin6.read_results(A1))
    # The frame has every column of the format; an older file's rows may lack the last ones.
    assert columns[:len(records[0])] == list(records[0])
    kind, records, columns = kestrin6.summary([A1, B2], as_frame=True)
    assert (kind, records) == ("frame", kestrin6.summary([A1, B2]))
    assert columns == list(records[0])


def test_as_frame_without_pandas(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError, match="as_frame=True needs pandas"):
        kestrin6.read_results(A1, as_frame=True)


def session_summary(paths, folder):
    """kestrin-session --summary's table for copies of the files (it writes beside them), its
    messages in English as the module's are."""
    copies = []
    for path in paths:
        copies.append(folder / path.name)
        shutil.copy(path, copies[-1])
    done = subprocess.run([program("KESTRIN_SESSION"), "--lang", "en", "--summary",
                           *map(str, copies)],
                          capture_output=True, text=True, check=False,
                          env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return done, copies


@pytest.mark.parametrize("paths", [[A1], [B2], [A1, B2]], ids=["one", "other", "pooled"])
def test_summary_is_the_sessions_table(tmp_path, paths):
    done, copies = session_summary(paths, tmp_path)
    assert done.returncode == 0, done.stderr
    table = list(csv.DictReader(io.StringIO(done.stdout)))
    ours = kestrin6.summary(copies if len(copies) > 1 else copies[0])
    assert [list(row) for row in ours] == [list(row) for row in table]
    for mine, theirs in zip(ours, table):
        for column, cell in theirs.items():
            value = mine[column]
            if isinstance(value, int):
                assert str(value) == cell, column
            elif cell == "":
                assert math.isnan(value), column
            else:
                assert abs(value - float(cell)) <= 0.00005, column


def test_summary_refuses_what_the_session_refuses(tmp_path):
    done, copies = session_summary([B2, OTHER_PLAN], tmp_path)
    assert done.returncode != 0
    with pytest.raises(ValueError) as error:
        kestrin6.summary(copies)
    assert str(error.value) in done.stderr
    with pytest.raises(ValueError, match="at least one"):
        kestrin6.summary([])
