"""bmp() and save() write the renderer's bytes, through the project's save."""

import os
import signal
import subprocess
import sys
import time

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


@pytest.mark.parametrize("name", ["x.png\x00.bmp", "a\x00b.bmp", b"a\x00b.bmp"])
def test_a_nul_in_the_path_is_refused_as_open_refuses_it(tmp_path, name):
    # The system would read the path up to the NUL: another file, in another format.
    path = os.path.join(os.fsencode(tmp_path), name) if isinstance(name, bytes) else tmp_path / name
    with pytest.raises(ValueError) as theirs:
        open(path, "wb")
    with pytest.raises(ValueError) as ours:
        kestrin6.save(path)
    assert str(ours.value) == str(theirs.value) == "embedded null byte"
    assert list(tmp_path.iterdir()) == []


def failed_open(path):
    try:
        open(path, "wb")
    except OSError as error:
        return error
    raise AssertionError(f"{path!r} opened")


@pytest.mark.parametrize("kind", ["str", "path", "bytes", "non-UTF-8 bytes", "surrogate str",
                                  "empty", "folder"])
def test_a_failed_save_is_the_os_error_open_raises(tmp_path, kind):
    missing = tmp_path / "missing"
    path = {"str": str(missing / "figure.png"), "path": missing / "figure.bmp",
            "bytes": os.fsencode(missing / "figure.bmp"),
            "non-UTF-8 bytes": os.fsencode(tmp_path) + b"/\xff\xfe/figure.bmp",
            "surrogate str": str(tmp_path / "\udcff" / "figure"), "empty": "",
            "folder": str(tmp_path) + "/"}[kind]
    theirs = failed_open(path)
    with pytest.raises(OSError) as ours:
        kestrin6.save(path)
    assert type(ours.value) is type(theirs)
    assert (ours.value.errno, ours.value.strerror, ours.value.filename) == \
        (theirs.errno, theirs.strerror, theirs.filename)
    assert str(ours.value) == str(theirs)


def wait_for_kernel_wait(child, wait_names=("wait_for_partner",)):
    """Waits until the child blocks where the kernel names the wait (wait_for_partner: opening a
    FIFO without a reader; pipe_write, anon_pipe_write since Linux 6.x: writing to a full one);
    False when the child has ended instead."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if child.poll() is not None:
            return False
        with open(f"/proc/{child.pid}/wchan") as wait:
            if wait.read() in wait_names:
                return True
        time.sleep(0.01)
    raise AssertionError(f"the save never waited in {wait_names}")


SAVE_TO_FIFO = """
import signal, sys
import kestrin6
if sys.argv[2] == "handled":
    signal.signal(signal.SIGINT, lambda *_: print("handled", flush=True))
try:
    kestrin6.save(sys.argv[1])
    print("saved")
except BaseException as error:
    print(type(error).__name__)
"""


def save_to_fifo(tmp_path, handler):
    fifo = tmp_path / "figure.bmp"
    os.mkfifo(fifo)
    child = subprocess.Popen([sys.executable, "-c", SAVE_TO_FIFO, str(fifo), handler],
                             stdout=subprocess.PIPE, text=True)
    assert wait_for_kernel_wait(child)
    child.send_signal(signal.SIGINT)
    return fifo, child


def test_ctrl_c_while_a_fifo_waits_for_its_reader_is_a_keyboard_interrupt(tmp_path):
    _, child = save_to_fifo(tmp_path, "default")
    output, _ = child.communicate(timeout=60)
    assert output == "KeyboardInterrupt\n"


def test_a_signal_whose_handler_returns_lets_the_save_go_on(tmp_path):
    # As Python's own calls do since PEP 475: the handler runs, then the wait starts again.
    fifo, child = save_to_fifo(tmp_path, "handled")
    assert child.stdout.readline() == "handled\n"
    assert wait_for_kernel_wait(child), child.stdout.read()
    assert fifo.read_bytes() == kestrin6.bmp()
    output, _ = child.communicate(timeout=60)
    assert output == "saved\n"


def test_ctrl_c_while_a_fifo_is_full_is_a_keyboard_interrupt(tmp_path):
    # The reader opens the FIFO and reads nothing: the save fills it and waits to write on.
    fifo = tmp_path / "figure.bmp"
    os.mkfifo(fifo)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        child = subprocess.Popen([sys.executable, "-c", SAVE_TO_FIFO, str(fifo), "default"],
                                 stdout=subprocess.PIPE, text=True)
        assert wait_for_kernel_wait(child, ("pipe_write", "anon_pipe_write"))
        child.send_signal(signal.SIGINT)
        try:
            output, _ = child.communicate(timeout=60)
        finally:
            child.kill()
        assert output == "KeyboardInterrupt\n"
    finally:
        os.close(reader)
