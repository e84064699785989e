"""A script that uses the module type-checks under mypy --strict against the stub, numpy's
integers included, and a call the module refuses does not."""

import os
import shutil
import subprocess
import sys

import pytest

import kestrin6

SCRIPT = """
import numpy
import numpy.typing
import kestrin6

image = kestrin6.draw(FinAngle=numpy.int64(45), ShaftLength=numpy.int32(120), FigureKind="$1")
pixels: numpy.typing.NDArray[numpy.uint8] = kestrin6.draw_comparison(ComparisonLength=numpy.uint16(90))
data: bytes = kestrin6.bmp(comparison=True, FinLength=numpy.uint8(40))
kestrin6.save("figure.png", comparison=True, FinGrey=numpy.int16(128))
order: list[int] = kestrin6.trial_order(numpy.int64(16), numpy.intp(2), numpy.uint64(7))
rows = kestrin6.read_plan("plan.csv")
kestrin6.draw(**rows[order[0]])
angle: int = kestrin6.DEFAULTS["FinAngle"]
value: int = kestrin6.parse_integer("$1F") + round(kestrin6.parse_answer("95.5"))
trials: list[tuple[int, int]] = kestrin6.adjustment_starts(rows, numpy.int64(2), numpy.uint64(7))
trials = kestrin6.adjustment_starts("plan.csv", 2, 7)
moved = kestrin6.apply_step(trials[0][1], "", numpy.int8(-10))
if moved is not None:
    length: int = moved[0]
    steps: str = moved[1]
header: list[str] = kestrin6.results_header(kestrin6.METHODS[1])
table: list[dict[str, object]] = kestrin6.summary(["a.csv", "b.csv"])
tables: dict[str, list[dict[str, object]]] = kestrin6.summary("a.csv", by_method=True)
frames: dict[str, object] = kestrin6.summary("a.csv", True, by_method=True)
"""


def mypy(tmp_path, code, stubs=None):
    """mypy --strict's verdict on code, against the stub of the module imported here or, given
    stubs, against the stub in that build folder."""
    if shutil.which("mypy") is None:
        pytest.skip("mypy is not installed (Debian: mypy)")
    script = tmp_path / "script.py"
    script.write_text(code)
    # An installed copy is a package with py.typed, which mypy finds in the Python it is told
    # of; a build folder holds the module and its stub side by side, named by MYPYPATH.
    environment = dict(os.environ)
    if stubs is not None:
        environment["MYPYPATH"] = stubs
    elif not os.path.basename(kestrin6.__file__).startswith("__init__"):
        environment["MYPYPATH"] = os.path.dirname(kestrin6.__file__)
    environment.pop("LD_PRELOAD", None)  # mypy is no part of a sanitizer build
    return subprocess.run(["mypy", "--strict", "--no-error-summary", "--python-executable",
                           sys.executable, "--cache-dir", str(tmp_path / "cache"), str(script)],
                          capture_output=True, text=True, env=environment, check=False)


def test_a_script_with_numpy_integers_type_checks(tmp_path):
    done = mypy(tmp_path, SCRIPT)
    assert done.returncode == 0, done.stdout + done.stderr


def test_a_float_field_does_not_type_check(tmp_path):
    done = mypy(tmp_path, "import kestrin6\nkestrin6.draw(FinAngle=1.5)\n")
    assert done.returncode == 1
    assert 'Argument "FinAngle" to "draw" has incompatible type "float"' in done.stdout


def test_a_method_is_one_of_the_tables(tmp_path):
    done = mypy(tmp_path, "import kestrin6\nkestrin6.results_header('adjustmnet')\n")
    assert done.returncode == 1
    methods = ", ".join(f"'{name}'" for name in kestrin6.METHODS)
    assert f'expected "Literal[{methods}]"' in done.stdout, done.stdout


def test_a_summary_by_method_is_no_list_of_rows(tmp_path):
    done = mypy(tmp_path, "import kestrin6\n"
                          "rows: list[dict[str, object]] = kestrin6.summary('a.csv', by_method=True)\n")
    assert done.returncode == 1
    assert "Incompatible types in assignment" in done.stdout
