"""A field's value: the window's integer rules for a text, 32 bits for an int, and the errors a
Python caller gets."""

import numpy
import pytest

import kestrin6


@pytest.mark.parametrize(
    "text, value",
    [("$1F", 31), ("0x1f", 31), ("X1F", 31), ("  12", 12), ("08", 8), ("+7", 7),
     ("$FFFFFFFF", -1), ("-2147483648", -2147483648), ("2147483647", 2147483647)],
)
def test_text_follows_the_window_rules(text, value):
    assert kestrin6.parse_integer(text) == value
    numpy.testing.assert_array_equal(kestrin6.draw(FinAngle=text), kestrin6.draw(FinAngle=value))


@pytest.mark.parametrize("text", ["", "abc", "1.5", "1e3", "3,000", "12 ", "\t1", "-$10",
                                  "2147483648", "１２"])
def test_text_that_does_not_convert(text):
    message = f"'{text}' は整数ではありません."
    with pytest.raises(ValueError) as error:
        kestrin6.parse_integer(text)
    assert str(error.value) == message
    with pytest.raises(ValueError) as error:
        kestrin6.draw(FinLength=text)
    assert str(error.value) == f"FinLength: {message}"


def test_the_first_bad_field_in_the_drawing_order_is_named():
    with pytest.raises(ValueError, match="^ShaftWidth: 'b'"):
        kestrin6.draw(PairGap="c", ShaftWidth="b", FinAngle="a")


def test_a_bad_text_fails_the_comparison_panel_too(render):
    # Both drawings run, as in the window and the renderer.
    code, _, errors = render({"ShaftLength": "abc"}, comparison=True)
    assert code == 2 and "'abc' は整数ではありません" in errors
    with pytest.raises(ValueError, match="^ShaftLength: 'abc' は整数ではありません.$"):
        kestrin6.draw_comparison(ShaftLength="abc")


@pytest.mark.parametrize("name", ["ComparisonLength", "ComparisonHeight"])
def test_comparison_sizes_read_a_bad_text_as_zero(name):
    numpy.testing.assert_array_equal(kestrin6.draw_comparison(**{name: "abc"}),
                                     kestrin6.draw_comparison(**{name: 0}))


@pytest.mark.parametrize("value", [2**31, -2**31 - 1, 2**64, numpy.int64(2**40)])
def test_int_beyond_32_bits(value):
    with pytest.raises(OverflowError, match="^FinAngle: "):
        kestrin6.draw(FinAngle=value)


def test_ints_at_the_32_bit_limits_draw():
    for value in (2**31 - 1, -2**31):
        kestrin6.draw(ShaftLength=value, ComparisonLength=value)


def test_numpy_integers_are_ints():
    numpy.testing.assert_array_equal(kestrin6.draw(FinAngle=numpy.int32(45)),
                                     kestrin6.draw(FinAngle=45))


@pytest.mark.parametrize("value", [1.5, 30.0, True, numpy.bool_(True), None, b"30", [30]])
def test_other_types(value):
    with pytest.raises(TypeError, match=f"^FinAngle must be an int or a str, not {type(value).__name__}$"):
        kestrin6.draw(FinAngle=value)


@pytest.mark.parametrize("function", [kestrin6.draw, kestrin6.draw_comparison, kestrin6.bmp])
def test_unknown_field_is_named(function):
    with pytest.raises(TypeError, match="unexpected keyword argument 'FinAngel'"):
        function(FinAngel=30)


@pytest.mark.parametrize("value", [4, -1, "7", "x"])
def test_figure_kind_outside_0_to_3(value):
    with pytest.raises(ValueError, match=f"^FigureKind must be 0, 1, 2 or 3, not '{value}'$"):
        kestrin6.draw(FigureKind=value)


def test_fields_and_defaults():
    assert kestrin6.FIELDS == ("ShaftLength", "ShaftWidth", "FrameGrey", "InnerGrey", "FinGrey",
                               "FrameThickness", "FinThickness", "FinLength", "FinAngle",
                               "PairGap", "FigureKind", "ComparisonLength", "ComparisonHeight")
    assert list(kestrin6.DEFAULTS) == list(kestrin6.FIELDS)
    numpy.testing.assert_array_equal(kestrin6.draw(**kestrin6.DEFAULTS), kestrin6.draw())


def test_help_lists_every_field_with_its_default_and_unit():
    for function in (kestrin6.draw, kestrin6.draw_comparison, kestrin6.bmp, kestrin6.save):
        lines = function.__doc__.splitlines()
        for name, default in kestrin6.DEFAULTS.items():
            assert any(line.split()[:2] == [name, str(default)] for line in lines), name
    assert "degrees" in kestrin6.draw.__doc__ and "pixels" in kestrin6.draw.__doc__


@pytest.mark.parametrize(
    "text, value",
    [("120", 120.0), ("95.5", 95.5), ("０９５．５", 95.5), (" 12 ", 12.0), ("\u300012\u3000", 12.0),
     ("7.", 7.0), ("0", 0.0)],
)
def test_answers(text, value):
    assert kestrin6.parse_answer(text) == value


@pytest.mark.parametrize("text", ["", "-1", "+1", "1e3", "1,000", "abc", "1.2.3"])
def test_no_answer(text):
    with pytest.raises(ValueError, match="is not an answer"):
        kestrin6.parse_answer(text)


def stub_path():
    """The stub beside the module as it is imported: the build writes kestrin6.pyi from its
    template and the field table, an installed package holds it as __init__.pyi."""
    import pathlib

    module = pathlib.Path(kestrin6.__file__)
    name = "__init__.pyi" if module.name.startswith("__init__") else "kestrin6.pyi"
    return module.parent / name


def test_stub_declares_the_module():
    import ast

    stub = ast.parse(stub_path().read_text())
    functions = {node.name: node for node in stub.body if isinstance(node, ast.FunctionDef)}
    assert any(getattr(node, "target", None) and node.target.id == "__version__" for node in stub.body)
    public = {name for name in dir(kestrin6) if not name.startswith("_")}
    names = {node.target.id for node in stub.body
             if isinstance(node, ast.AnnAssign) and not node.target.id.startswith("_")}
    classes = {node.name: node for node in stub.body
               if isinstance(node, ast.ClassDef) and not node.name.startswith("_")}
    assert public == set(functions) | names | set(classes)
    for name, node in classes.items():
        members = {member.name for member in node.body if isinstance(member, ast.FunctionDef)}
        assert members - {"__init__"} == {member for member in dir(getattr(kestrin6, name))
                                          if not member.startswith("_")}, name
    for name in ("draw", "draw_comparison", "bmp", "save"):
        keywords = [a.arg for a in functions[name].args.kwonlyargs if a.arg != "comparison"]
        assert keywords == list(kestrin6.FIELDS), name


@pytest.mark.parametrize("function", [kestrin6.draw, kestrin6.draw_comparison, kestrin6.bmp])
def test_a_nul_in_a_text_shows_in_the_message(function):
    with pytest.raises(ValueError) as error:
        function(FinAngle="30\x00")
    assert str(error.value) == "FinAngle: '30\\x00' は整数ではありません."
    with pytest.raises(ValueError, match=r"^'1\\x00' is not an answer"):
        kestrin6.parse_answer("1\x00")


@pytest.mark.parametrize("call, message", [
    (lambda: kestrin6.draw(FinAngle="3\udcff"), "FinAngle: '3\\udcff' holds a lone surrogate"),
    (lambda: kestrin6.bmp(FigureKind="\ud800"), "FigureKind: '\\ud800' holds a lone surrogate"),
    (lambda: kestrin6.parse_integer("\udcff"), "text: '\\udcff' holds a lone surrogate"),
    (lambda: kestrin6.parse_answer("\udcff"), "text: '\\udcff' holds a lone surrogate"),
])
def test_a_lone_surrogate_in_a_text_is_named(call, message):
    with pytest.raises(ValueError) as error:
        call()
    assert str(error.value).startswith(message)


def test_a_lone_surrogate_in_a_field_name_is_an_unknown_field():
    with pytest.raises(TypeError) as error:
        kestrin6.draw(**{"Fin\udcffAngle": 30})
    assert str(error.value) == "draw() got an unexpected keyword argument 'Fin\\udcffAngle'"


def test_defaults_cannot_be_changed():
    with pytest.raises(TypeError):
        kestrin6.DEFAULTS["FinAngle"] = 45
    assert kestrin6.DEFAULTS["FinAngle"] == 30


def test_help_and_stub_say_what_each_function_raises():
    import ast

    stub = ast.parse(stub_path().read_text())
    definitions = [node for node in stub.body if isinstance(node, ast.FunctionDef)]
    classes = [node for node in stub.body
               if isinstance(node, ast.ClassDef) and not node.name.startswith("_")]
    assert {node.name for node in definitions + classes} == {
        name for name in dir(kestrin6) if callable(getattr(kestrin6, name)) and not name.startswith("_")}
    documented = [(getattr(kestrin6, node.name), node) for node in definitions + classes]
    # A class's methods that say what they raise say it in the stub too.
    for node in classes:
        documented += [(getattr(getattr(kestrin6, node.name), method.name), method)
                       for method in node.body if isinstance(method, ast.FunctionDef)
                       and "\nRaises:\n" in (ast.get_docstring(method) or "")]
    for call, node in documented:
        doc = call.__doc__
        raises = doc[doc.index("\nRaises:\n"):].strip("\n")
        assert raises.splitlines()[1].startswith("    ") and ": " in raises.splitlines()[1]
        stub_doc = ast.get_docstring(node)
        assert stub_doc[stub_doc.index("\nRaises:\n"):].strip("\n") == raises, node.name
    assert "ImportError" in kestrin6.__doc__ and "numpy" in kestrin6.__doc__
