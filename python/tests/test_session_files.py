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
PLANNED = FIXTURES / "F6_20261216-130000.csv"  # with planned_trials, as files are written now

# A1's torn line is warned of at every read; the warning has its own test below.
pytestmark = pytest.mark.filterwarnings("ignore:.*its last line, without a line feed")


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


@pytest.mark.parametrize("arguments, message", [
    ((16, 0, 1), "repeats: '0' is not a whole number from 1 to 1000"),
    ((16, 1001, 1), "repeats: '1001' is not a whole number from 1 to 1000"),
    ((2**31, 2**31, 1), "repeats: '2147483648' is not a whole number from 1 to 1000"),
    ((2**32, 1, 1), "4294967296 conditions × 1 repeats make 4294967296 trials, more than a session may have (1000000)"),
    ((2**64 - 1, 1000, 1), f"{2**64 - 1} conditions × 1000 repeats make {(2**64 - 1) * 1000} trials, more than a session may have (1000000)"),
    ((0, 2, 1), "conditions: '0' is not a whole number from 1 to 18446744073709551615"),
    ((10**6 + 1, 1, 1), "1000001 conditions × 1 repeats make 1000001 trials, more than a session may have (1000000)"),
    ((1001, 1000, 1), "1001 conditions × 1000 repeats make 1001000 trials, more than a session may have (1000000)"),
    ((2, 2, -1), "seed: '-1' is not a whole number from 0 to 18446744073709551615"),
    ((2, 2, 2**64), "seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"),
])
def test_trial_order_within_the_sessions_bounds(arguments, message):
    with pytest.raises(ValueError) as error:
        kestrin6.trial_order(*arguments)
    assert str(error.value) == message


def test_trial_order_bounds_are_the_sessions_words(tmp_path):
    done = subprocess.run([program("KESTRIN_SESSION"), "--lang", "en", "--repeats", "1001"],
                          capture_output=True, text=True, check=False)
    assert "kestrin-session: --repeats: '1001' is not a whole number from 1 to 1000\n" in done.stderr
    assert len(kestrin6.trial_order(1000, 1000, 1)) == 10**6


@pytest.mark.parametrize("arguments, name, kind", [
    ((True, 2, 1), "conditions", "bool"), ((2, numpy.bool_(True), 1), "repeats", "bool_"),
    ((2, 2, False), "seed", "bool"), ((2, 2.0, 1), "repeats", "float"), (("2", 2, 1), "conditions", "str"),
])
def test_trial_order_takes_integers_only(arguments, name, kind):
    with pytest.raises(TypeError) as error:
        kestrin6.trial_order(*arguments)
    assert str(error.value) == f"{name} must be an int, not {kind}"
    assert kestrin6.trial_order(numpy.int8(5), numpy.uint16(3), numpy.uint64(2**64 - 1)) == \
        kestrin6.trial_order(5, 3, 2**64 - 1)


def test_results_typed_and_torn_line_dropped():
    with pytest.warns(UserWarning, match="its last line, without a line feed"):
        rows = kestrin6.read_results(A1)
    assert [r["trial"] for r in rows] == [1, 2, 3]
    first = rows[0]
    assert list(first) == ["participant", "trial", "condition", *kestrin6.FIELDS, "response",
                           "rt_ms", "time", "seed", "plan"]
    assert first == {"participant": "A1", "trial": 1, "condition": 6, **kestrin6.DEFAULTS,
                     "FigureKind": 1, "response": 95.5, "rt_ms": 812,
                     "time": "2026-12-16T10:00:01+09:00", "seed": 7, "plan": "builtin"}
    assert isinstance(first["response"], float) and isinstance(first["seed"], int)


# The types every column of today's formats reads as; a column not named here fails the test
# below, so that a new one is given its type on purpose.
COLUMN_TYPES = {"participant": str, "trial": int, "condition": int,
                **{name: int for name in kestrin6.FIELDS}, "response": float, "rt_ms": int,
                "time": str, "seed": int, "plan": str, "planned_trials": int}


def file_records(path):
    """The header and the rows of a results file as Python's csv module reads them, a torn last
    line left out."""
    text = path.read_text()
    return list(csv.reader(io.StringIO(text[:text.rindex("\n") + 1])))


@pytest.mark.parametrize("path", [A1, B2, PLANNED], ids=["21 columns, torn", "21 columns", "22 columns"])
def test_results_rows_are_the_files_cells_typed(path):
    assert_rows_are_the_cells_typed(path, COLUMN_TYPES)


def assert_rows_are_the_cells_typed(path, types):
    """read_results' rows hold the file's columns in order, each cell as its column's type."""
    header, *cells = file_records(path)
    rows = kestrin6.read_results(path)
    assert len(rows) == len(cells)
    for row, record in zip(rows, cells):
        assert list(row) == header
        for (name, value), cell in zip(row.items(), record):
            assert type(value) is types[name], name
            assert value == types[name](cell), name


def test_a_planned_file_reads_as_the_same_rows_with_planned_trials():
    planned = kestrin6.read_results(PLANNED)
    assert [row.pop("planned_trials") for row in planned] == [32, 32]
    older = kestrin6.read_results(B2)
    older[1]["response"] = 85.25
    assert planned == [{**row, "participant": "F6"} for row in older]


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


G7, H8, I9 = (FIXTURES / name for name in (
    "G7_20261217-090000.csv", "H8_20261217-100000.csv", "I9_20261217-110000.csv"))


@pytest.mark.parametrize("paths", [[A1], [B2], [A1, B2], [G7], [G7, H8], [I9]],
                         ids=["one", "other", "pooled", "adjustment", "adjustment pooled",
                              "magnitude with its method"])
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


def non_utf8_folder(tmp_path):
    folder = os.fsencode(tmp_path) + b"/\xff\xfe"
    os.mkdir(folder)
    return folder


@pytest.mark.parametrize("function", [kestrin6.read_plan, kestrin6.read_results, kestrin6.summary])
@pytest.mark.parametrize("name", ["plan.csv\x00.bmp", b"a\x00b.csv"])
def test_a_nul_in_the_path_is_refused_as_open_refuses_it(tmp_path, function, name):
    path = os.path.join(os.fsencode(tmp_path), name) if isinstance(name, bytes) else tmp_path / name
    with pytest.raises(ValueError) as error:
        function(path)
    assert str(error.value) == "embedded null byte"


def raised(call):
    with pytest.raises(ValueError) as error:
        call()
    return str(error.value)


def test_a_path_that_is_no_utf8_is_named_as_os_fsdecode_gives_it(tmp_path):
    folder = non_utf8_folder(tmp_path)
    shown = os.fsdecode(folder)
    shutil.copy(PLAN, folder + b"/plan.csv")
    shutil.copy(B2, folder + b"/B2.csv")
    shutil.copy(FIXTURES / "plan_bad_cell.csv", folder + b"/bad.csv")
    assert raised(lambda: kestrin6.read_plan(folder + b"/missing.csv")) == \
        f"{shown}/missing.csv: cannot be read: No such file or directory"
    assert raised(lambda: kestrin6.read_plan(folder + b"/bad.csv")) == \
        f"'abc' は整数ではありません ({shown}/bad.csv: line 3, column 2)"
    assert raised(lambda: kestrin6.read_results(folder + b"/plan.csv")) == \
        f"{shown}/plan.csv: line 1: not the header of a results file"
    # The same path twice, as a str that os.fsdecode gave.
    twice = os.fsdecode(folder + b"/B2.csv")
    assert raised(lambda: kestrin6.summary([twice, twice])) == \
        f"{twice} and {twice} hold the same session (participant B2, seed 9)"


def test_a_cell_that_is_no_utf8_is_named_as_os_fsdecode_gives_it(tmp_path):
    plan = tmp_path / "plan.csv"
    plan.write_bytes(b"FinAngle\n30\n\xff\n")
    assert raised(lambda: kestrin6.read_plan(plan)) == \
        f"'\udcff' は整数ではありません ({plan}: line 3, column 1)"


def test_a_participant_that_is_no_utf8_reads_as_summary_reads_it(tmp_path):
    # A name typed in Latin-1 by an older system: its bytes come back with os.fsencode.
    latin = tmp_path / "J\xf6rg_20261216-110000.csv"
    latin.write_bytes(B2.read_bytes().replace(b"\nB2,", b"\nJ\xf6rg,"))
    rows = kestrin6.read_results(latin)
    assert {os.fsencode(row["participant"]) for row in rows} == {b"J\xf6rg"}
    assert [{**row, "participant": "B2"} for row in rows] == kestrin6.read_results(B2)
    assert repr(kestrin6.summary(latin)) == repr(kestrin6.summary(B2))  # NaN is not NaN


def test_a_torn_last_line_is_warned_of_as_the_session_says_it(tmp_path):
    done, copies = session_summary([A1], tmp_path)
    assert done.returncode == 0, done.stderr
    message = f"{copies[0]}: its last line, without a line feed (a write cut off), was left out"
    assert f"kestrin-session: {message}\n" in done.stderr
    for read in (kestrin6.read_results, kestrin6.summary):
        with pytest.warns(UserWarning) as warnings:
            read(copies[0])
        assert [str(warning.message) for warning in warnings] == [message]
        assert warnings[0].filename == __file__


def test_a_file_without_answers_is_warned_of_as_the_session_says_it(tmp_path):
    empty = tmp_path / "E5_20261216-120000.csv"
    empty.write_bytes(B2.read_bytes().split(b"\n")[0] + b"\n")
    (tmp_path / "session").mkdir()
    done, copies = session_summary([B2, empty], tmp_path / "session")
    assert done.returncode == 0, done.stderr
    with pytest.warns(UserWarning) as warnings:
        assert repr(kestrin6.summary(copies)) == repr(kestrin6.summary(B2))
    assert [f"kestrin-session: {warning.message}\n" for warning in warnings] == \
        [line + "\n" for line in done.stderr.splitlines() if line.startswith("kestrin-session: ")]
