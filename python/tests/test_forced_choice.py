"""Constant stimuli and staircases run from Python through the module's design: a seeded simulated
observer answers, the rows go to a results file under results_header, read_results and summary
read it back; the rows equal those SessionRun writes for the same plan, seed and answers; the
summary's fit is fit_psychometric's for the same trials; the fitted PSE's interval holds the
observer's PSE about 95 % of the time; a staircase resumed from a file's rows goes on where it
stood; and what the design calls refuse."""

import csv
import hashlib
import math
import os
import subprocess

import numpy
import pytest

import kestrin6

# The observer: PSE 158 px against a shaft of 150 (an illusion of 5.3 %), SD 8 px.
PSE, SD = 158, 8
# Constant stimuli: one condition of 8 levels around the PSE; a second condition (another fin
# angle) of 2 levels, so that rows, conditions and levels differ.
CONSTANT_PLAN = "ShaftLength,FinAngle,ComparisonLength\n" + "".join(
    f"150,30,{length}\n" for length in range(144, 173, 4))
TWO_CONDITIONS = "FinAngle,ComparisonLength\n30,140\n45,150\n30,160\n45,170\n"
# Staircases: two conditions (plan rows) with their own shafts.
STAIRCASE_PLAN = "ShaftLength,FinAngle,ComparisonLength\n150,30,150\n120,45,150\n"


def write_plan(folder, text, name="plan.csv"):
    path = folder / name
    path.write_text(text)
    return path


def digest(plan):
    return hashlib.sha256(plan.read_bytes()).hexdigest()


def row(trial, condition, fields, longer, seed, plan, planned, method, **cells):
    return {"participant": "P01", "trial": trial, "condition": condition, **fields,
            "response": int(longer), "rt_ms": 700, "time": "2026-12-17T09:00:00+09:00",
            "seed": seed, "plan": digest(plan), "planned_trials": planned, "method": method,
            **cells}


def write_rows(path, method, rows, mode="w"):
    with open(path, mode, newline="") as out:
        results = csv.DictWriter(out, kestrin6.results_header(method), lineterminator="\n")
        if mode == "w":
            results.writeheader()
        results.writerows(rows)


def constant_rows(plan, repeats, seed, observer):
    """A constant-stimuli session as a script runs it: the session's order, each row's length."""
    conditions = kestrin6.read_plan(plan)
    trials = kestrin6.constant_order(plan, repeats, seed)
    rows = []
    for trial, (index, _, _) in enumerate(trials, start=1):
        fields = conditions[index]
        longer = observer.answers_longer(fields["ComparisonLength"])
        rows.append(row(trial, index + 1, fields, longer, seed, plan, len(trials), "constant"))
    return rows


def staircase_rows(plan, staircase, observer, first_trial=1, until=None):
    """A staircase session as a script runs it: the length the staircase gives, its marks; up to
    trial `until` when given."""
    conditions = kestrin6.read_plan(plan)
    rows = []
    trial = first_trial
    while not staircase.finished and (until is None or trial <= until):
        condition, _, length = staircase.next()
        fields = {**conditions[condition], "ComparisonLength": length}
        longer = observer.answers_longer(length)
        marks = staircase.answer(longer)
        rows.append(row(trial, condition + 1, fields, longer, staircase.seed, plan,
                        staircase.planned_trials, "staircase", **marks))
        trial += 1
    return rows


def python_session(folder, plan, method, seed, observer_seed, repeats=2, **settings):
    observer = kestrin6.SimulatedObserver(PSE, SD, seed=observer_seed)
    if method == "constant":
        rows = constant_rows(plan, repeats, seed, observer)
    else:
        rows = staircase_rows(plan, kestrin6.Staircase(plan, seed, **settings), observer)
    path = folder / f"P01_{method}_{seed}_{observer_seed}.csv"
    write_rows(path, method, rows)
    return path


def native_session(folder, plan, method, seed, observer_seed, repeats=2, reversals=12, trials=60):
    driver = os.environ.get("KESTRIN_SESSION_DRIVER")
    if not driver:
        pytest.skip("KESTRIN_SESSION_DRIVER does not name the native session driver")
    folder.mkdir()
    done = subprocess.run([driver, str(plan), method, str(seed), str(repeats), str(reversals),
                           str(trials), str(PSE), str(SD), str(observer_seed), str(folder)],
                          capture_output=True, text=True, check=True)
    return done.stdout.strip()


def without_time(rows):
    return [{name: value for name, value in trial.items() if name != "time"} for trial in rows]


@pytest.mark.parametrize("method, plan_text, settings", [
    ("constant", CONSTANT_PLAN, {"repeats": 3}),
    ("constant", TWO_CONDITIONS, {"repeats": 5}),
    ("staircase", STAIRCASE_PLAN, {}),
    ("staircase", STAIRCASE_PLAN, {"reversals": 4, "trials": 9}),
], ids=["constant", "constant, two conditions", "staircase", "staircase, short"])
def test_the_python_design_writes_the_native_sessions_rows(tmp_path, method, plan_text, settings):
    plan = write_plan(tmp_path, plan_text)
    ours = kestrin6.read_results(python_session(tmp_path, plan, method, 20261217, 5, **settings))
    theirs = kestrin6.read_results(
        native_session(tmp_path / "native", plan, method, 20261217, 5, **settings))
    assert len(ours) >= 10
    assert without_time(ours) == without_time(theirs)
    assert {trial["method"] for trial in ours} == {method}
    if method == "staircase":
        # The lengths follow the answers: not the plan's ComparisonLength.
        assert {trial["ComparisonLength"] for trial in ours} - {150} and \
            {trial["staircase"] for trial in ours} == {1, 2}
        assert all(type(trial[name]) is int for trial in ours
                   for name in ("staircase", "reversal", "step"))


def test_the_constant_order_is_every_row_per_repeat_grouped_into_conditions(tmp_path):
    plan = write_plan(tmp_path, TWO_CONDITIONS)
    trials = kestrin6.constant_order(plan, 4, 9)
    assert [index for index, _, _ in trials] == kestrin6.trial_order(4, 4, 9)
    # Rows 0 and 2 are one condition (FinAngle 30), 1 and 3 the other, in plan order.
    assert {(index, condition, level) for index, condition, level in trials} == {
        (0, 0, 0), (1, 1, 0), (2, 0, 1), (3, 1, 1)}
    rows = kestrin6.read_plan(plan)
    assert kestrin6.constant_order(rows, numpy.int8(4), numpy.uint64(9)) == trials
    assert kestrin6.constant_order(plan, 3, 9) == trials[:12]


# One condition of 15 levels at each of two fin angles, as a range and a list, and spelled out.
SWEPT_PLAN = 'ShaftLength,FinAngle,ComparisonLength\n150,"30,45",85..127:3\n'
SPELLED_OUT_PLAN = "ShaftLength,FinAngle,ComparisonLength\n" + "".join(
    f"150,{angle},{length}\n" for angle in (30, 45) for length in range(85, 128, 3))


def test_a_plans_ranges_and_lists_run_as_the_rows_they_spell_out(tmp_path):
    swept = write_plan(tmp_path, SWEPT_PLAN, "swept.csv")
    spelled = write_plan(tmp_path, SPELLED_OUT_PLAN, "spelled.csv")
    assert len(kestrin6.read_plan(spelled)) == 30
    assert kestrin6.read_plan(swept) == kestrin6.read_plan(spelled)
    trials = kestrin6.constant_order(swept, 3, 11)
    assert trials == kestrin6.constant_order(spelled, 3, 11)
    assert {(condition, level) for _, condition, level in trials} == {
        (condition, level) for condition in (0, 1) for level in range(15)}
    sessions = []
    for plan in (swept, spelled):
        (tmp_path / plan.stem).mkdir()
        sessions.append(kestrin6.read_results(
            python_session(tmp_path / plan.stem, plan, "constant", 11, 5, repeats=3)))
    # The same trials; each file names its own plan by the digest of its bytes.
    assert [{**trial, "plan": ""} for trial in sessions[0]] == [
        {**trial, "plan": ""} for trial in sessions[1]]
    assert {trial["plan"] for trial in sessions[0]} == {digest(swept)}
    bad = write_plan(tmp_path, "ShaftLength,ComparisonLength\n150,85..127:0\n", "bad.csv")
    with pytest.raises(ValueError) as refused:
        kestrin6.read_plan(bad)
    assert str(refused.value) == f"the step of a range must be 1 or more ({bad}: line 2, column 2)"


def summarised(path):
    [condition] = kestrin6.summary(path)
    return condition


def tally(rows):
    levels = sorted({trial["ComparisonLength"] for trial in rows})
    longer = [sum(trial["response"] == 1 for trial in rows if trial["ComparisonLength"] == level)
              for level in levels]
    total = [sum(trial["ComparisonLength"] == level for trial in rows) for level in levels]
    return levels, longer, total


def courses(rows):
    """Each staircase's (start_length, trials) in the staircases' order, as the summary takes
    them."""
    starts = {}
    for trial in rows:
        start = starts.setdefault(trial["staircase"], [trial["ComparisonLength"], 0])
        start[1] += 1
    return [tuple(starts[staircase]) for staircase in sorted(starts)]


@pytest.mark.parametrize("method, plan_text", [("constant", CONSTANT_PLAN),
                                               ("staircase", STAIRCASE_PLAN.split("120")[0])])
def test_the_summary_is_the_fit_of_the_trials(tmp_path, method, plan_text):
    plan = write_plan(tmp_path, plan_text.rstrip("\n") + "\n")
    path = python_session(tmp_path, plan, method, 3, 4, repeats=15)
    rows = kestrin6.read_results(path)
    summary = summarised(path)
    fit = kestrin6.fit_psychometric(*tally(rows), seed=summary["condition"],
                                    staircases=courses(rows) if method == "staircase" else None)
    assert fit["status"] == "ok"
    assert summary["n"] == len(rows)
    assert (summary["pse"], summary["pse_ci_low"], summary["pse_ci_high"], summary["sd"],
            summary["jnd"]) == (fit["pse"], *fit["pse_ci"], fit["sd"], fit["jnd"])
    assert summary["illusion_percent"] == pytest.approx((fit["pse"] - 150) / 150 * 100, rel=1e-12)
    assert all(type(value) is float for name, value in summary.items()
               if name not in ("condition", "FigureKind", "FinAngle", "n"))
    if method == "staircase":
        staircase = kestrin6.Staircase(plan, 3)
        staircase_rows(plan, staircase, kestrin6.SimulatedObserver(PSE, SD, seed=4))
        assert summary["reversal_pse"] == staircase.reversal_pse(0)
        assert abs(summary["reversal_pse"] - PSE) < 3 * SD


# Coverage: over SESSIONS simulated sessions the 95 % interval of the fitted PSE must hold the
# observer's PSE in about 95 % of them. The count is binomial, with an SD of 2.2 sessions of 100
# at 95 %: 95 % less 3 SDs, 88 to 99 of 100. Seen: constant stimuli (8 lengths x 15 trials) 97
# (193 of 200); staircases (one condition, the default stop: about 56 trials, the bootstrap
# running the staircases again) 93 (188 of 200, where resampling at the lengths shown held 177).
# About 7 s for both with the summary's 1000 resamples.
SESSIONS = 100


@pytest.mark.parametrize("method, plan_text, repeats, fewest", [
    ("constant", CONSTANT_PLAN, 15, 88), ("staircase", "ShaftLength\n150\n", 2, 88)])
def test_the_pse_interval_holds_the_observers_pse_about_95_percent_of_the_time(
        tmp_path, method, plan_text, repeats, fewest):
    plan = write_plan(tmp_path, plan_text)
    held = 0
    for session in range(SESSIONS):
        condition = summarised(python_session(tmp_path, plan, method, session, 1000 + session,
                                              repeats=repeats))
        held += condition["pse_ci_low"] <= PSE <= condition["pse_ci_high"]
    assert fewest <= held <= 99, f"{held} of {SESSIONS}"


def test_a_staircase_resumed_from_a_files_rows_goes_on_where_it_stood(tmp_path):
    plan = write_plan(tmp_path, STAIRCASE_PLAN)
    whole = kestrin6.Staircase(plan, 11, reversals=6, trials=20)
    uninterrupted = staircase_rows(plan, whole, kestrin6.SimulatedObserver(PSE, SD, seed=2))
    for cut in (1, 7, len(uninterrupted) - 1):
        path = tmp_path / f"cut{cut}.csv"
        observer = kestrin6.SimulatedObserver(PSE, SD, seed=2)
        first = kestrin6.Staircase(plan, 11, reversals=6, trials=20)
        write_rows(path, "staircase", staircase_rows(plan, first, observer, until=cut))
        resumed = kestrin6.Staircase.resume(plan, path, reversals=6, trials=20)
        assert (resumed.seed, resumed.answered, resumed.planned_trials) == (11, cut, first.planned_trials)
        assert resumed.next() == first.next()
        write_rows(path, "staircase", staircase_rows(plan, resumed, observer, first_trial=cut + 1),
                   mode="a")
        assert resumed.finished
        assert kestrin6.read_results(path) == uninterrupted
    assert kestrin6.Staircase.resume(kestrin6.read_plan(plan), path, reversals=6, trials=20).finished


def test_resume_refuses_a_file_it_cannot_go_on_with(tmp_path):
    plan = write_plan(tmp_path, STAIRCASE_PLAN)
    path = tmp_path / "P01.csv"
    observer = kestrin6.SimulatedObserver(PSE, SD, seed=2)
    write_rows(path, "staircase", staircase_rows(plan, kestrin6.Staircase(plan, 11), observer, until=5))
    cases = [
        ((plan, path), {"trials": 30}, f"{path}: it plans 240 trials, these settings 120"),
        ((write_plan(tmp_path, "ShaftLength\n150\n100\n", "other.csv"), path), {},
         f"{path}: its trials are of another plan"),
        (([{"ShaftLength": 100}, {"ShaftLength": 120}], path), {}, f"{path}: "),
    ]
    header_only = tmp_path / "header.csv"
    write_rows(header_only, "staircase", [])
    cases.append(((plan, header_only), {}, f"{header_only}: no answered trial to resume from"))
    constant = python_session(tmp_path, write_plan(tmp_path, TWO_CONDITIONS, "two.csv"), "constant", 1, 1)
    cases.append(((plan, constant), {}, f"{constant}: its trials are of constant, not of staircase"))
    # A row whose answer was changed: the next row is no longer the staircase's.
    text = path.read_text().splitlines(keepends=True)
    fields = text[2].split(",")
    response = kestrin6.results_header("staircase").index("response")
    fields[response] = "1" if fields[response] == "0" else "0"
    changed = tmp_path / "changed.csv"
    changed.write_text("".join(text[:2] + [",".join(fields)] + text[3:]))
    cases.append(((plan, changed), {}, f"{changed}: "))
    for arguments, settings, message in cases:
        with pytest.raises(ValueError) as raised:
            kestrin6.Staircase.resume(*arguments, **settings)
        assert str(raised.value).startswith(message), (message, str(raised.value))


def test_a_finished_staircase_and_its_answers(tmp_path):
    staircase = kestrin6.Staircase([{"ShaftLength": 100}], 1, reversals=1, trials=1)
    assert staircase.planned_trials == 2 and not staircase.finished
    with pytest.raises(TypeError, match="^longer must be a bool, not int$"):
        staircase.answer(1)
    staircase.answer(numpy.bool_(True))
    staircase.answer(False)
    assert staircase.finished and staircase.answered == 2
    for call in (staircase.next, lambda: staircase.answer(True)):
        with pytest.raises(ValueError, match="^every staircase has stopped: the run is finished$"):
            call()
    assert math.isnan(staircase.reversal_pse(0))
    with pytest.raises(ValueError, match="^condition: '1' is not a whole number from 0 to 0$"):
        staircase.reversal_pse(1)


@pytest.mark.parametrize("arguments, settings, error, message", [
    (([{}], -1), {}, ValueError, "seed: '-1' is not a whole number from 0 to 18446744073709551615"),
    (([{}], 1), {"reversals": 0}, ValueError, "reversals: '0' is not a whole number from 1 to 1000"),
    (([{}], 1), {"trials": 10001}, ValueError, "trials: '10001' is not a whole number from 1 to 10000"),
    (([{}], 1), {"trials": True}, TypeError, "trials must be an int, not bool"),
    (([], 1), {}, ValueError, "Staircase() needs at least one plan row"),
    (([{"FinAngel": 1}], 1), {}, TypeError, "Staircase() got an unexpected keyword argument 'FinAngel'"),
    (([{}] * 51, 1), {"trials": 10000}, ValueError,
     "51 conditions × 2 staircases × 10000 trials are more than a session may have (1000000)"),
    (("missing.csv", 1), {}, ValueError, "missing.csv: cannot be read: No such file or directory"),
])
def test_staircase_refuses_what_the_session_refuses(arguments, settings, error, message):
    with pytest.raises(error) as raised:
        kestrin6.Staircase(*arguments, **settings)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments, error, message", [
    ((TWO_CONDITIONS, 0, 1), ValueError, "repeats: '0' is not a whole number from 1 to 1000"),
    (([{"FinAngle": 1}] * 1001, 1000, 1), ValueError,
     "1001 conditions × 1000 repeats make 1001000 trials, more than a session may have (1000000)"),
    (([], 2, 1), ValueError, "constant_order() needs at least one plan row"),
])
def test_constant_order_refuses_what_the_session_refuses(arguments, error, message):
    with pytest.raises(error) as raised:
        kestrin6.constant_order(*arguments)
    assert str(raised.value) == message


def test_the_simulated_observer_answers_by_its_curve():
    observer = kestrin6.SimulatedObserver(100, 10, seed=7)
    for length, probability in ((100, 0.5), (110, 0.8413), (80, 0.0228)):
        share = numpy.mean([observer.answers_longer(length) for _ in range(4000)])
        assert share == pytest.approx(probability, abs=0.025)
    again = kestrin6.SimulatedObserver(100, 10, seed=7)
    other = kestrin6.SimulatedObserver(100, 10, seed=7)
    assert [again.answers_longer(100) for _ in range(50)] == [other.answers_longer(100) for _ in range(50)]
    for arguments, error in (((100, 0), ValueError), ((100, 5, 2), ValueError),
                             ((math.inf, 5), ValueError), ((100, True), TypeError)):
        with pytest.raises(error):
            kestrin6.SimulatedObserver(*arguments)


def test_calls_type_check_against_the_stub(tmp_path):
    from test_typing import mypy

    done = mypy(tmp_path, """
import numpy
import kestrin6

trials: list[tuple[int, int, int]] = kestrin6.constant_order("plan.csv", numpy.int64(2), 7)
staircase = kestrin6.Staircase([{"ShaftLength": 150}], numpy.uint64(3), reversals=8, trials=numpy.int16(40))
observer = kestrin6.SimulatedObserver(104, 6.0, seed=numpy.int64(1))
while not staircase.finished:
    condition, which, length = staircase.next()
    marks = staircase.answer(observer.answers_longer(length))
    step: int = marks["step"]
resumed: kestrin6.Staircase = kestrin6.Staircase.resume("plan.csv", "P01.csv", trials=40)
pse: float = resumed.reversal_pse(0) + resumed.answered + resumed.planned_trials + resumed.seed
""")
    assert done.returncode == 0, done.stdout + done.stderr
    done = mypy(tmp_path, "import kestrin6\nkestrin6.Staircase('plan.csv', 1).answer(1)\n"
                          "kestrin6.Staircase('plan.csv', 1, repeats=2)\n")
    assert done.returncode == 1
    assert 'Argument 1 to "answer" of "Staircase" has incompatible type "int"' in done.stdout, done.stdout
    assert 'Unexpected keyword argument "repeats"' in done.stdout, done.stdout


def test_forced_choice_files_are_summarised_per_method(tmp_path):
    from conftest import FIXTURES

    plan = write_plan(tmp_path, STAIRCASE_PLAN)
    constant = python_session(tmp_path, plan, "constant", 1, 2, repeats=10)
    staircase = python_session(tmp_path, plan, "staircase", 1, 2, trials=20)
    adjustment = FIXTURES / "G7_20261217-090000.csv"
    tables = kestrin6.summary([staircase, adjustment, constant], by_method=True)
    assert list(tables) == ["adjustment", "constant", "staircase"]  # in the table's order
    assert repr(tables["constant"]) == repr(kestrin6.summary(constant))
    assert repr(tables["staircase"]) == repr(kestrin6.summary(staircase))
    assert [row["condition"] for row in tables["staircase"]] == [1, 2]
    assert list(tables["staircase"][0])[-7:] == ["pse", "pse_ci_low", "pse_ci_high", "sd", "jnd",
                                                 "illusion_percent", "reversal_pse"]
    with pytest.raises(ValueError, match="constant"):
        kestrin6.summary([constant, staircase])
