// The window's controls, each built at its place of the layout in the tab sequence: the buttons,
// each field's control by the kind of control its row of the field table names (an edit box, the
// radio group of the figure kinds, a spin box), the save path and the labels.
import { beep } from "../common/beep.mjs";
import { BUTTONS, PATH_FIELD, radioItemPlaces } from "./layout.mjs";
import { createSpinEdit } from "./spin_edit.mjs";

const CLOSE_PICTURE = `<svg class="close-picture" width="18" height="18" viewBox="0 0 18 18"
 shape-rendering="crispEdges" aria-hidden="true">
<rect x="4" y="0" width="10" height="4" fill="rgb(0,128,0)"/>
<rect x="6" y="1" width="6" height="2" fill="rgb(0,255,0)"/>
<rect x="3" y="5" width="12" height="13" fill="rgb(64,64,64)"/>
<rect x="5" y="7" width="8" height="11" fill="rgb(255,255,255)"/>
<polygon points="5,7 10,9 10,18 5,17" fill="rgb(128,64,0)"/>
<rect x="8" y="12" width="1" height="2" fill="rgb(255,255,0)"/>
</svg>`;

export function place(element, { left, top, width, height }) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    if (width !== undefined) element.style.width = `${width}px`;
    if (height !== undefined) element.style.height = `${height}px`;
}

// Every control in the form, by id, and the radio group's items; a spin box's change calls
// onSpinChange.
export function buildControls(document, form, engine, layout, { onSpinChange }) {
    const controls = {};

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
            onChange: onSpinChange,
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

    return { controls, radios };
}
