# Type stubs of the kestrin6 extension module (built from python/*.cpp).

import os
from typing import Any, Final, Iterable, Literal, Mapping, SupportsIndex, overload

import numpy

_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
# A field's value: an int within 32 bits (numpy's integers too), or a text converted by the
# window's rules. (A bool passes for an int here, but is refused when called.)
_Value = SupportsIndex | str
_Image = numpy.ndarray[tuple[Literal[400], Literal[400], Literal[3]], numpy.dtype[numpy.uint8]]

__version__: Final[str]
FIELDS: Final[tuple[str, ...]]
DEFAULTS: Final[Mapping[str, int]]

def draw(
    *,
    ShaftLength: _Value = ...,
    ShaftWidth: _Value = ...,
    FrameGrey: _Value = ...,
    InnerGrey: _Value = ...,
    FinGrey: _Value = ...,
    FrameThickness: _Value = ...,
    FinThickness: _Value = ...,
    FinLength: _Value = ...,
    FinAngle: _Value = ...,
    PairGap: _Value = ...,
    FigureKind: _Value = ...,
    ComparisonLength: _Value = ...,
    ComparisonHeight: _Value = ...,
) -> _Image:
    """Draws the test figure: a (400, 400, 3) uint8 RGB array, row 0 at the top.

    Raises:
        TypeError: a field given as anything but an int or a str (a bool, numpy's
            too, a float, bytes), or a name that is no field's.
        OverflowError: an int beyond 32 bits.
        ValueError: a text that does not convert (naming the field, with the
            window's message), a text holding a lone surrogate, a FigureKind that is
            not 0, 1, 2 or 3.
    """
def draw_comparison(
    *,
    ShaftLength: _Value = ...,
    ShaftWidth: _Value = ...,
    FrameGrey: _Value = ...,
    InnerGrey: _Value = ...,
    FinGrey: _Value = ...,
    FrameThickness: _Value = ...,
    FinThickness: _Value = ...,
    FinLength: _Value = ...,
    FinAngle: _Value = ...,
    PairGap: _Value = ...,
    FigureKind: _Value = ...,
    ComparisonLength: _Value = ...,
    ComparisonHeight: _Value = ...,
) -> _Image:
    """Draws the comparison bar: a (400, 400, 3) uint8 RGB array, row 0 at the top.

    Raises:
        TypeError: a field given as anything but an int or a str (a bool, numpy's
            too, a float, bytes), or a name that is no field's.
        OverflowError: an int beyond 32 bits.
        ValueError: a text that does not convert (naming the field, with the
            window's message), a text holding a lone surrogate, a FigureKind that is
            not 0, 1, 2 or 3.
    """
def bmp(
    *,
    comparison: bool = False,
    ShaftLength: _Value = ...,
    ShaftWidth: _Value = ...,
    FrameGrey: _Value = ...,
    InnerGrey: _Value = ...,
    FinGrey: _Value = ...,
    FrameThickness: _Value = ...,
    FinThickness: _Value = ...,
    FinLength: _Value = ...,
    FinAngle: _Value = ...,
    PairGap: _Value = ...,
    FigureKind: _Value = ...,
    ComparisonLength: _Value = ...,
    ComparisonHeight: _Value = ...,
) -> bytes:
    """The test (or comparison) panel as the bytes of kestrin-render -o's BMP file.

    Raises:
        TypeError: a field given as anything but an int or a str (a bool, numpy's
            too, a float, bytes), or a name that is no field's.
        OverflowError: an int beyond 32 bits.
        ValueError: a text that does not convert (naming the field, with the
            window's message), a text holding a lone surrogate, a FigureKind that is
            not 0, 1, 2 or 3.
    """
def save(
    path: _Path,
    *,
    comparison: bool = False,
    ShaftLength: _Value = ...,
    ShaftWidth: _Value = ...,
    FrameGrey: _Value = ...,
    InnerGrey: _Value = ...,
    FinGrey: _Value = ...,
    FrameThickness: _Value = ...,
    FinThickness: _Value = ...,
    FinLength: _Value = ...,
    FinAngle: _Value = ...,
    PairGap: _Value = ...,
    FigureKind: _Value = ...,
    ComparisonLength: _Value = ...,
    ComparisonHeight: _Value = ...,
) -> None:
    """Saves the test (or comparison) panel at path as kestrin-render -o does.

    Raises:
        TypeError: a field given as anything but an int or a str (a bool, numpy's
            too, a float, bytes), or a name that is no field's.
        OverflowError: an int beyond 32 bits.
        ValueError: a text that does not convert (naming the field, with the
            window's message), a text holding a lone surrogate, a FigureKind that is
            not 0, 1, 2 or 3.
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: a name whose extension is no image format kestrin6 writes
            (before anything is drawn).
        OSError: the save failed, as open() raises it: the subclass of the errno
            (FileNotFoundError for a missing folder or an empty path,
            PermissionError, IsADirectoryError ...) with errno, strerror and
            filename, the path as given.
        KeyboardInterrupt: Ctrl-C while a FIFO waits for its reader or is full;
            after a signal whose handler returns, the save goes on (PEP 475).
    """
def parse_integer(text: str) -> int:
    """A field's text as the window converts it to a 32-bit integer.

    Raises:
        TypeError: text is no str.
        ValueError: a text that does not convert, with the window's message, or
            one holding a lone surrogate.
    """
def parse_answer(text: str) -> float:
    """An observer's typed answer by kestrin-session's rule.

    Raises:
        TypeError: text is no str.
        ValueError: a text that is no answer (a sign, an exponent, a comma, a
            letter), or one holding a lone surrogate.
    """
def read_plan(path: _Path) -> list[dict[str, int]]:
    """The conditions of a session plan, one dict of all thirteen fields per row.

    Raises:
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: a file that cannot be read (with the system's reason), that
            breaks the plan's format or has no data rows (naming the file), or a
            cell that does not convert (naming the file, the line and the column).
    """
def trial_order(conditions: SupportsIndex, repeats: SupportsIndex, seed: SupportsIndex) -> list[int]:
    """The 0-based conditions of kestrin-session's trials for a seed.

    Raises:
        TypeError: an argument that is no integer (a bool, numpy's too, a float, a
            str).
        ValueError: what kestrin-session refuses, in its words: repeats outside 1
            to 1000, conditions below 1, a seed outside 0 to 2**64 - 1, or more
            than 1000000 trials in all.
    """
@overload
def read_results(path: _Path, as_frame: Literal[False] = False) -> list[dict[str, Any]]:
    """A kestrin-session results file, one dict per answered trial.

    Raises:
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: a file that cannot be read (with the system's reason), or
            anything off the results format (naming the file and the line).
        ImportError: as_frame=True without pandas.

    Warns:
        UserWarning: a torn last line was left out, in kestrin-session's words.
    """
@overload
def read_results(path: _Path, as_frame: Literal[True]) -> Any:  # pandas.DataFrame
    """A kestrin-session results file, one dict per answered trial.

    Raises:
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: a file that cannot be read (with the system's reason), or
            anything off the results format (naming the file and the line).
        ImportError: as_frame=True without pandas.

    Warns:
        UserWarning: a torn last line was left out, in kestrin-session's words.
    """
@overload
def summary(paths: _Path | Iterable[_Path], as_frame: Literal[False] = False) -> list[dict[str, Any]]:
    """The table kestrin-session --summary prints for these results files.

    Raises:
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: no file, or a file read_results() refuses, or files that
            kestrin-session --summary refuses together (different plans, one
            session twice, two sessions of one participant), in its words.
        ImportError: as_frame=True without pandas.

    Warns:
        UserWarning: a torn last line, or a file without answers, was left out,
            in kestrin-session's words.
    """
@overload
def summary(paths: _Path | Iterable[_Path], as_frame: Literal[True]) -> Any:  # pandas.DataFrame
    """The table kestrin-session --summary prints for these results files.

    Raises:
        TypeError: a path that is no str, bytes or os.PathLike.
        ValueError: a path holding a NUL ("embedded null byte", as open() says).
        ValueError: no file, or a file read_results() refuses, or files that
            kestrin-session --summary refuses together (different plans, one
            session twice, two sessions of one participant), in its words.
        ImportError: as_frame=True without pandas.

    Warns:
        UserWarning: a torn last line, or a file without answers, was left out,
            in kestrin-session's words.
    """
