// The experiment window as a page: builds the controls (controls.mjs) and the panels
// (panels.mjs) of the layout, wires the events to the engine's two drawings and the save
// (save.mjs), and keeps the desktop window's rules of focus and keys. Every drawing reads the
// fields afresh; a field that does not convert ends the drawing with the error box, leaving its
// panel white, as the desktop window does.
import { beep } from "../common/beep.mjs";
import { buildControls } from "./controls.mjs";
import { createErrorBox } from "./error_box.mjs";
import { CLIENT_HEIGHT, CLIENT_WIDTH, WINDOW_CAPTION } from "./layout.mjs";
import { applicationTitle } from "./names.mjs";
import { buildPanels } from "./panels.mjs";
import { saveTestPanel } from "./save.mjs";

// The layout is pageLayout's, with the field table's texts.
export function buildWindow(document, engine, layout) {
    const form = document.getElementById("Form1");
    form.style.width = `${CLIENT_WIDTH}px`;
    form.style.height = `${CLIENT_HEIGHT}px`;
    const title = applicationTitle(decodeURIComponent(document.location?.pathname ?? ""));
    const errorBox = createErrorBox(document, title, () => beep());

    const guarded = (handler) => (...args) => {
        try {
            handler(...args);
        } catch (error) {
            errorBox.show(error instanceof Error ? error.message : String(error));
        }
    };

    const { controls, radios } = buildControls(document, form, engine, layout, {
        onSpinChange: guarded(() => button2Click()),
    });

    // What scripts and tests can read of the page: whether both panels stand on whole device
    // pixels, how many drawings of each panel have run, and the fields a drawing gives the engine.
    const page = {
        exact: null,
        drawings: { test: 0, comparison: 0 },
        engine,
        fields: () => fieldTexts(),
    };
    const panels = buildPanels(document, form, engine, page);

    // Every field of the table, as its control holds it: the text of an edit box or a spin box,
    // the checked item of the radio group.
    function fieldTexts() {
        const fields = {};
        for (const { id, field } of layout.fields) {
            fields[field.name] = field.reading === "RadioGroup"
                ? radios.findIndex((radio) => radio.checked)
                : controls[id].value;
        }
        return fields;
    }

    function button1Click() {
        page.drawings.test += 1;
        panels.drawTest(fieldTexts());
        button2Click();
    }
    function button2Click() {
        page.drawings.comparison += 1;
        panels.drawComparison(fieldTexts());
    }
    function button3Click() {
        saveTestPanel(document, engine, controls.Edit3.value, panels.testPanelFields());
        controls.Button1.focus();
    }
    function closeWindow() {
        window.close();
        // A page opened from a file or a link may not close itself: it says it has ended instead.
        if (!window.closed) {
            form.hidden = true;
            panels.warning.hidden = true;
            document.getElementById("ClosedNotice").hidden = false;
        }
    }

    controls.Button1.addEventListener("click", guarded(button1Click));
    controls.Button3.addEventListener("click", guarded(button3Click));
    controls.BitBtn1.addEventListener("click", closeWindow);
    for (const radio of radios) radio.addEventListener("change", guarded(button1Click));
    controls.Edit6.addEventListener(
        "input",
        guarded((event) => {
            if (!event.isComposing) button1Click();
        }),
    );
    controls.Edit6.addEventListener("compositionend", guarded(button1Click));

    installKeys(document, controls, radios);

    page.formCreate = guarded(button1Click);
    return page;
}

// Accelerators and the tab sequence's wrap-around; Enter and Escape need nothing: a focused
// button clicks on Enter and Space by itself, and the window has no default or cancel button.
function installKeys(document, controls, radios) {
    const typesNoText = (element) =>
        element === controls.BitBtn1 || element === controls.Button1 ||
        element === controls.Button3 || radios.includes(element);
    document.addEventListener(
        "keydown",
        (event) => {
            if (document.querySelector("dialog[open]")) return;
            const isC = event.key === "c" || event.key === "C" || event.code === "KeyC";
            if (isC && !event.ctrlKey && !event.metaKey &&
                (event.altKey || typesNoText(event.target))) {
                event.preventDefault();
                controls.BitBtn1.click();
                return;
            }
            if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) return;
            // The sequence closes on itself, as in a window: past Edit3 comes BitBtn1 again.
            if (!event.shiftKey && event.target === controls.Edit3) {
                event.preventDefault();
                controls.BitBtn1.focus();
            } else if (event.shiftKey && event.target === controls.BitBtn1) {
                event.preventDefault();
                controls.Edit3.focus();
                controls.Edit3.select();
            }
        },
        true,
    );
}

export async function startWindow(document, createEngine, layout) {
    document.title = WINDOW_CAPTION;
    const engine = await createEngine();
    const page = buildWindow(document, engine, layout);
    globalThis.kestrin6Page = page;
    page.formCreate();
    // The first control of the tab sequence, without scrolling a small window away from the
    // panels.
    document.getElementById("BitBtn1").focus({ preventScroll: true });
    page.ready = true;
    return page;
}
