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
) -> _Image: ...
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
) -> _Image: ...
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
) -> bytes: ...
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
) -> None: ...
def parse_integer(text: str) -> int: ...
def parse_answer(text: str) -> float: ...
def read_plan(path: _Path) -> list[dict[str, int]]: ...
def trial_order(conditions: SupportsIndex, repeats: SupportsIndex, seed: SupportsIndex) -> list[int]: ...
@overload
def read_results(path: _Path, as_frame: Literal[False] = False) -> list[dict[str, Any]]: ...
@overload
def read_results(path: _Path, as_frame: Literal[True]) -> Any: ...  # pandas.DataFrame
@overload
def summary(paths: _Path | Iterable[_Path], as_frame: Literal[False] = False) -> list[dict[str, Any]]: ...
@overload
def summary(paths: _Path | Iterable[_Path], as_frame: Literal[True]) -> Any: ...  # pandas.DataFrame
