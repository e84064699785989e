"""The arrays are the renderer's pixels: a seeded table of random fields on both panels, and the
form an image stimulus needs."""

import random

import numpy
import pytest

import kestrin6
from conftest import bmp_pixels


def kind_count():
    """The figure kinds are numbered from 0 up: the module draws each and refuses the next."""
    kind = 0
    while True:
        try:
            kestrin6.draw(FigureKind=kind)
        except ValueError:
            return kind
        kind += 1


# Ranges that reach the figures' edge cases (negative sizes, greys above 255, wide pens, fins
# past the panel) while every drawing stays quick; every kind of the table; and for a field
# without a range of its own (one the table gains), sizes around the panel's.
RANGES = {
    "ShaftLength": (-50, 450),
    "ShaftWidth": (-3, 40),
    "FrameGrey": (-10, 300),
    "InnerGrey": (0, 255),
    "FinGrey": (0, 300),
    "FrameThickness": (-2, 12),
    "FinThickness": (-2, 12),
    "FinLength": (-40, 260),
    "FinAngle": (-100, 400),
    "PairGap": (-20, 300),
    "FigureKind": (0, kind_count() - 1),
    "ComparisonLength": (-20, 450),
    "ComparisonHeight": (-5, 60),
}
OTHER_FIELD_RANGE = (-50, 450)


def random_fields(generator):
    """Some fields, each an int, a decimal text or a hexadecimal one."""
    fields = {}
    for name in generator.sample(kestrin6.FIELDS, generator.randint(1, len(kestrin6.FIELDS))):
        value = generator.randint(*RANGES.get(name, OTHER_FIELD_RANGE))
        form = generator.choice(["int", "text", "hex"])
        if form == "int":
            fields[name] = value
        elif form == "hex" and value >= 0:
            fields[name] = f"${value:X}"
        else:
            fields[name] = f"  {value}"
    return fields


CASES = [random_fields(random.Random(seed)) for seed in range(40)]


@pytest.mark.parametrize("comparison", [False, True], ids=["test", "comparison"])
@pytest.mark.parametrize("fields", CASES, ids=[f"case{i}" for i in range(len(CASES))])
def test_pixels_and_bytes_are_the_renderers(render, fields, comparison):
    code, bmp, errors = render(fields, comparison)
    assert code == 0, errors
    drawn = (kestrin6.draw_comparison if comparison else kestrin6.draw)(**fields)
    numpy.testing.assert_array_equal(drawn, bmp_pixels(bmp))
    assert kestrin6.bmp(comparison=comparison, **fields) == bmp


def test_array_is_an_image_stimulus():
    image = kestrin6.draw()
    assert image.shape == (400, 400, 3)
    assert image.dtype == numpy.uint8
    assert image.flags.c_contiguous and image.flags.writeable
    # The array owns its own pixels: it is not a view of memory the next drawing reuses.
    assert type(image.base).__name__ == "PyCapsule"
    before = image.copy()
    kestrin6.draw(FigureKind=3, FinThickness=9)
    numpy.testing.assert_array_equal(image, before)


@pytest.mark.parametrize("draw", [kestrin6.draw, kestrin6.draw_comparison])
def test_writing_into_an_array_never_reaches_a_later_one(render, draw):
    # Nothing but white is drawn here, so the panel behind the array stays white all through.
    blank = {"FrameThickness": 0, "FinThickness": 0, "ShaftWidth": 0, "ComparisonHeight": 0}
    _, bmp, _ = render(blank, comparison=draw is kestrin6.draw_comparison)
    assert (bmp_pixels(bmp) == 255).all()
    for _ in range(8):
        image = draw(**blank)
        numpy.testing.assert_array_equal(image, bmp_pixels(bmp))
        image[:] = 7
        del image


def test_default_figure_is_black_on_white_at_the_centre():
    image = kestrin6.draw()
    dark = numpy.argwhere(image.max(axis=2) == 0)
    # The shaft is 150 pixels long and the fins point inwards from its ends.
    assert dark[:, 1].max() - dark[:, 1].min() + 1 == 150
    assert set(numpy.unique(image)) == {0, 255}


def test_a_failed_drawing_leaves_the_next_one_exact(render):
    fields = {"FigureKind": 2, "FinThickness": 7, "FrameThickness": 5}
    with pytest.raises(ValueError):
        kestrin6.draw(FinThickness=7, FrameThickness=5, FinLength="x")
    _, bmp, _ = render(fields)
    numpy.testing.assert_array_equal(kestrin6.draw(**fields), bmp_pixels(bmp))
