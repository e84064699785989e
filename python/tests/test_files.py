"""bmp() and save() write the renderer's bytes, through the project's save."""

import os

import pytest

import kestrin6


@pytest.mark.parametrize("comparison", [False, True])
@pytest.mark.parametrize("name", ["figure.bmp", "figure.png", "FIGURE.PNG", "figure"])
def test_save_writes_the_renderers_file(render, tmp_path, name, comparison):
    fields = {"FigureKind": 1, "FinAngle": "$2D", "ComparisonLength": 120}
    theirs = tmp_path / ("renderer-" + name)
    kestrin6.save(tmp_path / name, comparison=comparison, **fields)
    render_to_file(render, theirs, fields, comparison)
    assert (tmp_path / name).read_bytes() == theirs.read_bytes()
    if name.lower().endswith(".png"):
        assert theirs.read_bytes().startswith(b"\x89PNG")
    else:
        assert theirs.read_bytes() == kestrin6.bmp(comparison=comparison, **fields)


def render_to_file(render, path, fields, comparison):
    # The renderer's own -o FILE, which chooses the format by the name as save() does.
    code, _, errors = render(fields, comparison, output=path)
    assert code == 0, errors


@pytest.mark.parametrize("name", ["figure.dat", "figure.TIFF", b"figure.\xff"])
def test_save_refuses_an_extension_of_no_image_format(tmp_path, name):
    # A file named so would hold a picture its name does not say; a bytes name need not be UTF-8.
    path = os.path.join(os.fsencode(tmp_path), name) if isinstance(name, bytes) else tmp_path / name
    with pytest.raises(ValueError, match="is not that of an image format kestrin6 writes"):
        kestrin6.save(path)
    assert list(tmp_path.iterdir()) == []


def test_save_takes_str_bytes_and_path_like(tmp_path):
    for path in (str(tmp_path / "a.bmp"), os.fsencode(tmp_path / "b.bmp"), tmp_path / "c.bmp"):
        kestrin6.save(path, FinAngle=60)
    assert {p.name for p in tmp_path.iterdir()} == {"a.bmp", "b.bmp", "c.bmp"}
    assert len({p.read_bytes() for p in tmp_path.iterdir()}) == 1


def test_save_replaces_a_file_whole(tmp_path):
    target = tmp_path / "figure.bmp"
    target.write_bytes(b"old")
    kestrin6.save(target, FigureKind=3)
    assert target.read_bytes() == kestrin6.bmp(FigureKind=3)
    assert [p.name for p in tmp_path.iterdir()] == ["figure.bmp"]


def test_save_failure_is_an_os_error_naming_the_path(tmp_path):
    target = tmp_path / "missing" / "figure.png"
    with pytest.raises(FileNotFoundError) as error:
        kestrin6.save(target)
    assert error.value.errno == 2
    assert str(target) in str(error.value) and "No such file or directory" in str(error.value)


def test_a_field_that_does_not_convert_writes_nothing(tmp_path):
    with pytest.raises(ValueError, match="^FinAngle: "):
        kestrin6.save(tmp_path / "figure.bmp", FinAngle="abc")
    assert list(tmp_path.iterdir()) == []


def test_bmp_is_the_renderers_standard_output(render):
    code, bmp, _ = render({})
    assert code == 0
    assert kestrin6.bmp() == bmp and len(bmp) == 54 + 400 * 400 * 3
