"""The module built on a copy of the field table with one more row, TestOnly (default 7, before
FigureKind; python/extra_field): a field that is a row of the table and nothing else is a keyword
of every drawing, a column of plans and results read as an int, and a keyword of the stub. Each
case runs in a fresh interpreter, which imports that module instead of the real one."""

import os
import subprocess
import sys
import textwrap

import pytest

from test_typing import mypy


def extra_module():
    folder = os.environ.get("KESTRIN_EXTRA_FIELD_MODULE")
    if not folder:
        pytest.skip("KESTRIN_EXTRA_FIELD_MODULE does not name the extra field's module")
    return os.path.abspath(folder)


def run_python(code, cwd):
    environment = {**os.environ, "PYTHONPATH": extra_module()}
    done = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True,
                          text=True, env=environment, cwd=cwd, check=False)
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_row_is_a_keyword_of_every_drawing(tmp_path):
    run_python("""
        import numpy, pytest, kestrin6
        assert kestrin6.__file__.startswith(%r)
        fields = list(kestrin6.FIELDS)
        assert fields.index("TestOnly") + 1 == fields.index("FigureKind")
        assert kestrin6.DEFAULTS["TestOnly"] == 7
        numpy.testing.assert_array_equal(kestrin6.draw(TestOnly="$10"), kestrin6.draw(TestOnly=16))
        assert kestrin6.bmp(TestOnly=numpy.int8(3)) == kestrin6.bmp()  # no drawing looks at it
        with pytest.raises(ValueError, match="^TestOnly: 'x' "):
            kestrin6.draw(TestOnly="x")
        with pytest.raises(TypeError, match="TestOnly must be an int or a str, not float"):
            kestrin6.draw_comparison(TestOnly=1.5)
        assert "    TestOnly            7       pixels      a row only the tests have" in kestrin6.draw.__doc__
    """ % extra_module(), tmp_path)


def test_the_drawing_tests_draw_the_row_too(tmp_path):
    run_python("""
        import sys
        sys.path.insert(0, %r)
        import kestrin6
        assert kestrin6.__file__.startswith(%r)
        from test_drawing import CASES
        cases = [fields for fields in CASES if "TestOnly" in fields]
        assert cases
        for fields in cases:
            kestrin6.draw(**fields)
    """ % (os.path.dirname(os.path.abspath(__file__)), extra_module()), tmp_path)


PLANNED_ROWS = (
    "participant,trial,condition,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,"
    "FrameThickness,FinThickness,FinLength,FinAngle,PairGap,TestOnly,FigureKind,"
    "ComparisonLength,ComparisonHeight,response,rt_ms,time,seed,plan,planned_trials\n"
    "X1,1,1,150,1,0,255,0,1,1,50,15,150,9,0,150,1,130,801,2026-12-16T11:00:01+09:00,9,{plan},2\n"
    "X1,2,2,150,1,0,255,0,1,1,50,30,150,-4,1,150,1,85.5,802,2026-12-16T11:00:02+09:00,9,{plan},2\n"
).format(plan="ab" * 32)


def test_the_row_is_a_column_of_plans_and_results_read_as_an_int(tmp_path):
    (tmp_path / "plan.csv").write_text("FinAngle,TestOnly\n45,$1F\n30,-2\n")
    (tmp_path / "X1_20261216-110000.csv").write_text(PLANNED_ROWS)
    run_python("""
        import kestrin6
        assert [(row["FinAngle"], row["TestOnly"]) for row in kestrin6.read_plan("plan.csv")] == \\
            [(45, 31), (30, -2)]
        rows = kestrin6.read_results("X1_20261216-110000.csv")
        assert [row["TestOnly"] for row in rows] == [9, -4]
        assert all(type(row["TestOnly"]) is int for row in rows)
        assert list(rows[0])[13:15] == ["TestOnly", "FigureKind"]
    """, tmp_path)


def test_the_row_is_a_keyword_of_the_stub(tmp_path):
    done = mypy(tmp_path, "import kestrin6\nkestrin6.save('x.png', TestOnly=3)\n"
                          "kestrin6.draw(TestOnly=1.5)\n", stubs=extra_module())
    assert done.returncode == 1
    assert done.stdout.splitlines() == [
        f'{tmp_path / "script.py"}:3: error: Argument "TestOnly" to "draw" has incompatible type '
        '"float"; expected "Union[SupportsIndex, str]"  [arg-type]']
