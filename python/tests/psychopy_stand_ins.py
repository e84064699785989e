"""Stand-ins for PsychoPy and PIL for running the README's PsychoPy examples as printed: a
window that keeps what each flip showed, images, texts, a clock and the keys a test gives."""

import pathlib
import types

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def readme_example(opening):
    """The code of the README's Python block that begins with the line opening."""
    if not README.exists():
        pytest.skip("the README is not beside the tests")
    text = README.read_text()
    start = text.index("```python\n" + opening) + len("```python\n")
    return text[start:text.index("```\n", start)]


def stand_in_modules(screen, wait_keys, seconds):
    """The modules to put in sys.modules: screen keeps the flips (its drawn, frames and on_flip
    lists), wait_keys is event.waitKeys, and the clock reads seconds once reset."""
    visual, event, core = (types.ModuleType(f"psychopy.{name}") for name in ("visual", "event", "core"))

    class Window:
        def __init__(self, *arguments, **options):
            pass

        def callOnFlip(self, call):
            screen.on_flip.append(call)

        def flip(self):
            screen.frames.append(list(screen.drawn))
            screen.drawn.clear()
            for call in screen.on_flip:
                call()
            screen.on_flip.clear()

        def close(self):
            pass

    class ImageStim:
        def __init__(self, win, **options):
            self.pos, self.image = options["pos"], None

        def draw(self):
            screen.drawn.append((self.pos, self.image))

    class TextStim:
        def __init__(self, win, text, **options):
            self.text = text

        def draw(self):
            screen.drawn.append(("text", self.text))

    class Clock:
        def reset(self):
            self.started = True

        def getTime(self):
            assert self.started, "the clock runs from the figure's flip"
            return seconds

    visual.Window, visual.ImageStim, visual.TextStim = Window, ImageStim, TextStim
    event.waitKeys = wait_keys
    core.Clock, core.quit = Clock, lambda: None
    psychopy = types.ModuleType("psychopy")
    psychopy.visual, psychopy.event, psychopy.core = visual, event, core
    image = types.ModuleType("PIL.Image")
    image.fromarray = lambda array: array  # the array as PsychoPy's image, untouched
    pil = types.ModuleType("PIL")
    pil.Image = image
    return {"psychopy": psychopy, "psychopy.visual": visual, "psychopy.event": event,
            "psychopy.core": core, "PIL": pil, "PIL.Image": image}
