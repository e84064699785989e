"""What the tests share: the programs they compare the module with, named by the environment
(ctest sets it), and a reader of the renderer's BMP files that owes nothing to the module."""

import os
import pathlib
import subprocess

import numpy
import pytest

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
BMP_HEADERS = 54


def program(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} does not name the program")
    return path


@pytest.fixture(scope="session")
def render():
    """Runs kestrin-render -o OUTPUT (standard output by default) with the fields as Name=VALUE
    arguments: its exit code, standard output and standard error."""
    path = program("KESTRIN_RENDER")

    def run(fields, comparison=False, output="-"):
        arguments = [path, "-o", str(output), *(f"{name}={value}" for name, value in fields.items())]
        if comparison:
            arguments.append("--comparison")
        done = subprocess.run(arguments, capture_output=True, check=False)
        return done.returncode, done.stdout, done.stderr.decode()

    return run


def bmp_pixels(bmp):
    """A 400 x 400 24-bit BMP's pixels as rows from the top, RGB: the file holds the rows from
    the bottom, blue first, each 1200 bytes long (no padding at this width)."""
    rows = numpy.frombuffer(bmp, dtype=numpy.uint8, offset=BMP_HEADERS).reshape(400, 400, 3)
    return rows[::-1, :, ::-1]
