// A spin box: a text field with an up arrow above a down arrow at its right edge. Its value is
// its text read as an integer, or 0 when the text does not convert; a step replaces the text by
// the value plus or minus one, wrapping around at 32 bits, and reports one change. There are no
// limits. Typed characters other than digits, signs, the locale's decimal separator and control
// characters are refused with a beep; pasted text is not filtered.
//
// Steps: the Up and Down keys (each key-down, auto-repeat included), the mouse wheel while the
// box has the focus, and the arrows: a press takes the focus into the box; held, the arrow steps
// 400 ms after the press and every 100 ms after that while the pointer is over it; the release
// over it adds one step, a release elsewhere none.
import { releaseMouseCapture, takeMouseCapture } from "./mouse_capture.mjs";

const FIRST_REPEAT_MS = 400;
const REPEAT_MS = 100;

function localeDecimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
}

function isAcceptedCharacter(character, decimalSeparator) {
    const code = character.codePointAt(0);
    if (code < 0x20 || code === 0x7f) return character !== "\r" && character !== "\n";
    return (character >= "0" && character <= "9") || character === "+" || character === "-" ||
        character === decimalSeparator;
}

// parseValue(text): the integer a text converts to, or 0. onChange(): after every change of the
// text. onRefused(): a typed character was dropped.
export function createSpinEdit(document, { id, value, parseValue, onChange, onRefused }) {
    const decimalSeparator = localeDecimalSeparator();
    const root = document.createElement("div");
    root.className = "spin-edit";
    const input = document.createElement("input");
    input.type = "text";
    input.id = id;
    input.value = String(value);
    input.autocomplete = "off";
    input.spellcheck = false;
    input.inputMode = "numeric";
    root.append(input);

    const accepts = (text) => [...text].every((c) => isAcceptedCharacter(c, decimalSeparator));

    function setText(text) {
        if (text === input.value) return;
        input.value = text;
        onChange();
    }
    const currentValue = () => parseValue(input.value);
    const stepUp = () => setText(String((currentValue() + 1) | 0));
    const stepDown = () => setText(String((currentValue() - 1) | 0));

    input.addEventListener("keydown", (event) => {
        if (event.isComposing || event.ctrlKey || event.altKey || event.metaKey) return;
        if (event.key === "ArrowUp") {
            event.preventDefault();
            stepUp();
        } else if (event.key === "ArrowDown") {
            event.preventDefault();
            stepDown();
        } else if (event.key === "Enter") {
            event.preventDefault();
            onRefused();
        }
    });
    input.addEventListener("beforeinput", (event) => {
        if (event.inputType === "insertText" && event.data !== null && !accepts(event.data)) {
            event.preventDefault();
            onRefused();
        }
    });
    // An input method's text cannot be refused before it is in: take it back when it ends.
    let textBeforeComposition = null;
    input.addEventListener("compositionstart", () => {
        textBeforeComposition = input.value;
    });
    input.addEventListener("compositionend", (event) => {
        const before = textBeforeComposition;
        textBeforeComposition = null;
        if (!accepts(event.data ?? "")) {
            input.value = before;
            onRefused();
        } else if (input.value !== before) {
            onChange();
        }
    });
    input.addEventListener("input", (event) => {
        if (!event.isComposing && textBeforeComposition === null) onChange();
    });
    input.addEventListener(
        "wheel",
        (event) => {
            if (document.activeElement !== input || event.deltaY === 0) return;
            event.preventDefault();
            if (event.deltaY < 0) stepUp();
            else stepDown();
        },
        { passive: false },
    );

    for (const [direction, step] of [
        ["Up", stepUp],
        ["Down", stepDown],
    ]) {
        root.append(createArrow(document, input, `${id}${direction}`, direction, step));
    }

    return { root, input, stepUp, stepDown };
}

function createArrow(document, input, id, direction, step) {
    const arrow = document.createElement("div");
    arrow.id = id;
    arrow.className = `spin-arrow spin-arrow-${direction.toLowerCase()}`;
    arrow.setAttribute("aria-hidden", "true");
    let held = false;
    let pointerOver = false;
    let pointerId = null;
    let timer = null;

    const holder = { captureLost: () => endPress() };

    function endPress() {
        held = false;
        clearTimeout(timer);
        timer = null;
        arrow.classList.remove("pressed");
        if (pointerId !== null && arrow.hasPointerCapture?.(pointerId)) {
            arrow.releasePointerCapture(pointerId);
        }
        pointerId = null;
    }
    function showPressed() {
        arrow.classList.toggle("pressed", held && pointerOver);
    }
    function repeat() {
        if (!held) return;
        // Scheduled before stepping: a step whose drawing fails opens the error box, which ends
        // the press and with it this timer.
        timer = setTimeout(repeat, REPEAT_MS);
        if (pointerOver) step();
    }
    function isOver(event) {
        const rect = arrow.getBoundingClientRect();
        return event.clientX >= rect.left && event.clientX < rect.right &&
            event.clientY >= rect.top && event.clientY < rect.bottom;
    }

    arrow.addEventListener("pointerdown", (event) => {
        if (event.button !== 0) return;
        // Keeps the focus out of the arrow: it goes into the box.
        event.preventDefault();
        input.focus();
        takeMouseCapture(holder);
        held = true;
        pointerOver = true;
        pointerId = event.pointerId;
        arrow.setPointerCapture(event.pointerId);
        timer = setTimeout(repeat, FIRST_REPEAT_MS);
        showPressed();
    });
    arrow.addEventListener("pointermove", (event) => {
        if (!held) return;
        pointerOver = isOver(event);
        showPressed();
    });
    arrow.addEventListener("pointerup", (event) => {
        if (event.button !== 0 || !held) return;
        const releasedOver = isOver(event);
        endPress();
        releaseMouseCapture(holder);
        if (releasedOver) step();
    });
    for (const ending of ["pointercancel", "lostpointercapture"]) {
        arrow.addEventListener(ending, () => {
            if (!held) return;
            endPress();
            releaseMouseCapture(holder);
        });
    }
    return arrow;
}
