// The experiment window as a page: builds every control of the layout at its place, wires the
// events to the engine's two drawings and the save, and keeps the desktop window's rules of focus
// and keys. Every drawing reads the fields afresh; a field that does not convert ends the drawing
// with the error box, leaving its panel white, as the desktop window does.
import { beep } from "../common/beep.mjs";
import { createExactCanvas } from "../common/exact_canvas.mjs";
import { createErrorBox } from "./error_box.mjs";
import {
    BUTTONS,
    CLIENT_HEIGHT,
    CLIENT_WIDTH,
    PANELS,
    PATH_FIELD,
    WINDOW_CAPTION,
    radioItemPlaces,
} from "./layout.mjs";
import { applicationTitle, downloadName } from "./names.mjs";
import { createSpinEdit } from "./spin_edit.mjs";

const PANEL_SIZE = 400;

const CLOSE_PICTURE = `<svg class="close-picture" width="18" height="18" viewBox="0 0 18 18"
 shape-rendering="crispEdges" aria-hidden="true">
<rect x="4" y="0" width="10" height="4" fill="rgb(0,128,0)"/>
<rect x="6" y="1" width="6" height="2" fill="rgb(0,255,0)"/>
<rect x="3" y="5" width="12" height="13" fill="rgb(64,64,64)"/>
<rect x="5" y="7" width="8" height="11" fill="rgb(255,255,255)"/>
<polygon points="5,7 10,9 10,18 5,17" fill="rgb(128,64,0)"/>
<rect x="8" y="12" width="1" height="2" fill="rgb(255,255,0)"/>
</svg>`;

function place(element, { left, top, width, height }) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    if (width !== undefined) element.style.width = `${width}px`;
    if (height !== undefined) element.style.height = `${height}px`;
}

function whitePanel() {
    return new ImageData(
        new Uint8ClampedArray(PANEL_SIZE * PANEL_SIZE * 4).fill(255),
        PANEL_SIZE,
        PANEL_SIZE,
    );
}

// A test drawing that stops on a field leaves its panel cleared to white; the engine's file of
// that panel is the one of a figure in white on white, with no outline and no fins.
const WHITE_PANEL_FIELDS = { InnerGrey: "255", FrameThickness: "0", FinThickness: "0" };

// The layout is pageLayout's, with the field table's texts.
export function buildWindow(document, engine, layout) {
    const form = document.getElementById("Form1");
    form.style.width = `${CLIENT_WIDTH}px`;
    form.style.height = `${CLIENT_HEIGHT}px`;
    const title = applicationTitle(decodeURIComponent(document.location?.pathname ?? ""));
    const errorBox = createErrorBox(document, title, () => beep());
    const controls = {};

    const guarded = (handler) => (...args) => {
        try {
            handler(...args);
        } catch (error) {
            errorBox.show(error instanceof Error ? error.message : String(error));
        }
    };

    function newButton(id, captionHtml) {
        const button = document.createElement("button");
        button.type = "button";
        button.id = id;
        button.className = "button";
        button.innerHTML = captionHtml;
        place(button, BUTTONS[id]);
        if (BUTTONS[id].colour) button.style.color = BUTTONS[id].colour;
        form.append(button);
        return (controls[id] = button);
    }
    function newEdit({ id, left, top, width = 57, text, colour }) {
        const input = document.createElement("input");
        input.type = "text";
        input.id = id;
        input.className = "edit";
        input.value = text;
        input.autocomplete = "off";
        input.spellcheck = false;
        place(input, { left, top, width, height: 27 });
        if (colour) input.style.color = colour;
        form.append(input);
        return (controls[id] = input);
    }

    // The radio group of the figure kinds, one item a kind.
    let radios = [];
    function newRadioGroup({ id, left, top, width, height, field }) {
        const group = document.createElement("div");
        group.id = id;
        group.className = "radio-group";
        group.setAttribute("role", "radiogroup");
        group.setAttribute("aria-labelledby", `${id}Title`);
        place(group, { left, top, width, height });
        group.innerHTML = `<div class="radio-frame"></div><span class="radio-title" id="${id}Title"></span>`;
        group.querySelector(".radio-title").textContent = field.label;
        const itemPlaces = radioItemPlaces({ width, height, items: layout.figureKinds });
        radios = layout.figureKinds.map((caption, index) => {
            const item = document.createElement("label");
            item.className = "radio-item";
            place(item, itemPlaces[index]);
            const radio = document.createElement("input");
            radio.type = "radio";
            radio.name = field.name;
            radio.value = String(index);
            radio.id = `${id}Item${index}`;
            radio.checked = index === field.defaultValue;
            const text = document.createElement("span");
            text.textContent = caption;
            item.append(radio, text);
            group.append(item);
            return radio;
        });
        form.append(group);
        controls[id] = group;
    }

    const spinValue = (text) => {
        try {
            const value = engine.parseInteger(text);
            return Number.isInteger(value) ? value : 0;
        } catch {
            return 0;
        }
    };
    function newSpinEdit({ id, left, top, colour, field }) {
        const spin = createSpinEdit(document, {
            id,
            value: field.defaultValue,
            parseValue: spinValue,
            onChange: guarded(() => button2Click()),
            onRefused: () => beep(),
        });
        place(spin.root, { left, top, width: 73, height: 29 });
        if (colour) spin.input.style.color = colour;
        form.append(spin.root);
        controls[id] = spin.input;
    }

    // Each field's control by the kind its row of the field table names.
    const newFieldControl = {
        EditBox: (spec) => newEdit({ ...spec, text: String(spec.field.defaultValue) }),
        RadioGroup: newRadioGroup,
        SpinBox: newSpinEdit,
    };

    // In the tab sequence: BitBtn1, Button1, the fields' controls (Edit1 ... Edit11, RadioGroup1,
    // Edit12, SpinEdit1, SpinEdit2), Button3, Edit3.
    newButton(
        "BitBtn1",
        `<span class="bitbtn-face">${CLOSE_PICTURE}<span>閉じる(<u>C</u>)</span></span>`,
    ).setAttribute("aria-keyshortcuts", "Alt+C");
    newButton("Button1", BUTTONS.Button1.caption);
    for (const spec of layout.fields) newFieldControl[spec.field.reading](spec);
    newButton("Button3", BUTTONS.Button3.caption);
    newEdit(PATH_FIELD);

    for (const { id, left, top, caption, colour } of layout.labels) {
        const label = document.createElement("span");
        label.id = id;
        label.className = "label";
        label.textContent = caption;
        place(label, { left, top });
        if (colour) label.style.color = colour;
        form.append(label);
    }

    // What scripts and tests can read of the page: whether both panels stand on whole device
    // pixels, how many drawings of each panel have run, and the fields a drawing gives the engine.
    const page = {
        exact: null,
        drawings: { test: 0, comparison: 0 },
        engine,
        fields: () => fieldTexts(),
    };

    // Panels: each canvas stands centred in its 400 x 400 place of the layout, 400 device pixels
    // wide whatever the ratio.
    const exactness = new Map();
    const warning = document.getElementById("ExactWarning");
    function showExactness() {
        const [first, second] = panels.map((panel) => panel.canvas.getBoundingClientRect());
        const overlap = first.right > second.left && second.right > first.left &&
            first.bottom > second.top && second.bottom > first.top;
        const exact = [...exactness.values()].every(Boolean) && exactness.size === 2 && !overlap;
        warning.hidden = exact;
        document.body.dataset.exact = String(exact);
        page.exact = exact;
    }
    const panels = PANELS.map(({ id, left, top }) => {
        const slot = document.createElement("div");
        slot.className = "panel-slot";
        place(slot, { left, top, width: PANEL_SIZE, height: PANEL_SIZE });
        const panel = createExactCanvas({
            id,
            width: PANEL_SIZE,
            height: PANEL_SIZE,
            onExactChange: ({ exact }) => {
                exactness.set(id, exact);
                showExactness();
            },
        });
        slot.append(panel.canvas);
        form.append(slot);
        return panel;
    });
    const [testPanel, comparisonPanel] = panels;
    // Each redraw fills its panel's image in place, not a fresh array per key typed in Edit6.
    const testImage = new ImageData(PANEL_SIZE, PANEL_SIZE);
    const comparisonImage = new ImageData(PANEL_SIZE, PANEL_SIZE);
    // Panels may come to overlap at another zoom while each stays on whole device pixels.
    window.addEventListener("resize", () => {
        if (exactness.size === 2) showExactness();
    });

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

    // What the test panel holds, as the fields that draw it: the save writes the panel, which
    // may be older than the texts now in the fields.
    let testPanelFields = null;

    function button1Click() {
        page.drawings.test += 1;
        const fields = fieldTexts();
        try {
            engine.drawTest(fields, { into: testImage.data });
        } catch (error) {
            testPanel.draw(whitePanel());
            testPanelFields = WHITE_PANEL_FIELDS;
            throw error;
        }
        testPanel.draw(testImage);
        testPanelFields = fields;
        button2Click();
    }
    function button2Click() {
        page.drawings.comparison += 1;
        try {
            engine.drawComparison(fieldTexts(), { into: comparisonImage.data });
        } catch (error) {
            comparisonPanel.draw(whitePanel());
            throw error;
        }
        comparisonPanel.draw(comparisonImage);
    }
    function button3Click() {
        const path = controls.Edit3.value;
        const name = downloadName(path);
        if (name === "") throw new Error(`ファイル ${path} を作成できません`);
        const bytes = engine.bmp(testPanelFields, { comparison: false });
        const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const link = document.createElement("a");
        link.href = url;
        link.download = name;
        link.hidden = true;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60_000);
        controls.Button1.focus();
    }
    function closeWindow() {
        window.close();
        // A page opened from a file or a link may not close itself: it says it has ended instead.
        if (!window.closed) {
            form.hidden = true;
            warning.hidden = true;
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
