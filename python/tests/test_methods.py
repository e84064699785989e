"""The measuring methods in Python: results rows with the method and its columns typed by the
method table, the header a script writes under, summaries per method against numbers worked out
by hand, the adjustment's start lengths and steps as the session draws and takes them."""

import math
import sys

import numpy
import pytest

import kestrin6
from conftest import FIXTURES
from test_session_files import COLUMN_TYPES, FakePandas, assert_rows_are_the_cells_typed, file_records

G7 = FIXTURES / "G7_20261217-090000.csv"  # adjustment: condition 1 three times, 2 once
H8 = FIXTURES / "H8_20261217-100000.csv"  # adjustment, the same plan: 1 once, 2 twice
I9 = FIXTURES / "I9_20261217-110000.csv"  # magnitude with the method column, the same plan

# The adjustment's columns, as the method table types them.
METHOD_TYPES = {**COLUMN_TYPES, "method": str, "start_length": int, "steps": str, "adjust_ms": int}


def test_the_methods_are_the_tables():
    assert kestrin6.METHODS == ("magnitude", "adjustment", "constant", "staircase")
    assert kestrin6.results_header("adjustment") == file_records(G7)[0]
    assert kestrin6.results_header("magnitude") == file_records(I9)[0]
    assert kestrin6.results_header("magnitude")[-2:] == ["planned_trials", "method"]


@pytest.mark.parametrize("method, error, message", [
    ("stairs", ValueError,
     "method: 'stairs' is not a method (magnitude, adjustment, constant, staircase)"),
    ("", ValueError, "method: '' is not a method (magnitude, adjustment, constant, staircase)"),
    (1, TypeError, "method must be a str, not int"),
])
def test_results_header_refuses_what_is_no_method(method, error, message):
    with pytest.raises(error) as raised:
        kestrin6.results_header(method)
    assert str(raised.value) == message


@pytest.mark.parametrize("path", [G7, H8, I9], ids=["adjustment", "adjustment, empty steps", "magnitude"])
def test_method_rows_are_the_files_cells_typed_by_the_table(path):
    assert_rows_are_the_cells_typed(path, METHOD_TYPES)


def test_an_adjustment_row():
    first = kestrin6.read_results(G7)[0]
    assert {name: first[name] for name in ("condition", "ComparisonLength", "response", "method",
                                           "start_length", "steps", "adjust_ms")} == {
        "condition": 1, "ComparisonLength": 150, "response": 140.0, "method": "adjustment",
        "start_length": 120, "steps": "+10+10", "adjust_ms": 2301}


def statistics(rows, names):
    return [[row[name] for name in names] for row in rows]


ADJUSTMENT = ["condition", "FigureKind", "FinAngle", "pse", "sd", "se", "ci_low", "ci_high",
              "illusion_percent"]
NAN = math.nan


def assert_close(ours, theirs):
    for mine, expected in zip(ours, theirs, strict=True):
        for value, number in zip(mine, expected, strict=True):
            if math.isnan(number):
                assert math.isnan(value)
            else:
                assert value == pytest.approx(number, abs=0.00005)


def test_adjustment_summary_of_one_participant_by_hand():
    rows = kestrin6.summary(G7)
    assert list(rows[0]) == ["condition", "FigureKind", "FinAngle", "n", *ADJUSTMENT[3:]]
    assert [row["n"] for row in rows] == [3, 1]
    # 140, 150, 155: PSE 148.3333, SD sqrt(58.3333), SE SD / sqrt(3), t(0.975, 2) = 4.3027;
    # one trial of 170: no spread, illusion (170 - 150) / 150.
    assert_close(statistics(rows, ADJUSTMENT), [
        [1, 0, 15, 148.3333, 7.6376, 4.4096, 129.3604, 167.3062, -1.1111],
        [2, 1, 30, 170, NAN, NAN, NAN, NAN, 13.3333]])
    assert all(type(value) is float for row in rows for value in row.values()
               if value not in (row["condition"], row["FigureKind"], row["FinAngle"], row["n"]))


def test_adjustment_summary_pooled_by_hand():
    rows = kestrin6.summary([G7, H8])
    assert [row["participants"] for row in rows] == [2, 2]
    # Each participant's PSE: condition 1 148.3333 and 160, condition 2 170 and 185;
    # t(0.975, 1) = 12.7062.
    assert_close(statistics(rows, ADJUSTMENT), [
        [1, 0, 15, 154.1667, 8.2496, 5.8333, 80.0471, 228.2862, 2.7778],
        [2, 1, 30, 177.5, 10.6066, 7.5, 82.2035, 272.7965, 18.3333]])


def test_magnitude_summary_with_the_method_column_by_hand():
    rows = kestrin6.summary(I9)
    assert list(rows[0]) == ["condition", "FigureKind", "FinAngle", "n", "mean", "sd", "se",
                             "veridical"]
    assert_close(statistics(rows, ["n", "mean", "sd", "se", "veridical"]), [
        [2, 100, 14.1421, 10, 100], [1, 120.5, NAN, NAN, 100]])


def test_files_of_several_methods_are_summarised_per_method():
    with pytest.raises(ValueError, match="adjustment"):
        kestrin6.summary([G7, I9])
    tables = kestrin6.summary([G7, I9, H8], by_method=True)
    assert list(tables) == ["magnitude", "adjustment"]  # in the table's order
    assert repr(tables["magnitude"]) == repr(kestrin6.summary(I9))
    assert repr(tables["adjustment"]) == repr(kestrin6.summary([G7, H8]))
    assert repr(kestrin6.summary(G7, by_method=True)) == repr({"adjustment": kestrin6.summary(G7)})


def test_summaries_per_method_as_frames(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", FakePandas())
    tables = kestrin6.summary([G7, I9], True, by_method=True)
    kind, records, columns = tables["adjustment"]
    assert (kind, repr(records)) == ("frame", repr(kestrin6.summary(G7)))
    assert columns == list(records[0])
    kind, records, columns = kestrin6.read_results(G7, as_frame=True)
    assert columns == kestrin6.results_header("adjustment")


@pytest.mark.parametrize("lengths, repeats, seed, starts", [
    ([150, 150, 150], 2, 42, [182, 180, 119, 120, 180, 107]),
    ([100, 380, 3], 3, 7, [300, 4, 126, 399, 3, 89, 3, 120, 327]),
])
def test_adjustment_starts_are_the_cores(lengths, repeats, seed, starts):
    # The starts tests/experiment/adjustment_test.cpp pins for AdjustmentStarts of the same rows.
    rows = [{"ComparisonLength": length} for length in lengths]
    trials = kestrin6.adjustment_starts(rows, repeats, seed)
    assert trials == list(zip(kestrin6.trial_order(len(rows), repeats, seed), starts))


PLAN_ROWS = [{"FinAngle": 15, "ComparisonLength": 150}, {"FinAngle": 30, "ComparisonLength": 5},
             {"FinAngle": 45, "ComparisonLength": 390}]


def test_adjustment_starts_follow_the_trial_order_and_the_drawn_factors(tmp_path):
    trials = kestrin6.adjustment_starts(PLAN_ROWS, 6, 42)
    assert [condition for condition, _ in trials] == kestrin6.trial_order(3, 6, 42)
    for index, row in enumerate(PLAN_ROWS):
        starts = [start for condition, start in trials if condition == index]
        length = row["ComparisonLength"]
        shorter = {max(1, (length * f + 50) // 100) for f in range(70, 91)}
        longer = {min(399, (length * f + 50) // 100) for f in range(110, 131)}
        directions = [start in longer for start in starts]
        assert all(start in (longer if side else shorter) for start, side in zip(starts, directions))
        assert directions[0::2] == [directions[0]] * 3 and directions[1::2] == [not directions[0]] * 3
    # Fewer repeats are the start of more, as the trial order is; a plan file is its rows.
    assert kestrin6.adjustment_starts(PLAN_ROWS, 5, 42) == trials[:15]
    plan = tmp_path / "plan.csv"
    plan.write_text("FinAngle,ComparisonLength\n15,150\n30,$5\n45,390\n")
    assert kestrin6.adjustment_starts(plan, 6, 42) == trials
    assert kestrin6.adjustment_starts(kestrin6.read_plan(plan), numpy.int16(6), numpy.uint64(42)) \
        == trials
    assert kestrin6.adjustment_starts(PLAN_ROWS, 6, 43) != trials


@pytest.mark.parametrize("arguments, error, message", [
    ((PLAN_ROWS, 0, 1), ValueError, "repeats: '0' is not a whole number from 1 to 1000"),
    ((PLAN_ROWS, 2, -1), ValueError, "seed: '-1' is not a whole number from 0 to 18446744073709551615"),
    ((PLAN_ROWS, True, 1), TypeError, "repeats must be an int, not bool"),
    (([{"FinAngle": 1}] * 1001, 1000, 1), ValueError,
     "1001 conditions × 1000 repeats make 1001000 trials, more than a session may have (1000000)"),
    (([], 2, 1), ValueError, "adjustment_starts() needs at least one plan row"),
    (([[15, 150]], 2, 1), TypeError, "a plan row must be a mapping of fields, not list"),
    (([{"FinAngel": 15}], 2, 1), TypeError, "adjustment_starts() got an unexpected keyword argument 'FinAngel'"),
    (([{"FinAngle": 1.5}], 2, 1), TypeError, "FinAngle must be an int or a str, not float"),
    (([{"FinAngle": "abc"}], 2, 1), ValueError, "FinAngle: 'abc' は整数ではありません."),
    (("missing.csv", 2, 1), ValueError, "missing.csv: cannot be read: No such file or directory"),
])
def test_adjustment_starts_refuses_what_the_session_refuses(arguments, error, message):
    with pytest.raises(error) as raised:
        kestrin6.adjustment_starts(*arguments)
    assert str(raised.value) == message


@pytest.mark.parametrize("length, steps, step, moved", [
    (150, "", 1, (151, "+1")),
    (150, "+1", -10, (140, "+1-10")),
    (395, "", 10, (399, "+4")),  # cut by the bound, recorded as taken
    (399, "+4", 1, None),  # at the bound: the session beeps
    (1, "", -10, None),
    (5, "-1", -10, (1, "-1-4")),
    (150, "", 0, None),
])
def test_apply_step_is_the_sessions_rule(length, steps, step, moved):
    assert kestrin6.apply_step(length, steps, step) == moved


@pytest.mark.parametrize("arguments, error, message", [
    ((0, "", 1), ValueError, "length: '0' is not a whole number from 1 to 399"),
    ((400, "", 1), ValueError, "length: '400' is not a whole number from 1 to 399"),
    ((150, "+1+", 1), ValueError, "steps: '+1+' is not a steps cell (signed steps such as +1+1+10-1, or empty)"),
    ((150, b"", 1), TypeError, "steps must be a str, not bytes"),
    ((150, "", True), TypeError, "step must be an int, not bool"),
    ((150, "", 2**40), OverflowError, "step does not fit in 32 bits"),
])
def test_apply_step_refuses(arguments, error, message):
    with pytest.raises(error) as raised:
        kestrin6.apply_step(*arguments)
    assert str(raised.value) == message
